// Opening and closing a connection: header checks, slot registration, the
// lock file, the closing write of header and user table.
#include <gtest/gtest.h>

#include "engine_fixture.h"
#include "platform/os/clock.h"
#include "platform/os/cp1251.h"
#include "platform/os/io_status.h"
#include "platform/os/share_file.h"
#include "shared/engine/check_database.h"
#include "shared/engine/engine_test_access.h"

namespace engine_test {
namespace {

using namespace engine;
using namespace cp1251::literals;

// Encoded as cp1251 because the shown message is compared with it byte by byte.
const std::string kFormatLine1 = " Файлът не е във формат "_cp;

TEST(Defin, OpensRegistersAndPreparesTheConnection) {
  EngineFixture f;
  ASSERT_EQ(f.created, 0);
  // A slot other than the fixture's default of 1 proves that both the state entry and the last
  // opener follow the option.
  f.options.userSlot = 3;
  ASSERT_TRUE(f.engine.Defin(f.options).ok());
  EXPECT_TRUE(f.messages.shown.empty());
  const PeriodHeader h = readHeader(f.path);
  EXPECT_EQ(h.get(hdr::SlotState, 3), 1);
  EXPECT_EQ(h.get(hdr::usersOnLine), 1);
  EXPECT_EQ(h.get(hdr::lastOpenerSlot), 3);
  EXPECT_EQ(h.get(hdr::StateWord), "O.K.");
  const DbSession& s = EngineTestAccess::session(f.engine);
  EXPECT_EQ(s.keyWordsEnd, 11);
  EXPECT_EQ(s.dataRecordBase, h.get(hdr::RdOffset));
  EXPECT_EQ(s.classCurrentKey[1], 1);
  EXPECT_EQ(s.classCurrentKey[2], 6);
  EXPECT_EQ(s.classCurrentKey[5], 19);
  EXPECT_EQ(f.engine.period().month(), 5);
  EXPECT_EQ(f.engine.period().year(), 2026);
  EXPECT_EQ(f.engine.period().yearText(), "2026");
  // The month name is a fixed ten-character field in cp1251: three letters of the name and seven
  // spaces.
  EXPECT_EQ(f.engine.period().monthName(), "май       "_cp.str());
  EXPECT_EQ(f.engine.period().currencyCode(), "EUR ");
  EXPECT_EQ(s.formatMajor, 8);
  EXPECT_EQ(s.formatMinor, 5);
  EXPECT_TRUE(lockIsFree(f.dir.file("vr4-0526.lck"))) << "nothing is held after the leave";
  // The lock file takes its name from the database: vr4-05.26 loses its dot and gains the
  // extension, giving vr4-0526.lck.
  EXPECT_EQ(f.engine.lockFileName(), "vr4-0526.lck");
  EXPECT_TRUE(checkDatabase(f.path).empty());
}

TEST(Defin, MissingFileFailsWithoutAMessage) {
  EngineFixture f;
  // The fixture creates the May database, so no June file exists in its folder. This refusal is
  // silent, whereas a file that exists but fails a header check brings up the format message.
  f.options.databaseName = "vr4-06.26 ";
  EXPECT_TRUE(f.engine.Defin(f.options).refused());
  EXPECT_TRUE(f.messages.shown.empty());
  EXPECT_FALSE(f.engine.isOpen());
}

// The header checks of every program but the repair program, and the
// structural checks of every program.
TEST(Defin, HeaderChecks) {
  // With resum false the header keeps the sum it had before the change, so the sum no longer
  // matches. With true the sum is brought up to date, and a refusal then comes from the changed
  // field itself.
  struct Case {
    const char* what;
    std::function<void(PeriodHeader&)> change;
    bool resum;
    const char* programId;
    bool opens;
  };
  // The rows fix both edges of the accepted versions: 70 and 89 open, 69 and 90 do not. The repair
  // ids KELV and kelv get past a wrong sum or name, but not past a wrong record length, slot count
  // or message block.
  const Case cases[] = {
      {"unchanged", [](PeriodHeader&) {}, true, "Vr32  ", true},
      {"name in capitals", [](PeriodHeader& h) { h.put(hdr::dbName, "VR4-05.26 "); }, true, "Vr32  ", true},
      {"name of another month", [](PeriodHeader& h) { h.put(hdr::dbName, "vr4-04.26 "); }, true, "Vr32  ", false},
      {"version 69", [](PeriodHeader& h) { h.put(hdr::BaseVer, 69); }, true, "TiLo  ", false},
      {"version 70", [](PeriodHeader& h) { h.put(hdr::BaseVer, 70); }, true, "TiLo  ", true},
      {"version 89", [](PeriodHeader& h) { h.put(hdr::BaseVer, 89); }, true, "TiLo  ", true},
      {"version 90", [](PeriodHeader& h) { h.put(hdr::BaseVer, 90); }, true, "TiLo  ", false},
      {"wrong sum", [](PeriodHeader& h) { h.put(hdr::workDays, 21); }, false, "MeSk  ", false},
      {"wrong sum, repair program", [](PeriodHeader& h) { h.put(hdr::workDays, 21); }, false, "KELV  ", true},
      {"wrong name, repair program", [](PeriodHeader& h) { h.put(hdr::dbName, "vr4-01.99 "); }, true, "kelv  ", true},
      {"other case of the repair id is not the repair program", [](PeriodHeader& h) { h.put(hdr::workDays, 21); },
       false, "Kelv  ", false},
      {"record length 1024, repair program", [](PeriodHeader& h) { h.put(hdr::BytesPerRecord, 1024); }, true, "KELV  ",
       false},
      {"three record classes", [](PeriodHeader& h) { h.put(hdr::Buffers, 3); }, true, "Vr32  ", false},
      {"17 user slots, repair program", [](PeriodHeader& h) { h.put(hdr::userSlots, 17); }, true, "KELV  ", false},
      {"message blocks past the end of the file", [](PeriodHeader& h) { h.put(hdr::lastMessageBlock, 5000); }, true,
       "KELV  ", false},
  };
  for (const Case& c : cases) {
    EngineFixture f;
    patchHeader(f.path, c.change, c.resum);
    f.options.programId = c.programId;
    const engine::Status result = f.engine.Defin(f.options);
    EXPECT_TRUE(c.opens ? result.ok() : result.refused()) << c.what;
    EXPECT_EQ(f.engine.isOpen(), c.opens) << c.what << ": a refused file is closed";
    // Read back from the disk: a refused open must leave slot 1 unregistered, or the file would
    // count a user who has no connection.
    EXPECT_EQ(readHeader(f.path).get(hdr::SlotState, 1), c.opens ? 1 : 0) << c.what;
    if (!c.opens) {
      // ASSERT stops here when the count is wrong, so shown[0] below is not read from an empty
      // list.
      ASSERT_EQ(f.messages.shown.size(), 1u) << c.what;
      EXPECT_EQ(f.messages.shown[0].text, kFormatLine1 + "\r\n" + "   M o r v a s k  8.xx  ") << c.what;
      EXPECT_EQ(result.cause(), 0);
    }
    // Only an opened repair program keeps the lock file until its close.
    const bool repair = std::string(c.programId) == "KELV  " || std::string(c.programId) == "kelv  ";
    // Free is expected unless the case both opens and is a repair program. KELV with a wrong sum
    // opens and holds the lock; KELV with 17 slots is refused and must let it go.
    EXPECT_EQ(lockIsFree(f.dir.file("vr4-0526.lck")), !(c.opens && repair)) << c.what;
    if (!c.opens) {
      EXPECT_FALSE(os::fileExists(f.dir.file("vr4-0526.lck"))) << c.what << ": removed with the refusal";
    }
  }
}

TEST(Defin, RegistrationByPriorSlotState) {
  struct Case {
    const char* programId;
    int prior;
    int after;
    int usersAdded;
    bool written;
  };
  // An ordinary program counts itself only when the slot was 0, and a slot left at 2 stays 2 and
  // turns the state word to WRIT. The repair program sets the slot to 1 and adds a user whatever
  // was there, so a prior 2 gives slot 1, four users and O.K.
  const Case cases[] = {
      {"Vr32  ", 0, 1, 1, false}, {"Vr32  ", 1, 1, 0, false}, {"Vr32  ", 2, 2, 0, true},
      {"KELV  ", 0, 1, 1, false}, {"KELV  ", 1, 1, 1, false}, {"KELV  ", 2, 1, 1, false},
  };
  for (const Case& c : cases) {
    EngineFixture f(smallDatabase(), 4);
    // The count starts at 3 rather than 0, so an added user shows as 4 and an untouched count
    // stays distinguishable from one that was reset.
    patchHeader(f.path, [&](PeriodHeader& h) {
      h.put(hdr::SlotState, 4, c.prior);
      h.put(hdr::usersOnLine, 3);
    });
    f.options.programId = c.programId;
    ASSERT_TRUE(f.engine.Defin(f.options).ok());
    const PeriodHeader h = readHeader(f.path);
    EXPECT_EQ(h.get(hdr::SlotState, 4), c.after) << c.programId << c.prior;
    EXPECT_EQ(h.get(hdr::usersOnLine), 3 + c.usersAdded) << c.programId << c.prior;
    EXPECT_EQ(h.get(hdr::StateWord), c.written ? "WRIT" : "O.K.") << c.programId << c.prior;
  }
}

TEST(EndP, WritesHeaderAndUserTableOnlyAndUnregisters) {
  EngineFixture f(smallDatabase(), 2);
  // Record 3 beyond the user table belongs to nobody: it must stay as it is.
  Block third = readRecord(f.path, 3);
  // A row is 20 words of two bytes, 40 bytes in all. Sixteen rows take 640 bytes: 512 fill record
  // 2 and the other 128 open record 3, so the table ends before byte 128.
  for (std::size_t i = 128; i < 512; ++i) third[i] = static_cast<std::uint8_t>(i);
  // Row 13 starts at byte 480 of record 2 and runs over into record 3. It belongs to another slot,
  // so its value must survive our close as well.
  third[0] = 0x11;  // row 13 of the user table
  writeRecord(f.path, 3, third);
  Block second = readRecord(f.path, 2);
  // Stored before the open, so reading 77 through userWord(0) shows that the row comes from the
  // file. Slot 2's row starts at (2 - 1) * 40 = 40, and the word index counts from 0.
  putInt16(second, 40, 77);  // row 2, word 1
  writeRecord(f.path, 2, second);

  ASSERT_TRUE(f.engine.Defin(f.options).ok());
  EXPECT_EQ(f.engine.userWord(0), 77);
  f.engine.setUserWord(0, 88);
  // Index 19 is the last word of the row, at byte 40 + 2 * 19 = 78, just before the row of slot 3.
  f.engine.setUserWord(19, -5);
  ASSERT_TRUE(f.engine.EndP().ok());
  EXPECT_FALSE(f.engine.isOpen());
  const Block afterSecond = readRecord(f.path, 2);
  const Block afterThird = readRecord(f.path, 3);
  EXPECT_EQ(getInt16(afterSecond, 40), 88);
  EXPECT_EQ(getInt16(afterSecond, 40 + 38), -5);
  // The whole block is compared, which covers both the other users' rows and the bytes past the
  // table.
  EXPECT_EQ(afterThird, third);
  const PeriodHeader h = readHeader(f.path);
  EXPECT_EQ(h.get(hdr::SlotState, 2), 0);
  EXPECT_EQ(h.get(hdr::usersOnLine), 0);
  EXPECT_FALSE(os::fileExists(f.dir.file("vr4-0526.lck")));
}

TEST(EndP, UncountsOnlyARegisteredSlot) {
  EngineFixture f(smallDatabase(), 6);
  ASSERT_TRUE(f.engine.Defin(f.options).ok());
  // Somebody (the start-up clean-up of another user) cleared the slot meanwhile.
  patchHeader(f.path, [](PeriodHeader& h) {
    h.put(hdr::SlotState, 6, 0);
    h.put(hdr::usersOnLine, 2);
  });
  ASSERT_TRUE(f.engine.EndP().ok());
  EXPECT_EQ(readHeader(f.path).get(hdr::usersOnLine), 2);
}

TEST(Defin, ASecondDefinClosesTheFirstConnection) {
  EngineFixture f;
  NewDatabase june = smallDatabase();
  june.databaseName = "vr4-06.26";
  ASSERT_EQ(createPeriodDatabase(f.dir.file("vr4-06.26"), june), 0);
  ASSERT_TRUE(f.engine.Defin(f.options).ok());
  f.options.databaseName = "vr4-06.26 ";
  // No EndP comes between the two calls, so the second Defin has to unregister the slot in the May
  // file itself before it registers in June.
  ASSERT_TRUE(f.engine.Defin(f.options).ok());
  EXPECT_EQ(readHeader(f.path).get(hdr::SlotState, 1), 0);
  EXPECT_EQ(readHeader(f.path).get(hdr::usersOnLine), 0);
  EXPECT_EQ(readHeader(f.dir.file("vr4-06.26")).get(hdr::SlotState, 1), 1);
  EXPECT_EQ(f.engine.period().month(), 6);
}

TEST(Defin, RepairAndNextMonthProgramsHoldTheLockFileUntilTheirClose) {
  for (const char* id : {"KELV  ", "brav  "}) {
    EngineFixture f;
    f.options.programId = id;
    ASSERT_TRUE(f.engine.Defin(f.options).ok());
    const std::string lock = f.dir.file("vr4-0526.lck");
    EXPECT_TRUE(os::fileExists(lock)) << id;
    os::ShareFile other;
    // The file's existence alone would not show that it is held. The sharing violation proves that
    // the engine still has it open.
    EXPECT_EQ(other.open(lock, os::OpenStatus::Old, os::Sharing::DenyReadWrite), os::kIoSharingViolation) << id;
    // Their own lock cycles go on without the lock file.
    EXPECT_TRUE(f.engine.Locks(kOpNesi1, engine::kEnterCycle).ok());
    EXPECT_TRUE(f.engine.Locks(kOpNesi1, engine::kLeaveCycle).ok());
    // Leaving the cycle must not remove the lock file, which belongs to the whole connection here
    // and goes with EndP.
    EXPECT_TRUE(os::fileExists(lock));
    ASSERT_TRUE(f.engine.EndP().ok());
    EXPECT_FALSE(os::fileExists(lock)) << id;
    EXPECT_TRUE(f.messages.shown.empty());
  }
}

TEST(MarkDatabaseClosed, NeedsBothFilesExclusively) {
  EngineFixture f;
  engine::EngineTestAccess::actAsOpened(f.engine, f.options);  // a connection that has been closed
  // Starting from WRIT makes a refused call, which leaves WRIT, differ from a successful one,
  // which writes O.K.
  patchHeader(f.path, [](PeriodHeader& h) { h.put(hdr::StateWord, "WRIT"); });
  EXPECT_TRUE(f.engine.MarkDatabaseClosed("vr4.tmp         ").refused()) << "no system lock file";
  {
    os::ShareFile systemLock;
    // The inner scope ends this handle before the later calls, since MarkDatabaseClosed needs the
    // file to itself.
    ASSERT_EQ(systemLock.open(f.dir.file("vr4.tmp"), os::OpenStatus::New, os::Sharing::DenyNone), 0);
    systemLock.writeAt(0, "vr4-05.26 \r\n", 12);
  }
  {
    EngineFixture other;
    // The second fixture has a folder of its own. Pointing its engine at the first folder makes
    // both engines use the same database file.
    other.engine.setWorkFolder(f.dir.path());
    ASSERT_TRUE(other.engine.Defin(other.options).ok());  // another user has the database open
    EXPECT_TRUE(f.engine.MarkDatabaseClosed("vr4.tmp").refused());
    EXPECT_EQ(readHeader(f.path).get(hdr::StateWord), "WRIT");
    // The other user has to leave first: while that connection is open, the exclusive open of the
    // database fails and the call below would be refused too.
    other.engine.EndP().ignore();
  }
  EXPECT_TRUE(f.engine.MarkDatabaseClosed("vr4.tmp").ok());
  EXPECT_EQ(readHeader(f.path).get(hdr::StateWord), "O.K.");
  // The state word is part of the header, so the stored sum has to be right after the change or
  // the next ordinary open would refuse the file.
  EXPECT_TRUE(readHeader(f.path).sumMatches());
  // Unlike the engine's own lock file, the system lock file stays in place after the call.
  EXPECT_TRUE(os::fileExists(f.dir.file("vr4.tmp")));
}

TEST(Defin, TodayAndCurrency) {
  struct Case {
    int year;
    int project;
    const char* today;
    const char* stamp;
    const char* currency;
    int dataMajor, dataMinor;
  };
  // A four-digit project splits into hundreds and remainder, 1026 into 10 and 26, while 85 is a
  // major version with minor 0. Of these projects 1026 gives EUR, 1025 and 85 give BGN, though 85
  // is opened in 2026 too: the currency follows the project, not the clock. A clock year of 1985
  // comes out as 2005 in both date texts.
  const Case cases[] = {
      {2026, 1026, "05.01.2026", "20260105", "EUR ", 10, 26},
      {1985, 1025, "05.01.2005", "20050105", "BGN ", 10, 25},
      {2026, 85, "05.01.2026", "20260105", "BGN ", 85, 0},
  };
  for (const Case& c : cases) {
    EngineFixture f;
    os::setFixedTime({c.year, 1, 5, 10, 0, 0, 1});
    patchHeader(f.path, [&](PeriodHeader& h) { h.put(hdr::Project, c.project); });
    ASSERT_TRUE(f.engine.Defin(f.options).ok());
    EXPECT_EQ(f.engine.todayText(), c.today);
    EXPECT_EQ(f.engine.todayStamp(), c.stamp);
    EXPECT_EQ(f.engine.period().currencyCode(), c.currency);
    EXPECT_EQ(f.engine.period().currencyIndex(), std::string(c.currency) == "EUR " ? 2 : 1);
    EXPECT_EQ(f.engine.period().dataVersionMajor(), c.dataMajor);
    EXPECT_EQ(f.engine.period().dataVersionMinor(), c.dataMinor);
    // The fixed time outlives the fixture, so it is cleared to give later code the real clock
    // again.
    os::clearFixedTime();
  }
}

}  // namespace
}  // namespace engine_test
