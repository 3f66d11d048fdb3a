// One dispatch table serves the menu, the keys and every push button of the
// main window and its panels. A command either runs in place (a dialog, the
// calculator) or sets PendingAction for the loop: a program start, the
// change of working period, the settings access, the currency conversion.
#pragma once

#include <vector>

#include "main/virel32/main_program.h"
#include "main/virel32/menu_commands.h"

namespace virel32 {

enum class Handler {
  Nothing,
  Exit,
  Calculator,
  ChangePeriod,
  WorkProgram,  // kelv, brav, tilo, the mesk edition, pero, wz32
  Archive,
  Restore,
  FileBrowser,
  CommandPrompt,
  SystemInformation,
  About,
  SettingsAccess,      // PendingAction 70
  CurrencyConversion,  // PendingAction 63
  Personnel,           // the personnel register, modes 1 add, 2 change, 3 delete
  CompanyData,         // company data editor
  TaxTable,            // income-tax table editor
  Banks,               // bank set-up editor
  Rename,              // renaming groups, shops, accounts (modes 1, 2, 3)
  PaySlipSetup,        // pay-slip set-up editor
  OtherParameters,     // other parameters editor
  NoiDeclaration,      // NOI declaration-1 file, modes 1 all, 2 chosen, 3 correction
  Declaration6,        // declaration-6 data and file
  Update,              // the update check and the updater at exit
};

struct CommandRow {
  int command = 0;
  Handler handler = Handler::Nothing;
  int mode = 0;                 // the editor's mode, or the work program's row
  bool singleUser = false;      // RequireSingleUser first; a refusal ends the command
  bool settingsLocked = false;  // refused, with a message, until the settings access was given
};

// Every command of the menu, the keys and the panels, in command order.
const std::vector<CommandRow>& CommandTable();
// The row of a command; a command without a row does nothing.
const CommandRow* FindCommand(int command);

// Dispatches one menu command (or posted button): the start fields are
// blanked first, then the command runs or sets PendingAction.
void DispatchCommand(MainProgram& p, int command);

}  // namespace virel32
