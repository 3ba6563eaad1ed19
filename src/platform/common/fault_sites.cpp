#include "platform/common/fault_sites.h"

#include <elf.h>
#include <execinfo.h>
#include <fcntl.h>
#include <link.h>
#include <unistd.h>

#include <cstring>

#include "platform/common/line_table.h"

namespace {

struct Program {
  bool prepared = false;
  uintptr_t bias = 0;
  uintptr_t text_low = 0, text_high = 0;  // the program's code at run time
  uint32_t build_id_size = 0;
  uint8_t build_id[kBuildIdMax] = {};
  int table = -1;  // the open line table; -1 when there is none that fits
  LineTableHeader header;
  char name[256] = {};  // the file name of the last site found
};

Program g_program;

// The GNU build id among the notes of a loaded segment.
void FindBuildId(uintptr_t start, size_t size, Program& program) {
  uintptr_t at = start, end = start + size;
  auto align = [](uintptr_t n) { return (n + 3) & ~uintptr_t{3}; };
  while (at + sizeof(ElfW(Nhdr)) <= end) {
    const auto* note = reinterpret_cast<const ElfW(Nhdr)*>(at);
    uintptr_t name = at + sizeof(ElfW(Nhdr));
    uintptr_t desc = name + align(note->n_namesz);
    if (desc + note->n_descsz > end) return;
    if (note->n_type == NT_GNU_BUILD_ID && note->n_namesz == 4 &&
        std::memcmp(reinterpret_cast<const void*>(name), "GNU", 4) == 0 &&
        note->n_descsz <= kBuildIdMax) {
      program.build_id_size = note->n_descsz;
      std::memcpy(program.build_id, reinterpret_cast<const void*>(desc), note->n_descsz);
      return;
    }
    at = desc + align(note->n_descsz);
  }
}

int FindProgram(struct dl_phdr_info* info, size_t, void* data) {
  // The first object reported is the program itself.
  auto* program = static_cast<Program*>(data);
  program->bias = info->dlpi_addr;
  for (int i = 0; i < info->dlpi_phnum; ++i) {
    const ElfW(Phdr)& segment = info->dlpi_phdr[i];
    uintptr_t low = info->dlpi_addr + segment.p_vaddr;
    if (segment.p_type == PT_NOTE) FindBuildId(low, segment.p_memsz, *program);
    if (segment.p_type != PT_LOAD || !(segment.p_flags & PF_X)) continue;
    uintptr_t high = low + segment.p_memsz;
    if (program->text_high == 0 || low < program->text_low) program->text_low = low;
    if (high > program->text_high) program->text_high = high;
  }
  return 1;
}

// The table next to the program, kept open when it was made from this very build.
void OpenTable(Program& program) {
  char path[4096];
  ssize_t length = ::readlink("/proc/self/exe", path, sizeof path - 8);
  if (length <= 0) return;
  std::strcpy(path + length, kLineTableSuffix);
  int fd = ::open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return;
  LineTableHeader& header = program.header;
  bool fits = ::pread(fd, &header, sizeof header, 0) == sizeof header &&
              std::memcmp(header.magic, kLineTableMagic, sizeof header.magic) == 0 &&
              header.build_id_size == program.build_id_size &&
              std::memcmp(header.build_id, program.build_id, program.build_id_size) == 0;
  if (fits)
    program.table = fd;
  else
    ::close(fd);
}

bool InProgramCode(uintptr_t address) {
  return address >= g_program.text_low && address < g_program.text_high;
}

bool ReadRow(uint64_t index, LineTableRow& row) {
  const off_t at = static_cast<off_t>(g_program.header.rows_offset + index * sizeof row);
  return ::pread(g_program.table, &row, sizeof row, at) == sizeof row;
}

// Binary search in the file, without memory: the statement whose code holds address.
FaultSite Lookup(uintptr_t address) {
  const uint64_t linked = address - g_program.bias;
  uint64_t low = 0, high = g_program.header.row_count;  // first row above linked: in [low, high]
  LineTableRow row;
  while (low < high) {
    uint64_t middle = low + (high - low) / 2;
    if (!ReadRow(middle, row)) return {};
    if (row.address <= linked)
      low = middle + 1;
    else
      high = middle;
  }
  if (low == 0 || !ReadRow(low - 1, row) || row.line == 0 ||
      row.file >= g_program.header.names_size)
    return {};
  char* name = g_program.name;
  const size_t room = sizeof g_program.name - 1;
  ssize_t n = ::pread(g_program.table, name, room,
                      static_cast<off_t>(g_program.header.names_offset + row.file));
  if (n <= 0) return {};
  name[n] = '\0';
  return {name, row.line};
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
  if (g_program.prepared) return;
  g_program.prepared = true;
  ::dl_iterate_phdr(FindProgram, &g_program);
  OpenTable(g_program);
  // The first backtrace loads the unwinder; in the handler it must already be there.
  void* frames[4];
  ::backtrace(frames, 4);
}

// Signal-safe but for backtrace, which after the first call (above) only reads the unwind tables
// of loaded objects; it is needed only when the fault is outside the program's own code.
FaultSite fault_site_of(const ucontext_t* context) {
  if (!context || g_program.table < 0) return {};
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
