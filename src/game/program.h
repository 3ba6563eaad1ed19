// The program from start-up through the frame loop to the shutdown.
#pragma once

// Runs the whole program on the chosen backend and never returns: the shutdown, or an abort of
// the start-up, ends the process in the common program end.
[[noreturn]] void RunProgram();
