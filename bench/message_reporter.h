// The engine's reports in a benchmark: written to stderr; with `fatal` a
// report ends the run, since a timed path must show nothing.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "shared/engine/reporter.h"

namespace bench_support {

class StderrReporter final : public engine::Reporter {
 public:
  explicit StderrReporter(bool fatal, const char* prefix) : fatal_(fatal), prefix_(prefix) {}
  void show(std::string_view text, std::string_view, engine::ReportKind) override { report(text); }
  bool askRetry(std::string_view text, std::string_view) override {
    report(text);
    return false;
  }

 private:
  void report(std::string_view text) const {
    std::fprintf(stderr, "%s: %.*s\n", prefix_, static_cast<int>(text.size()), text.data());
    if (fatal_) std::exit(1);
  }
  bool fatal_;
  const char* prefix_;
};

}  // namespace bench_support
