// The recapitulation: one page that sums up the month of one person or of
// every person of a scope - days and hours, every accrual, compensation and
// deduction, gross and net pay, the income tax and the employer's
// contributions by fund. It computes nothing of its own: each person's month
// is computed (ComputePersonMonth) and its results added up. Salary formation
// prints the person on its screen, the reports program a person by record
// number and whole scopes.
//
// Page: a blank and the 80-character heading line, a blank and 80 minus
// signs, then 28 lines of three 26-character cells (a 15-character label and
// an 11-character value, I11 for counts and F11.2 for amounts; a separator
// cell is 26 minus signs), each cell behind a blank.
#pragma once

#include <array>
#include <string>

#include "shared/engine/record_engine.h"
#include "shared/payroll/month_results.h"
#include "shared/print/print_channel.h"
#include "shared/records/person_record.h"
#include "shared/records/settings_records.h"

namespace recapitulation {

inline constexpr int kTableLines = 28;
inline constexpr std::size_t kHeadingWidth = 80;
inline constexpr int kRecapWidthCode = 10;
// The contribution lines 14..28 of the second column.
inline constexpr int kContributions = 15;

// `RecapTotals`: the running sums of the persons added so far.
struct RecapTotals {
  int visited = 0;   // person records the walk reached
  int included = 0;  // persons computed and added
  // Added exactly; the page shows the whole hours of the sum.
  double hours = 0;
  std::array<int, 10> dayCounts{};  // [1..9]
  double percentBonus = 0, basicPay = 0, item1 = 0;
  std::array<double, 16> accrualItems{};       // [2..15]
  std::array<double, 7> compensationRows{};    // [1..6]
  std::array<double, 29> compensationItems{};  // [22..28]
  std::array<double, 24> deductionRows{};      // [1..23]
  double extraAccrualsTotal = 0, grossPay = 0;
  std::array<double, kContributions + 1> contributions{};  // [1..15]: lines 14..28 of column 2
  double incomeTax = 0, deductionsTotal = 0, netPay = 0;
};

// What lives from one call to the next: the sums and the heading line,
// which the reports program fills before its call.
struct RecapState {
  RecapTotals totals;
  std::string headingLine = std::string(kHeadingWidth, ' ');
};

// Adds the person in the class-1 work area with the month just computed.
void AddPerson(RecapTotals& totals, const records::PersonRecord& person, const payroll::MonthResults& results);

// The 28 table lines (each three cells behind a blank, 81 characters).
std::array<std::string, kTableLines> RecapTableLines(const RecapTotals& totals, const records::PayItemTables& payItems);

// `PrintRecapitulation` (first, print, key1, key2, key3):
//   first 0 clears the sums first; print 0 only adds up;
//   key1 0, key2 0: the person in the work areas as it stands in memory;
//   key1 0, key2 n: the person of record number n;
//   key1 not 0: every person that NextByKeys(key1, key2, key3, 1) delivers.
// Persons inactive for the salary, or without a month record, are counted
// as visited only. 0 done; 1 a read error (nothing printed) or a failure of
// the report channel, with its cause for the caller to report.
engine::Status PrintRecapitulation(int first, int print, int key1, int key2, int key3, engine::RecordEngine& engine,
                                   records::SettingsImages& settings, payroll::MonthResults& results,
                                   print::ReportChannel& channel, RecapState& state);
}  // namespace recapitulation
