// What the benchmark programs that build their own databases share: the end
// of a run whose set-up or work went wrong, the scratch folder of a run, and
// a main that sets up, runs the benchmarks asked for, tears down and prints
// the ratios.
#pragma once

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include "bench/ratio_reporter.h"

namespace bench {

// Ends the benchmark program `program`, saying what went wrong.
[[noreturn]] inline void Die(const char* program, const char* what) {
  std::fprintf(stderr, "%s: %s\n", program, what);
  std::exit(1);
}

// A new folder "/tmp/<prefix>-XXXXXX" for the files of one run.
inline std::string ScratchFolder(const char* program, const std::string& prefix) {
  std::string pattern = "/tmp/" + prefix + "-XXXXXX";
  if (!mkdtemp(pattern.data())) Die(program, "mkdtemp");
  return pattern;
}

// The main of a benchmark program: `setUp`, the benchmarks of the command
// line through a ratio reporter, `tearDown`, and `printRatios` with the
// times the reporter kept.
inline int RunWithRatios(int argc, char** argv, void (*setUp)(), void (*tearDown)(),
                         const std::function<void(const RatioReporter&)>& printRatios) {
  benchmark::Initialize(&argc, argv);
  setUp();
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  tearDown();
  printRatios(reporter);
  benchmark::Shutdown();
  return 0;
}

}  // namespace bench
