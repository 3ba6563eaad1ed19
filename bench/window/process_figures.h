// A process's own figures, read the same way on both sides of the window bench.
#pragma once

#include <time.h>

#include <cstdlib>
#include <fstream>
#include <string>

// CPU time of the whole process (every thread) in milliseconds.
inline double ProcessCpuMs() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// The process's resident memory now and at its peak, in MiB.
inline void MemoryMiB(double& resident, double& peak) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0)
      resident = std::atof(line.c_str() + 6) / 1024.0;
    else if (line.rfind("VmHWM:", 0) == 0)
      peak = std::atof(line.c_str() + 6) / 1024.0;
}
