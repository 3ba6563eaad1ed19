// The common program end: reached from the normal shutdown, every start-up abort, the
// single-instance test and the fatal-error report. The process always ends with exit code 0.
#pragma once

// Stops every sound, releases the platform services and ends the process.
[[noreturn]] void EndProgram();

// The end after a fault, from a signal handler: only what is signal-safe. The platform's files,
// lock, audio device and window go with the process.
[[noreturn]] void EndProgramAfterFault();
