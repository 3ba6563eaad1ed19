#include "platform/files.h"

#include <gtest/gtest.h>

#include "support/temp_dir.h"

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
  EXPECT_EQ(file_size("data\\scene\\town.scn"), 1);
}

TEST(Files, ReadsLinesWithMixedEndsAndALastLineWithoutOne) {
  TempDir dir;
  dir.Write("mixed.txt", "one\r\ntwo\nthree\rfour\r\n\r\nlast");
  ASSERT_EQ(file_open_read(0, dir / "mixed.txt"), 1);
  std::vector<std::string> lines;
  while (!file_eof(0)) lines.push_back(file_read_line(0));
  file_close(0);
  EXPECT_EQ(lines, (std::vector<std::string>{"one", "two", "three", "four", "", "last"}));
}

TEST(Files, FailedOpenReadsAsEndOfFile) {
  TempDir dir;
  EXPECT_EQ(file_open_read(0, dir / "absent.txt"), 0);
  EXPECT_EQ(file_eof(0), 1);
  EXPECT_EQ(file_read_line(0), "");
  file_write_line(0, "ignored");  // no crash on a failed handle
  file_close(0);
  EXPECT_EQ(file_eof(77), 1);  // never opened
}

TEST(Files, ReadWriteOpenCreatesAMissingFileAndSeeksForWrites) {
  TempDir dir;
  ASSERT_EQ(file_open_read_write(5, dir / "log.txt"), 1);
  file_write_line(5, "first");
  EXPECT_EQ(file_tell(5), 7);
  file_close(5);
  ASSERT_EQ(file_open_read_write(5, dir / "log.txt"), 1);
  file_seek(5, 7);
  file_write_text(5, "second\r\n");
  file_close(5);
  EXPECT_EQ(dir.Read("log.txt"), "first\r\nsecond\r\n");
}

TEST(Files, SizeDeleteRenameAndFolders) {
  TempDir dir;
  dir.Write("a.dat", "12345");
  EXPECT_EQ(file_size(dir / "a.dat"), 5);
  EXPECT_LE(file_size(dir / "nothing"), 0);
  EXPECT_LE(file_size(dir.path()), 0);  // a folder is not above 0

  dir.Write("b.dat", "old");
  EXPECT_EQ(file_rename(dir / "a.dat", dir / "b.dat"), 1);  // replaces the target
  EXPECT_EQ(dir.Read("b.dat"), "12345");
  EXPECT_EQ(file_exists(dir / "a.dat"), 0);

  EXPECT_EQ(folder_create(dir / "sub"), 1);
  EXPECT_EQ(file_exists(dir / "sub"), 1);
  EXPECT_EQ(file_delete(dir / "sub"), 0);  // folders are not deleted as files
  EXPECT_EQ(file_delete(dir / "b.dat"), 1);
  EXPECT_EQ(file_exists(dir / "b.dat"), 0);

  ScopedCwd cwd(dir.path());
  std::string here = current_folder();
  EXPECT_EQ(here.back(), '\\');
}

TEST(Files, CreateTruncates) {
  TempDir dir;
  dir.Write("c.txt", "a long old content");
  ASSERT_EQ(file_create(1, dir / "c.txt"), 1);
  file_write_line(1, "new");
  file_close(1);
  EXPECT_EQ(dir.Read("c.txt"), "new\r\n");
}
