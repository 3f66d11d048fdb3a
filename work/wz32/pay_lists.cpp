/*
 * Prints lists of one computed amount per person: the net pay, or one accrual or deduction line
 * picked beforehand. Each list is a ListReport whose entryOf computes the month of the person the
 * walk stands on into the program's shared results and takes the amount from there.
 * PrintListOfScope calls it, numbers the rows and adds up the amounts. The functions at the end
 * choose the item and the scope and supply paging and width.
 */
#include "work/wz32/pay_lists.h"

#include "platform/kit/kit.h"
#include "platform/os/cp1251.h"
#include "shared/payroll_io/compute_person_month.h"
#include "shared/record_io/person_io.h"
#include "shared/text/field.h"
#include "shared/text/fixed_format.h"
#include "work/wz32/list_report.h"
#include "work/wz32/report_frame.h"
#include "work/wz32/report_scope.h"
#include "work/wz32/reports_window.h"

namespace wz32 {

using namespace cp1251::literals;

namespace {

constexpr std::size_t kNetSumsRule = 94;
constexpr std::size_t kItemListRule = 72;

// Puts the total under the amounts: 1 + 12 + 15 + 28 + 15 characters end at column 71, where a
// person's amount ends too (a blank, 4 for the row number, 66 from PayListLineTail). A width
// changed in one place has to be matched in the other.
std::string totalLine(const std::string& scopeHeading, double total) {
  return text::FixedLine()
      .text(" ")
      .text("ВСИЧКО  за  "_cp)
      .text(std::string(15, ' '))
      .a(28, scopeHeading)
      .f(15, 2, total)
      .str();
}

// `columns6` and `columns7` complete the sixth and seventh lines of the block, the two rows of
// column titles.
std::vector<std::string> listHeading(std::string title, const std::string& monthTitle, const std::string& scopeHeading,
                                     std::size_t rule, std::string columns6, std::string columns7) {
  return {" ",
          std::string(5, ' ') + title,
          "",
          " " + monthTitle + std::string(6, ' ') + scopeHeading,
          RuleLine(rule),
          " " + "No по|Личен|    Име   презиме и фамилия    "_cp.str() + columns6,
          " " + " ред |номер|"_cp.str() + std::string(34, ' ') + "|" + std::string(10, ' ') + columns7,
          RuleLine(rule)};
}

class NetSumsList : public ListReport {
 public:
  explicit NetSumsList(std::string monthTitle) : title_(std::move(monthTitle)) {}

  std::vector<std::string> headingBlock(const std::string& scopeHeading) const override {
    return listHeading(" СПИСЪК   за   ЧИСТИ    СУМИ   за   ПОЛУЧАВАНЕ "_cp, title_, scopeHeading, kNetSumsRule,
                       "   |  Е Г Н   |    сума за  | к о м е н т а р  "_cp, "|  получаване |"_cp);
  }
  std::optional<double> entryOf(ReportsProgram& p, text::FixedLine& line) override {
    // Has to run before netPay is read, because it fills p.results, which the persons of the walk
    // share.
    payroll_io::ComputePersonMonth(p.engine, p.settings, p.results);
    const records::PersonRecord person = record_io::PersonArea(p.engine);
    PayListLineTail(line, person, p.results.netPay).x(2).text(NetSumsComment(person));
    // Returned even when it is zero, so this list leaves out nobody the walk delivers.
    return p.results.netPay;
  }
  std::vector<std::string> closingLines(const std::string& scopeHeading, double total) const override {
    return {RuleLine(kNetSumsRule), totalLine(scopeHeading, total)};
  }

 private:
  std::string title_;
};

class ItemList : public ListReport {
 public:
  ItemList(int listKind, int entry, std::string entryText, std::string monthTitle)
      : listKind_(listKind), entry_(entry), entryText_(std::move(entryText)), title_(std::move(monthTitle)) {}

  std::vector<std::string> headingBlock(const std::string& scopeHeading) const override {
    return listHeading(" СПИСЪК   по   графа  "_cp.str() + "\" " + text::padRight(entryText_, 15) + " \"", title_,
                       scopeHeading, kItemListRule, "   |  Е Г Н   |     сума    |"_cp, "|             |");
  }
  std::optional<double> entryOf(ReportsProgram& p, text::FixedLine& line) override {
    payroll_io::ComputePersonMonth(p.engine, p.settings, p.results);
    const records::PersonRecord person = record_io::PersonArea(p.engine);
    const double value = ListItemValue(listKind_, entry_, person, p.results);
    // The test is on the unrounded value: an amount of 0.004 would be listed and print as 0.00,
    // and a negative one is listed too.
    if (value == 0.0) return std::nullopt;
    PayListLineTail(line, person, value);
    return value;
  }
  std::vector<std::string> closingLines(const std::string& scopeHeading, double total) const override {
    return {RuleLine(kItemListRule), totalLine(scopeHeading, total)};
  }

 private:
  int listKind_;
  int entry_;
  std::string entryText_;
  std::string title_;
};

}  // namespace

// Maps a list entry to its amount. Deduction entries 1 to 23 are used as the index directly and 24
// is the income tax. Accrual entries 4 to 17 lie two above their index, so entry 4 reads
// accrualItemAmount[2] and entry 17 reads accrualItemAmount[15]. An entry outside the list gives
// 0.0, which makes ItemList leave everybody out.
double ListItemValue(int listKind, int entry, const records::PersonRecord& person, const payroll::MonthResults& r) {
  if (listKind == kDeductionLines) {
    if (entry >= 1 && entry <= 23) return r.deductionItemAmount[static_cast<std::size_t>(entry)];
    return entry == 24 ? r.incomeTax : 0.0;
  }
  switch (entry) {
    case 1: return r.percentBonus;
    case 2: return r.basicPay;
    case 3: return person.item1Amount();
    case 18: return person.monthlySalary();
    case 19: return r.grossPay;
    case 20: return r.socialInsurableIncome;
    case 21: return r.healthInsurableIncome;
    default:
      if (entry >= 4 && entry <= 17) return r.accrualItemAmount[static_cast<std::size_t>(entry - 2)];
      return 0.0;
  }
}

// An account of blanks counts as none. The result is a view, not a string of its own; NetSumsList
// writes it into the line while `person` still exists.
std::string_view NetSumsComment(const records::PersonRecord& person) {
  if (!text::trimRight(person.bankAccount()).empty()) return person.bankAccount();
  return ". . . . . . . . . . . ";
}

text::FixedLine& PayListLineTail(text::FixedLine& line, const records::PersonRecord& person, double amount) {
  return line.i(6, person.personalNumber())
      .x(1)
      .a(12, person.firstName())
      .a(12, person.middleName())
      .a(12, person.familyName())
      .x(1)
      .a(10, person.identityNumber())
      .f(12, 2, amount);
}

ReportEnd PrintNetSumsList(ReportsProgram& p) {
  const records::SettingsRecords views(p.settings);
  NetSumsList list(MonthTitle(views.parameters, false));
  return PrintListScopes(p, {kNetSumsThreshold, kNetSumsListWidth, true}, list);
}

ReportEnd PrintItemLists(ReportsProgram& p, int listKind) {
  const records::SettingsRecords views(p.settings);
  for (;;) {
    // Starts at 0 for each choice, because 0 after the call means that no item was chosen and ends
    // the command.
    int entry = 0;
    std::string entryText;
    ChooseListItem(kFaceDialog, listKind, entry, entryText, p.engine, views.payItemTables);
    if (entry == 0) return ReportEnd::Left;
    ItemList list(listKind, entry, entryText, MonthTitle(views.parameters, false));
    for (;;) {
      // Cancelling here goes back to the choice of item, not out of the command; until then the
      // same list object serves scope after scope.
      if (ChooseReportScope(kFaceDialog, p.scope, p.engine) == ScopeChoice::Cancelled) break;
      if (PrintListOfScope(p, {kItemListThreshold, kListReportWidth, true}, list) == ListOutcome::Failed)
        return ReportEnd::Failed;
    }
  }
}

ReportEnd PrintAccrualLists(ReportsProgram& p) { return PrintItemLists(p, kAccrualLines); }
ReportEnd PrintDeductionLists(ReportsProgram& p) { return PrintItemLists(p, kDeductionLines); }

}  // namespace wz32
