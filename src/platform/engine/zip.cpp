// A small zip reader for archive resource locations: stored and deflated entries, no zip64.
#include <zlib.h>

#include <algorithm>
#include <fstream>

#include "platform/engine/internal.h"

namespace kengine {

namespace {

// Compared with the U32 value read at the start of each record to recognise the end record, a
// central directory entry and a local header.
constexpr uint32_t kEndOfDirectory = 0x06054b50;
constexpr uint32_t kDirectoryEntry = 0x02014b50;
constexpr uint32_t kLocalHeader = 0x04034b50;
// Sizes of the fixed parts of those records; the name, extra field and comment follow them with
// lengths that are read from the record itself.
constexpr size_t kEndRecordSize = 22, kDirectoryEntrySize = 46, kLocalHeaderSize = 30;
// Checked in ZipRead before any buffer is sized from an entry's declared sizes.
constexpr uint32_t kMaxEntrySize = 512u * 1024 * 1024;

uint16_t U16(const char* p) {
  // Each char is cast to uint8_t first, so a byte of 0x80 or more cannot sign-extend into the
  // upper bits.
  return static_cast<uint16_t>(static_cast<uint8_t>(p[0]) | (static_cast<uint8_t>(p[1]) << 8));
}
uint32_t U32(const char* p) { return U16(p) | (static_cast<uint32_t>(U16(p + 2)) << 16); }

bool ReadAt(std::ifstream& in, uint64_t offset, size_t size, std::string& out) {
  out.resize(size);
  // clear() is needed because an earlier short read leaves eof and fail set, and with those flags
  // set seekg and read would do nothing.
  in.clear();
  in.seekg(static_cast<std::streamoff>(offset));
  in.read(out.data(), static_cast<std::streamsize>(size));
  return static_cast<size_t>(in.gcount()) == size;
}

}  // namespace

bool ZipList(const std::string& path, std::vector<ZipEntry>& entries) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return false;
  // The stream was opened at its end (ate), so tellg gives the file's size.
  uint64_t size = static_cast<uint64_t>(in.tellg());
  if (size < kEndRecordSize) return false;
  // The end record sits at the very end, before a comment of up to 65535 bytes.
  uint64_t tail_size = std::min<uint64_t>(size, kEndRecordSize + 65535);
  std::string tail;
  if (!ReadAt(in, size - tail_size, tail_size, tail)) return false;
  size_t end = std::string::npos;
  // Scans backwards from the last offset where a whole 22-byte record fits, so the match nearest
  // the end wins. With a 100-byte file, the tail is 100 bytes and i runs from 78 down to 0.
  for (size_t i = tail.size() - kEndRecordSize + 1; i-- > 0;)
    if (U32(tail.data() + i) == kEndOfDirectory) {
      end = i;
      break;
    }
  if (end == std::string::npos) return false;
  uint16_t count = U16(tail.data() + end + 10);
  uint32_t dir_size = U32(tail.data() + end + 12), dir_offset = U32(tail.data() + end + 16);
  // The sum is taken in 64 bits so that a large offset plus size cannot wrap around and pass the
  // check.
  if (static_cast<uint64_t>(dir_offset) + dir_size > size) return false;
  std::string dir;
  if (!ReadAt(in, dir_offset, dir_size, dir)) return false;
  size_t p = 0;
  for (uint16_t i = 0; i < count; ++i) {
    if (p + kDirectoryEntrySize > dir.size() || U32(dir.data() + p) != kDirectoryEntry)
      return false;
    const char* h = dir.data() + p;
    ZipEntry e;
    e.method = U16(h + 10);
    e.compressed_size = U32(h + 20);
    e.size = U32(h + 24);
    uint16_t name_len = U16(h + 28), extra_len = U16(h + 30), comment_len = U16(h + 32);
    e.local_offset = U32(h + 42);
    if (p + kDirectoryEntrySize + name_len > dir.size()) return false;
    e.name.assign(h + kDirectoryEntrySize, name_len);
    // If the extra field or comment runs past the directory, the next entry's bound check fails.
    p += kDirectoryEntrySize + name_len + extra_len + comment_len;
    // Empty names and names ending in "/" (folders) are skipped. Entries are appended to the
    // vector, which is never cleared.
    if (!e.name.empty() && e.name.back() != '/') entries.push_back(std::move(e));
  }
  return true;
}

bool ZipRead(const std::string& path, const ZipEntry& entry, std::string& bytes) {
  if (entry.size > kMaxEntrySize || entry.compressed_size > kMaxEntrySize) return false;
  std::ifstream in(path, std::ios::binary);
  std::string header;
  if (!in || !ReadAt(in, entry.local_offset, kLocalHeaderSize, header) ||
      U32(header.data()) != kLocalHeader)
    return false;
  // The data follows the local header's own name and extra lengths, which can differ from the
  // directory's.
  uint64_t data = uint64_t{entry.local_offset} + kLocalHeaderSize + U16(header.data() + 26) +
                  U16(header.data() + 28);
  std::string packed;
  if (!ReadAt(in, data, entry.compressed_size, packed)) return false;
  if (entry.method == 0) {
    bytes = std::move(packed);
    return bytes.size() == entry.size;
  }
  if (entry.method != 8) return false;
  bytes.assign(entry.size, '\0');
  z_stream z{};
  // Negative window bits select raw deflate, which has no zlib header, as zip entries store it.
  if (inflateInit2(&z, -MAX_WBITS) != Z_OK) return false;
  z.next_in = reinterpret_cast<Bytef*>(packed.data());
  z.avail_in = static_cast<uInt>(packed.size());
  z.next_out = reinterpret_cast<Bytef*>(bytes.data());
  z.avail_out = static_cast<uInt>(bytes.size());
  // The output buffer already has the exact size, so a single Z_FINISH call decodes everything.
  // Z_BUF_ERROR is accepted only for an empty entry, where avail_out starts at 0.
  int result = inflate(&z, Z_FINISH);
  bool ok = (result == Z_STREAM_END || (result == Z_BUF_ERROR && entry.size == 0)) &&
            z.total_out == entry.size;
  inflateEnd(&z);
  return ok;
}

}  // namespace kengine
