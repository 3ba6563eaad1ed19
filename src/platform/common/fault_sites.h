// Where a fault happened: the source file and line of the faulting statement, from the table the
// build made of the program's debug information (line_table.h). The installation only opens the
// table; a fault searches it in the file, which needs no memory and no lock.
#pragma once

#include <ucontext.h>

#include <cstdint>

#include "platform/system.h"

// Finds the running program's code and opens its table (the program's path + ".lines") when the
// table was made from this very build; without one every fault site is unknown. Runs once; later
// calls do nothing.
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
