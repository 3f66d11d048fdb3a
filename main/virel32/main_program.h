// The state of the main program for its whole run: the connection it owns
// (engine, user slot, settings records), the program folder, the open
// attempts, the pending action of the last command, the start fields of a
// program to be started, the calculator it started, the status texts and
// the button panels. One instance; every part of the program works on it.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "platform/os/child_program.h"
#include "shared/connections/user_slots.h"
#include "shared/dialogs/kit_reporter.h"
#include "shared/engine/record_engine.h"
#include "shared/payroll/month_results.h"
#include "shared/picklist/pick_list.h"
#include "shared/print/print_channel.h"
#include "shared/records/settings_records.h"
#include "shared/settings/installation_settings.h"

namespace virel32 {

// Resources of the main program.
inline constexpr int kFaceDialog = 101;
inline constexpr int kMainMenu = 53050;
inline constexpr int kAboutDialog = 108;
inline constexpr int kAboutText = 1118;
inline constexpr int kSplashDialog = 109;
inline constexpr int kSplashButton = 2;
inline constexpr int kSplashTimer = 2;
inline constexpr int kInfoDialog = 51050;
inline constexpr int kInfoTimer = 3;

// Button panels of the face: the face button that opens each, in the order
// of their last-button words.
inline constexpr int kDatabasesPanel = 103;  // "Управление на Бази Данни"
inline constexpr int kPersonnelPanel = 104;  // "Актуализиране на персонала"
inline constexpr int kDataEntryPanel = 105;  // "Въвеждане на данни"
inline constexpr int kServicePanel = 106;    // "Сервизни Функции"
inline constexpr int kSettingsPanel = 107;   // "Настройване на системата"
inline constexpr int kDatabasesButton = 53051;
inline constexpr int kPersonnelButton = 53052;
inline constexpr int kDataEntryButton = 53053;
inline constexpr int kServiceButton = 53055;
inline constexpr int kSettingsButton = 53056;
inline constexpr int kPanelCount = 5;
inline constexpr std::array<int, kPanelCount> kPanelDialogs = {kDatabasesPanel, kPersonnelPanel, kDataEntryPanel,
                                                               kServicePanel, kSettingsPanel};
inline constexpr std::array<int, kPanelCount> kPanelButtons = {kDatabasesButton, kPersonnelButton, kDataEntryButton,
                                                               kServiceButton, kSettingsButton};
inline constexpr int kFaceExitButton = 2;
inline constexpr int kLoadedDialogSlots = 8;

// The lock-cycle operation code of every lock cycle of the main program.
inline constexpr int kMainLockOp = 9;

// PendingAction: what the loop does after a command.
enum PendingAction : int {
  kNoAction = -1,
  // 1..8: the work program of command 53020 + n
  kArchive = 29,
  kRestore = 30,
  kFileBrowser = 31,
  kCommandPrompt = 32,
  kUpdate = 34,
  kCurrencyConversion = 63,
  kChangePeriod = 64,
  kSettingsAccess = 70,
};

// PROG, ARG1, ARG2 and ARG3 of a program start: blank at every command.
struct StartFields {
  std::string program;
  std::string arg1, arg2, arg3;
};

struct MainProgram {
  MainProgram(engine::RecordEngine& engine, connections::UserConnection& connection, records::SettingsImages& settings)
      : engine(engine), connection(connection), settings(settings) {}

  engine::RecordEngine& engine;
  connections::UserConnection& connection;
  records::SettingsImages& settings;
  // The next open: the database of "vr4.tmp", the slot file or the chooser,
  // the slot taken at start-up; the engine's reports go to the kit.
  engine::OpenOptions open{.programId = "Vr32  ", .reporter = &dialogs::kitReporter()};
  // What the person card of the pick lists' F1 view is computed into and
  // printed through.
  payroll::MonthResults cardResults;
  print::ReportChannel cardChannel{engine};
  // Where the person lists of this run were left.
  picklist::PickListMemory pickListMemory;

  std::string programPath;    // argument 0
  std::string programFolder;  // the folder of the programs, taken whole
  settings::InstallationSettings installation;

  int openAttempts = -3;    // -3 at start, -2 after every successful Defin
  std::string startPeriod;  // "MM.YY" of "vr4.tmp" at start and 3 blanks
  bool updateChecked = false;
  std::optional<int> versionFetch;  // process id of the fetch of the offered release's version file
  bool exitFlag = false;
  int pendingAction = kNoAction;
  StartFields start;
  std::vector<std::string> outsideCommand;  // program path and first arguments of an outside program
  std::string restoreDatabase;              // the database a restore writes, "vr4-MM.YY"
  os::ChildProgram calculator{"rudo"};      // F10
  bool settingsUnlocked = false;            // the settings access was given this run
  // This run marked the database single-user for the program it started
  // (archive, restore): the re-open ends that state instead of reporting it.
  bool ownSingleUserState = false;
  // A cause for the exit sequence to show, with the operation the engine is
  // in by then; 0 none.
  int exitCause = 0;
  // The program's exit code: 1 when it ends because it could not start or go
  // on (the cause has been shown).
  int exitCode = 0;
  std::array<int, kPanelCount> lastButton{};
  std::array<int, kLoadedDialogSlots> loadedDialogs{};
  std::string currencyText, firmText, periodText;  // status parts 2, 3 and 4
};

}  // namespace virel32
