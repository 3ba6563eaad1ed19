// The fatal-error report: the process-wide fault handler. It writes the fault block to the log,
// shows the message box and ends the program with exit code 0.
//
// It runs in a signal handler, possibly on another thread or after a stack overflow, so it is
// signal-safe: a one-shot flag, the log descriptor kept open by the log, texts formatted into
// static buffers, write(). The message box is shown only when the fault is on the main thread
// and the window backend is up; otherwise the same text goes to standard error with write().
#pragma once

#include <cstdint>

#include "platform/system.h"

// Installs ReportFatalError for every fault of the process. Call it after the platform has chosen
// its backend: the report decides there whether a message box can be shown.
void InstallFatalErrorReport();

// The handler: code is the fault's code (see FaultDescription), site the faulting statement as the
// program's debug information places it. Never returns.
[[noreturn]] void ReportFatalError(uint32_t code, const FaultSite& site);

// "Invalid memory access", "Stack overflow", ...; "Unknown error code" for any other code.
const char* FaultDescription(uint32_t code);

// The report prints the faulting statement's file (without folders) and line as the debug
// information gives them. Where it gives none (a build without it, a fault with no statement of
// the program on the stack), the position marked last is printed; when none is marked either, the
// file "unknown" and the line 0.
// The defaults are the caller's own position (the builtins behind std::source_location, which
// every compiler of the project has).
void MarkSourcePosition(const char* file = __builtin_FILE(), int64_t line = __builtin_LINE());
// file must stay valid for the whole run (a string literal).
void SetSourcePosition(const char* file, int64_t line);
void ClearSourcePosition();
