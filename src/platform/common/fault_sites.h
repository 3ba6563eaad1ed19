// Where a fault happened: the source file and line of the faulting statement, read from the
// program's own debug information. The line table is read once, when the fault hook is installed;
// a fault then only searches that table, which needs no memory, no lock and no file.
#pragma once

#include <ucontext.h>

#include <cstdint>

#include "platform/system.h"

// Reads the line table of the running program (/proc/self/exe). Without debug information the
// table stays empty and every fault site is unknown. Runs once; later calls do nothing.
void fault_sites_prepare();

// The statement that was running when the fault interrupted context. A fault inside a library
// (abort, a failed assertion, a bad pointer handed to memcpy) is placed at the program's statement
// that called into it. {nullptr, 0} when nothing is known.
FaultSite fault_site_of(const ucontext_t* context);

// The instruction and stack pointers of the interrupted code; 0 on a processor not known here.
struct InterruptedRegisters {
  uintptr_t pc = 0, sp = 0;
};
InterruptedRegisters interrupted_registers(const ucontext_t* context);
