// The main window as the user works it, in-process against the scripted
// kit: the button panels, the calculator, program starts with their waits
// and re-opens, the restore guard, the database information window and the
// order of the exit sequence.
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "main/virel32/archive/copy_centre.h"
#include "main/virel32/menu_commands.h"
#include "main/virel32/system_info.h"
#include "platform/kit/kit.h"
#include "platform/os/cp1251.h"
#include "platform/os/process.h"
#include "shared/connections/choose_period.h"
#include "shared/connections/shared_resources.h"
#include "shared/engine/check_database.h"
#include "support/other_user.h"
#include "support/wait_until.h"
#include "virel32_fixture.h"

namespace virel32_test {

using testing_support::OtherUser;

namespace {

namespace hdr = engine::hdr;

int lines(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

// The calculator is not waited for: its stand-in writes a moment later.
int startsOf(const std::string& argsFile, int wanted) {
  // Polls every 10 ms, 300 times at most, so about three seconds. The count returned is read
  // afresh and may be below or above the wanted one; the caller compares it.
  for (int i = 0; i < 300 && lines(readFile(argsFile)) < wanted; ++i) usleep(10000);
  return lines(readFile(argsFile));
}

// The tests first queue keys, clicks and checks, and run() then plays them against the program. A
// check returns an empty string when it holds, otherwise the text to report.
class MainWindow : public Virel32Test {
 protected:
  void expectFocus(int dialog, int field) {
    // The numbers are captured by value because the check is played in run(), long after this
    // method has returned.
    view.expect("focus", [dialog, field](const kit::Model& m) -> std::string {
      const kit::Dialog* d = m.dialog(dialog);
      if (!d || !d->shown) return "dialog " + std::to_string(dialog) + " not shown";
      return d->focus == field ? std::string() : "focus on " + std::to_string(d->focus);
    });
  }
  void expectInFront(int dialog) {
    view.expect("in front", [dialog](const kit::Model& m) {
      return m.activeDialog() == dialog ? std::string() : "in front: " + std::to_string(m.activeDialog());
    });
  }
};

// The databases panel opens on the change of period even after Esc, so that button alone would not
// prove the memory. The personnel panel does: it opens first on adding a person and, once deleting
// was pressed, on deleting.
TEST_F(MainWindow, PanelsPostTheirButtonAndRememberIt) {
  passSplash();
  view.button(virel32::kDatabasesButton);
  expectInFront(virel32::kDatabasesPanel);
  view.key("Esc");  // posts nothing
  expectInFront(virel32::kFaceDialog);
  view.button(virel32::kDatabasesButton);
  expectFocus(virel32::kDatabasesPanel, virel32::kChangePeriodCommand);
  view.button(virel32::kChangePeriodCommand);  // the change of working period
  expectInFront(connections::kPeriodDialog);
  view.key("Esc");
  expectInFront(virel32::kFaceDialog);
  view.button(virel32::kPersonnelButton);
  expectFocus(virel32::kPersonnelPanel, virel32::kAddPersonCommand);
  view.button(virel32::kDeletePersonCommand);
  view.key("Esc");  // the register's list of persons to delete
  view.button(virel32::kPersonnelButton);
  expectFocus(virel32::kPersonnelPanel, virel32::kDeletePersonCommand);
  view.key("Esc");
  view.button(virel32::kSettingsButton);
  view.expect("renaming disabled", [](const kit::Model& m) {
    return m.findControl(virel32::kSettingsPanel, virel32::kRenameGroupsCommand)->state == 0
               ? std::string()
               : std::string("the renaming of groups enabled");
  });
  // The first Esc closes the settings panel; End then leaves the main window, as in the other
  // tests.
  view.key("Esc");
  view.key("End");
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(program.lastButton[0], virel32::kChangePeriodCommand);
  EXPECT_EQ(program.lastButton[1], virel32::kDeletePersonCommand);
  EXPECT_TRUE(messageTexts().empty());
}

// The steps share the first process number through a local captured by reference, which is sound
// because run() ends before the test body does.
TEST_F(MainWindow, CalculatorStartsOnlyWhenNoneOfOursRuns) {
  // With exec the sleep takes over the shell's process, so ending the child by its number ends the
  // sleep as well.
  addStandIn("rudo", "exec sleep 30");
  int first = 0;
  passSplash();
  view.key("F10");
  at("started once", [&] {
    first = program.calculator.pid().value_or(-1);
    return startsOf(programDir.file("rudo.args"), 1) == 1 ? std::string() : "starts: " + standInArguments("rudo");
  });
  view.key("F10");
  at("still once", [&] {
    // A start that must not happen cannot be polled for. The 200 ms give a wrongly started second
    // calculator time to write its line.
    usleep(200000);
    if (lines(standInArguments("rudo")) != 1) return std::string("started again while running");
    os::terminateChild(first);  // the user closes it
    return std::string();
  });
  view.menu(virel32::kCalculatorCommand);
  at("started again",
     [&] { return startsOf(programDir.file("rudo.args"), 2) == 2 ? std::string() : std::string("not started again"); });
  view.key("End");
  EXPECT_EQ(run(), 0);
  // The second start must have replaced the remembered process number, and the check that it is
  // set has to come before it is dereferenced.
  ASSERT_TRUE(program.calculator.pid());
  EXPECT_NE(*program.calculator.pid(), first);
  EXPECT_FALSE(os::isRunning(*program.calculator.pid()));  // ended with the program
}

// The pending error brings up a message box in the middle of the exit. While the box waits for its
// answer, the next step can look at what is already done and what is still to come.
TEST_F(MainWindow, ExitSequenceRunsInOrder) {
  addStandIn("rudo", "exec sleep 30");
  passSplash();
  view.key("F10");
  at("an error left pending", [&] {
    program.exitCause = 99;
    return std::string();
  });
  view.close();  // the main window's close box
  at("step 3: sound played, database closed, slot and calculator still there", [&] {
    if (view.sounds().empty() || view.sounds().back().find("v32end.wav") == std::string::npos)
      return std::string("no end sound");
    // Both sides are checked: the engine has closed, and the header in the database file shows
    // slot 1 as free.
    if (engine.isOpen() || header().get(hdr::SlotState, 1) != 0) return std::string("database still open");
    if (!os::fileExists(data("1.tmp"))) return std::string("slot file already gone");
    if (!os::isRunning(*program.calculator.pid())) return std::string("calculator already ended");
    if (!kit::model().mainWindow().open) return std::string("window already closed");
    return std::string();
  });
  // Answering lets the exit go on. The slot file, the calculator and the window, all still there a
  // step earlier, must be gone when run() returns.
  view.answer(kit::Answer::Ok);  // the pending error
  EXPECT_EQ(run(), 1);           // a run ended on a failure
  EXPECT_EQ(view.messageBoxes().size(), 1u);
  EXPECT_FALSE(os::fileExists(data("1.tmp")));
  EXPECT_FALSE(os::isRunning(*program.calculator.pid()));
  EXPECT_FALSE(kit::model().mainWindow().open);
}

TEST_F(MainWindow, WorkProgramRunsWithTheWindowHiddenAndTheDatabaseClosed) {
  // The stand-in looks at the database while it runs: nobody registered.
  addStandIn("tilo", "od -An -tx1 -j240 -N4 '" + databasePath() + "' >> '" + programDir.file("tilo.seen") + "'");
  passSplash();
  view.menu(virel32::kSalariesCommand);
  at("window shown again",
     [&] { return kit::model().mainWindow().state == 1 ? std::string() : std::string("window hidden"); });
  view.key("End");
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(standInArguments("tilo"), "vr4-05.26 01\n");
  EXPECT_EQ(readFile(programDir.file("tilo.seen")), " 00 00 00 00\n");  // SlotState 1 and 2: 0
}

// The face's report buttons run exactly what their menu items run.
TEST_F(MainWindow, FaceButtonsOfTheReportsStartLikeTheirMenuItems) {
  addStandIn("wz32");
  writeSettings("period_reports = " + programDir.file("wz32") + " --period\n");
  passSplash();
  view.button(virel32::kReportsCommand);
  view.menu(virel32::kReportsCommand);
  view.button(virel32::kPeriodReportsCommand);
  view.menu(virel32::kPeriodReportsCommand);
  view.key("End");
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(standInArguments("wz32"), "vr4-05.26 01\nvr4-05.26 01\n--period vr4-05.26 01\n--period vr4-05.26 01\n");
}

TEST_F(MainWindow, MissingProgramReopensAsAfterARun) {
  passSplash();
  view.menu(virel32::kReportsCommand);  // no wz32 in the program folder
  // Slot 1 is taken again in the database file, so the failed start went through the same
  // re-opening as a finished run, and without a message.
  at("open again", [&] { return header().get(hdr::SlotState, 1) == 1 ? std::string() : std::string("not open"); });
  view.key("End");
  EXPECT_EQ(run(), 0);
  EXPECT_TRUE(messageTexts().empty());
}

// The list rows give the period: in the month list 5 is May and 11 November; in the year list 11
// is 2024 and 13 is 2026. November 2024 thus becomes vr4-11.24 and w41124.lzh.
TEST_F(MainWindow, RestoreIsRefusedOnlyWhileSomebodyHoldsThatDatabase) {
  addStandIn("ul32");
  // Registered before the run and kept to the end of the test, so that database stays in use
  // throughout.
  OtherUser other(dataDir.path(), kDatabaseField);
  passSplash();
  view.menu(virel32::kRestoreCommand);
  view.select(connections::kPeriodList, 5).button(1);   // May
  view.select(connections::kPeriodList, 13).button(1);  // 2026: the database the other user has open
  view.answer(kit::Answer::Ok);
  view.menu(virel32::kRestoreCommand);
  view.select(connections::kPeriodList, 11).button(1);  // November
  view.select(connections::kPeriodList, 11).button(1);  // 2024: nobody works on it
  view.menu(virel32::kRestoreCommand);
  view.key("Esc");  // cancelled: nothing starts
  view.key("End");
  EXPECT_EQ(run(), 0);
  ASSERT_EQ(messageTexts().size(), 1u);
  EXPECT_EQ(messageTexts()[0], "Тази дейност е достъпна, когато е включен само един потребител");
  // A single line: neither the refused restore nor the cancelled one started the program.
  EXPECT_EQ(standInArguments("ul32"), "/r vr4-11.24 w41124.lzh\n");
}

// The states ("R", "S", "Z" for an ended child nobody has reaped...) of this
// process's children.
std::vector<char> childStates() {
  std::vector<char> states;
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    std::ifstream stat(entry.path() / "stat");
    std::string line;
    if (!std::getline(stat, line)) continue;
    // The command name stands in parentheses and may itself hold blanks or a ')'. Reading on from
    // the last ')' is what keeps the fields in step: "17 (a) b) S 5" leaves " S 5", state S and
    // parent 5.
    const std::size_t name = line.rfind(')');
    if (name == std::string::npos) continue;
    std::istringstream rest(line.substr(name + 1));
    char state = 0;
    pid_t parent = 0;
    if (rest >> state >> parent && parent == ::getpid()) states.push_back(state);
  }
  return states;
}

TEST_F(MainWindow, OutsideCommandsFromTheSettings) {
  addStandIn("browser");
  addStandIn("terminal");
  // The browser is set by its full path with an argument of its own, the terminal by its bare
  // name. The period reports stay unset, which accounts for the one message.
  writeSettings("file_browser = " + programDir.file("browser") + " --folder\ncommand_prompt = terminal\n");
  passSplash();
  view.menu(virel32::kCommandPromptCommand);
  view.menu(virel32::kShowFolderCommand);
  view.menu(virel32::kPeriodReportsCommand);  // period reports: not set
  view.answer(kit::Answer::Ok);
  view.key("End");
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(standInArguments("terminal"), "\n");
  EXPECT_EQ(messageTexts().size(), 1u);
  // The browser is not waited for, and yet nothing of it is left once it has
  // ended: no child of the main program that nobody reaps.
  EXPECT_TRUE(testing_support::waitUntil([&] { return !standInArguments("browser").empty() && childStates().empty(); }))
      << std::string(childStates().begin(), childStates().end());
  // The data folder is added after the arguments from the setting.
  EXPECT_EQ(standInArguments("browser"), "--folder " + dataDir.path() + "\n");
}

TEST_F(MainWindow, DatabaseInformationShowsStructureAndLiveSlots) {
  // Declared outside the step that creates it, so the second user is still registered when the
  // later check reads the slots.
  std::unique_ptr<OtherUser> other;
  passSplash();
  view.menu(virel32::kSystemInformationCommand);
  view.expect("structure", [](const kit::Model& m) {
    const kit::Control* c = m.findControl(virel32::kInfoDialog, virel32::kInfoColumn1);
    return c && c->text == "       512" ? std::string() : "Bytes/Rd " + (c ? c->text : std::string("?"));
  });
  at("another user comes", [&] {
    other = std::make_unique<OtherUser>(dataDir.path(), kDatabaseField);
    return std::string();
  });
  // The window is already open when the user comes; the timer makes it read the header again.
  view.timer(virel32::kInfoTimer);
  view.expect("slots", [](const kit::Model& m) {
    const std::string slots = m.findControl(virel32::kInfoDialog, virel32::kInfoColumn2 + 10)->text;
    const std::string users = m.findControl(virel32::kInfoDialog, virel32::kInfoColumn2 + 9)->text;
    return slots == " 11000000 " && users == "         2" ? std::string() : "slots \"" + slots + "\" users " + users;
  });
  view.key("Esc");
  expectInFront(virel32::kFaceDialog);
  view.key("End");
  EXPECT_EQ(run(), 0);
}

// The columns are built from plain values, with no window or database. The first text is the
// record base plus the high-water slot, 1256 + 30 = 1286, set right in ten places.
TEST(DatabaseInformation, ColumnTexts) {
  engine::PeriodHeader h;
  virel32::ConnectionFacts s;
  h.put(hdr::highWaterSlot, 30);
  h.put(hdr::usersOnLine, 2);
  h.put(hdr::SlotState, 1, 1);
  h.put(hdr::SlotState, 9, 2);
  h.put(hdr::lockRecord, 1, 12345);
  h.put(hdr::lockOwner, 1, 3);
  h.put(hdr::lockRecord, 17, 77);  // entries 17..20 are never shown
  s.dataRecordBase = 1256;
  s.userSlot = 1;
  s.formatMajor = 8;
  s.formatMinor = 5;
  const auto middle = virel32::InfoConnectionColumn(h, s, 7, 0, 0);
  EXPECT_EQ(middle[0], "      1286");
  EXPECT_EQ(middle[5], "         7");
  // Slots 1 to 8 fill this text and 9 to 16 the next, one digit of state each. State 2 in slot 9
  // therefore leads the second text.
  EXPECT_EQ(middle[10], " 10000000 ");
  EXPECT_EQ(middle[11], " 20000000  ");
  const auto locks = virel32::InfoLockColumn(h);
  ASSERT_EQ(locks.size(), 16u);
  EXPECT_EQ(locks[0], "12345   3 ");
  // The minor number is padded to two digits: 8 and 5 give 8.05.
  EXPECT_EQ(virel32::InfoStructureColumn(h, s)[11], "     8.05 ");
}

}  // namespace
}  // namespace virel32_test

namespace virel32_test {
namespace {

// These tests call the copy centre directly instead of through run(), so the kit and the shared
// resources must be brought up here first.
class CopyCentre : public Virel32Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(kit::start("virel32"), 0);
    ASSERT_EQ(connections::LoadSharedResources(), connections::ResourceLoad::Loaded);
  }
};

// Each answer is queued before the call that asks for it. A prefix serves several years: 2020
// takes Empl2019_, and 2026 still takes Empl2021_. The twelve-digit number is cut to its first
// nine digits.
TEST_F(CopyCentre, AskedFirstAndReportedWhenItFails) {
  EXPECT_EQ(virel32::NoiCopyPrefix(2021), "Empl2021_");
  EXPECT_EQ(virel32::NoiCopyPrefix(2020), "Empl2019_");
  EXPECT_EQ(virel32::NoiCopyPrefix(2018), "Empl2017_");
  EXPECT_EQ(virel32::NoiCopyPrefix(2015), "Empl2015_");
  EXPECT_EQ(virel32::NoiCopyPrefix(2014), "Empl2000_");
  const auto noi = virel32::NoiCopyArguments(2026, "123456789012");
  EXPECT_EQ(noi, (std::vector<std::string>{"Empl20xx.txt", "Empl2021_123456789.txt", "/o"}));

  view.button(2);  // "Не": nothing starts, nothing is said
  virel32::StartCopyCentre(noi, virel32::NoiCopyFailure(), 0);
  view.button(1);  // no copy centre in the program folder
  view.answer(kit::Answer::Ok);
  virel32::StartCopyCentre(noi, virel32::NoiCopyFailure(), 0);
  addStandIn("TX32", "exit 0");
  view.button(1);
  virel32::StartCopyCentre(virel32::Declaration6CopyArguments("831234567"), virel32::Declaration6CopyFailure(), 0);
  addStandIn("TX32", "exit 3");
  view.button(1);
  view.answer(kit::Answer::Ok);
  virel32::StartCopyCentre(noi, virel32::NoiCopyFailure(), 0);

  const auto texts = messageTexts();
  // One message for the absent program and one for exit code 3; the declined call and the
  // successful one add none.
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0], "  === Проблем с копирането на файла за НОИ ===");
  EXPECT_EQ(view.messageBoxes()[0].request.title, " Error");
  // Only the last two calls reached the program.
  EXPECT_EQ(standInArguments("TX32"),
            "NRA62007.txt NRA62007_831234567.txt /o\nEmpl20xx.txt Empl2021_123456789.txt /o\n");
}

}  // namespace
}  // namespace virel32_test
