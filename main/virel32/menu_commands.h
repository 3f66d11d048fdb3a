// The commands of the main program's menu, keys and button panels: a panel's
// button (and the face's report buttons) posts the command of its own number.
#pragma once

namespace virel32 {

enum MenuCommand : int {
  kExitCommand = 1001,
  kCalculatorCommand = 53000,  // F10

  // "Персонал"
  kAddPersonCommand = 53001,
  kChangePersonCommand = 53002,
  kDeletePersonCommand = 53003,

  // "Управление на Бази Данни"
  kChangePeriodCommand = 53004,
  kAutoTestCommand = 53021,    // kelv, the check and repair
  kNextPeriodCommand = 53022,  // brav

  // "Въвеждане на данни" and the reports: the work programs, one row of the
  // child program table each (command less 53020); rows 5 and 7 are blank and
  // have no menu item.
  kSalariesCommand = 53023,       // tilo
  kInsuranceDataCommand = 53024,  // the mesk edition of the year
  kBlankRow5Command = 53025,
  kPeriodReportsCommand = 53026,  // pero, an outside program
  kBlankRow7Command = 53027,
  kReportsCommand = 53028,            // wz32
  kNoiFileOfAllCommand = 53103,       // "Файл за НОИ /Декл.1/ - всички"
  kNoiFileOfChosenCommand = 53104,    // "Файл за НОИ - с избиране"
  kNoiCorrectionFileCommand = 53105,  // "Файл с избиране за корекция"
  kDeclaration6Command = 53106,

  // "С е р в и з"
  kArchiveCommand = 53029,
  kRestoreCommand = 53030,
  kShowFolderCommand = 53031,
  kCommandPromptCommand = 53032,
  kSystemInformationCommand = 53033,
  kUpdateCommand = 53034,

  // "Н а с т р о й к и"; all but the access are refused until it is given.
  kOtherParametersCommand = 53035,  // "Промяна на глобални параметри"
  kCompanyDataCommand = 53005,
  kPaySlipCommand = 53016,
  kTaxTableCommand = 53007,
  kBanksCommand = 53011,
  kRenameGroupsCommand = 53012,
  kRenameShopsCommand = 53013,
  kRenameAccountsCommand = 53014,
  kCurrencyConversionCommand = 53063,
  kSettingsAccessCommand = 53060,  // Ctrl+F12

  // "Help"
  kReadMeCommand = 53036,  // grayed, does nothing
  kAboutCommand = 53037,
};

}  // namespace virel32
