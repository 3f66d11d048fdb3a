// A console reporter that also keeps each benchmark's real time per
// iteration, in nanoseconds, so a benchmark program can print its ratios
// against the reference measured in the same run.
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace bench {

// The median of the repetitions, or the one run when there are none.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs) {
      const double t = r.GetAdjustedRealTime() * multiplier(r.time_unit);
      if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median") medians_[r.run_name.function_name] = t;
      if (r.run_type == Run::RT_Iteration) single_[r.run_name.function_name] = t;
    }
  }
  // 0 when the benchmark did not run.
  double nanos(const std::string& name) const {
    if (const auto m = medians_.find(name); m != medians_.end()) return m->second;
    const auto s = single_.find(name);
    return s == single_.end() ? 0 : s->second;
  }

 private:
  std::map<std::string, double> medians_;
  std::map<std::string, double> single_;

  static double multiplier(benchmark::TimeUnit unit) {
    switch (unit) {
      case benchmark::kSecond: return 1e9;
      case benchmark::kMillisecond: return 1e6;
      case benchmark::kMicrosecond: return 1e3;
      default: return 1;
    }
  }
};

}  // namespace bench
