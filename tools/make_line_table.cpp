// Writes the address-to-line table of a linked program for its fault report (see
// src/platform/common/line_table.h): make_line_table PROGRAM TABLE. The build runs it after every
// link of a program whose faults name their statements. A program without debug information gets
// a table without rows, so its faults name no statement.
#include <elfutils/libdw.h>
#include <elfutils/libdwelf.h>
#include <fcntl.h>
#include <gelf.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "platform/common/line_table.h"

namespace {

struct SourceRow {
  uint64_t address = 0;
  uint32_t line = 0;  // 0: the end of a sequence
  uint32_t file = 0;
  bool own = false;  // the program's own source, not a system or library header
};

const char* BaseName(const char* path) {
  const char* base = path;
  for (const char* p = path; *p; ++p)
    if (*p == '/' || *p == '\\') base = p + 1;
  return base;
}

// The program's code as linked: the executable loadable segments.
bool CodeRange(Elf* elf, uint64_t& low, uint64_t& high) {
  size_t count = 0;
  if (elf_getphdrnum(elf, &count) != 0) return false;
  for (size_t i = 0; i < count; ++i) {
    GElf_Phdr segment;
    if (!gelf_getphdr(elf, static_cast<int>(i), &segment)) continue;
    if (segment.p_type != PT_LOAD || !(segment.p_flags & PF_X)) continue;
    if (high == 0 || segment.p_vaddr < low) low = segment.p_vaddr;
    high = std::max<uint64_t>(high, segment.p_vaddr + segment.p_memsz);
  }
  return high != 0;
}

void ReadRows(Dwarf* dwarf, uint64_t low, uint64_t high, std::vector<SourceRow>& rows,
              std::string& names) {
  std::map<std::string, uint32_t> file_offsets;
  Dwarf_Off offset = 0, next = 0;
  size_t header_size = 0;
  while (dwarf_nextcu(dwarf, offset, &next, &header_size, nullptr, nullptr, nullptr) == 0) {
    Dwarf_Die unit;
    Dwarf_Lines* lines = nullptr;
    size_t count = 0;
    if (dwarf_offdie(dwarf, offset + header_size, &unit) &&
        dwarf_getsrclines(&unit, &lines, &count) == 0) {
      for (size_t i = 0; i < count; ++i) {
        Dwarf_Line* line = dwarf_onesrcline(lines, i);
        Dwarf_Addr address = 0;
        int number = 0;
        bool end = false;
        const char* source = dwarf_linesrc(line, nullptr, nullptr);
        // Code of functions the linker dropped keeps address 0: only rows inside the code count.
        if (dwarf_lineaddr(line, &address) != 0 || dwarf_lineno(line, &number) != 0 ||
            dwarf_lineendsequence(line, &end) != 0 || address < low || address > high)
          continue;
        SourceRow row;
        row.address = address;
        if (!end && source && number > 0) {
          auto [it, added] =
              file_offsets.try_emplace(BaseName(source), static_cast<uint32_t>(names.size()));
          if (added) names.append(it->first).push_back('\0');
          row.line = static_cast<uint32_t>(number);
          row.file = it->second;
          // Code inlined from the system's headers (std::string, containers) is not a statement
          // of the program: the program's statement around it is.
          row.own = std::strncmp(source, "/usr/", 5) != 0;
        }
        rows.push_back(row);
      }
    }
    offset = next;
  }
}

// Sorted rows of the table: a row of system code takes the program's statement before it in the
// same sequence, or none; runs of rows for the same statement keep only their first.
std::vector<LineTableRow> TableRows(std::vector<SourceRow>& rows) {
  // Where one sequence ends at the address the next begins, the next one's row must win: ends
  // sort first among equal addresses.
  std::stable_sort(rows.begin(), rows.end(), [](const SourceRow& a, const SourceRow& b) {
    return a.address != b.address ? a.address < b.address : (a.line == 0 && b.line != 0);
  });
  std::vector<LineTableRow> table;
  LineTableRow statement;  // the last statement of the program in the current sequence
  for (const SourceRow& row : rows) {
    if (row.line == 0 || row.own) statement = {row.address, row.line, row.file};
    LineTableRow out = {row.address, statement.line, statement.file};
    if (!table.empty() && table.back().line == out.line && table.back().file == out.file) continue;
    if (!table.empty() && table.back().address == out.address)
      table.back() = out;
    else
      table.push_back(out);
  }
  return table;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: make_line_table PROGRAM TABLE\n");
    return 2;
  }
  elf_version(EV_CURRENT);
  int fd = ::open(argv[1], O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    std::perror(argv[1]);
    return 1;
  }
  Elf* elf = elf_begin(fd, ELF_C_READ, nullptr);
  if (!elf) {
    std::fprintf(stderr, "make_line_table: %s is not an ELF file\n", argv[1]);
    return 1;
  }
  LineTableHeader header;
  std::memcpy(header.magic, kLineTableMagic, sizeof header.magic);
  const void* build_id = nullptr;
  ssize_t id_size = dwelf_elf_gnu_build_id(elf, &build_id);
  if (id_size > 0 && id_size <= static_cast<ssize_t>(kBuildIdMax)) {
    header.build_id_size = static_cast<uint32_t>(id_size);
    std::memcpy(header.build_id, build_id, static_cast<size_t>(id_size));
  }
  std::vector<SourceRow> rows;
  std::string names;
  uint64_t low = 0, high = 0;
  if (CodeRange(elf, low, high)) {
    if (Dwarf* dwarf = dwarf_begin_elf(elf, DWARF_C_READ, nullptr)) {
      ReadRows(dwarf, low, high, rows, names);
      dwarf_end(dwarf);
    }
  }
  elf_end(elf);
  ::close(fd);

  std::vector<LineTableRow> table = TableRows(rows);
  header.row_count = table.size();
  header.rows_offset = sizeof header;
  header.names_offset = header.rows_offset + table.size() * sizeof(LineTableRow);
  header.names_size = names.size();
  // Written under another name first: a program never meets a half-written table.
  const std::string temp = std::string(argv[2]) + ".part";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(&header), sizeof header);
    out.write(reinterpret_cast<const char*>(table.data()),
              static_cast<std::streamsize>(table.size() * sizeof(LineTableRow)));
    out.write(names.data(), static_cast<std::streamsize>(names.size()));
    if (!out) {
      std::fprintf(stderr, "make_line_table: cannot write %s\n", temp.c_str());
      return 1;
    }
  }
  if (std::rename(temp.c_str(), argv[2]) != 0) {
    std::perror(argv[2]);
    return 1;
  }
  return 0;
}
