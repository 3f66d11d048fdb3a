/*
 * Adds up computed person months into RecapTotals and lays the sums out as one printed page.
 * PrintRecapitulation picks the persons by its keys, and takePerson reads each one's month record,
 * has the month computed and passes the results to AddPerson. RecapTableLines then turns the sums
 * into three columns of cells, which go to the report channel. Sums and heading live in the
 * caller's RecapState, so several calls can add to one page. The array indexes in AddPerson and
 * RecapTableLines must stay in step.
 */
#include "shared/recapitulation/recapitulation.h"

#include <cmath>

#include "platform/os/cp1251.h"
#include "shared/engine/data_record.h"
#include "shared/payroll_io/compute_person_month.h"
#include "shared/record_io/person_io.h"
#include "shared/record_io/settings_io.h"
#include "shared/text/field.h"
#include "shared/text/fixed_format.h"

namespace recapitulation {

using namespace cp1251::literals;
using records::PayItemList;

namespace {

// A label of 15 and a value of 11 characters make one 26-character cell; separatorCell has to fill
// the same width to keep the columns aligned.
constexpr std::size_t kLabelWidth = 15;
constexpr std::size_t kCellWidth = 26;
constexpr std::size_t kNamesStart = 34;  // characters 35..80 of the heading
constexpr std::size_t kCountStart = 66;  // characters 67..80

// UTF-8 here, code page 1251 on the page.
const char* const kContributionLabels[kContributions] = {
    "пенсионна осиг.", "общо заболяване", "труд. злополука", "за безработица ", "----ОБЩО за ДОО",
    "СО в/у соц.р.  ", "ПРОФЕС. ФОНД   ", "Д З П О        ", "ЗДРАВНА ОСИГУР.", "ЗО- неплатени  ",
    "ЗО- обезщетение", "ЗО- майчинство ", "ЗО- соц.разходи", "УЧИТЕЛСКИ      ", "ГВРС           ",
};

std::string countCell(std::string_view label, long long value) {
  return text::padRight(label, kLabelWidth) + text::formatI(11, value);
}
std::string amountCell(std::string_view label, double value) {
  return text::padRight(label, kLabelWidth) + text::formatF(11, 2, value);
}
std::string separatorCell() { return std::string(kCellWidth, '-'); }

// Overwrites in place, so the line keeps its length as long as the text fits behind `at`. Text
// that runs past the end makes the line longer, and an `at` beyond the end throws, so a heading
// must already have its full width.
void putText(std::string& line, std::size_t at, std::string_view text) { line.replace(at, text.size(), text); }

// One person of the recapitulation: reached by the walk or read by number. 0 added or
// skipped; 2 a read error.
engine::Status takePerson(RecapTotals& totals, engine::RecordEngine& engine, records::SettingsImages& settings,
                          payroll::MonthResults& results) {
  // Counted before any test, so that the heading can show how many persons were reached next to
  // how many were added.
  ++totals.visited;
  const records::PersonRecord person = record_io::PersonArea(engine);
  if (person.salaryActiveWord() == 0) return engine::Status::Done();
  const records::SettingsRecords views(settings);
  // The month record is found by number, not by keys: the personal number plus the month record
  // offset of the parameters.
  const engine::Status read = engine.ReadK(record_io::PersonMonthNumber(views.parameters, person.personalNumber()));
  if (read.failed()) return read;
  // A refused read, or a record of another class under that number, means the person has no month;
  // the person is skipped and the walk goes on. Only a failed read ends it.
  if (read.refused() || engine::recordClass(engine.record()) != records::PersonMonthRecord::kClass)
    return engine::Status::Done();
  payroll_io::ComputePersonMonth(engine, settings, results);
  AddPerson(totals, person, results);
  return engine::Status::Done();
}

}  // namespace

// Adds one person to the sums. Hours, day counts, item 1 and the compensation rows come from the
// person record, the rest from the month results, so both must belong to the same person. The
// arrays are indexed by item number, which leaves their low slots unused.
void AddPerson(RecapTotals& t, const records::PersonRecord& person, const payroll::MonthResults& r) {
  ++t.included;
  t.hours += person.hours() + person.secondHours();
  for (int j = 1; j <= 9; ++j) t.dayCounts[static_cast<std::size_t>(j)] += person.dayCount(j);
  t.percentBonus += r.percentBonus;
  t.basicPay += r.basicPay;
  t.item1 += person.item1Amount();
  for (std::size_t k = 2; k <= 15; ++k) t.accrualItems[k] += r.accrualItemAmount[k];
  for (int m = 1; m <= 6; ++m) t.compensationRows[static_cast<std::size_t>(m)] += person.compensationAmount(m);
  for (std::size_t k = 22; k <= 28; ++k) t.compensationItems[k] += r.compensationItemAmount[k];
  for (std::size_t row = 1; row <= 23; ++row) t.deductionRows[row] += r.deductionItemAmount[row];
  t.extraAccrualsTotal += r.extraAccrualsTotal;
  t.grossPay += r.grossPay;
  // The employer's health total less the four parts that have their own lines. With a total of 100
  // and parts of 5, 10, 3 and 2 this line gets 80, so the five health lines together give the
  // total again.
  const double health = r.employerHealthTotal - r.healthOnHalfMinimum - r.healthOnBenefits - r.healthOnHealthOnlySum -
                        r.healthOnSocialExpenses;
  const double perLine[kContributions] = {
      r.pensionContribution,
      r.illnessContribution,
      r.accidentContribution,
      r.unemploymentContribution,
      r.pensionContribution + r.illnessContribution + r.accidentContribution + r.unemploymentContribution,
      r.socialExpensesContribution,
      r.professionalFundContribution,
      r.universalFundContribution,
      health,
      r.healthOnHalfMinimum,
      r.healthOnBenefits,
      r.healthOnHealthOnlySum,
      r.healthOnSocialExpenses,
      r.teachersFundContribution,
      r.guaranteeFundContribution,
  };
  for (int i = 0; i < kContributions; ++i) t.contributions[static_cast<std::size_t>(i + 1)] += perLine[i];
  t.incomeTax += r.incomeTax;
  t.deductionsTotal += r.deductionsTotal;
  t.netPay += r.netPay;
}

// Builds the page line by line, choosing for each column the label and the sum that belong to that
// line. The label's number in the pay item tables and the index of the sum differ by a shift that
// changes from one group of lines to the next.
std::array<std::string, kTableLines> RecapTableLines(const RecapTotals& t, const records::PayItemTables& items) {
  auto accrual = [&](int line) { return items.name(PayItemList::Accruals, line); };
  auto compensation = [&](int line) { return items.name(PayItemList::Compensations, line); };
  auto deduction = [&](int line) { return items.name(PayItemList::Deductions, line); };
  auto at = [](const auto& values, int i) { return values[static_cast<std::size_t>(i)]; };

  std::array<std::string, kTableLines> lines;
  for (int line = 1; line <= kTableLines; ++line) {
    std::string first;
    if (line == 1)
      first = countCell(accrual(2), static_cast<long long>(std::trunc(t.hours)));
    else if (line <= 4)
      first = countCell(accrual(line + 1), at(t.dayCounts, line - 1));
    else if (line <= 10)
      first = countCell(compensation(line - 4), at(t.dayCounts, line - 1));
    else if (line == 11)
      first = separatorCell();
    else if (line == 12)
      first = amountCell(accrual(6), t.percentBonus);
    else if (line == 13)
      first = amountCell(accrual(7), t.basicPay);
    else if (line == 14)
      first = amountCell(accrual(8), t.item1);
    else
      first = amountCell(accrual(line - 6), at(t.accrualItems, line - 13));

    std::string second;
    if (line <= 6)
      second = amountCell(compensation(line), at(t.compensationRows, line));
    else if (line <= 11)
      second = amountCell(compensation(line), at(t.compensationItems, line + 15));
    else if (line == 12)
      second = amountCell(compensation(14), t.extraAccrualsTotal);
    else if (line == 13)
      second = amountCell(compensation(16), t.grossPay);
    else
      second = amountCell(cp1251::fromUtf8(kContributionLabels[line - 14]), at(t.contributions, line - 13));

    std::string third;
    if (line <= 23)
      third = amountCell(deduction(line), at(t.deductionRows, line));
    else if (line == 24)
      third = amountCell(deduction(24), t.incomeTax);
    else if (line == 26)
      third = amountCell(compensation(23), t.deductionsTotal);
    else if (line == 28)
      third = amountCell(compensation(24), t.netPay);
    else
      third = separatorCell();

    lines[static_cast<std::size_t>(line - 1)] = " " + first + " " + second + " " + third;
  }
  return lines;
}

engine::Status PrintRecapitulation(int first, int print, int key1, int key2, int key3, engine::RecordEngine& engine,
                                   records::SettingsImages& settings, payroll::MonthResults& results,
                                   print::ReportChannel& channel, RecapState& state) {
  constexpr auto kRefused = engine::Status::kRefused;
  RecapTotals& totals = state.totals;
  // A non-zero `first` keeps the sums of earlier calls, so a caller can gather several persons or
  // scopes before printing.
  if (first == 0) totals = RecapTotals{};
  // With key2 0 the heading starts blank. Otherwise the caller's heading text stays, and the names
  // or the count are written over part of it.
  if (key2 != 0)
    engine.setKeyScanValid(0);
  else
    state.headingLine = std::string(kHeadingWidth, ' ');

  if (key1 != 0) {
    for (;;) {
      const engine::Status found = engine.NextByKeys(key1, key2, key3, 1);
      // A refusal is the normal end of the walk; a failure leaves before anything is printed.
      if (found.refused()) break;
      if (found.failed()) return found.as(kRefused);
      // The walk can deliver records of other classes as well; these are not counted as visited.
      if (engine::recordClass(engine.record()) != records::PersonRecord::kClass) continue;
      if (const engine::Status taken = takePerson(totals, engine, settings, results); !taken.ok())
        return taken.as(kRefused);
    }
  } else {
    // With key2 0 nothing is read, since the person already stands in the work areas. A refused
    // read of record key2 adds nobody, yet the page is still printed when asked for.
    bool present = true;
    if (key2 != 0) {
      const engine::Status read = engine.ReadK(key2);
      if (read.failed()) return read.as(kRefused);
      present = read.ok();
    }
    if (present) {
      if (first == 0) {
        const records::PersonRecord person = record_io::PersonArea(engine);
        std::string names = std::string(person.firstName()) + std::string(person.middleName()) +
                            std::string(person.familyName()) + std::string(person.identityNumber());
        putText(state.headingLine, kNamesStart, names);
      }
      // The person in memory is computed as it stands, including changes not yet written. This
      // path does not go through takePerson, so it makes no test for activity and leaves `visited`
      // alone.
      if (key2 == 0) {
        payroll_io::ComputePersonMonth(engine, settings, results);
        AddPerson(totals, record_io::PersonArea(engine), results);
      } else if (engine::recordClass(engine.record()) == records::PersonRecord::kClass) {
        if (const engine::Status taken = takePerson(totals, engine, settings, results); !taken.ok())
          return taken.as(kRefused);
      }
    }
  }
  // Sums and heading stay in `state` for the next call.
  if (print == 0) return engine::Status::Done();

  if (key1 != 0) {
    text::FixedLine count;
    // For 12 persons added out of 15 reached this gives "/   12 от   15": 14 characters, which
    // fill the heading exactly from kCountStart to its end.
    count.text("/").i(5, totals.included).text(" от"_cp).i(5, totals.visited);
    putText(state.headingLine, kCountStart, count.str());
  }
  const records::SettingsRecords views(settings);
  // The width code is set before the set-up call, so that the set-up is made for this page. Each
  // step below returns at the first status that is not ok, and then Finish is not reached.
  channel.setPrintWidthCode(kRecapWidthCode);
  if (const engine::Status printed = channel.PrintChannel(print::ChannelCode::SetUpOnly); !printed.ok()) return printed;
  if (const engine::Status printed = channel.WriteLine(" " + state.headingLine); !printed.ok()) return printed;
  if (const engine::Status printed = channel.WriteLine(" " + std::string(kHeadingWidth, '-')); !printed.ok())
    return printed;
  for (const std::string& line : RecapTableLines(totals, views.payItemTables))
    if (const engine::Status printed = channel.WriteLine(line); !printed.ok()) return printed;
  return channel.PrintChannel(print::ChannelCode::Finish);
}

}  // namespace recapitulation
