// The command table of the main program: every command of the menu, the
// keys and the panels, what each one runs, and what it leaves for the loop.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <map>
#include <set>

#include "main/virel32/child_programs.h"
#include "main/virel32/commands.h"
#include "main/virel32/header_upkeep.h"
#include "main/virel32/menu_commands.h"
#include "platform/kit/kit.h"
#include "platform/kit/resources.h"
#include "platform/os/cp1251.h"
#include "shared/connections/choose_period.h"
#include "shared/connections/shared_resources.h"
#include "shared/connections/user_slots.h"
#include "shared/dialogs/message_dialogs.h"
#include "shared/engine/engine_test_access.h"
#include "support/message_hook.h"
#include "support/other_user.h"
#include "virel32_fixture.h"

namespace virel32_test {

using testing_support::OtherUser;

namespace {

using virel32::Handler;

// One expected row: command is the key passed to FindCommand, and the other four fields are
// compared with the CommandRow it returns. The command numbers must differ from one row to the
// next, because the size check in the table test proves that no extra row exists only if no
// command is listed twice.
struct Row {
  int command;
  Handler handler;
  // Tells apart the commands that share a handler: Handler::Personnel runs with 1, 2 and 3 for
  // adding, changing and deleting. For the Handler::WorkProgram rows dispatched below it is also
  // the pending action, so kSalariesCommand has mode 3 and leaves action 3.
  int mode;
  // Held against CommandRow::singleUser. Such a command is refused with a message while another
  // user is connected; when it goes through, the state word in the database header may read "SYS "
  // until EndSingleUserState is called.
  bool singleUser;
  // Held against CommandRow::settingsLocked. While program.settingsUnlocked is false, such a
  // command leaves no action and shows the message that names Ctrl+F12.
  bool locked;
};

// Written out apart from the program's table, so that a lost guard on either
// side shows; the numbers behind the names are held to the menu below.
const Row kExpectedTable[] = {
    {virel32::kFaceExitButton, Handler::Exit, 0, false, false},
    {virel32::kExitCommand, Handler::Exit, 0, false, false},
    {virel32::kCalculatorCommand, Handler::Calculator, 0, false, false},
    {virel32::kAddPersonCommand, Handler::Personnel, 1, false, false},
    {virel32::kChangePersonCommand, Handler::Personnel, 2, false, false},
    {virel32::kDeletePersonCommand, Handler::Personnel, 3, false, false},
    {virel32::kChangePeriodCommand, Handler::ChangePeriod, 0, false, false},
    {virel32::kCompanyDataCommand, Handler::CompanyData, 0, false, false},
    {virel32::kTaxTableCommand, Handler::TaxTable, 0, false, false},
    {virel32::kBanksCommand, Handler::Banks, 0, false, false},
    {virel32::kRenameGroupsCommand, Handler::Rename, 1, false, true},
    {virel32::kRenameShopsCommand, Handler::Rename, 2, false, true},
    {virel32::kRenameAccountsCommand, Handler::Rename, 3, false, true},
    {virel32::kPaySlipCommand, Handler::PaySlipSetup, 0, false, false},
    {virel32::kAutoTestCommand, Handler::WorkProgram, 1, true, false},
    {virel32::kNextPeriodCommand, Handler::WorkProgram, 2, true, false},
    {virel32::kSalariesCommand, Handler::WorkProgram, 3, false, false},
    {virel32::kInsuranceDataCommand, Handler::WorkProgram, 4, false, false},
    {virel32::kBlankRow5Command, Handler::WorkProgram, 5, false, false},
    {virel32::kPeriodReportsCommand, Handler::WorkProgram, 6, false, false},
    {virel32::kBlankRow7Command, Handler::WorkProgram, 7, false, false},
    {virel32::kReportsCommand, Handler::WorkProgram, 8, false, false},
    {virel32::kArchiveCommand, Handler::Archive, 0, true, false},
    {virel32::kRestoreCommand, Handler::Restore, 0, false, false},
    {virel32::kShowFolderCommand, Handler::FileBrowser, 0, false, false},
    {virel32::kCommandPromptCommand, Handler::CommandPrompt, 0, false, false},
    {virel32::kSystemInformationCommand, Handler::SystemInformation, 0, false, false},
    {virel32::kUpdateCommand, Handler::Update, 0, true, false},
    {virel32::kOtherParametersCommand, Handler::OtherParameters, 0, false, false},
    {virel32::kAboutCommand, Handler::About, 0, false, false},
    {virel32::kSettingsAccessCommand, Handler::SettingsAccess, 0, false, false},
    {virel32::kCurrencyConversionCommand, Handler::CurrencyConversion, 0, false, true},
    {virel32::kNoiFileOfAllCommand, Handler::NoiDeclaration, 1, false, false},
    {virel32::kNoiFileOfChosenCommand, Handler::NoiDeclaration, 2, false, false},
    {virel32::kNoiCorrectionFileCommand, Handler::NoiDeclaration, 3, false, false},
    {virel32::kDeclaration6Command, Handler::Declaration6, 0, false, false},
};

// Compares in one direction only, from the expected rows to the program's table. A row that exists
// just in the program's table is caught by the equal sizes, not by the loop.
TEST(CommandTable, HoldsEveryCommandWithItsHandlerAndGuards) {
  const auto& table = virel32::CommandTable();
  ASSERT_EQ(table.size(), std::size(kExpectedTable));
  for (const Row& want : kExpectedTable) {
    const virel32::CommandRow* row = virel32::FindCommand(want.command);
    // Has to be an assertion that stops the test, since the following checks read through the
    // pointer.
    ASSERT_NE(row, nullptr) << want.command;
    EXPECT_EQ(row->handler, want.handler) << want.command;
    EXPECT_EQ(row->mode, want.mode) << want.command;
    EXPECT_EQ(row->singleUser, want.singleUser) << want.command;
    EXPECT_EQ(row->settingsLocked, want.locked) << want.command;
  }
  // Numbers that must have no row. kReadMeCommand is among them although the menu has an item for
  // it, so the test of the menu items and buttons has to allow for it by name.
  for (int none : std::initializer_list<int>{0, 1, 3, 1000, 52999, 53006, virel32::kReadMeCommand, 53054, 53107, 54000})
    EXPECT_EQ(virel32::FindCommand(none), nullptr);
}

// Every item of `items` and of their pop-ups, separators left out: the
// command and its text (UTF-8).
void CollectMenuItems(const std::vector<kit::MenuItemDef>& items, std::map<int, std::string>& texts) {
  // A pop-up adds its children by recursion, but not its own text, as it has no command to run.
  // The map is keyed by command: if two items carry the same number, the text of the later one
  // stays.
  for (const auto& item : items) {
    if (item.popup)
      CollectMenuItems(item.items, texts);
    else if (!item.separator)
      texts[item.command] = cp1251::toUtf8(item.text);
  }
}

// The main program's resources as the source tree holds them, and every item
// of its menu: the command and its text (UTF-8).
void LoadMainMenu(kit::Resources& resources, std::map<int, std::string>& texts) {
  // The results go out through the parameters because ASSERT macros need a function that returns
  // void. A failed ASSERT leaves just this helper, so callers wrap the call in
  // ASSERT_NO_FATAL_FAILURE to stop as well.
  kit::ResourceError error;
  ASSERT_TRUE(kit::loadResourceFile(std::string(VIREL32_RESOURCE_DIR) + "/virel32.res", resources, error))
      << error.text();
  // Checked before the next line reads through the pointer, so a resource file without the menu
  // fails the test instead of crashing it.
  ASSERT_NE(resources.menu(virel32::kMainMenu), nullptr);
  CollectMenuItems(resources.menu(virel32::kMainMenu)->items, texts);
}

// Each command's name is the menu item the clerk reads, so that a name given
// the wrong number shows.
TEST(CommandTable, EachNameIsTheMenuItemOfItsText) {
  kit::Resources resources;
  std::map<int, std::string> texts;
  ASSERT_NO_FATAL_FAILURE(LoadMainMenu(resources, texts));
  // Pairs of a command and the exact text of its item, spaces included, since the comparison is
  // byte for byte in UTF-8. Rewording an item in the resource file therefore means changing it
  // here too.
  const std::pair<int, const char*> named[] = {
      {virel32::kExitCommand, "И з х о д  от  програмата"},
      {virel32::kCalculatorCommand, "Калкулатор"},
      {virel32::kAddPersonCommand, "Добавяне на нов запис"},
      {virel32::kChangePersonCommand, "Промяна / Редактиране"},
      {virel32::kDeletePersonCommand, "Изтриване на запис"},
      {virel32::kChangePeriodCommand, "Смяна на работните данни"},
      {virel32::kAutoTestCommand, "А  в  т  о  Т  е  с  т"},
      {virel32::kNextPeriodCommand, "Файл за следващия период"},
      {virel32::kSalariesCommand, "Формиране на заплатите"},
      {virel32::kInsuranceDataCommand, "Въвеждане на данни за НОИ"},
      {virel32::kPeriodReportsCommand, "Справки за Период"},
      {virel32::kReportsCommand, "Справки, Ведомисти и ..."},
      {virel32::kNoiFileOfAllCommand, "Файл за  НОИ  /Дкл.1/ - всички"},
      {virel32::kNoiFileOfChosenCommand, "Файл за  НОИ - с избиране"},
      {virel32::kNoiCorrectionFileCommand, "Файл с избиране за корекция"},
      {virel32::kDeclaration6Command, "Данни за Декларация обр. 6"},
      {virel32::kArchiveCommand, "Архивиране на работните данни"},
      {virel32::kRestoreCommand, "Възстановяване на данни от архив"},
      {virel32::kShowFolderCommand, "Покажи работната директория"},
      {virel32::kCommandPromptCommand, "Command prompt"},
      {virel32::kSystemInformationCommand, "System  Information"},
      {virel32::kUpdateCommand, "Обновяване на програмата"},
      {virel32::kOtherParametersCommand, "Промяна на глобални параметри"},
      {virel32::kCompanyDataCommand, "Някои данни за фирмата"},
      {virel32::kPaySlipCommand, "Настройване на фиша"},
      {virel32::kTaxTableCommand, "Нова таблица за  ДОД"},
      {virel32::kBanksCommand, "Настройване на банките"},
      {virel32::kRenameGroupsCommand, "Преименуване на групите"},
      {virel32::kRenameShopsCommand, "Преименуване на цеховете"},
      {virel32::kRenameAccountsCommand, "Преименуване на сметките"},
      {virel32::kCurrencyConversionCommand, "Convert Current DataBase from BGN to EUR"},
      {virel32::kSettingsAccessCommand, "Разреши ДОСТЪП до НАСТРОЙКИТЕ"},
      {virel32::kAboutCommand, "About  Virel32"},
      {virel32::kReadMeCommand, "Прочети Ме"},
  };
  // operator[] adds an empty text for a command the menu does not have, so a missing item shows up
  // as a mismatch with "" and the loop goes on to the other names.
  for (const auto& [command, text] : named) EXPECT_EQ(texts[command], text) << command;
}

// Every menu item and every button of the face and the panels reaches the
// table (or opens a panel); no resource names a command the table lacks.
TEST(CommandTable, EveryMenuItemAndButtonReachesIt) {
  kit::Resources resources;
  std::map<int, std::string> menuItems;
  ASSERT_NO_FATAL_FAILURE(LoadMainMenu(resources, menuItems));
  // A set, because the same command may come from the menu, a button and a key; each number is
  // then checked once.
  std::set<int> commands;
  for (const auto& item : menuItems) commands.insert(item.first);
  for (int dialog : {virel32::kFaceDialog, virel32::kDatabasesPanel, virel32::kPersonnelPanel, virel32::kDataEntryPanel,
                     virel32::kServicePanel, virel32::kSettingsPanel})
    for (const auto& control : resources.dialog(dialog)->controls)
      if (control.kind == kit::ControlKind::PushButton) commands.insert(control.id);
  // The accelerator table is looked up under the same number as the menu. Its keys are included so
  // that a shortcut cannot post a command that nothing handles.
  for (const auto& key : resources.acceleratorTable(virel32::kMainMenu)->entries) commands.insert(key.command);
  for (int command : commands) {
    // A button that opens a panel is listed in kPanelButtons and needs no row in the command
    // table, so either place is enough for a number to pass.
    const bool panel = std::ranges::find(virel32::kPanelButtons, command) != virel32::kPanelButtons.end();
    EXPECT_TRUE(panel || command == virel32::kReadMeCommand || virel32::FindCommand(command)) << command;
  }
  // The two blank rows are in the command table, yet no menu item, button or key may offer them.
  // Each count on a set is 0 or 1, so a sum of 0 means that all three numbers are absent.
  EXPECT_EQ(
      commands.count(virel32::kBlankRow5Command) + commands.count(virel32::kBlankRow7Command) + commands.count(53054),
      0u);
}

// The years sit on both sides of each change: 2021 gives "mesk" and 2020 "ME20", 2019 still "ME20"
// and 2018 "ME18". 2008 shows that years well before 2014 stay with "ME14".
TEST(ChildPrograms, EditionsByDataYearAndCommandLines) {
  const struct {
    int year;
    const char* edition;
  } editions[] = {{2026, "mesk"}, {2021, "mesk"}, {2020, "ME20"}, {2019, "ME20"}, {2018, "ME18"},
                  {2017, "ME18"}, {2016, "ME16"}, {2015, "ME16"}, {2014, "ME14"}, {2008, "ME14"}};
  for (const auto& e : editions) EXPECT_EQ(virel32::MeskEdition(e.year), e.edition) << e.year;

  // The last argument becomes the second start argument, padded to two digits: 5 gives "05", while
  // 16 stays "16" below.
  const virel32::StartFields salary = virel32::WorkProgramStart(3, 2025, "vr4-03.25", 5);
  EXPECT_EQ(salary.program, "tilo");
  EXPECT_EQ(virel32::StartArguments(salary), (std::vector<std::string>{"vr4-03.25", "05"}));
  // Mode 4 takes its program from the data year, so 2020 gives the same name as MeskEdition(2020).
  // The year does not decide the program for every mode: mode 3 above starts "tilo".
  EXPECT_EQ(virel32::WorkProgramStart(4, 2020, "vr4-03.20", 16).program, "ME20");
  EXPECT_EQ(virel32::WorkProgramStart(8, 2020, "vr4-03.20", 16).arg2, "16");

  // The archive name is made from the digits of the database name: "vr4-03.25" holds 4, 03 and 25,
  // which gives "w40325.lzh".
  const virel32::StartFields archive = virel32::ArchiveStart("vr4-03.25");
  EXPECT_EQ(archive.program, "UL32.exe");
  EXPECT_EQ(virel32::StartArguments(archive), (std::vector<std::string>{"/s", "vr4-03.25", "w40325.lzh"}));
  // The text to restore from holds the period in two forms and ends in blanks. "11.24 1124  "
  // gives the database name "vr4-11.24" and the archive name "w41124.lzh", with no blanks left in
  // either.
  const virel32::StartFields restore = virel32::RestoreStart("11.24 1124  ");
  EXPECT_EQ(virel32::StartArguments(restore), (std::vector<std::string>{"/r", "vr4-11.24", "w41124.lzh"}));
  // A blank field gives no argument at all.
  EXPECT_EQ(virel32::StartArguments({"x", "a  ", "   ", "b"}), (std::vector<std::string>{"a", "b"}));
}

// DispatchCommand on an open connection: what each command leaves for the
// loop. Message boxes are recorded, not shown.
class Dispatch : public Virel32Test {
 protected:
  // The hook goes in first, so a box shown while connecting is recorded too. It answers Ok to
  // every box, so these tests cannot choose another answer through it. The lambda holds this,
  // which is why TearDown has to take the hook out before the fixture is gone.
  void SetUp() override {
    testing_support::hookMessageBoxes([this](std::string_view text, std::string_view, kit::Buttons, kit::Icon, int) {
      shown.push_back(cp1251::toUtf8(text));
      return kit::Answer::Ok;
    });
    // The name must be set before the two calls below, which both read program.open. The user slot
    // is taken before the database is opened, and each step is asserted because the tests need a
    // live connection.
    program.open.databaseName = kDatabaseField;
    ASSERT_EQ(connections::AcquireUserSlot(engine, program.open, connection), connections::SlotTaking::Taken);
    ASSERT_TRUE(engine.Defin(program.open).ok());
  }
  // Undoes SetUp in reverse: the engine's session ends before the user slot is given back. The
  // result of EndP is dropped, so a failure there does not hide the result of the test.
  void TearDown() override {
    engine.EndP().ignore();
    connections::ReleaseUserSlot(connection);
    testing_support::hookMessageBoxes({});
  }
  // Clears what the previous command left, so that a value seen afterwards belongs to this one.
  // program.start is not cleared here: the tests rely on DispatchCommand to empty it, as when
  // kBlankRow5Command follows kInsuranceDataCommand and must show no program.
  void dispatch(int command) {
    program.pendingAction = virel32::kNoAction;
    program.exitFlag = false;
    shown.clear();
    virel32::DispatchCommand(program, command);
  }
  std::vector<std::string> shown;
};

// The cases share one program and run in order, so each also shows that nothing of the case before
// it remains. An action of -1 means that nothing is left for the loop. The blank rows end like the
// unknown numbers, with no action, no start fields and no message, although they have rows in the
// table.
TEST_F(Dispatch, EachCommandLeavesItsActionAndStartFields) {
  const struct {
    int command;
    int action;
    const char* program;
    std::vector<std::string> arguments;
    bool exits;
  } cases[] = {
      {2, -1, "", {}, true},
      {virel32::kExitCommand, -1, "", {}, true},
      {virel32::kChangePeriodCommand, 64, "", {}, false},
      {virel32::kAutoTestCommand, 1, "kelv", {"vr4-05.26", "01"}, false},
      {virel32::kNextPeriodCommand, 2, "brav", {"vr4-05.26", "01"}, false},
      {virel32::kSalariesCommand, 3, "tilo", {"vr4-05.26", "01"}, false},
      {virel32::kInsuranceDataCommand, 4, "mesk", {"vr4-05.26", "01"}, false},
      {virel32::kBlankRow5Command, -1, "", {}, false},
      {virel32::kBlankRow7Command, -1, "", {}, false},
      {virel32::kReportsCommand, 8, "wz32", {"vr4-05.26", "01"}, false},
      {virel32::kArchiveCommand, 29, "UL32.exe", {"/s", "vr4-05.26", "w40526.lzh"}, false},
      {virel32::kSettingsAccessCommand, 70, "", {}, false},
      {virel32::kUpdateCommand, 34, "Pevu.exe", {"6"}, false},
      {virel32::kReadMeCommand, -1, "", {}, false},
      {53054, -1, "", {}, false},
      {52999, -1, "", {}, false},
      {53107, -1, "", {}, false},
  };
  for (const auto& c : cases) {
    dispatch(c.command);
    EXPECT_EQ(program.pendingAction, c.action) << c.command;
    EXPECT_EQ(program.start.program, c.program) << c.command;
    EXPECT_EQ(virel32::StartArguments(program.start), c.arguments) << c.command;
    EXPECT_EQ(program.exitFlag, c.exits) << c.command;
    EXPECT_TRUE(shown.empty()) << c.command << ": " << (shown.empty() ? "" : shown[0]);
    // A single-user command marked the database; the loop ends that state.
    if (ReadHeader(databasePath()).get(engine::hdr::StateWord) == "SYS ") {
      // Without this the mark of kAutoTestCommand would still stand when kNextPeriodCommand, the
      // next case, is dispatched.
      EXPECT_TRUE(virel32::EndSingleUserState(program).ok());
    }
  }
}

// Relies on settingsUnlocked being false when the test starts, as nothing here sets it. The four
// commands are the rows of the expected table with locked set.
TEST_F(Dispatch, LockedCommandsPostedBeforeTheSettingsAccessSaySo) {
  for (int command : {virel32::kRenameGroupsCommand, virel32::kRenameShopsCommand, virel32::kRenameAccountsCommand,
                      virel32::kCurrencyConversionCommand}) {
    dispatch(command);
    EXPECT_EQ(program.pendingAction, virel32::kNoAction) << command;
    // Comparing the whole list also proves that exactly one box was shown.
    EXPECT_EQ(shown, std::vector<std::string>{"Първо разрешете достъпа до настройките (Ctrl+F12)."}) << command;
  }
}

// The conversion puts its question in a dialog, so the kit is started, the shared resources are
// loaded and the face dialog is opened first, in that order.
TEST_F(Dispatch, LockedCommandsRunOnceTheSettingsAreUnlocked) {
  ASSERT_EQ(kit::start("virel32"), 0);
  ASSERT_EQ(connections::LoadSharedResources(), connections::ResourceLoad::Loaded);
  ASSERT_EQ(kit::dialogLoad(virel32::kFaceDialog), 0);
  program.settingsUnlocked = true;
  engine::EngineTestAccess::session(engine).period.setDataVersion(dates::kEuroDataVersion -
                                                                  1);  // only a database in leva is converted
  // Queued before the dispatch, because the question is answered while DispatchCommand is still
  // running.
  view.button(2);                                                      // the conversion asks first; "Не"
  dispatch(virel32::kCurrencyConversionCommand);
  EXPECT_EQ(program.pendingAction, virel32::kNoAction);
  // With the refusal leaving no action, this is what proves that the question appeared: had the
  // command been turned away earlier, the scripted button press would still be waiting.
  EXPECT_EQ(view.remaining(), 0u);
}

TEST_F(Dispatch, SingleUserCommandsAreRefusedWhileOthersWork) {
  // Stays connected until the end of the test, so the refusals and the command that is let through
  // are both tried with a second user present.
  OtherUser other(dataDir.path(), kDatabaseField);
  ASSERT_TRUE(other.connected());
  for (int command : {virel32::kAutoTestCommand, virel32::kNextPeriodCommand, virel32::kArchiveCommand}) {
    dispatch(command);
    EXPECT_EQ(program.pendingAction, virel32::kNoAction) << command;
    // Stops the test before shown[0] is read from an empty list.
    ASSERT_EQ(shown.size(), 1u) << command;
    EXPECT_EQ(shown[0], "Тази дейност е достъпна, когато е включен само един потребител");
  }
  // kSalariesCommand has no singleUser guard, so it leaves its action without a message in the
  // same situation.
  dispatch(virel32::kSalariesCommand);
  EXPECT_EQ(program.pendingAction, 3);
  EXPECT_TRUE(shown.empty());
}

TEST_F(Dispatch, OutsideProgramsComeFromTheSettings) {
  // No installation settings have been given yet, so each command must leave no action and show
  // one message that names the settings file.
  for (int command : {virel32::kPeriodReportsCommand, virel32::kShowFolderCommand, virel32::kCommandPromptCommand}) {
    dispatch(command);
    EXPECT_EQ(program.pendingAction, virel32::kNoAction) << command;
    ASSERT_EQ(shown.size(), 1u) << command;
    EXPECT_NE(shown[0].find("zunta.conf"), std::string::npos) << shown[0];
  }
  program.installation = settings::ParseInstallationSettings(
      "period_reports = /opt/pero/pero --db\nfile_browser = xdg-open\ncommand_prompt = \"x-terminal-emulator\"\n");
  dispatch(virel32::kPeriodReportsCommand);
  EXPECT_EQ(program.pendingAction, 6);
  // The setting is split into words, the program first and its own options after it. The usual
  // database name and user number stay apart in program.start, as the next check shows.
  EXPECT_EQ(program.outsideCommand, (std::vector<std::string>{"/opt/pero/pero", "--db"}));
  EXPECT_EQ(virel32::StartArguments(program.start), (std::vector<std::string>{"vr4-05.26", "01"}));
  dispatch(virel32::kShowFolderCommand);
  EXPECT_EQ(program.pendingAction, virel32::kFileBrowser);
  // The file browser is given the data folder as its first argument, not the database name.
  EXPECT_EQ(program.start.arg1, dataDir.path());
  dispatch(virel32::kCommandPromptCommand);
  EXPECT_EQ(program.pendingAction, virel32::kCommandPrompt);
  // The quotes around the value are taken off when the command is split.
  EXPECT_EQ(program.outsideCommand, std::vector<std::string>{"x-terminal-emulator"});
}

TEST(InstallationSettings, NamesValuesAndCommands) {
  std::vector<std::string> problems;
  const auto s = settings::ParseInstallationSettings(
      "# outside programs\n\nfile_browser =  xdg-open \nbroken line\nupdater=\nperiod_reports = a\nperiod_reports = "
      "b\r\n",
      &problems);
  EXPECT_EQ(s.value("file_browser"), "xdg-open");
  // A name with nothing after the equals sign reads the same as a name that was never given.
  EXPECT_EQ(s.value("updater"), std::nullopt);
  // When a name is repeated the last value wins, and the carriage return at the end of its line is
  // dropped.
  EXPECT_EQ(s.value("period_reports"), "b");
  EXPECT_EQ(s.value("command_prompt"), std::nullopt);
  EXPECT_EQ(problems, std::vector<std::string>{"line 4: not \"name = value\""});
  EXPECT_EQ(settings::SplitCommand("a \"b c\"  d"), (std::vector<std::string>{"a", "b c", "d"}));
  // An unclosed quote gives no words at all, not even the "a" before it, so a damaged setting
  // cannot start a program with half of its arguments.
  EXPECT_TRUE(settings::SplitCommand("a \"b").empty());
  EXPECT_TRUE(settings::SplitCommand("   ").empty());
  // A full path comes back as it is, and a name that cannot be found gives an empty string.
  EXPECT_EQ(settings::ResolveCommandProgram("/bin/sh"), "/bin/sh");
  EXPECT_EQ(settings::ResolveCommandProgram("no-such-program-anywhere"), "");
  // A bare name is searched for. Where "sh" lies differs between systems, so the test asks just
  // for some result.
  EXPECT_FALSE(settings::ResolveCommandProgram("sh").empty());
}

}  // namespace
}  // namespace virel32_test
