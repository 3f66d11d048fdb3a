// The commands of the main program's menu, keys and button panels: a panel's
// button (and the face's report buttons) posts the command of its own number.
#pragma once

namespace virel32 {

inline constexpr int kExitCommand = 1001;
inline constexpr int kCalculatorCommand = 53000;  // F10

// "Персонал"
inline constexpr int kAddPersonCommand = 53001;
inline constexpr int kChangePersonCommand = 53002;
inline constexpr int kDeletePersonCommand = 53003;

// "Управление на Бази Данни"
inline constexpr int kChangePeriodCommand = 53004;
inline constexpr int kAutoTestCommand = 53021;    // kelv, the check and repair
inline constexpr int kNextPeriodCommand = 53022;  // brav

// "Въвеждане на данни" and the reports: the work programs, one row of the
// child program table each (command less 53020); rows 5 and 7 are blank and
// have no menu item.
inline constexpr int kSalariesCommand = 53023;       // tilo
inline constexpr int kInsuranceDataCommand = 53024;  // the mesk edition of the year
inline constexpr int kBlankRow5Command = 53025;
inline constexpr int kPeriodReportsCommand = 53026;  // pero, an outside program
inline constexpr int kBlankRow7Command = 53027;
inline constexpr int kReportsCommand = 53028;            // wz32
inline constexpr int kNoiFileOfAllCommand = 53103;       // "Файл за НОИ /Декл.1/ - всички"
inline constexpr int kNoiFileOfChosenCommand = 53104;    // "Файл за НОИ - с избиране"
inline constexpr int kNoiCorrectionFileCommand = 53105;  // "Файл с избиране за корекция"
inline constexpr int kDeclaration6Command = 53106;

// "С е р в и з"
inline constexpr int kArchiveCommand = 53029;
inline constexpr int kRestoreCommand = 53030;
inline constexpr int kShowFolderCommand = 53031;
inline constexpr int kCommandPromptCommand = 53032;
inline constexpr int kSystemInformationCommand = 53033;
inline constexpr int kUpdateCommand = 53034;

// "Н а с т р о й к и"; all but the access are refused until it is given.
inline constexpr int kOtherParametersCommand = 53035;  // "Промяна на глобални параметри"
inline constexpr int kCompanyDataCommand = 53005;
inline constexpr int kPaySlipCommand = 53016;
inline constexpr int kTaxTableCommand = 53007;
inline constexpr int kBanksCommand = 53011;
inline constexpr int kRenameGroupsCommand = 53012;
inline constexpr int kRenameShopsCommand = 53013;
inline constexpr int kRenameAccountsCommand = 53014;
inline constexpr int kCurrencyConversionCommand = 53063;
inline constexpr int kSettingsAccessCommand = 53060;  // Ctrl+F12

// "Help"
inline constexpr int kReadMeCommand = 53036;  // grayed, does nothing
inline constexpr int kAboutCommand = 53037;

}  // namespace virel32
