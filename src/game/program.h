// The program from start-up through the frame loop to the shutdown.
#pragma once

// Runs the whole program on the chosen backend; returns the process exit code.
int RunProgram();
