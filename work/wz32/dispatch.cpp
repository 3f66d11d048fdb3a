/*
 * Takes a command number from the reports window to the function that carries it out. Exit
 * commands only raise the caller's flag; reports are found in a table, after the firm and period
 * texts they share in ReportsProgram have been made anew. How the report ended then decides
 * whether the main dialog is selected again.
 */
#include "work/wz32/dispatch.h"

#include "platform/kit/kit.h"
#include "platform/os/cp1251.h"
#include "shared/record_io/firm_line.h"
#include "shared/text/fixed_format.h"
#include "work/wz32/debit_cards.h"
#include "work/wz32/pay_lists.h"
#include "work/wz32/payroll_sheet.h"
#include "work/wz32/payslips.h"
#include "work/wz32/person_lists.h"
#include "work/wz32/recapitulations.h"
#include "work/wz32/report_frame.h"
#include "work/wz32/reports_window.h"

namespace wz32 {

using namespace cp1251::literals;

namespace {

struct ReportCommand {
  int command;
  ReportEnd (*run)(ReportsProgram&);
};

constexpr ReportCommand kReports[] = {
    {kPersonnelViewCommand, ShowPersonnel},
    {kRecapitulationsCommand, PrintScopeRecapitulations},
    {kPayrollSheetCommand, PrintPayrollSheet},
    {kAdvanceSheetCommand, PrintAdvanceSheet},
    {kPayslipsCommand, PrintPayslips},
    {kDebitCardCommand, ExportDebitCardPayments},
    {kNetSumsCommand, PrintNetSumsList},
    {kAccrualListCommand, PrintAccrualLists},
    {kDeductionListCommand, PrintDeductionLists},
    {kPersonnelListCommand, PrintPersonnelList},
};

}  // namespace

// The month keeps its leading zero, so March gives "03.", and the firm name takes 20 columns.
std::string PeriodFirmText(const dates::Period& period, std::string_view firmName) {
  return text::FixedLine()
      .i(2, 2, period.month())
      .text(".")
      .a(4, period.yearText())
      .text("г.- "_cp)
      .a(20, firmName)
      .text(" - ")
      .str();
}

bool SingleUserMaintenance(const engine::RecordEngine& engine) {
  return engine.header().get(engine::hdr::StateWord) == engine::kStateSingleUser;
}

void DispatchReportCommand(ReportsProgram& p, int command, bool& exitFlag) {
  if (command == kExitButton || command == kExitCommand) {
    exitFlag = true;
    return;
  }
  if (command == kCalculatorCommand) {
    p.calculator.start();
    return;
  }
  p.firmName = record_io::FirmName(p.engine.header());
  p.periodFirmText = PeriodFirmText(p.engine.period(), p.firmName);
  ReportEnd end = ReportEnd::Left;
  // A command without a row in the table runs nothing and `end` stays Left, so it is finished like
  // a report the user left.
  for (const ReportCommand& report : kReports)
    if (report.command == command) end = report.run(p);
  // After a failure neither the main dialog is selected nor the single-user state looked at.
  if (end == ReportEnd::Failed) return;
  kit::dialogSelect(kFaceDialog);
  if (SingleUserMaintenance(p.engine)) exitFlag = true;
}

}  // namespace wz32
