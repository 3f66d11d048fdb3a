#include "shared/personcard/person_card.h"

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
constexpr std::size_t kCellWidth = 25;

// One cell: 15 characters of name, 10 of value.
class Cell {
 public:
  explicit Cell(std::string_view name) : text_(text::padRight(name, kNameWidth) + std::string(10, ' ')) {}

  void value(std::string_view v) { text_.replace(kNameWidth, 10, text::padRight(v, 10)); }
  void amount(double v) { value(text::formatF(10, 2, v)); }
  // Characters from..from+size-1 (counted from 1) of the name.
  void overlay(std::size_t from, std::string_view v) { text_.replace(from - 1, v.size(), v); }
  void days(int count) { overlay(14, text::formatI(2, count)); }
  void percentage(double p) { overlay(8, text::formatF(5, 2, p) + " %"); }
  // The entered value of a pay item, as its calculation method shows it.
  void enteredValue(int method, double v) {
    if (method == 2 || method == 3 || method == 4 || method == 7)
      overlay(10, text::formatF(6, 2, v));
    else if (method >= 5)
      overlay(10, text::formatF(6, 3, v));
  }
  const std::string& str() const { return text_; }

 private:
  std::string text_;
};

std::string rule() { return std::string(10, '-'); }

}  // namespace

PersonCard& processPersonCard() {
  static PersonCard card;
  return card;
}

PersonCard LayOutPersonCard(const records::PersonRecord& person, const records::PersonMonthRecord& month,
                            const records::PayItemTables& payItems, const payroll::MonthResults& results,
                            const dates::Period& period) {
  PersonCard card;
  text::FixedLine title;
  title.text("No")
      .i(5, person.linom())
      .x(1)
      .a(48, person.namesAndPosition())
      .x(1)
      .a(10, period.monthName())
      .x(1)
      .a(4, period.yearText())
      .text("г /код"_cp)
      .i(2, person.paymentCode());
  card[0] = title.str();
  card[1] = std::string(40, '-') + std::string(" дни -- сума"_cp) + std::string(28, '-');

  auto entered = [&](Cell& cell, int item) { cell.enteredValue(payItems.calcMethod(item), month.enteredValue(item)); };

  for (int row = 1; row <= kRows; ++row) {
    Cell accrual(payItems.name(PayItemList::Accruals, row));
    if (row == 1)
      accrual.amount(person.monthlySalary());
    else if (row == 2)
      accrual.value(text::formatF(6, 1, person.secondHours() + person.hours()));
    else if (row <= 5)
      accrual.value(text::formatI(3, person.dayCount(row - 2)));
    else if (row == 6) {
      accrual.amount(results.percentBonus);
      accrual.percentage(person.bonusPercent());
    } else if (row == 7)
      accrual.amount(results.basicPay);
    else if (row == 8)
      accrual.amount(person.item1Amount());
    else if (row <= 22) {
      const int item = row - 7;
      accrual.amount(results.accrualItemAmount[static_cast<std::size_t>(item)]);
      entered(accrual, item);
    }

    Cell compensation(payItems.name(PayItemList::Compensations, row));
    if (row <= 6) {
      compensation.amount(person.compensationAmount(row));
      compensation.days(person.compensationDays(row));
    } else if (row <= 13) {
      const int item = row + 15;
      compensation.amount(results.compensationItemAmount[static_cast<std::size_t>(item)]);
      entered(compensation, item);
    } else {
      switch (row) {
        case 14: compensation.amount(results.extraAccrualsTotal); break;
        case 15: compensation.value(rule()); break;
        case 16: compensation.amount(results.grossPay); break;
        case 17: compensation.value(rule()); break;
        case 18: compensation.amount(results.employerHealthTotal); break;
        case 19: compensation.amount(results.employerSocialTotal); break;
        case 20: compensation.amount(results.teachersFundContribution); break;
        case 21: compensation.amount(0.0); break;
        case 22: compensation.value(std::string(10, '=')); break;
        case 23: compensation.amount(results.deductionsTotal); break;
        default: compensation.amount(results.netPay); break;
      }
    }

    Cell deduction(payItems.name(PayItemList::Deductions, row));
    if (row <= records::PersonMonthRecord::kDeductionRows) {
      deduction.amount(results.deductionItemAmount[static_cast<std::size_t>(row)]);
      entered(deduction, 28 + row);
    } else {
      deduction.amount(results.incomeTax);
    }

    card[static_cast<std::size_t>(row + 1)] = accrual.str() + "   " + compensation.str() + "  " + deduction.str();
  }
  return card;
}

engine::Status BuildPersonCard(int key, engine::RecordEngine& engine, records::SettingsImages& settings,
                               payroll::MonthResults& results, print::ReportChannel& channel, PersonCard& card) {
  if (key > 0) {
    const records::SettingsRecords s(settings);
    const engine::Status monthRead = engine.ReadK(record_io::PersonMonthNumber(s.parameters, key));
    if (!monthRead.ok()) return monthRead;
    if (engine::recordClass(engine.record()) != records::PersonMonthRecord::kClass)
      return monthRead.as(engine::Status::kRefused);
    const engine::Status personRead = engine.ReadK(key);
    if (!personRead.ok()) return personRead;
    if (engine::recordClass(engine.record()) != records::PersonRecord::kClass)
      return personRead.as(engine::Status::kRefused);
  }
  payroll_io::ComputePersonMonth(engine, settings, results);
  const records::SettingsRecords s(settings);
  card = LayOutPersonCard(record_io::PersonArea(engine), record_io::PersonMonthArea(engine), s.payItemTables, results,
                          engine.period());
  if (key < 0) return engine::Status::Done();

  channel.setPrintWidthCode(kCardWidthCode);
  if (const engine::Status printed = channel.PrintChannel(-1); !printed.ok())
    return printed.as(engine::Status::kFailed);
  for (const std::string& line : card)
    if (const engine::Status printed = channel.WriteLine(" " + line); !printed.ok())
      return printed.as(engine::Status::kFailed);
  const engine::Status printed = channel.PrintChannel(2);
  return printed.as(printed.ok() ? engine::Status::kDone : engine::Status::kFailed);
}

engine::Status BuildPersonCard(int key) {
  return BuildPersonCard(key, engine::processEngine(), record_io::processSettings(), payroll_io::processMonthResults(),
                         print::processReportChannel(), processPersonCard());
}

}  // namespace personcard
