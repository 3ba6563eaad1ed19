#include "platform/common/fault_sites.h"

#include <elfutils/libdw.h>
#include <execinfo.h>
#include <fcntl.h>
#include <link.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

struct LineRow {
  uint64_t address = 0;    // as linked; the load bias is added at run time
  uint32_t line = 0;       // 0: the end of a sequence, no statement from here on
  uint32_t file : 31 = 0;  // offset of the file name in LineTable::names
  uint32_t own : 1 = 0;    // 1: the program's own source, 0: a system or library header
};

struct LineTable {
  bool prepared = false;
  uintptr_t bias = 0;
  uintptr_t text_low = 0, text_high = 0;  // the program's code at run time
  std::vector<LineRow> rows;              // sorted by address
  std::string names;                      // file names without folders, each ended by '\0'
};

LineTable g_table;

int FindProgramCode(struct dl_phdr_info* info, size_t, void* data) {
  // The first object reported is the program itself.
  auto* table = static_cast<LineTable*>(data);
  table->bias = info->dlpi_addr;
  for (int i = 0; i < info->dlpi_phnum; ++i) {
    const ElfW(Phdr)& segment = info->dlpi_phdr[i];
    if (segment.p_type != PT_LOAD || !(segment.p_flags & PF_X)) continue;
    uintptr_t low = info->dlpi_addr + segment.p_vaddr;
    uintptr_t high = low + segment.p_memsz;
    if (table->text_high == 0 || low < table->text_low) table->text_low = low;
    if (high > table->text_high) table->text_high = high;
  }
  return 1;
}

const char* BaseName(const char* path) {
  const char* base = path;
  for (const char* p = path; *p; ++p)
    if (*p == '/' || *p == '\\') base = p + 1;
  return base;
}

void ReadLines(Dwarf* dwarf, LineTable& table) {
  std::map<std::string, uint32_t> file_offsets;
  // Code of functions the linker dropped keeps address 0 in the line table: only rows inside the
  // program's code are kept.
  const uint64_t low = table.text_low - table.bias, high = table.text_high - table.bias;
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
        if (dwarf_lineaddr(line, &address) != 0 || dwarf_lineno(line, &number) != 0 ||
            dwarf_lineendsequence(line, &end) != 0 || address < low || address > high)
          continue;
        LineRow row;
        row.address = address;
        if (!end && source && number > 0) {
          auto [it, added] =
              file_offsets.try_emplace(BaseName(source), static_cast<uint32_t>(table.names.size()));
          if (added) table.names.append(it->first).push_back('\0');
          row.line = static_cast<uint32_t>(number);
          row.file = it->second;
          // Code inlined from the system's headers (std::string, containers) is not a statement
          // of the program: the program's statement around it is.
          row.own = std::strncmp(source, "/usr/", 5) != 0;
        }
        table.rows.push_back(row);
      }
    }
    offset = next;
  }
  // Where one sequence ends at the address the next begins, the next one's row must win: ends
  // sort first among equal addresses.
  std::stable_sort(table.rows.begin(), table.rows.end(), [](const LineRow& a, const LineRow& b) {
    return a.address != b.address ? a.address < b.address : (a.line == 0 && b.line != 0);
  });
  // Runs of rows for the same statement need only their first.
  auto same = [](const LineRow& a, const LineRow& b) {
    return a.line != 0 && a.line == b.line && a.file == b.file && a.own == b.own;
  };
  table.rows.erase(std::unique(table.rows.begin(), table.rows.end(), same), table.rows.end());
  table.rows.shrink_to_fit();
}

bool InProgramCode(uintptr_t address) {
  return address >= g_table.text_low && address < g_table.text_high;
}

// Binary search without allocation: the statement whose code holds address.
FaultSite Lookup(uintptr_t address) {
  const std::vector<LineRow>& rows = g_table.rows;
  uint64_t linked = address - g_table.bias;
  size_t low = 0, high = rows.size();  // first row above linked: in [low, high]
  while (low < high) {
    size_t middle = low + (high - low) / 2;
    if (rows[middle].address <= linked)
      low = middle + 1;
    else
      high = middle;
  }
  // Code inlined from a system header counts as the program's statement before it in the same
  // sequence; a function made of system code alone (a library template) names none.
  for (size_t i = low; i > 0 && rows[i - 1].line != 0; --i)
    if (rows[i - 1].own) return {g_table.names.data() + rows[i - 1].file, rows[i - 1].line};
  return {};
}

}  // namespace

InterruptedRegisters interrupted_registers(const ucontext_t* context) {
#if defined(__x86_64__)
  return {static_cast<uintptr_t>(context->uc_mcontext.gregs[REG_RIP]),
          static_cast<uintptr_t>(context->uc_mcontext.gregs[REG_RSP])};
#elif defined(__aarch64__)
  return {static_cast<uintptr_t>(context->uc_mcontext.pc),
          static_cast<uintptr_t>(context->uc_mcontext.sp)};
#else
  (void)context;
  return {};
#endif
}

void fault_sites_prepare() {
  if (g_table.prepared) return;
  g_table.prepared = true;
  ::dl_iterate_phdr(FindProgramCode, &g_table);
  int fd = ::open("/proc/self/exe", O_RDONLY | O_CLOEXEC);
  if (fd >= 0) {
    if (Dwarf* dwarf = dwarf_begin(fd, DWARF_C_READ)) {
      ReadLines(dwarf, g_table);
      dwarf_end(dwarf);
    }
    ::close(fd);
  }
  // The first backtrace loads the unwinder; in the handler it must already be there.
  void* frames[4];
  ::backtrace(frames, 4);
}

// Signal-safe but for backtrace, which after the first call (above) only reads the unwind tables
// of loaded objects; it is needed only when the fault is outside the program's own code.
FaultSite fault_site_of(const ucontext_t* context) {
  if (!context || g_table.rows.empty()) return {};
  uintptr_t interrupted = interrupted_registers(context).pc;
  if (InProgramCode(interrupted)) {
    FaultSite site = Lookup(interrupted);
    if (site.file) return site;
  }
  // Outside the program's statements: find the interrupted frame in the stack, then its first
  // caller that is one. A return address points after the call, so the call's byte is looked up.
  void* frames[128];
  int count = ::backtrace(frames, 128);
  int i = 0;
  while (i < count && reinterpret_cast<uintptr_t>(frames[i]) != interrupted) ++i;
  for (++i; i < count; ++i) {
    auto address = reinterpret_cast<uintptr_t>(frames[i]);
    if (!InProgramCode(address)) continue;
    FaultSite site = Lookup(address - 1);
    if (site.file) return site;
  }
  return {};
}
