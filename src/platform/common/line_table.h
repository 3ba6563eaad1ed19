// The fault report's address-to-line table: made from the program's debug information right after
// it is linked (tools/make_line_table.cpp) and kept next to it as the program's name + ".lines", so
// that a fault can name its statement without the debug information being read at every start.
#pragma once

#include <cstdint>

inline constexpr char kLineTableMagic[8] = {'K', 'L', 'I', 'N', 'E', 'S', '1', '\0'};
inline constexpr const char* kLineTableSuffix = ".lines";
inline constexpr uint32_t kBuildIdMax = 64;

// At the start of the file; rows and names follow at their offsets.
struct LineTableHeader {
  char magic[8] = {};
  uint32_t build_id_size = 0;  // the program's GNU build id: a table of another build is not used
  uint8_t build_id[kBuildIdMax] = {};
  uint32_t reserved = 0;
  uint64_t row_count = 0;
  uint64_t rows_offset = 0;
  uint64_t names_offset = 0;  // file names without folders, each ended by '\0'
  uint64_t names_size = 0;
};
static_assert(sizeof(LineTableHeader) == 112);

// From address (as linked) up to the next row's address the code is the statement at line of the
// file whose name starts at offset file of the names; line 0: no statement of the program (code
// between functions, or a function made of library code alone). Sorted by address.
struct LineTableRow {
  uint64_t address = 0;
  uint32_t line = 0;
  uint32_t file = 0;
};
static_assert(sizeof(LineTableRow) == 16);
