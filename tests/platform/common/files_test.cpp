/*
 * Tests the game's file layer, which addresses open files by small integer handles and takes game
 * paths with backslashes and any letter case. One handle is opened, used by the read, write, seek
 * and sync calls, then closed. A failed open leaves a handle that reads as end of file and ignores
 * writes. Size, rename, delete, folder calls and the refusal to open anything but regular files,
 * or to write through a link, are checked against a temporary folder.
 */
#include "platform/files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "platform/common/regular_file.h"
#include "support/temp_dir.h"

// Each path component that exists is matched regardless of case and takes its spelling on disk. A
// component not found keeps the spelling given: new.scn sits under the found Data/Scene, and
// missing/a.txt is returned as written.
TEST(Files, BackslashesAndCaseInsensitiveComponents) {
  TempDir dir;
  dir.Write("Data/Scene/Town.SCN", "x");
  ScopedCwd cwd(dir.path());
  struct Case {
    std::string game_path, expected;
  } cases[] = {
      {"Data\\Scene\\Town.SCN", "Data/Scene/Town.SCN"},  // as written
      {"data\\scene\\town.scn", "Data/Scene/Town.SCN"},  // every component by case
      {"DATA/scene\\TOWN.scn", "Data/Scene/Town.SCN"},
      {"data\\scene\\new.scn", "Data/Scene/new.scn"},  // a new file keeps its own name
      {"missing\\a.txt", "missing/a.txt"},
  };
  for (const Case& c : cases) EXPECT_EQ(MapPath(c.game_path), c.expected) << c.game_path;
  // file_size maps the path the same way, so the lowercase path finds Town.SCN and its one byte
  // "x".
  EXPECT_EQ(file_size("data\\scene\\town.scn"), 1);
}

TEST(Files, ReadsLinesWithMixedEndsAndALastLineWithoutOne) {
  TempDir dir;
  // Each of \r\n, \n and a lone \r ends a line, and the \r\n\r\n after "four" gives one empty
  // line. "last" has no end but is still returned.
  dir.Write("mixed.txt", "one\r\ntwo\nthree\rfour\r\n\r\nlast");
  ASSERT_EQ(file_open_read(0, dir / "mixed.txt"), 1);
  std::vector<std::string> lines;
  while (!file_eof(0)) lines.push_back(file_read_line(0));
  file_close(0);
  EXPECT_EQ(lines, (std::vector<std::string>{"one", "two", "three", "four", "", "last"}));
}

TEST(Files, FailedOpenReadsAsEndOfFile) {
  TempDir dir;
  // On a failed open the handle reports end of file, reads give "", and the write below returns
  // without effect. Handle 77, never opened, also reports end of file.
  EXPECT_EQ(file_open_read(0, dir / "absent.txt"), 0);
  EXPECT_EQ(file_eof(0), 1);
  EXPECT_EQ(file_read_line(0), "");
  file_write_line(0, "ignored");  // no crash on a failed handle
  file_close(0);
  EXPECT_EQ(file_eof(77), 1);  // never opened
}

TEST(Files, ReadWriteOpenCreatesAMissingFileAndSeeksForWrites) {
  TempDir dir;
  // The read-write open creates log.txt. file_write_line adds \r\n, so "first" leaves the position
  // at 5 + 2 = 7.
  ASSERT_EQ(file_open_read_write(5, dir / "log.txt"), 1);
  file_write_line(5, "first");
  EXPECT_EQ(file_tell(5), 7);
  file_close(5);
  ASSERT_EQ(file_open_read_write(5, dir / "log.txt"), 1);
  // The second open keeps the existing bytes, and the seek to 7 places "second" right after the
  // first line.
  file_seek(5, 7);
  file_write_text(5, "second\r\n");
  file_close(5);
  EXPECT_EQ(dir.Read("log.txt"), "first\r\nsecond\r\n");
}

TEST(Files, SizeDeleteRenameAndFolders) {
  TempDir dir;
  dir.Write("a.dat", "12345");
  EXPECT_EQ(file_size(dir / "a.dat"), 5);
  // A missing path and a folder both report a size of 0 or less.
  EXPECT_LE(file_size(dir / "nothing"), 0);
  EXPECT_LE(file_size(dir.path()), 0);  // a folder is not above 0

  dir.Write("b.dat", "old");
  // Renaming onto an existing b.dat replaces it and returns 1.
  EXPECT_EQ(file_rename(dir / "a.dat", dir / "b.dat"), 1);  // replaces the target
  EXPECT_EQ(dir.Read("b.dat"), "12345");
  EXPECT_EQ(file_exists(dir / "a.dat"), 0);

  EXPECT_EQ(folder_create(dir / "sub"), 1);
  EXPECT_EQ(file_exists(dir / "sub"), 1);
  // file_delete answers 0 for a folder.
  EXPECT_EQ(file_delete(dir / "sub"), 0);  // folders are not deleted as files
  EXPECT_EQ(file_delete(dir / "b.dat"), 1);
  EXPECT_EQ(file_exists(dir / "b.dat"), 0);

  ScopedCwd cwd(dir.path());
  std::string here = current_folder();
  // current_folder ends in a backslash, in the game's path style.
  EXPECT_EQ(here.back(), '\\');
}

TEST(Files, CreateReplacesAStaleFileAndSyncs) {
  TempDir dir;
  dir.Write("c.txt", "a long old content");
  // file_create truncates: of the 18-byte old text nothing is left, and the file holds only
  // "new\r\n". file_sync answers 1 while the handle is open and 0 after it is closed.
  ASSERT_EQ(file_create(1, dir / "c.txt"), 1);
  file_write_line(1, "new");
  EXPECT_EQ(file_sync(1), 1);
  file_close(1);
  EXPECT_EQ(dir.Read("c.txt"), "new\r\n");
  EXPECT_EQ(file_sync(1), 0);  // closed
}

// A FIFO would block the open or the reads, /dev/zero never ends, a link may point anywhere: only
// regular files are opened for reading, and nothing is ever created or written through a link.
TEST(Files, OnlyRegularFilesAreOpenedAndLinksAreNeverWrittenThrough) {
  TempDir dir;
  namespace fs = std::filesystem;
  ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0600), 0);
  fs::create_directory(dir / "folder");
  fs::create_symlink("/dev/zero", dir / "zero");
  fs::create_symlink(dir / "outside/target.txt", dir / "dangling");
  dir.Write("real.txt", "kept\r\n");
  fs::create_symlink(dir / "real.txt", dir / "link");
  dir.Write("outside/keep.txt", "outside\r\n");
  fs::create_symlink(dir / "outside/keep.txt", dir / "temp_link");

  struct Case {
    const char* name;
    // 1 where the open succeeds, 0 where it is refused.
    int read, read_write, create;  // what each open answers
  } cases[] = {
      {"fifo", 0, 0, 0}, {"zero", 0, 0, 0},      {"folder", 0, 0, 0},   {"dangling", 0, 0, 0},
      {"link", 1, 1, 0}, {"temp_link", 1, 1, 0}, {"real.txt", 1, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(file_open_read(0, dir / c.name), c.read);
    if (!c.read) {
      EXPECT_EQ(file_read_line(0), "");
    }
    file_close(0);
    EXPECT_EQ(file_is_regular(dir / c.name), c.read);
    std::string whole = "left over";
    // read_regular_file empties "left over" when it refuses a path. Through a link to a regular
    // file it reads the target, which is why temp_link yields outside's text.
    EXPECT_EQ(read_regular_file(dir / c.name, whole), c.read == 1);
    const std::string name = c.name;
    EXPECT_EQ(whole, !c.read ? "" : name == "temp_link" ? "outside\r\n" : "kept\r\n");
    // real.txt is skipped here because file_create would truncate it. Its create is tried only
    // after its content has been checked.
    if (std::string(c.name) != "real.txt") {  // read_write and create change nothing here
      EXPECT_EQ(file_open_read_write(0, dir / c.name), c.read_write);
      file_close(0);
      // file_create answers 0 for every link, even one to a regular file, so nothing is created or
      // written through it.
      EXPECT_EQ(file_create(0, dir / c.name), c.create);
      file_close(0);
    }
  }
  // The dangling link's target was never created, and the file behind temp_link is unchanged.
  EXPECT_FALSE(fs::exists(dir / "outside/target.txt"));
  EXPECT_EQ(dir.Read("outside/keep.txt"), "outside\r\n");
  EXPECT_EQ(dir.Read("real.txt"), "kept\r\n");
  EXPECT_TRUE(fs::is_symlink(dir / "temp_link"));
  EXPECT_TRUE(fs::is_fifo(dir / "fifo"));
  EXPECT_EQ(file_create(0, dir / "real.txt"), 1);
  file_close(0);
}

TEST(Files, ALongLineKeepsItsStartAndTheNextLineFollows) {
  TempDir dir;
  dir.Write("long.txt", std::string(200000, 'x') + "\r\nnext\r\n");
  ASSERT_EQ(file_open_read(0, dir / "long.txt"), 1);
  // A line longer than 65536 bytes returns its first 65536. file_line_cut reports 1 for that line,
  // and the rest of it up to its end is skipped, so the next read gets "next" and its cut flag is
  // 0.
  EXPECT_EQ(file_read_line(0), std::string(65536, 'x'));
  EXPECT_EQ(file_line_cut(0), 1);
  EXPECT_EQ(file_read_line(0), "next");
  EXPECT_EQ(file_line_cut(0), 0);
  EXPECT_EQ(file_eof(0), 1);
  file_close(0);
}
