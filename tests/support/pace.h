// Time limits of the tests that wait on whole program runs. A fixed number of seconds fails where
// the same work takes longer: on a loaded machine and in the sanitizer build. A limit here is what
// the work needs on an idle machine in the normal build, times how much slower this test process
// runs: the build's own factor, and the load, the larger of two measures: the wall time of a fixed
// piece of work over the processor time it got (now), and the runnable processes per core over the
// last minute (a short sample can miss a load that comes and goes).
#pragma once

#include <stdlib.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <thread>

#if defined(__SANITIZE_ADDRESS__)
inline constexpr double kBuildSlowness = 4.0;
#else
inline constexpr double kBuildSlowness = 1.0;
#endif

// How many times slower than an idle machine's normal build this process runs; at least 1.
inline double Slowness() {
  static const double slowness = [] {
    auto thread_seconds = [] {
      timespec t;
      ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
      return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
    };
    const auto wall_start = std::chrono::steady_clock::now();
    const double cpu_start = thread_seconds();
    volatile uint64_t sink = 0;
    double wall = 0;
    // About 50 ms of wall time: long enough to span the scheduler's slices of a loaded machine.
    while (wall < 0.05) {
      for (uint64_t i = 0; i < 100000; ++i) sink = sink * 6364136223846793005ull + i;
      wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall_start).count();
    }
    const double cpu = std::max(thread_seconds() - cpu_start, 1e-6);
    double load = 0;
    const long cores = std::max(1L, ::sysconf(_SC_NPROCESSORS_ONLN));
    if (::getloadavg(&load, 1) != 1) load = 0;
    return kBuildSlowness * std::max({1.0, wall / cpu, load / static_cast<double>(cores)});
  }();
  return slowness;
}

// The limit for work that takes idle_seconds at most on an idle machine in the normal build.
inline int ScaledSeconds(double idle_seconds) {
  return static_cast<int>(std::ceil(idle_seconds * Slowness()));
}

// Polls done() until it holds or the scaled limit has passed; the last answer of done().
inline bool WaitFor(const std::function<bool()>& done, double idle_seconds) {
  const auto end =
      std::chrono::steady_clock::now() + std::chrono::duration<double>(idle_seconds * Slowness());
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return done();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}
