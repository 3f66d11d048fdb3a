// The start-up and re-open sequence of the main program, run in-process
// against the scripted kit on the sample database: the user slot, the open
// attempts, the date guard, the recount of users, the reactions to "WRIT"
// and "SYS ", and the clean-up when the user is alone.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <fstream>

#include "main/virel32/header_upkeep.h"
#include "main/virel32/open_sequence.h"
#include "main/virel32/start_up.h"
#include "platform/kit/kit.h"
#include "platform/os/clock.h"
#include "platform/os/cp1251.h"
#include "platform/os/io_status.h"
#include "platform/os/share_file.h"
#include "platform/os/system_reason.h"
#include "shared/connections/system_lock_file.h"
#include "shared/connections/user_slots.h"
#include "shared/engine/check_database.h"
#include "support/mount_namespace.h"
#include "support/other_user.h"
#include "virel32_fixture.h"

namespace virel32_test {

using testing_support::OtherUser;

namespace {

namespace hdr = engine::hdr;
using namespace cp1251::literals;

// The tests prepare a state on disk (a state word, a lock file, another user, left-over locks),
// queue the user's steps on the scripted view and let run() play them from the splash to the end.
// What holds only while the program is connected is checked from inside the script through at();
// messages, header and slot files are checked after run() returns. A few tests call single
// functions of the sequence directly. The script has to match the sequence step for step, since
// each message box takes the next queued answer.
const std::string kWritText = "Базата данни не е била затворена";
const std::string kSysText = "Някой извършва  НАСТРОЙВАНЕ на СИСТЕМАТА.";
const std::string kAloneText = "Тази дейност е достъпна, когато е включен само един потребител";

// Looks for the prefix at position 0 only. It serves messages whose remaining text is not
// compared.
bool startsWith(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }

// A name in all small or all capital letters is accepted and brought to small letters. Other
// contents, including a path or an empty record, give the fixed name vr4-12.30, so they cannot
// lead the open to another file.
TEST(PeriodMark, OnlyDatabaseNamesReachTheOpen) {
  const struct {
    const char* record;
    const char* name;
  } cases[] = {
      {"vr4-05.26 ", "vr4-05.26 "},
      {"VR4-05.26 ", "vr4-05.26 "},
      {"Vr4-05.26 ", "vr4-12.30 "},  // no other mix of
                                     // cases
      {"vr4-5.26  ", "vr4-12.30 "},
      {"../vr4-05.", "vr4-12.30 "},
      {"vr4-05.26/", "vr4-12.30 "},
      {"", "vr4-12.30 "},
  };
  for (const auto& c : cases) EXPECT_EQ(virel32::PeriodMarkName(c.record), c.name) << '"' << c.record << '"';
  EXPECT_EQ(cp1251::toUtf8(virel32::NotAvailableText("vr4-12.30 ")), "Данните за мес. 12,'30 г.не са достъпни ");
  // Counted in the one-byte code page, where each letter is one byte; the UTF-8 form above is
  // longer.
  EXPECT_EQ(virel32::NotAvailableText("vr4-12.30 ").size(), 40u);
}

// The first day of 2013 is the earliest date accepted and the day before it is refused. Months 0
// and 13 and days 0 and 32 lie just outside their ranges.
TEST(PeriodMark, DateGuardBounds) {
  const struct {
    int year, month, day;
    bool plausible;
  } cases[] = {{2013, 1, 1, true},   {2012, 12, 31, false}, {2026, 0, 5, false}, {2026, 13, 5, false},
               {2026, 12, 0, false}, {2026, 12, 31, true},  {2026, 2, 32, false}};
  for (const auto& c : cases)
    EXPECT_EQ(virel32::TodayIsPlausible(c.year, c.month, c.day), c.plausible)
        << c.year << "-" << c.month << "-" << c.day;
}

class StartUp : public Virel32Test {};

TEST_F(StartUp, TakesTheSlotShowsThePeriodAndEndsInOrder) {
  passSplash();
  // Checked during the run, because the slot file and the slot's entry in the header are gone once
  // the program has ended.
  at("connected", [&] {
    const engine::PeriodHeader h = header();
    if (!os::fileExists(data("1.tmp"))) return std::string("no slot file 1.tmp");
    if (h.get(hdr::SlotState, 1) != 1 || h.get(hdr::usersOnLine) != 1) return std::string("slot 1 not registered");
    const std::string firm = cp1251::toUtf8(kit::model().statusBarGet(3));
    if (firm.find("ООД") == std::string::npos && firm.find("ЕООД") == std::string::npos && firm.size() < 5)
      return "firm text " + firm;
    // The period text has a fixed width, so its blanks are part of the comparison.
    if (cp1251::toUtf8(kit::model().statusBarGet(4)) != "Месец май       2026 г.                 ")
      return "period text " + cp1251::toUtf8(kit::model().statusBarGet(4));
    return std::string();
  });
  view.key("End");
  EXPECT_EQ(run(), 0);
  EXPECT_TRUE(messageTexts().empty());
  EXPECT_FALSE(os::fileExists(data("1.tmp")));
  // Asks for a closed database, so a user still registered in the header would be reported.
  EXPECT_TRUE(engine::checkDatabase(databasePath(), {.closed = true}).empty());
  // The month and year of vr4-05.26, padded to eight characters.
  EXPECT_EQ(program.startPeriod, "05.26   ");
  // One sound at the start and one at the end, in this order.
  ASSERT_EQ(view.sounds().size(), 2u);
  EXPECT_NE(view.sounds()[0].find("virel.wav"), std::string::npos);
  EXPECT_NE(view.sounds()[1].find("v32end.wav"), std::string::npos);
  EXPECT_FALSE(kit::model().mainWindow().open);
}

// The data folder on a disk that is full: a tmpfs of its own in a private
// mount namespace of the forked child, holding the database and "vr4.tmp" and
// filled up to its last byte. Where the system refuses the namespace, a
// file-size limit makes every write fail the same way (as "a write error").
// The main program says which file it could not write and why, leaves no
// slot file behind, and ends with exit code 1.
TEST_F(StartUp, OnAFullDiskItSaysWhatHappenedAndEndsWithACodeOtherThanZero) {
  // Runs in the child process of the exit check below, where a failed test assertion would not
  // reach the parent. Each condition therefore ends the child with a code of its own, which tells
  // which one failed.
  const auto failing = [&] {
    // Read before the mount, which covers the data folder and hides the files in it.
    const std::string database = readFile(databasePath()), lockFile = readFile(data("vr4.tmp"));
    int expected = os::kIoNoSpace;
    if (!testing_support::MountFullDisk(dataDir.path(), {{kDatabase, database}, {"vr4.tmp", lockFile}})) {
      // By default this signal ends the process when the file-size limit is hit. Ignored, it lets
      // the write return an error that the program can report.
      std::signal(SIGXFSZ, SIG_IGN);
      // Only the soft limit is set to zero; no regular file can then be extended.
      const rlimit none{0, RLIM_INFINITY};
      if (::setrlimit(RLIMIT_FSIZE, &none) != 0) std::_Exit(20);
      expected = os::kIoWriteFailed;
    }
    passSplash();
    view.answer(kit::Answer::Ok);
    if (run() != 1) std::_Exit(10);
    const std::vector<std::string> texts = messageTexts();
    if (texts.size() != 1u) std::_Exit(11);
    // The expected reason depends on which of the two ways was used: no space for the mount, a
    // write error for the size limit.
    if (texts[0] != cp1251::toUtf8(virel32::SlotFailureText("1.tmp", expected))) std::_Exit(12);
    if (texts[0].find(cp1251::toUtf8(os::IoStatusReasonText(expected))) == std::string::npos) std::_Exit(13);
    if (os::fileExists(data("1.tmp"))) std::_Exit(14);
    // Leaves without running destructors, so the child does not clean up files that belong to the
    // parent's fixture.
    std::_Exit(0);
  };
  EXPECT_EXIT(failing(), ::testing::ExitedWithCode(0), "");
  EXPECT_EQ(cp1251::toUtf8(virel32::SlotFailureText("1.tmp", os::kIoNoSpace)),
            "Програмата не може да започне работа: файлът на потребителя 1.tmp в папката с данните не може да бъде "
            "записан:\r\nняма свободно място на диска.");
}

// Odd counts give the English prompt, even ones the Bulgarian one.
TEST_F(StartUp, SplashPromptAlternatesEnglishFirst) {
  EXPECT_EQ(virel32::SplashPrompt(1), "Press   <Esc>");
  EXPECT_EQ(cp1251::toUtf8(virel32::SplashPrompt(2)), "Продължете с <Esc>");
  EXPECT_EQ(virel32::SplashPrompt(3), "Press   <Esc>");
}

TEST_F(StartUp, ThreeFailedOpensInARowEndTheProgram) {
  // The lock file names a period that has no database, so each open fails.
  ASSERT_EQ(connections::WriteSystemLockFile(data("vr4.tmp"), "vr4-01.26 "), os::kIoOk);
  passSplash();
  for (int i = 0; i < 3; ++i) {
    view.answer(kit::Answer::Ok);
    // No Esc is queued after the third message, because the program ends there without offering
    // the period choice again.
    if (i < 2) view.key("Esc");  // the period choice cancelled: the same name again
  }
  // Giving up after failed opens still counts as an orderly end, unlike the full disk above, which
  // gives 1.
  EXPECT_EQ(run(), 0);
  const auto texts = messageTexts();
  ASSERT_EQ(texts.size(), 3u);
  for (const auto& text : texts) EXPECT_EQ(text, "Данните за мес. 01,'26 г.не са достъпни ");
  // The title of the box is the name that could not be opened, with its trailing blank.
  EXPECT_EQ(view.messageBoxes()[0].request.title, "vr4-01.26 ");
  EXPECT_FALSE(os::fileExists(data("1.tmp")));
}

TEST_F(StartUp, AfterASuccessfulOpenTwoMoreFailuresEndTheProgram) {
  passSplash();
  // The first open has succeeded by now; the menu command leads to the choice of another period.
  view.menu(53004);
  view.select(52200, 1).button(1);   // January
  view.select(52200, 13).button(1);  // 2026: no such database
  view.answer(kit::Answer::Ok);
  // Cancelling the choice tries the same name again, which gives the second and last failure.
  // After a successful open there is no third round.
  view.key("Esc");
  view.answer(kit::Answer::Ok);
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(messageTexts().size(), 2u);
  EXPECT_EQ(program.openAttempts, 0);
  // The database opened first must have been closed properly before the other period was tried.
  EXPECT_TRUE(engine::checkDatabase(databasePath(), {.closed = true}).empty());
}

TEST_F(StartUp, ADateBefore2013EndsTheProgramWithTheDatabaseClosed) {
  os::setFixedTime({2012, 6, 1, 10, 0, 0, 5});
  passSplash();
  view.answer(kit::Answer::Ok);
  const int result = run();
  // Cleared straight after the run and before the assertions, one of which can leave the test
  // early; the fixed clock would otherwise stay for later tests.
  os::clearFixedTime();
  EXPECT_EQ(result, 0);
  const auto texts = messageTexts();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_TRUE(startsWith(texts[0], "Съмнителна системна дата")) << texts[0];
  // The refused date must leave neither a slot file nor an open database behind.
  EXPECT_FALSE(os::fileExists(data("1.tmp")));
  EXPECT_TRUE(engine::checkDatabase(databasePath(), {.closed = true}).empty());
}

// The recount on an open connection: slots in use whose files are gone are
// freed, and a freed slot that had written marks the database "WRIT".
TEST_F(StartUp, RecountFreesSlotsWithoutTheirFiles) {
  // A slot of another user: the state put into the header, whether its file exists, and the state
  // expected after the recount.
  struct Slot {
    int slot, state;
    bool file;
    int stateAfter;
  };
  const struct {
    const char* name;
    std::vector<Slot> slots;
    // Includes this program's own slot 1. In the first case slots 2 and 3 are in use and 4 is
    // free, which makes 3 users.
    int users;
    const char* stateWord;
  } cases[] = {
      {"files of every slot there", {{2, 1, true, 1}, {3, 2, true, 2}, {4, 0, true, 0}}, 3, "O.K."},
      {"an open slot without its file", {{2, 1, false, 0}, {3, 1, true, 1}}, 2, "O.K."},
      {"a written slot without its file", {{2, 2, false, 0}, {5, 1, true, 1}}, 2, "WRIT"},
      {"a free slot is not looked at", {{7, 0, false, 0}}, 1, "O.K."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    program.open.databaseName = kDatabaseField;
    // The recount works on an open connection, so the slot is taken and the database opened first,
    // without the rest of the start-up.
    ASSERT_EQ(connections::AcquireUserSlot(engine, program.open, connection), 0);
    ASSERT_TRUE(engine.Defin(program.open).ok());
    changeHeader([&](engine::PeriodHeader& h) {
      for (const Slot& s : c.slots) h.put(hdr::SlotState, s.slot, s.state);
    });
    // Held open during the recount, as running programs would hold theirs.
    std::vector<os::ShareFile> files;
    for (const Slot& s : c.slots) {
      if (!s.file) continue;
      files.emplace_back();
      // The first five characters are the bare file name, such as 2.tmp; this is enough for the
      // one-digit slots used in the cases.
      files.back().open(data(connections::SlotFileName(s.slot).substr(0, 5)), os::OpenStatus::Unknown,
                        os::Sharing::DenyNone);
    }
    // State 1 is a slot that is open, state 2 one that has written. In the third case slot 2 is in
    // state 2 without a file: it becomes 0 and the word becomes WRIT, while slot 5 stays, leaving
    // 2 users. The same loss in state 1 keeps the word O.K.
    EXPECT_EQ(virel32::RecountUsers(program), 0);
    const engine::PeriodHeader h = header();
    for (const Slot& s : c.slots) EXPECT_EQ(h.get(hdr::SlotState, s.slot), s.stateAfter) << "slot " << s.slot;
    EXPECT_EQ(h.get(hdr::SlotState, 1), 1);
    EXPECT_EQ(h.get(hdr::usersOnLine), c.users);
    EXPECT_EQ(h.get(hdr::StateWord), c.stateWord);
    // Back to a closed database for the next case.
    changeHeader([&](engine::PeriodHeader& hh) {
      for (const Slot& s : c.slots) hh.put(hdr::SlotState, s.slot, 0);
      hh.put(hdr::StateWord, "O.K.");
      hh.put(hdr::usersOnLine, 1);
    });
    for (auto& f : files) f.close(os::CloseMode::Delete);
    EXPECT_TRUE(engine.EndP().ok());
    // Given up last, after the database it was used for has been closed.
    connections::ReleaseUserSlot(connection);
  }
}

TEST_F(StartUp, WrittenStateAloneStartsTheRepairProgram) {
  addStandIn("kelv");
  changeHeader([](engine::PeriodHeader& h) { h.put(hdr::StateWord, "WRIT"); });
  passSplash();
  view.answer(kit::Answer::Ok);  // code 81
  // The single-user state of the repair start is this program's own: it is
  // ended without a message.
  view.key("End");
  EXPECT_EQ(run(), 0);
  const auto texts = messageTexts();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_TRUE(startsWith(texts[0], kWritText)) << texts[0];
  // The repair program is given the database name and the slot in two digits.
  EXPECT_EQ(standInArguments("kelv"), "vr4-05.26 01\n");
  EXPECT_EQ(header().get(hdr::StateWord), "O.K.");
}

// The others are counted afresh on every round: a user whose program died
// no longer keeps the repair from starting.
TEST_F(StartUp, WrittenStateWaitsForTheOthersAndRecountsThem) {
  addStandIn("kelv");
  // Takes slot 1 first, so the program under test gets slot 2; the arguments checked below
  // therefore end in 02.
  OtherUser other(dataDir.path(), kDatabaseField);
  ASSERT_EQ(other.slot(), 1);
  changeHeader([](engine::PeriodHeader& h) { h.put(hdr::StateWord, "WRIT"); });
  passSplash();
  view.answer(kit::Answer::Ok);  // code 81
  view.answer(kit::Answer::Ok);  // not alone
  // Placed before the Retry, so the next round counts the users after the other one has gone.
  at("the other user's program dies", [&] {
    other.kill();
    return std::string();
  });
  view.answer(kit::Answer::Retry);
  view.answer(kit::Answer::Ok);  // code 81 again, then alone
  view.key("End");
  EXPECT_EQ(run(), 0);
  const auto texts = messageTexts();
  // In order: the WRIT message, the one about not being alone, the question whether to retry, and
  // the WRIT message again. The second round finds the user alone and starts the repair without a
  // further message.
  ASSERT_EQ(texts.size(), 4u);
  EXPECT_EQ(texts[1], kAloneText);
  EXPECT_EQ(view.messageBoxes()[2].request.buttons, kit::Buttons::RetryCancel);
  EXPECT_EQ(standInArguments("kelv"), "vr4-05.26 02\n");
  EXPECT_FALSE(os::fileExists(data("1.tmp")));
}

// Cancel in place of Retry ends the program. No repair is started, and the word WRIT stays in the
// header for the next start.
TEST_F(StartUp, WrittenStateLetsTheUserQuit) {
  addStandIn("kelv");
  OtherUser other(dataDir.path(), kDatabaseField);
  changeHeader([](engine::PeriodHeader& h) { h.put(hdr::StateWord, "WRIT"); });
  passSplash();
  view.answer(kit::Answer::Ok);
  view.answer(kit::Answer::Ok);
  view.answer(kit::Answer::Cancel);
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(standInArguments("kelv"), "");
  const engine::PeriodHeader h = header();
  EXPECT_EQ(h.get(hdr::StateWord), "WRIT");
  // The program's own slot is given back even though the database never became usable.
  EXPECT_EQ(h.get(hdr::SlotState, 2), 0);
  EXPECT_EQ(h.get(hdr::SlotState, 1), 1);  // the other user is still there
  EXPECT_FALSE(os::fileExists(data("2.tmp")));
}

TEST_F(StartUp, SingleUserStateLeftBehindIsResetAfterOneMessage) {
  changeHeader([](engine::PeriodHeader& h) { h.put(hdr::StateWord, "SYS "); });
  passSplash();
  view.answer(kit::Answer::Ok);
  // Checked during the run: the slot is in use only while the program is connected, so this shows
  // that it opened again after the reset.
  at("reset and open", [&] {
    const engine::PeriodHeader h = header();
    if (h.get(hdr::StateWord) != "O.K.") return "state word " + h.get(hdr::StateWord);
    return h.get(hdr::SlotState, 1) == 1 ? std::string() : std::string("not open again");
  });
  view.key("End");
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(messageTexts(), std::vector<std::string>{kSysText});
}

// The state is not reset while somebody else has the database open, since it may be theirs. The
// user is led to the period choice instead, and the same period works once the other has left.
TEST_F(StartUp, SingleUserStateWhileAnotherHoldsTheDatabaseGoesToThePeriodChoice) {
  // Held by pointer so that the script can end this user in the middle of the run.
  auto other = std::make_unique<OtherUser>(dataDir.path(), kDatabaseField);
  changeHeader([](engine::PeriodHeader& h) { h.put(hdr::StateWord, "SYS "); });
  passSplash();
  view.answer(kit::Answer::Ok);
  view.expect("period choice", [](const kit::Model& m) {
    return m.activeDialog() == 51020 ? std::string() : "dialog " + std::to_string(m.activeDialog());
  });
  at("the other user leaves", [&] {
    other.reset();
    return std::string();
  });
  view.key("Esc");               // the same period again
  view.answer(kit::Answer::Ok);  // still "SYS ": now it is reset
  view.key("End");
  EXPECT_EQ(run(), 0);
  // One message for each attempt: the first with the other user present, the second just before
  // the reset.
  EXPECT_EQ(messageTexts(), (std::vector<std::string>{kSysText, kSysText}));
  EXPECT_EQ(header().get(hdr::StateWord), "O.K.");
}

// Both tests plant the same leftovers and differ only in whether another user is connected. The
// block is read straight from the file, so the comparison does not rely on the engine.
class CleanUp : public Virel32Test {
 protected:
  // Reservations in the first address block and entries in the lock table,
  // as programs that died in the middle of their work leave them.
  void leaveLeftovers() {
    const int block = header().get(hdr::atOffset);
    // Kept as it was without the reservations, which is what a clean-up should restore.
    before = ReadRecord(databasePath(), block);
    engine::Block changed = before;
    for (int entry : kReserved) {
      // Only free entries may be used, otherwise a real record's entry would be overwritten.
      // Entries count from 1 and take two bytes: entry 200 starts at byte 398, entry 256 at byte
      // 510.
      ASSERT_EQ(engine::getInt16(changed, 2 * static_cast<std::size_t>(entry - 1)), 0) << entry;
      // Minus one marks an entry as reserved; 0 is free and a positive value belongs to a record.
      engine::putInt16(changed, 2 * static_cast<std::size_t>(entry - 1), -1);
    }
    WriteRecord(databasePath(), block, changed);
    // Fills the whole lock table, entry 1 with record 101 and so on, under owner 3, while these
    // tests have at most two users.
    changeHeader([](engine::PeriodHeader& h) {
      for (int i = 1; i <= engine::kLockEntries; ++i) {
        h.put(hdr::lockRecord, i, 100 + i);
        h.put(hdr::lockOwner, i, 3);
      }
    });
  }
  engine::Block block() { return ReadRecord(databasePath(), header().get(hdr::atOffset)); }

  static constexpr int kReserved[] = {200, 201, 256};
  engine::Block before{};
};

TEST_F(CleanUp, AloneClearsReservationsAndRecordLocks) {
  leaveLeftovers();
  int positive = 0;
  // Counts the entries of real records. Without any, the comparison below could not show that the
  // clean-up spares them.
  for (std::size_t i = 0; i < 256; ++i) positive += engine::getInt16(before, 2 * i) > 0;
  ASSERT_GT(positive, 0) << "the sample has records in the first block";
  passSplash();
  view.key("End");
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(block(), before);  // reservations back to 0, every record entry untouched
  const engine::PeriodHeader h = header();
  for (int i = 1; i <= engine::kLockEntries; ++i) {
    EXPECT_EQ(h.get(hdr::lockRecord, i), 0);
    EXPECT_EQ(h.get(hdr::lockOwner, i), 0);
  }
  EXPECT_TRUE(engine::checkDatabase(databasePath(), {.closed = true}).empty());
}

TEST_F(CleanUp, WithTwoUsersNothingIsCleared) {
  OtherUser other(dataDir.path(), kDatabaseField);
  ASSERT_TRUE(other.connected());
  // Planted after the other user has connected, so that its own start cannot affect them.
  leaveLeftovers();
  const engine::Block withReservations = block();
  passSplash();
  view.key("End");
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(block(), withReservations);
  const engine::PeriodHeader h = header();
  // The locks have to stay, because with a second user connected they may still be in use.
  for (int i = 1; i <= engine::kLockEntries; ++i) EXPECT_EQ(h.get(hdr::lockRecord, i), 100 + i);
}

}  // namespace
}  // namespace virel32_test
