// Persons computed per second on one core. The persons vary in everything
// the computation branches on (days, items and their methods, sickness rows,
// minimum and maximum, reliefs, tax codes, data years); the reference is the
// copy of a person's two records into the work areas that every caller makes
// before it computes.
#include <benchmark/benchmark.h>

#include <cstring>
#include <utility>
#include <vector>

#include "shared/payroll/compute_person_month.h"
#include "shared/records/settings_records.h"

namespace {

using namespace records;
using namespace payroll;

// Owns the bytes that PersonRecord and PersonMonthRecord work on, so a Person must outlive views
// of it. The year travels beside the images because the caller passes it on separately.
struct Person {
  RecordImage person{};
  RecordImage month{};
  int year = 2025;
};

// Owns the settings images; the constructor fills them through a temporary view, and the benchmark
// later opens its own view on the same images.
struct Company {
  SettingsImages images;
  Company() {
    SettingsRecords s(images);
    PayItemTables& t = s.payItemTables;
    // Entry k - 2 belongs to item k, so the 14 entries must match the loop's 2..15; item 9, for
    // instance, takes methods[7] = 7.
    const int methods[] = {1, 5, 2, 3, 1, 1, 1, 7, 9, 10, 4, 6, 11, 12};
    for (int k = 2; k <= 15; ++k) {
      t.setCalcMethod(k, static_cast<std::int16_t>(methods[k - 2]));
      // Targets 1 and 2 are set for each item, plus the one of 3..5 where k + j divides by 3: item
      // 2 gets 1, 2 and 4.
      for (int j = 1; j <= 5; ++j) t.setAccrualTarget(k, j, static_cast<std::int16_t>((k + j) % 3 == 0 || j <= 2));
    }
    for (int k = 16; k <= 28; ++k) {
      t.setCalcMethod(k, static_cast<std::int16_t>(k % 5));
      t.setAccrualTarget(k, 1, 1);
      // Odd items add target 4, even ones target 2, besides target 1.
      t.setAccrualTarget(k, k % 2 ? 4 : 2, 1);
    }
    for (int r = 1; r <= 23; ++r) {
      // Deductions share the method table with the items, from index 29 on. Rows 1, 2 and 3 get
      // methods 8, 9 and 8; after that odd rows get 1 and even rows 10.
      t.setCalcMethod(28 + r, static_cast<std::int16_t>(r <= 2 ? 8 + r - 1 : r == 3 ? 8 : r % 2 ? 1 : 10));
      t.setDeductionTarget(r, 1 + r % 5, 1);
    }
    s.parameters.setEmployerSickRow(1);
    s.parameters.setHalfMinimumIncome(538.50f);
    s.parameters.setDisabilityReliefAmount(400.0f);
    s.taxTable.setBracketBound(2, 500.0);
    s.taxTable.setBracketRate(2, 10.0f);
    s.taxTable.setBracketBase(3, 150.0);
    s.taxTable.setBracketRate(3, 20.0f);
    // Bounds from row 4 up lie far above the largest generated salary, 800 + 37.5 * 255 = 10362.5.
    for (int j = 3; j <= 16; ++j) s.taxTable.setBracketBound(j, j == 3 ? 2000.0 : 999999999.0);
  }
};

// Depends on the index alone, without random numbers, so both benchmarks work on identical
// persons. The differing moduli make the cases combine in many ways.
std::vector<Person> VariedPersons(int count) {
  std::vector<Person> persons(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    Person& x = persons[static_cast<std::size_t>(i)];
    PersonRecord p(x.person);
    PersonMonthRecord m(x.month);
    p.setPaymentCode(static_cast<std::int16_t>(i % 7 == 0 ? 2 : 1));
    // The test for 11 comes first: person 13 gets 15, but person 143, divisible by both, gets -1.
    p.setTaxCode(static_cast<std::int16_t>(i % 11 == 0 ? -1 : i % 13 == 0 ? 15 : 0));
    p.setDisabledFlag(static_cast<std::int16_t>(i % 9 == 0));
    p.setOutsideDecl6Flag(static_cast<std::int16_t>(i % 17 == 0));
    // Persons 0 to 7 stay below the minimum of 1077 set further down; person 100, with 4550,
    // exceeds its maximum of 3000.
    p.setMonthlySalary(800.0 + 37.5 * i);
    p.setDayCount(1, static_cast<std::int16_t>(8 + i % 16));
    p.setDayCount(2, static_cast<std::int16_t>(i % 4));
    p.setDayCount(3, static_cast<std::int16_t>(i % 5 == 0 ? 3 : 0));
    p.setCompensationDays(1, static_cast<std::int16_t>(i % 3));
    p.setCompensationAmount(1, 35.0 * (i % 3));
    p.setCompensationAmount(2, i % 6 == 0 ? 420.0 : 0.0);
    p.setBonusPercent(static_cast<float>(i % 4) * 2.5f);
    p.setItem1Amount(i % 5 == 0 ? 150.0 : 0.0);
    p.setMinimumInsurableIncome(1077.0);
    // Every 19th person has a maximum of zero; the others range from 2000 to 4900.
    p.setMaximumInsurableIncome(i % 19 == 0 ? 0.0 : 2000.0 + 100.0 * (i % 30));
    namespace person_field = records::person_field;
    const std::pair<records::FieldLayout, float> rates[] = {{person_field::employerPensionRate, 8.22f},
                                                            {person_field::professionalFundRate, 0},
                                                            {person_field::universalFundRate, 2.8f},
                                                            {person_field::teachersFundRate, 0},
                                                            {person_field::personalUniversalFundRate, 2.2f},
                                                            {person_field::guaranteeFundRate, 0.1f},
                                                            {person_field::employerHealthRate, 4.8f},
                                                            {person_field::unemploymentRate, 0.6f},
                                                            {person_field::illnessRate, 2.1f},
                                                            {person_field::accidentRate, 0.4f},
                                                            {person_field::socialExpensesEmployerRate, 0},
                                                            {person_field::socialExpensesPersonalRate, 0},
                                                            {person_field::personalPensionRate, 6.58f}};
    for (const auto& [field, value] : rates) p.setRate(field, value);
    // Fills every fourth item, shifted by person: person 2 has items 2, 6, 10 and 14, the first
    // worth 10 + 2 * 2 = 14.
    for (int k = 2; k <= 15; ++k) m.setAccrualValue(k, (i + k) % 4 == 0 ? 10.0 + k * (i % 7) : 0.0);
    m.setItemValue(22, i % 3 == 0 ? 120.0 : 0.0);
    m.setDeductionValue(1, 3.2);
    m.setDeductionValue(2, 8.38);
    m.setDeductionValue(3, 2.2);
    for (int r = 4; r <= 23; ++r) m.setDeductionValue(r, (i + r) % 6 == 0 ? 5.0 * r : 0.0);
    // Cycles through 2014..2026, so the edition chosen per person changes within one pass.
    x.year = 2014 + i % 13;
  }
  return persons;
}

// Company, persons and the result object are built before the loop, so their construction stays
// out of the timing.
void BM_ComputePersonMonth(benchmark::State& state) {
  Company company;
  SettingsRecords s(company.images);
  std::vector<Person> persons = VariedPersons(256);
  MonthResults results;
  std::size_t i = 0;
  for (auto _ : state) {
    Person& x = persons[i];
    // Building the input and looking up the edition happen inside the loop and count towards the
    // time per person.
    const PersonMonthInput input{PersonRecord(x.person),
                                 PersonMonthRecord(x.month),
                                 s.payItemTables,
                                 s.parameters,
                                 s.taxTable,
                                 PeriodFields{21, 1, 2, 3, x.year},
                                 EditionForDataYear(x.year)};
    ComputePersonMonth(input, results);
    benchmark::DoNotOptimize(results);
    // Wraps from 255 to 0; the modulo needs a non-empty vector.
    i = (i + 1) % persons.size();
  }
  // One iteration handles one person, so iterations divided by the measured time give persons per
  // second.
  state.counters["persons/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ComputePersonMonth);

// Reference: bringing one person's two records into the work areas.
void BM_CopyTwoRecords(benchmark::State& state) {
  std::vector<Person> persons = VariedPersons(256);
  RecordImage personArea{}, monthArea{};
  std::size_t i = 0;
  for (auto _ : state) {
    // The length comes from the destination; source and destination are both RecordImage, so it
    // fits both.
    std::memcpy(personArea.data(), persons[i].person.data(), personArea.size());
    std::memcpy(monthArea.data(), persons[i].month.data(), monthArea.size());
    // Without these two calls the compiler could drop the copies, as nothing reads the areas.
    benchmark::DoNotOptimize(personArea);
    benchmark::DoNotOptimize(monthArea);
    i = (i + 1) % persons.size();
  }
  state.counters["persons/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_CopyTwoRecords);

}  // namespace

BENCHMARK_MAIN();
