/*
 * Looks a menu command up in a table and carries it out. DispatchCommand empties the start fields,
 * applies the row's settings lock and single-user guards and then switches on the row's handler.
 * Some handlers do their work at once, usually in a dialog; others only fill p.start or
 * p.outsideCommand and set p.pendingAction, which leaves the start itself to be done after the
 * dispatch. The row's mode tells apart the commands that share one handler.
 */
#include "main/virel32/commands.h"

#include <algorithm>

#include "main/virel32/about.h"
#include "main/virel32/archive/currency_conversion.h"
#include "main/virel32/child_programs.h"
#include "main/virel32/declarations/declaration6.h"
#include "main/virel32/declarations/noi_declaration.h"
#include "main/virel32/personnel/personnel_register.h"
#include "main/virel32/program_start.h"
#include "main/virel32/settings/bank_editor.h"
#include "main/virel32/settings/company_data_editor.h"
#include "main/virel32/settings/other_parameters_editor.h"
#include "main/virel32/settings/pay_slip_editor.h"
#include "main/virel32/settings/rename_entries.h"
#include "main/virel32/settings/tax_table_editor.h"
#include "main/virel32/system_info.h"
#include "main/virel32/update/updater_at_exit.h"
#include "platform/os/cp1251.h"
#include "shared/connections/choose_period.h"
#include "shared/connections/single_user.h"
#include "shared/dialogs/message_dialogs.h"

namespace virel32 {

using namespace cp1251::literals;

namespace {

// Command, handler, mode, single user, locked until the settings access.
const std::vector<CommandRow> kCommands = {
    {kFaceExitButton, Handler::Exit},
    {kExitCommand, Handler::Exit},
    {kCalculatorCommand, Handler::Calculator},
    {kAddPersonCommand, Handler::Personnel, 1},
    {kChangePersonCommand, Handler::Personnel, 2},
    {kDeletePersonCommand, Handler::Personnel, 3},
    {kChangePeriodCommand, Handler::ChangePeriod},
    // The settings editors ask for the single user themselves.
    {kCompanyDataCommand, Handler::CompanyData},
    {kTaxTableCommand, Handler::TaxTable},
    {kBanksCommand, Handler::Banks},
    // The renaming asks for the single user itself.
    {kRenameGroupsCommand, Handler::Rename, 1, false, true},
    {kRenameShopsCommand, Handler::Rename, 2, false, true},
    {kRenameAccountsCommand, Handler::Rename, 3, false, true},
    {kPaySlipCommand, Handler::PaySlipSetup},
    {kAutoTestCommand, Handler::WorkProgram, 1, true},
    {kNextPeriodCommand, Handler::WorkProgram, 2, true},
    {kSalariesCommand, Handler::WorkProgram, 3},
    {kInsuranceDataCommand, Handler::WorkProgram, 4},
    {kBlankRow5Command, Handler::WorkProgram, 5},
    {kPeriodReportsCommand, Handler::WorkProgram, 6},
    {kBlankRow7Command, Handler::WorkProgram, 7},
    {kReportsCommand, Handler::WorkProgram, 8},
    {kArchiveCommand, Handler::Archive, 0, true},
    {kRestoreCommand, Handler::Restore},
    {kShowFolderCommand, Handler::FileBrowser},
    {kCommandPromptCommand, Handler::CommandPrompt},
    {kSystemInformationCommand, Handler::SystemInformation},
    {kUpdateCommand, Handler::Update, 0, true},
    {kOtherParametersCommand, Handler::OtherParameters},
    {kAboutCommand, Handler::About},
    {kSettingsAccessCommand, Handler::SettingsAccess},
    // The conversion asks for the single user itself.
    {kCurrencyConversionCommand, Handler::CurrencyConversion, 0, false, true},
    {kNoiFileOfAllCommand, Handler::NoiDeclaration, 1},
    {kNoiFileOfChosenCommand, Handler::NoiDeclaration, 2},
    {kNoiCorrectionFileCommand, Handler::NoiDeclaration, 3},
    {kDeclaration6Command, Handler::Declaration6},
};

// Both checks come before anything is set, so a row without a program, or an outside command that
// is not available, leaves p.start empty and p.pendingAction as it was.
void startWorkProgram(MainProgram& p, const CommandRow& row) {
  if (ChildProgram(row.mode, p.engine.period().year()).empty()) return;  // rows 5 and 7 name no program
  if (row.mode == kPeriodReportsRow &&
      !OutsideCommand(p, settings::kPeriodReports, "справки за период"_cp, p.outsideCommand))
    return;
  // For the salaries command, mode 3, in user slot 7 this gives the program tilo with the database
  // name as arg1 and "07" as arg2.
  p.start = WorkProgramStart(row.mode, p.engine.period().year(), StartedDatabaseName(p.engine), p.engine.userSlot());
  // The row number itself is the pending action, so the values 1 to 8 belong to the work programs;
  // constants such as kArchive and kRestore have to stay distinct from them.
  p.pendingAction = row.mode;
}

// Cancelling the period chooser returns before p.start, p.restoreDatabase or p.pendingAction is
// touched.
void restore(MainProgram& p) {
  std::string answer, periodText, unused;
  if (connections::ChoosePeriod(connections::kChoosePeriodOnly, answer, periodText, p.engine, unused) ==
      connections::PeriodChoice::Cancelled)
    return;
  p.start = RestoreStart(periodText);
  // RestoreStart puts "/r" into arg1 and the file name of the chosen period into arg2, so this
  // keeps the name of the database being restored, apart from p.start, which the next dispatch
  // empties.
  p.restoreDatabase = p.start.arg2;
  p.pendingAction = kRestore;
}

}  // namespace

// The table is built during static initialisation, so it must not be asked for from another file's
// static initialiser. It does not change afterwards, and pointers to its rows stay valid while the
// program runs.
const std::vector<CommandRow>& CommandTable() { return kCommands; }

// Returns null for a command that has no row. The search takes the first match, so a second row
// for the same command would never be reached.
const CommandRow* FindCommand(int command) {
  const auto it = std::find_if(kCommands.begin(), kCommands.end(),
                               [command](const CommandRow& row) { return row.command == command; });
  return it == kCommands.end() ? nullptr : &*it;
}

void DispatchCommand(MainProgram& p, int command) {
  // Cleared before the lookup, so that even an unknown or refused command leaves nothing of the
  // previous start behind. The pending action is not reset here; a handler that starts nothing
  // leaves it as it finds it.
  p.start = {};
  p.outsideCommand.clear();
  const CommandRow* row = FindCommand(command);
  if (!row) return;
  // The menu state is no guard: a posted command reaches here as well.
  if (row->settingsLocked && !p.settingsUnlocked) {
    dialogs::showMessageBox("Първо разрешете достъпа до настройките (Ctrl+F12)."_cp, "Zunta Message", kit::Buttons::Ok,
                            kit::Icon::Information, 1);
    return;
  }
  // Asked after the settings lock, so a locked command is turned away without the single-user
  // check. Rows whose handler asks for the single user itself keep this flag false, otherwise the
  // check would be made twice.
  if (row->singleUser && connections::RequireSingleUser(p.engine) == connections::SingleUser::Refused) return;
  switch (row->handler) {
    case Handler::Nothing: return;
    case Handler::Exit: p.exitFlag = true; return;
    case Handler::Calculator: p.calculator.start(); return;
    case Handler::ChangePeriod: p.pendingAction = kChangePeriod; return;
    case Handler::WorkProgram: startWorkProgram(p, *row); return;
    case Handler::Archive:
      // The name comes from the database header when that holds a valid one, and the archive name
      // is then derived from the same name, so the two agree.
      p.start = ArchiveStart(StartedDatabaseName(p.engine));
      p.pendingAction = kArchive;
      return;
    case Handler::Restore: restore(p); return;
    case Handler::FileBrowser:
      // The configured command goes into p.outsideCommand, and p.start carries only the folder as
      // its first argument; its program field stays empty. When no command is obtained, no action
      // is left pending.
      if (!OutsideCommand(p, settings::kFileBrowser, "показване на работната директория"_cp, p.outsideCommand)) return;
      p.start.arg1 = WorkingFolder(p);
      p.pendingAction = kFileBrowser;
      return;
    case Handler::CommandPrompt:
      if (!OutsideCommand(p, settings::kCommandPrompt, "команден ред"_cp, p.outsideCommand)) return;
      p.pendingAction = kCommandPrompt;
      return;
    case Handler::SystemInformation: SYnfo(p, 0, 0, 0); return;
    case Handler::About: ShowAbout(); return;
    case Handler::SettingsAccess: p.pendingAction = kSettingsAccess; return;
    case Handler::CurrencyConversion: ConvertDatabaseToEuro(p); return;
    // The mode is 1 to add, 2 to change and 3 to delete a person, as the table sets it.
    case Handler::Personnel: EditPersonnel(p, kFaceDialog, row->mode); return;
    case Handler::Rename: RenameClassEntries(p, row->mode); return;
    case Handler::OtherParameters: EditOtherParameters(p, kFaceDialog); return;
    case Handler::TaxTable: EditTaxTable(p, kFaceDialog); return;
    case Handler::Banks: EditBanks(p, kFaceDialog); return;
    case Handler::Declaration6: EditDeclaration6(p, kFaceDialog); return;
    case Handler::NoiDeclaration: {
      // Filled in by the call because its signature asks for it; the dispatch has no use for the
      // count.
      int recordCount = 0;
      WriteNoiDeclarationFile(p, kFaceDialog, row->mode, recordCount);
      return;
    }
    case Handler::CompanyData: EditCompanyData(p, kFaceDialog); return;
    case Handler::PaySlipSetup: EditPaySlipSetup(p, kFaceDialog); return;
    case Handler::Update:
      // Nothing is started here: the action and its fields are only recorded, and arg2 and arg3
      // are still empty from the reset at the top.
      p.pendingAction = kUpdate;
      p.start.program = kUpdaterProgram;
      p.start.arg1 = "6";
      return;
  }
}

}  // namespace virel32
