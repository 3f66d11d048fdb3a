// The person walk of a report over a period database of 10,000 persons: each
// person's two records read into the work areas and the month computed,
// against the same walk that only reads. Computing should not cost as much
// again as the reads; the ratio is printed at the end.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/bench_run.h"
#include "bench/many_persons.h"
#include "bench/message_reporter.h"
#include "bench/ratio_reporter.h"
#include "shared/engine/data_record.h"
#include "shared/fixtures/sample_company.h"
#include "shared/payroll_io/compute_person_month.h"
#include "shared/record_io/person_io.h"
#include "shared/record_io/settings_io.h"

namespace {

constexpr int kPersons = 10000;
constexpr int kMonthOffset = 10000;
constexpr int kWorkDays = 22;

struct World {
  std::string folder;
  engine::RecordEngine engine;
  records::SettingsImages settings{};
  payroll::MonthResults results;
  int kindBase = 0;
};

World& world() {
  static World w;
  return w;
}

[[noreturn]] void die(const char* what) { bench::Die("payroll_walk_bench", what); }

// The sample company's current persons over and over, each month a little
// different: days, leave, half-minimum days, sickness, benefits and items.
fixtures::FixtureDatabase TenThousandPersons() {
  return bench::ManyPersons(kPersons, kMonthOffset, [](int linom, fixtures::FixturePerson& x) {
    records::PersonRecord p(x.person);
    records::PersonMonthRecord m(x.month);
    p.setDayCount(1, static_cast<std::int16_t>(kWorkDays - linom % 7));
    p.setDayCount(2, static_cast<std::int16_t>(linom % 3));
    p.setDayCount(3, static_cast<std::int16_t>(linom % 4 == 0 ? 2 : 0));
    p.setCompensationDays(2, static_cast<std::int16_t>(linom % 2));
    p.setCompensationAmount(2, linom % 2 ? 85.40 : 0.0);
    p.setCompensationAmount(3, linom % 5 == 0 ? 640.0 : 0.0);
    p.setBonusPercent(linom % 3 == 0 ? 5.0f : 0.0f);
    p.setMonthlySalary(1077.0 + linom % 400 * 7.5);
    m.setAccrualValue(8, 150.0 + linom % 10 * 10);
    m.setAccrualValue(10, linom % 2 ? 12.5 : 0.0);
    m.setItemValue(22, linom % 4 == 1 ? 60.0 : 0.0);
  });
}

void setUp() {
  World& w = world();
  w.folder = bench::ScratchFolder("payroll_walk_bench", "zunta-payroll-bench");
  static bench_support::StderrReporter reporter(true, "unexpected message");
  const fixtures::FixtureDatabase f = TenThousandPersons();
  if (fixtures::BuildDatabase(w.folder, f, &reporter) != 0) die("build database");
  engine::RecordEngine& e = w.engine;
  e.setWorkFolder(w.folder);
  if (!e.Defin(
            {.databaseName = f.layout.databaseName + " ", .userSlot = 1, .programId = "WZ32  ", .reporter = &reporter})
           .ok())
    die("Defin");
  if (!record_io::LoadSettingsRecords(e, w.settings).ok()) die("settings");
  w.kindBase = record_io::KindBase(e);
  // A walk over months that compute to nothing would measure nothing.
  if (!record_io::ReadPerson(e, records::ParametersRecord(w.settings.parameters), 1).ok()) die("ReadPerson");
  payroll_io::ComputePersonMonth(e, w.settings, w.results);
  if (!(w.results.grossPay > 0 && w.results.incomeTax > 0)) die("an empty month");
}

void tearDown() {
  World& w = world();
  w.engine.EndP().ignore();
  std::filesystem::remove_all(w.folder);
}

// One walk over every current person; `compute` says whether each month is
// computed after its reads.
template <bool compute>
int walk(World& w) {
  engine::RecordEngine& e = w.engine;
  const records::ParametersRecord parameters(w.settings.parameters);
  const int k = w.kindBase;
  int persons = 0;
  while (record_io::NextPersonByKeys(e, k, k, k, 0).ok()) {
    if (!record_io::ReadPerson(e, parameters, engine::recordNumber(e.record())).ok()) die("ReadPerson");
    if constexpr (compute) {
      payroll_io::ComputePersonMonth(e, w.settings, w.results);
      benchmark::DoNotOptimize(w.results);
    } else {
      benchmark::DoNotOptimize(e.area(1));
      benchmark::DoNotOptimize(e.area(2));
    }
    ++persons;
  }
  return persons;
}

template <bool compute>
void Walk(benchmark::State& state) {
  World& w = world();
  for (auto _ : state)
    if (walk<compute>(w) != kPersons) die("walk");
  state.counters["persons/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kPersons, benchmark::Counter::kIsRate);
}

void WalkReadsOnly(benchmark::State& state) { Walk<false>(state); }
void WalkReadAndCompute(benchmark::State& state) { Walk<true>(state); }

}  // namespace

BENCHMARK(WalkReadsOnly)->Unit(benchmark::kMillisecond)->Repetitions(5)->DisplayAggregatesOnly(true);
BENCHMARK(WalkReadAndCompute)->Unit(benchmark::kMillisecond)->Repetitions(5)->DisplayAggregatesOnly(true);

namespace {

void printRatios(const bench::RatioReporter& reporter) {
  const double reads = reporter.nanos("WalkReadsOnly"), both = reporter.nanos("WalkReadAndCompute");
  if (reads > 0 && both > 0) {
    const double ratio = both / reads;
    std::printf("\nWalk of %d persons: reads and computation %.2f ms, reads alone %.2f ms\n", kPersons, both / 1e6,
                reads / 1e6);
    std::printf("  per person: %.0f ns against %.0f ns, ratio %.2f (target at most 2.00: %s)\n", both / kPersons,
                reads / kPersons, ratio, ratio <= 2.0 ? "met" : "missed");
  }
}

}  // namespace

int main(int argc, char** argv) { return bench::RunWithRatios(argc, argv, setUp, tearDown, printRatios); }
