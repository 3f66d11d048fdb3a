// Record locks and users in a shared folder, tried as clerks would try them:
// the real main program, salary formation and insurance data entry as
// processes driven by script files, other clerks as forked processes with
// engines of their own, and crashes by SIGKILL at a random moment while the
// others go on working. A lock belongs to the program that took it for as
// long as that program lives; a user counts while his main program lives.
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>

#include "main/virel32/menu_commands.h"
#include "main/virel32/settings/other_parameters_editor.h"
#include "platform/os/cp1251.h"
#include "platform/os/io_status.h"
#include "shared/connections/system_lock_file.h"
#include "shared/connections/user_slots.h"
#include "shared/engine/check_database.h"
#include "shared/picklist/pick_list.h"
#include "support/forked_user.h"
#include "support/kit_script.h"
#include "support/message_hook.h"
#include "support/other_user.h"
#include "support/scripted_programs.h"
#include "support/wait_until.h"
#include "support/whole_file.h"
#include "work/person_form/person_form_fixture.h"
#include "work/tilo/salary_window.h"

namespace {

using testing_support::ForkedUser;
using testing_support::KitScript;
using testing_support::waitUntil;

using person_form_test::kDatabase;

// The process id of the child of `parent` that runs `program`, or 0.
pid_t childRunning(pid_t parent, const std::string& program) {
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
    const std::string name = entry.path().filename();
    if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::ifstream in(entry.path() / "stat");
    std::string line;
    if (!std::getline(in, line)) continue;
    const std::size_t open = line.find('('), close = line.rfind(')');
    if (open == std::string::npos || close == std::string::npos || close + 2 > line.size()) continue;
    std::istringstream rest(line.substr(close + 2));
    char state = 0;
    pid_t ppid = 0;
    rest >> state >> ppid;
    if (ppid == parent && line.substr(open + 1, close - open - 1) == program) return std::stoi(name);
  }
  return 0;
}

// A colleague at work the whole time: his main program holds a user slot,
// and a program of his moves its record lock from person to person of
// `persons`, reading each, until the test tells him to stop. Reports his
// slot once he is connected.
class Colleague {
 public:
  Colleague(const std::string& folder, std::vector<int> persons)
      : stop_(folder + "/colleague-stops"), process_([folder, persons, stop = stop_](ForkedUser::Line& test) {
          testing_support::hookMessageBoxes(
              [](std::string_view, std::string_view, kit::Buttons, kit::Icon, int) { return kit::Answer::Ok; });
          engine::RecordEngine e;
          connections::UserConnection connection;
          e.setWorkFolder(folder);
          engine::OpenOptions open{
              .databaseName = kDatabase, .programId = "Vr32  ", .reporter = testing_support::hookedReporter()};
          if (connections::AcquireUserSlot(e, open, connection) == connections::SlotTaking::NotTaken ||
              !e.Defin(open).ok())
            return 1;
          test.report({e.userSlot()});
          int held = -1;
          for (std::size_t i = 0; !std::filesystem::exists(stop); ++i) {
            const int next = persons[i % persons.size()];
            if (!e.MoveRecordLock(held, next).ok() || !e.ReadK(next).ok()) return 2;
            held = next;
          }
          const bool left = e.LockR(0, engine::kUnlockAllRecords).ok() && e.EndP().ok();
          connections::ReleaseUserSlot(connection);
          return left ? 0 : 3;
        }) {}

  int slot() const { return process_.reported().empty() ? 0 : process_.reported()[0]; }
  // Stops him; his exit code (0: every lock and read of his succeeded).
  int stop() {
    std::ofstream(stop_) << "stop";
    return process_.finish();
  }
  // His computer dies: SIGKILL, whatever he is doing.
  void kill() { process_.kill(); }

 private:
  std::string stop_;
  ForkedUser process_;
};

// The sample company of March 2026 (person_form_fixture.h), run by the
// programs of the build as processes.
class LivingLocks : public person_form_test::PersonFormTest {
 protected:
  void SetUp() override {
    PersonFormTest::SetUp();
    ASSERT_EQ(connections::WriteSystemLockFile(dir.file("vr4.tmp"), kDatabase), os::kIoOk);
    const unsigned seed = std::random_device{}();
    rng.seed(seed);
    RecordProperty("seed", std::to_string(seed));
  }

  // Starts `program` of the folder driven by `script`, a file of its own
  // that the programs it starts read too: its process id.
  int start(const std::string& program, const std::vector<std::string>& arguments, const std::string& script) {
    const std::string file = dir.file("script-" + std::to_string(++scripts) + ".txt");
    testing_support::writeFile(file, script);
    ::setenv("ZUNTA_KIT_SCRIPT", file.c_str(), 1);
    const int pid = programs.start(program, arguments);
    EXPECT_GT(pid, 0) << program;
    return pid;
  }
  // Waits for the end of a program the test started: its exit code.
  static int waitFor(int pid) { return testing_support::waitChild(pid); }

  // The record-lock table as the file holds it now: (record, user slot).
  std::vector<std::pair<int, int>> lockTable() const {
    const std::string bytes = testing_support::readFile(dir.file("vr4-03.26")).substr(0, engine::kBlockSize);
    engine::PeriodHeader h;
    std::copy(bytes.begin(), bytes.end(), h.bytes.begin());
    std::vector<std::pair<int, int>> table;
    for (int i = 1; i <= engine::kLockEntries; ++i)
      if (h.get(engine::hdr::lockRecord, i) != 0)
        table.emplace_back(h.get(engine::hdr::lockRecord, i), h.get(engine::hdr::lockOwner, i));
    return table;
  }
  bool tableHolds(std::pair<int, int> entry) const {
    const auto table = lockTable();
    return std::find(table.begin(), table.end(), entry) != table.end();
  }
  // Whether a program of user `slot` gets person `linom` now (trying once,
  // as the editors do); it lets him go again.
  bool lockable(int slot, int linom) const {
    return testing_support::runAsOtherUser(dir.path(), kDatabase, slot, [linom](engine::RecordEngine& e) {
             testing_support::hookMessageBoxes(
                 [](std::string_view, std::string_view, kit::Buttons, kit::Icon, int) { return kit::Answer::Ok; });
             return e.LockR(linom, engine::kTryRecordOnce).ok() && e.LockR(linom, engine::kUnlockRecord).ok();
           }) == 0;
  }
  void letGo(const std::string& word) const { std::ofstream(dir.file(word)) << word; }
  // Sleeps a random part of `most`: where a kill falls.
  void randomPause(std::chrono::microseconds most) {
    std::this_thread::sleep_for(std::chrono::microseconds(rng() % static_cast<unsigned>(most.count() + 1)));
  }
  std::string transcript() const { return programs.transcript(); }
  void expectScriptsHeld() const {
    const std::string log = transcript();
    EXPECT_EQ(log.find("scripted run failed"), std::string::npos) << log;
    EXPECT_EQ(log.find("Грешка 9"), std::string::npos) << log;
  }

  testing_support::ScriptedPrograms programs{
      dir.path(),
      {{"virel32", VIREL32_PROGRAM}, {"tilo", TILO_PROGRAM}, {"mesk", MESK_PROGRAM}, {"kelv", KELV_PROGRAM}}};
  std::mt19937 rng;
  int scripts = 0;
};

// Clerk C edits person 1 in salary formation; his main program dies while the
// salary program goes on; a colleague stays connected. The next main program
// takes C's slot afresh: C's person stays locked - to it, to its salary
// program and to every other clerk - until C's salary program saves him and
// ends, and the save is the one that stays.
TEST_F(LivingLocks, ASalaryProgramKeepsItsPersonWhenItsMainProgramDies) {
  // The main program starts salary formation, which chooses person 1.
  const std::string personOne = person_form_test::ChosenFromTheMainProgram(virel32::kSalariesCommand, "tilo", 1);
  const int mainC = start("virel32", {},
                          personOne + KitScript()
                                          .awaitFile("c-saves")
                                          .focus(tilo::kItem1DaysField)
                                          .type(tilo::kItem1DaysField, "10")
                                          .key("Enter")
                                          .key("F3")
                                          .key("Ctrl+E")
                                          .text());
  ASSERT_TRUE(waitUntil([&] { return tableHolds({1, 1}); })) << transcript();
  Colleague d(dir.path(), {10, 11, 12});
  ASSERT_EQ(d.slot(), 2);
  const pid_t salaryC = childRunning(mainC, "tilo");
  ASSERT_GT(salaryC, 0);

  randomPause(std::chrono::milliseconds(100));
  ASSERT_TRUE(testing_support::ScriptedPrograms::killWhen(mainC, [] { return true; }));
  ASSERT_EQ(::kill(salaryC, 0), 0) << "the salary program goes on";

  // The next main program takes slot 1 afresh; its salary program is refused
  // person 1 and ends, and so does the main program.
  const int mainE = start("virel32", {},
                          personOne +
                              "expect-message \" Записът временно не е достъпен.\"\n"
                              "answer ok\n"
                              "button 2\n");
  EXPECT_EQ(waitFor(mainE), 0) << transcript();
  EXPECT_TRUE(tableHolds({1, 1})) << "C's salary program still holds person 1";
  EXPECT_FALSE(lockable(3, 1)) << "another clerk is refused person 1";
  EXPECT_TRUE(lockable(3, 2));

  // The salary program, orphaned, is this process's child now.
  letGo("c-saves");
  EXPECT_EQ(waitFor(salaryC), 0) << transcript();
  EXPECT_EQ(d.stop(), 0);
  expectScriptsHeld();
  EXPECT_TRUE(lockTable().empty());
  Stored s = stored(1);
  EXPECT_EQ(records::PersonRecord(s.person).dayCount(2), 10) << "C's save is the one that stays";
  EXPECT_TRUE(engine::checkDatabase(dir.file("vr4-03.26"), {.closed = false}).empty());
}

// Salary formation and insurance data entry of one user at once: the one
// that leaves, or is killed at any moment of its walk from person to person,
// takes nothing of the other's with it.
TEST_F(LivingLocks, TwoProgramsOfOneUserFreeOnlyTheirOwnLocks) {
  const int salary = start(
      "tilo", {"vr4-03.26", "01"},
      KitScript().program("tilo").select(picklist::kRecordList, 1).button(1).awaitFile("salary-leaves").key("Ctrl+E"));
  ASSERT_TRUE(waitUntil([&] { return tableHolds({1, 1}); })) << transcript();

  // Insurance data entry on the same user slot: persons 2 and 10, then it
  // leaves through its exit.
  EXPECT_EQ(
      waitFor(start(
          "mesk", {"vr4-03.26", "01"},
          KitScript().program("mesk").select(picklist::kRecordList, 2).button(1).key("F2").key("F7").key("Ctrl+E"))),
      0)
      << transcript();
  EXPECT_EQ(lockTable(), (std::vector<std::pair<int, int>>{{1, 1}})) << "salary formation keeps person 1";
  EXPECT_FALSE(lockable(2, 1));

  // Again, walking from person 2 to person 10 and back until it is killed.
  KitScript walk = KitScript().program("mesk").select(picklist::kRecordList, 2).button(1);
  for (int i = 0; i < 3000; ++i) walk.key("F2").key("F7");
  const int insurance = start("mesk", {"vr4-03.26", "01"}, walk);
  ASSERT_TRUE(waitUntil([&] { return lockTable().size() == 2; })) << transcript();
  randomPause(std::chrono::milliseconds(300));
  ASSERT_TRUE(testing_support::ScriptedPrograms::killWhen(insurance, [] { return true; })) << transcript();

  EXPECT_FALSE(lockable(2, 1)) << "salary formation keeps person 1";
  for (int linom : {2, 3, 5, 6, 7, 8, 9, 10}) EXPECT_TRUE(lockable(2, linom)) << linom;

  letGo("salary-leaves");
  EXPECT_EQ(waitFor(salary), 0) << transcript();
  expectScriptsHeld();
  for (int linom : {1, 2, 10}) EXPECT_TRUE(lockable(2, linom)) << linom;
}

// Salary formation killed at any moment of its walk while its main program
// goes on: neither the same clerk's next salary program nor any other clerk
// is refused the person it held.
TEST_F(LivingLocks, AKilledSalaryProgramBlocksNobody) {
  KitScript first = KitScript()
                        .program("virel32")
                        .key("Esc")
                        .menu(virel32::kSalariesCommand)
                        .menu(virel32::kSalariesCommand)
                        .key("End")
                        .program("tilo")
                        .select(picklist::kRecordList, 1)
                        .button(1);
  for (int i = 0; i < 3000; ++i) first.key("F2").key("F7");
  const int mainC = start("virel32", {}, first);
  ASSERT_TRUE(waitUntil([&] { return !lockTable().empty(); })) << transcript();
  Colleague d(dir.path(), {10, 11, 12});
  ASSERT_EQ(d.slot(), 2);
  // The next salary program the main program starts reads this script.
  const std::string second = dir.file("second.txt");
  testing_support::writeFile(second, KitScript()
                                         .program("tilo")
                                         .awaitFile("second-goes")
                                         .select(picklist::kRecordList, 1)
                                         .button(1)
                                         .key("F2")
                                         .key("F7")
                                         .key("Ctrl+E"));
  std::filesystem::rename(second, dir.file("script-1.txt"));

  const pid_t salary = childRunning(mainC, "tilo");
  ASSERT_GT(salary, 0);
  randomPause(std::chrono::milliseconds(300));
  ASSERT_EQ(::kill(salary, SIGKILL), 0);
  ASSERT_TRUE(waitUntil([&] { return childRunning(mainC, "tilo") > 0 && childRunning(mainC, "tilo") != salary; }))
      << transcript();

  for (int linom : {1, 2}) EXPECT_TRUE(lockable(3, linom)) << linom;
  letGo("second-goes");
  EXPECT_EQ(waitFor(mainC), 0) << transcript();
  EXPECT_EQ(d.stop(), 0);
  expectScriptsHeld();
  EXPECT_TRUE(lockTable().empty());
}

// Clerks on slots 1, 2 and 3; clerk 3's computer dies while his salary
// program walks from person to person; clerk 2 leaves, and a new clerk takes
// slot 2 (and removes 3.tmp as a leftover). Nobody is refused the person
// clerk 3 held.
TEST_F(LivingLocks, AKilledClerksLockBlocksNobodyOnceHisSlotFileIsGone) {
  Colleague first(dir.path(), {10, 11});
  ASSERT_EQ(first.slot(), 1);
  auto second = std::make_unique<testing_support::OtherUser>(dir.path(), kDatabase);
  ASSERT_EQ(second->slot(), 2);
  testing_support::OtherUser third(dir.path(), kDatabase);
  ASSERT_EQ(third.slot(), 3);
  KitScript walk = KitScript().program("tilo").select(picklist::kRecordList, 1).button(1);
  for (int i = 0; i < 3000; ++i) walk.key("F2").key("F7");
  const int salary = start("tilo", {"vr4-03.26", "03"}, walk);
  ASSERT_TRUE(waitUntil([&] { return lockTable().size() == 2; })) << transcript();

  randomPause(std::chrono::milliseconds(300));
  ASSERT_TRUE(testing_support::ScriptedPrograms::killWhen(salary, [] { return true; }));
  third.kill();
  EXPECT_EQ(second->leave(), 0);
  second.reset();
  testing_support::OtherUser next(dir.path(), kDatabase);
  ASSERT_EQ(next.slot(), 2);
  EXPECT_FALSE(std::filesystem::exists(dir.file("3.tmp")));

  for (int slot : {1, 2})
    for (int linom : {1, 2}) EXPECT_TRUE(lockable(slot, linom)) << "slot " << slot << ", person " << linom;
  EXPECT_EQ(next.leave(), 0);
  EXPECT_EQ(first.stop(), 0);
}

// Two clerks connected; one clerk's main program is killed at any moment of
// his work. The other is not refused the work for the single user: the
// settings editors and the check and repair.
TEST_F(LivingLocks, AKilledClerkNeverKeepsTheOtherFromSingleUserWork) {
  const int main = start("virel32", {},
                         KitScript()
                             .program("virel32")
                             .key("Esc")
                             .awaitFile("alone")
                             .menu(virel32::kOtherParametersCommand)
                             .expectDialog(virel32::kOtherParametersDialog)
                             .key("Esc")
                             .menu(virel32::kAutoTestCommand)
                             .key("End")
                             .program("kelv")
                             .button(1002));
  ASSERT_TRUE(waitUntil([&] { return std::filesystem::exists(dir.file("1.tmp")); }));
  Colleague killed(dir.path(), {5, 6, 7, 8, 9});
  ASSERT_EQ(killed.slot(), 2);
  randomPause(std::chrono::milliseconds(100));
  killed.kill();

  letGo("alone");
  EXPECT_EQ(waitFor(main), 0) << transcript();
  expectScriptsHeld();
  const std::string log = transcript();
  EXPECT_EQ(log.find("само един потребител"), std::string::npos) << log;
  EXPECT_NE(log.find("kelv: window"), std::string::npos) << log;
  EXPECT_TRUE(engine::checkDatabase(dir.file("vr4-03.26"), {.closed = true}).empty());
}

}  // namespace
