/*
 * Prints the pay register with persons side by side, up to six columns a page. PrintPayrollSheet
 * walks the scope, computes each person's month and has CopySheetColumn keep the figures, since
 * the shared results are overwritten by the next person. When a page is full or the walk ends,
 * SheetPageLines turns the columns into rows: SheetRows writes a label and one cell per column
 * into a single buffer and hands the finished line to a callback that prints it. Cells have to be
 * exactly 18 characters wide, or the columns to their right shift.
 */
#include "work/wz32/payroll_sheet.h"

#include <cmath>

#include "platform/os/cp1251.h"
#include "shared/payroll_io/compute_person_month.h"
#include "shared/record_io/person_io.h"
#include "shared/text/field.h"
#include "shared/text/fixed_format.h"
#include "work/wz32/report_frame.h"
#include "work/wz32/report_scope.h"
#include "work/wz32/reports_window.h"

namespace wz32 {

using namespace cp1251::literals;
using records::PayItemList;

namespace {

// The widths belong together: a label of 22 (a name of 15 and a tail of 7) and six cells of 18
// make 22 + 108 = 130, the length of the rule. Label rows and rule both start after one blank.
constexpr int kLabelWidth = 22;
constexpr int kNameWidth = 15;
constexpr std::size_t kRuleWidth = 130;
constexpr int kCellWidth = static_cast<int>(kSheetCellWidth);

// A whole number of the count form; a value no integer field can hold is
// left to overflow into asterisks.
long long wholePart(double value) {
  // The negated comparison also catches NaN, which compares false with everything; converting such
  // values to an integer would be undefined. The substitute has eight digits, one more than the
  // field of 7 that PutPayItemCell prints it in.
  if (!(std::fabs(value) < 1e15)) return 10'000'000;
  return static_cast<long long>(std::trunc(value));
}

// 4 + 3 + 11 characters fill the cell of 18.
void daysAndAmount(text::FixedLine& line, int days, double amount) { line.i(4, days).text("  /").f(11, 2, amount); }

// The blanks after the text make up the rest of the cell: a width of 12 gives 3 + 12 + 3, a width
// of 10 gives 3 + 10 + 5.
void textCell(text::FixedLine& line, std::string_view value, int width) {
  line.x(3).a(width, value).x(kCellWidth - 3 - width);
}

void amountCell(text::FixedLine& line, double value) { line.f(kCellWidth, 2, value); }

// The page's lines, each made in the one buffer and handed on at once.
class SheetRows {
 public:
  // Keeps references to the buffer and the callback and a span over the columns, so all three have
  // to outlive this object.
  SheetRows(std::span<const SheetColumn> columns, text::FixedLine& line,
            const std::function<bool(std::string_view)>& put)
      : columns_(columns), line_(line), put_(put) {}

  // A blank, the label (22 characters) and a cell for each column.
  template <typename Cell>
  void row(std::string_view label, Cell cell) {
    line_.clear().x(1).a(kLabelWidth, label);
    cells(cell);
  }
  // The same with a pay line's name (15 characters) and a tail (7).
  template <typename Cell>
  void row(std::string_view name, std::string_view tail, Cell cell) {
    line_.clear().x(1).a(kNameWidth, name).a(kLabelWidth - kNameWidth, tail);
    cells(cell);
  }
  void line(std::string_view text) {
    start().text(text);
    end();
  }
  // A line of another form: made in the buffer from start() on, handed on
  // at end().
  text::FixedLine& start() { return line_.clear(); }
  void end() {
    // After the first refusal later rows are still formatted but no longer handed on, so callers
    // need to ask ok() only once, at the end.
    if (ok_) ok_ = put_(line_.str());
  }
  bool ok() const { return ok_; }

 private:
  template <typename Cell>
  void cells(Cell cell) {
    // Each cell appends to the same buffer, so the order of the columns in the span is their order
    // on paper.
    for (const SheetColumn& c : columns_) cell(line_, c);
    end();
  }

  std::span<const SheetColumn> columns_;
  text::FixedLine& line_;
  const std::function<bool(std::string_view)>& put_;
  bool ok_ = true;
};

}  // namespace

// Gathers one person's figures from the two records and the computed results under common item
// numbers: accruals at 2 to 15, compensations at 22 to 28 and deductions from 29 on. Numbers that
// no loop fills stay zero from the array initialisers. Call it before the next person's month is
// computed.
SheetColumn CopySheetColumn(const records::PersonRecord& person, const records::PersonMonthRecord& month,
                            const payroll::MonthResults& r) {
  SheetColumn c;
  c.linom = person.personalNumber();
  c.firstName = person.firstName();
  c.middleName = person.middleName();
  c.familyName = person.familyName();
  c.egn = person.identityNumber();
  c.position = person.position();
  c.monthlySalary = person.monthlySalary();
  c.daysWorked = person.daysWorked();
  c.basicPay = r.basicPay;
  c.bonusPercent = person.bonusPercent();
  c.percentBonus = r.percentBonus;
  c.paidLeaveDays = person.paidLeaveDays();
  c.item1Amount = person.item1Amount();
  c.halfMinimumDays = person.halfMinimumDays();
  for (int k = 2; k <= 15; ++k) {
    c.quantity[static_cast<std::size_t>(k)] = month.enteredValue(k);
    c.amount[static_cast<std::size_t>(k)] = r.accrualItemAmount[static_cast<std::size_t>(k)];
  }
  for (int m = 1; m <= 6; ++m) {
    c.compensationDays[static_cast<std::size_t>(m)] = person.compensationDays(m);
    c.compensationAmount[static_cast<std::size_t>(m)] = person.compensationAmount(m);
  }
  for (int k = 22; k <= 28; ++k) {
    c.quantity[static_cast<std::size_t>(k)] = month.enteredValue(k);
    c.amount[static_cast<std::size_t>(k)] = r.compensationItemAmount[static_cast<std::size_t>(k)];
  }
  // Deduction rows count from 1 but are stored behind the compensations: row 1 becomes item 29 and
  // row 23 item 51.
  for (int row = 1; row <= records::PersonMonthRecord::kDeductionRows; ++row) {
    c.quantity[static_cast<std::size_t>(28 + row)] = month.deductionValue(row);
    c.amount[static_cast<std::size_t>(28 + row)] = r.deductionItemAmount[static_cast<std::size_t>(row)];
  }
  c.extraAccrualsTotal = r.extraAccrualsTotal;
  c.grossPay = r.grossPay;
  c.socialInsurableIncome = r.socialInsurableIncome;
  c.healthInsurableIncome = r.healthInsurableIncome;
  // Added in single precision, in this order, as the percentages are stored.
  float percent = static_cast<float>(person.teachersFundRate());
  percent += r.employerRateB;
  percent += static_cast<float>(person.universalFundRate());
  percent += static_cast<float>(person.professionalFundRate());
  c.employerSocialPercent = percent;
  // The percentage above includes the teachers' fund rate, so that fund's contribution is added to
  // the amount printed beside it.
  c.employerSocialAmount = r.teachersFundContribution + r.employerSocialTotal;
  c.employerHealthPercent = person.employerHealthRate();
  c.employerHealthTotal = r.employerHealthTotal;
  c.incomeTax = r.incomeTax;
  c.deductionsTotal = r.deductionsTotal;
  c.netPay = r.netPay;
  static constexpr auto kByAccount = "   по  с м е т к а"_cp;
  // `signature` is only a view, so both texts need static storage; they outlive the column. An
  // account of blanks counts as none and gets the dotted line to sign on.
  c.signature = text::trimRight(person.bankAccount()).empty() ? "     ............." : kByAccount.view();
  return c;
}

// Each form fills 18 characters: 7 for the quantity, 1 for the sign and 10 for the amount, or all
// 18 for the amount alone. Method 6 with quantity 1.5 and amount 30 gives "  1.500/     30.00".
void PutPayItemCell(text::FixedLine& line, int method, bool countForm, double quantity, double amount) {
  switch (method) {
    case 2:
    case 3:
    case 4:
    case 7:
      // The count form drops the fraction instead of rounding, so 12.7 prints as 12; the other
      // form prints 12.70. The remaining methods ignore `countForm`.
      if (countForm)
        line.i(7, wholePart(quantity));
      else
        line.f(7, 2, quantity);
      line.text("/");
      break;
    case 5:
    case 8:
    case 9:
    case 10:
    case 11:
    case 12: line.f(7, 3, quantity).text("%"); break;
    case 6: line.f(7, 3, quantity).text("/"); break;
    // Leaves at once, because the amount already fills the cell and the shared amount field below
    // would make it 28 wide.
    default: return amountCell(line, amount);
  }
  line.f(10, 2, amount);
}

std::string PayItemCell(int method, bool countForm, double quantity, double amount) {
  text::FixedLine line;
  PutPayItemCell(line, method, countForm, quantity, amount);
  return line.str();
}

bool SheetPageLines(std::span<const SheetColumn> columns, const records::PayItemTables& items,
                    std::string_view scopeHeading, text::FixedLine& line,
                    const std::function<bool(std::string_view)>& put) {
  using Line = text::FixedLine;
  auto accrual = [&](int row) { return items.name(PayItemList::Accruals, row); };
  auto compensation = [&](int row) { return items.name(PayItemList::Compensations, row); };
  auto deduction = [&](int row) { return items.name(PayItemList::Deductions, row); };
  auto at = [](const auto& values, int i) { return values[static_cast<std::size_t>(i)]; };
  static constexpr auto kTitle = "Р А З П Л А Щ А Т Е Л Н А   В Е Д О М О С Т"_cp;
  static constexpr auto kDaysTail = " дни/лв"_cp;

  // Built on the first call and reused for later pages.
  static const std::string rule = " " + std::string(kRuleWidth, '=');

  SheetRows s(columns, line, put);
  s.line(" ");
  s.start().x(20).text(kTitle.view());
  s.end();
  s.start().x(100).text("/").a(28, scopeHeading).text("/");
  s.end();
  s.line(rule);

  s.row("Личен номер"_cp, [](Line& l, const SheetColumn& c) { l.i(7, c.linom).x(11); });
  s.row("Име"_cp, [](Line& l, const SheetColumn& c) { textCell(l, c.firstName, 12); });
  s.row("Презиме"_cp, [](Line& l, const SheetColumn& c) { textCell(l, c.middleName, 12); });
  s.row("Фамилия"_cp, [](Line& l, const SheetColumn& c) { textCell(l, c.familyName, 12); });
  s.row("Е  Г  Н"_cp, [](Line& l, const SheetColumn& c) { textCell(l, c.egn, 10); });
  s.row("Длъжност"_cp, [](Line& l, const SheetColumn& c) { textCell(l, c.position, 12); });
  s.row("Основна заплата"_cp, [](Line& l, const SheetColumn& c) { l.f(11, 2, c.monthlySalary).x(7); });
  s.row("Отработени дни /сума"_cp, [](Line& l, const SheetColumn& c) { daysAndAmount(l, c.daysWorked, c.basicPay); });
  s.row("Клас  %  /  сума"_cp,
        [](Line& l, const SheetColumn& c) { l.f(6, 2, c.bonusPercent).text("%").f(11, 2, c.percentBonus); });
  s.row("Платен отпуск дни/сума"_cp,
        [](Line& l, const SheetColumn& c) { daysAndAmount(l, c.paidLeaveDays, c.item1Amount); });
  s.row("Дни неплатен отпуск"_cp, [](Line& l, const SheetColumn& c) { l.i(4, c.halfMinimumDays).x(14); });
  s.line(" ");

  // Item 2 shows its amount only, without quantity or method, so it stays outside the loop below.
  s.row("Нормена заплата"_cp, [&](Line& l, const SheetColumn& c) { amountCell(l, at(c.amount, 2)); });
  auto itemRow = [&](std::string_view name, int k, bool countForm) {
    // The method belongs to the item, not to the person, so one lookup serves the whole row.
    const int method = items.calcMethod(k);
    s.row(name, {}, [&](Line& l, const SheetColumn& c) {
      PutPayItemCell(l, method, countForm, at(c.quantity, k), at(c.amount, k));
    });
  };
  // Names sit seven rows further on than the item number: item 3 takes accrual name 10, item 15
  // takes name 22.
  for (int k = 3; k <= 15; ++k) itemRow(accrual(k + 7), k, false);
  s.line(" ");

  for (int m = 1; m <= 6; ++m)
    s.row(compensation(m), kDaysTail.view(), [&](Line& l, const SheetColumn& c) {
      daysAndAmount(l, at(c.compensationDays, m), at(c.compensationAmount, m));
    });
  // Items 22 to 28 take compensation names 7 to 13, following the six names used by the loop
  // above.
  for (int k = 22; k <= 28; ++k) itemRow(compensation(k - 15), k, true);
  // The labels of the totals come from the compensation names as well, here and after the
  // deductions, so their row numbers are fixed positions in that table.
  s.row(compensation(14), {}, [](Line& l, const SheetColumn& c) { amountCell(l, c.extraAccrualsTotal); });
  s.row(compensation(16), {}, [](Line& l, const SheetColumn& c) { amountCell(l, c.grossPay); });
  s.row("Осиг.сума за СО"_cp, [](Line& l, const SheetColumn& c) { amountCell(l, c.socialInsurableIncome); });
  s.row("Осиг.сума за ЗО"_cp, [](Line& l, const SheetColumn& c) { amountCell(l, c.healthInsurableIncome); });
  s.row("СО от работод. "_cp, [](Line& l, const SheetColumn& c) {
    l.f(7, 3, c.employerSocialPercent).text("%").f(10, 2, c.employerSocialAmount);
  });
  s.row("ЗО от работод. "_cp, [](Line& l, const SheetColumn& c) {
    l.f(7, 3, c.employerHealthPercent).text("%").f(10, 2, c.employerHealthTotal);
  });
  s.line(" ");

  for (int row = 1; row <= records::PersonMonthRecord::kDeductionRows; ++row) itemRow(deduction(row), 28 + row, true);
  // Deduction name 24 labels the income tax, which has no item number of its own here and comes
  // from a separate field.
  s.row(deduction(24), {}, [](Line& l, const SheetColumn& c) { amountCell(l, c.incomeTax); });
  s.row(compensation(23), {}, [](Line& l, const SheetColumn& c) { amountCell(l, c.deductionsTotal); });
  s.row(compensation(24), {}, [](Line& l, const SheetColumn& c) { amountCell(l, c.netPay); });
  s.line(rule);
  s.line("");
  s.line("");
  s.row("П О Д П И С :"_cp, [](Line& l, const SheetColumn& c) { l.a(kCellWidth, c.signature); });
  return s.ok();
}

// Fills a page of columns, prints it and goes on until the walk ends, then returns to the scope
// chooser. With 8 persons it prints pages of 6 and 2; with 12 it prints two full pages, and a
// third pass finds nobody and stops.
ReportEnd PrintPayrollSheet(ReportsProgram& p) {
  const records::SettingsRecords views(p.settings);
  // One page of columns and one line buffer serve the whole report.
  std::array<SheetColumn, kSheetColumns> page;
  text::FixedLine line;
  // Shared with the callback below: SheetPageLines reports only true or false, and the cause of a
  // refused line is read from here.
  engine::Status printed;
  const std::function<bool(std::string_view)> print = [&](std::string_view text) {
    printed = p.channel.WriteLine(text);
    return printed.ok();
  };
  for (;;) {
    if (ChooseReportScope(kFaceDialog, p.scope, p.engine) == ScopeChoice::Cancelled) return ReportEnd::Left;
    const std::string heading = ScopeHeading(p.scope, p.engine);
    p.channel.setPrintWidthCode(kPayrollSheetWidth);
    // Also records whether a page was begun: it is still FirstPage after the walk only if nobody
    // was found.
    print::ChannelCode pageCode = print::ChannelCode::FirstPage;
    PersonWalk walk(p.engine, views.parameters, p.scope, {.hasData = true, .fromFirstRecord = true});
    for (;;) {
      std::size_t columns = 0;
      WalkStep step = WalkStep::Person;
      // The column count is tested first, so a full page does not advance the walk; otherwise the
      // seventh person would be fetched and lost.
      while (columns < page.size() && (step = walk.next()) == WalkStep::Person) {
        payroll_io::ComputePersonMonth(p.engine, p.settings, p.results);
        page[columns++] =
            CopySheetColumn(record_io::PersonArea(p.engine), record_io::PersonMonthArea(p.engine), p.results);
      }
      // Checked before printing, so persons collected ahead of a failure do not come out as a
      // partial page.
      if (step == WalkStep::Failed) return FailReport(p, walk.failure());
      if (columns == 0) break;
      if (printed = p.channel.PrintChannel(pageCode); !printed.ok()) return FailReport(p, printed);
      pageCode = print::ChannelCode::NextPage;
      // Only the columns filled in this pass are passed on; the array still holds the previous
      // page's persons behind them.
      if (!SheetPageLines(std::span<const SheetColumn>(page).first(columns), views.payItemTables, heading, line, print))
        return FailReport(p, printed);
      // A short page means the walk has already ended, so it is not asked again.
      if (columns < page.size()) break;
    }
    // A scope without persons prints nothing and shows nothing.
    if (pageCode != print::ChannelCode::FirstPage) {
      if (printed = p.channel.PrintChannel(print::ChannelCode::Finish); !printed.ok()) return FailReport(p, printed);
    }
  }
}

}  // namespace wz32
