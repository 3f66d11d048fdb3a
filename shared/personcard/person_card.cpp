/*
 * Computes a person's month, lays it out as fixed-width text and prints it. BuildPersonCard
 * optionally reads the two records, has the month computed into the shared results, then passes
 * the engine's work areas and those results to LayOutPersonCard; the layout itself reads no
 * records and computes no pay. Each line is filled through Cell objects that write into its
 * characters in place, so a line must have its full width before a cell touches it.
 */
#include "shared/personcard/person_card.h"

#include <algorithm>
#include <span>

#include "platform/os/cp1251.h"
#include "shared/engine/data_record.h"
#include "shared/payroll_io/compute_person_month.h"
#include "shared/record_io/person_io.h"
#include "shared/record_io/settings_io.h"
#include "shared/text/field.h"
#include "shared/text/fixed_format.h"

namespace personcard {

using namespace cp1251::literals;
using records::PayItemList;

namespace {

constexpr int kRows = 24;
constexpr std::size_t kNameWidth = 15;
constexpr std::size_t kValueWidth = 10;
// Where the three cells of a line begin.
constexpr std::size_t kAccrualCell = 0, kCompensationCell = 28, kDeductionCell = 55;

// One cell of a card line, written in place: 15 characters of name, 10 of
// value.
class Cell {
 public:
  // Writes the name first, cut to 15 characters; a shorter one leaves the line's blanks behind it.
  // The other methods may then overwrite the name's tail, so they must come after construction.
  // The cell keeps a reference to the line, which must outlive it and keep its size.
  Cell(std::string& line, std::size_t at, std::string_view name) : line_(line), at_(at) {
    const std::size_t taken = std::min(name.size(), kNameWidth);
    std::copy_n(name.begin(), taken, line_.begin() + static_cast<std::ptrdiff_t>(at_));
  }

  // Longer text is cut to 10 characters so that it cannot run into the next column.
  void value(std::string_view v) { overlay(kNameWidth + 1, v.substr(0, kValueWidth)); }
  void amount(double v) { text::putF(field(kNameWidth + 1, kValueWidth), 2, v); }
  void value(int decimals, std::size_t width, double v) { text::putF(field(kNameWidth + 1, width), decimals, v); }
  void count(std::size_t width, int v) { text::putI(field(kNameWidth + 1, width), 1, v); }
  void days(int count) { text::putI(field(14, 2), 1, count); }
  void percentage(double p) {
    text::putF(field(8, 5), 2, p);
    overlay(13, " %");
  }
  // The entered value of a pay item, as its calculation method shows it.
  void enteredValue(int method, double v) {
    // The order of the tests matters: method 7 would also pass the second one and would then get
    // three decimals instead of two.
    if (method == 2 || method == 3 || method == 4 || method == 7)
      text::putF(field(10, 6), 2, v);
    else if (method >= 5)
      text::putF(field(10, 6), 3, v);
  }

 private:
  // Characters from..from+size-1 of the cell (counted from 1).
  std::span<char> field(std::size_t from, std::size_t size) {
    // The deduction cell starts at 55, so its value field (from 16, size 10) covers offsets 70 to
    // 79, the end of an 80-character line. A larger start or width there would leave the line.
    return std::span<char>(line_).subspan(at_ + from - 1, size);
  }
  void overlay(std::size_t from, std::string_view v) { std::copy(v.begin(), v.end(), field(from, v.size()).begin()); }

  std::string& line_;
  std::size_t at_;
};

// Line 1 written over `line`, whose buffer is kept.
void WritePersonTitleLine(const records::PersonRecord& person, const dates::Period& period, std::string& line) {
  text::FixedLine title(std::move(line));
  // The widths add up to the card's 80: 2 + 5 + 1 + 48 + 1 + 10 + 1 + 4 + 6 + 2. Changing one
  // means making up for it in another.
  title.text("No")
      .i(5, person.personalNumber())
      .x(1)
      .a(48, person.namesAndPosition())
      .x(1)
      .a(10, period.monthName())
      .x(1)
      .a(4, period.yearText())
      .text("г /код"_cp)
      .i(2, person.paymentCode());
  line = title.release();
}

}  // namespace

std::string PersonTitleLine(const records::PersonRecord& person, const dates::Period& period) {
  std::string line;
  WritePersonTitleLine(person, period, line);
  return line;
}

PersonCard LayOutPersonCard(const records::PersonRecord& person, const records::PersonMonthRecord& month,
                            const records::PayItemTables& payItems, const payroll::MonthResults& results,
                            const dates::Period& period) {
  PersonCard card;
  LayOutPersonCard(person, month, payItems, results, period, card);
  return card;
}

// The title and rule go into the first two lines, then each row writes its three cells from left
// to right. The results must already belong to this person and month, since nothing here checks
// that.
void LayOutPersonCard(const records::PersonRecord& person, const records::PersonMonthRecord& month,
                      const records::PayItemTables& payItems, const payroll::MonthResults& results,
                      const dates::Period& period, PersonCard& card) {
  WritePersonTitleLine(person, period, card[0]);
  static constexpr auto kRuleTail = " дни -- сума"_cp;
  text::FixedLine rule(std::move(card[1]));
  card[1] = rule.text(std::string_view("----------------------------------------"))
                .text(kRuleTail.view())
                .text(std::string_view("----------------------------"))
                .release();

  // Goes over the end of the item's name, so it is called once the cell exists. The item number is
  // the one shared by the pay-item tables and the month record, not the row in the column.
  auto entered = [&](Cell& cell, int item) { cell.enteredValue(payItems.calcMethod(item), month.enteredValue(item)); };

  for (int row = 1; row <= kRows; ++row) {
    // The title and rule take indexes 0 and 1, so row 1 goes to index 2 and row 24 to index 25,
    // the last.
    std::string& line = card[static_cast<std::size_t>(row + 1)];
    // Blanks out the previous card's text; the cells write only their own fields and would leave
    // old characters between them.
    line.assign(kCardWidth, ' ');

    Cell accrual(line, kAccrualCell, payItems.name(PayItemList::Accruals, row));
    if (row == 1)
      accrual.amount(person.monthlySalary());
    else if (row == 2)
      accrual.value(1, 6, person.secondHours() + person.hours());
    else if (row <= 5)
      accrual.count(3, person.dayCount(row - 2));
    else if (row == 6) {
      accrual.amount(results.percentBonus);
      accrual.percentage(person.bonusPercent());
    } else if (row == 7)
      accrual.amount(results.basicPay);
    else if (row == 8)
      accrual.amount(person.item1Amount());
    else if (row <= 22) {
      // Row 9 is item 2 and row 22 is item 15; item 1 has row 8 to itself and comes from the
      // person record.
      const int item = row - 7;
      accrual.amount(results.accrualItemAmount[static_cast<std::size_t>(item)]);
      entered(accrual, item);
    }

    Cell compensation(line, kCompensationCell, payItems.name(PayItemList::Compensations, row));
    if (row <= 6) {
      compensation.amount(person.compensationAmount(row));
      compensation.days(person.compensationDays(row));
    } else if (row <= 13) {
      // Row 7 is item 22 and row 13 is item 28. The results array is indexed by the item number
      // too, not by the row.
      const int item = row + 15;
      compensation.amount(results.compensationItemAmount[static_cast<std::size_t>(item)]);
      entered(compensation, item);
    } else {
      switch (row) {
        case 14: compensation.amount(results.extraAccrualsTotal); break;
        case 15: compensation.value("----------"); break;
        case 16: compensation.amount(results.grossPay); break;
        case 17: compensation.value("----------"); break;
        case 18: compensation.amount(results.employerHealthTotal); break;
        case 19: compensation.amount(results.employerSocialTotal); break;
        case 20: compensation.amount(results.teachersFundContribution); break;
        case 21: compensation.amount(0.0); break;
        case 22: compensation.value("=========="); break;
        case 23: compensation.amount(results.deductionsTotal); break;
        default: compensation.amount(results.netPay); break;
      }
    }

    Cell deduction(line, kDeductionCell, payItems.name(PayItemList::Deductions, row));
    if (row <= records::PersonMonthRecord::kDeductionRows) {
      deduction.amount(results.deductionItemAmount[static_cast<std::size_t>(row)]);
      // Deduction items follow on from the compensation items, so row 1 is item 29. The amounts,
      // in contrast, are indexed by the row.
      entered(deduction, 28 + row);
    } else {
      deduction.amount(results.incomeTax);
    }
  }
}

engine::Status BuildPersonCard(int key, engine::RecordEngine& engine, records::SettingsImages& settings,
                               payroll::MonthResults& results, print::ReportChannel& channel, PersonCard& card) {
  if (key > 0) {
    const records::SettingsRecords s(settings);
    // The month record is found by a number derived from the person's key and the parameters, so
    // the settings must be loaded before a card is asked for by key.
    const engine::Status monthRead = engine.ReadK(record_io::PersonMonthNumber(s.parameters, key));
    if (!monthRead.ok()) return monthRead;
    // A record that exists but has another class is refused before anything is computed from it.
    if (engine::recordClass(engine.record()) != records::PersonMonthRecord::kClass)
      return monthRead.as(engine::Status::kRefused);
    const engine::Status personRead = engine.ReadK(key);
    if (!personRead.ok()) return personRead;
    if (engine::recordClass(engine.record()) != records::PersonRecord::kClass)
      return personRead.as(engine::Status::kRefused);
  }
  // Must run before the layout, which takes its totals and item amounts from these results. It
  // runs for every key, so the caller's previous results do not survive a view.
  payroll_io::ComputePersonMonth(engine, settings, results);
  const records::SettingsRecords s(settings);
  LayOutPersonCard(record_io::PersonArea(engine), record_io::PersonMonthArea(engine), s.payItemTables, results,
                   engine.period(), card);
  // By now the card is complete; a negative key only leaves out the printing.
  if (key < 0) return engine::Status::Done();

  channel.setPrintWidthCode(kCardWidthCode);
  if (const engine::Status printed = channel.PrintChannel(print::ChannelCode::SetUpOnly); !printed.ok())
    return printed.as(engine::Status::kFailed);
  for (const std::string& line : card)
    if (const engine::Status printed = channel.WriteLine(" ", line); !printed.ok())
      return printed.as(engine::Status::kFailed);
  const engine::Status printed = channel.PrintChannel(print::ChannelCode::Finish);
  return printed.as(printed.ok() ? engine::Status::kDone : engine::Status::kFailed);
}

}  // namespace personcard
