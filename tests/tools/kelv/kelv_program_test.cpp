// The whole repair in-process on the sample company of May 2026: databases
// damaged in each way the checks look at come back with exactly their sound
// records and consistent blocks; a sound one comes back unchanged; a failure
// part-way, wrong arguments and the programs that stand in the way leave the
// database as it was.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <functional>

#include "platform/os/io_calls.h"

#include "kelv_fixture.h"
#include "shared/engine/error_texts.h"
#include "shared/progress_window/progress_window.h"
#include "shared/records/person_record.h"
#include "support/forked_user.h"
#include "support/mount_namespace.h"
#include "tools/kelv/repair_texts.h"
#include "tools/kelv/window.h"

namespace kelv_test {
namespace {

constexpr int kKindBase = 131;  // the record kind of a current person in the sample
constexpr std::string_view kStrangeRecord = " A strange record ? i_buf=";

struct Damage {
  const char* name;
  std::function<void(DatabaseImage&)> damage;
  std::set<int> dropped;   // record numbers that do not come back
  int strangeRecordBoxes;  // the read's own notices of records of another class or number
};

const Damage kDamages[] = {
    {"a sound database", [](DatabaseImage&) {}, {}, 0},
    {"a slot holding a record of another number",
     [](DatabaseImage& d) { d.changeRecord(3, [](engine::Block& r) { engine::setRecordNumber(r, 4); }); },
     {3},
     1},
    {"records of class 3 and of class 0",
     [](DatabaseImage& d) {
       d.changeRecord(10005, [](engine::Block& r) { engine::setRecordClass(r, 3); });
       d.changeRecord(10004, [](engine::Block& r) { engine::setRecordClass(r, 0); });
     },
     {10004, 10005},
     2},
    {"record kinds 0 and above the named key values",
     [](DatabaseImage& d) {
       d.changeRecord(6, [](engine::Block& r) { engine::setKeyWord(r, 1, 0); });
       d.changeRecord(10007, [](engine::Block& r) { engine::setKeyWord(r, 1, 141); });
     },
     {6, 10007},
     0},
    {"a reserved and a negative address entry of existing records",
     [](DatabaseImage& d) {
       d.setAddressEntry(8, -1);
       d.setAddressEntry(12, -7);
     },
     {8, 12},
     0},
    {"the address of a free number naming a record's slot",
     [](DatabaseImage& d) { d.setAddressEntry(500, d.addressEntry(9)); },
     {},
     1},
    {"an address entry past the end of the file", [](DatabaseImage& d) { d.setAddressEntry(10, 30000); }, {10}, 0},
    {"a person whose month record has no address",
     [](DatabaseImage& d) { d.setAddressEntry(10011, 0); },
     {11, 10011},
     0},
    {"key bits and counts",
     [](DatabaseImage& d) {
       d.setBit(kKindBase, 2, false);
       d.setBit(5, 700, true);
       d.setBit(140, 29999, true);
       d.putBitCount(kKindBase, 0, 99);
       d.putBitCount(7, 7, 3);
     },
     {},
     0},
    {"the record counters",
     [](DatabaseImage& d) {
       d.putHeaderWord(hdr::Records, 3);
       d.putHeaderWord(hdr::slotsUsed, 30);
       d.putHeaderWord(hdr::lastSlotRecord, 77);
       d.putHeaderWord(hdr::highWaterSlot, -5);
     },
     {},
     0},
    {"the user, lock and state words",
     [](DatabaseImage& d) {
       engine::PeriodHeader h = d.header();
       h.put(hdr::StateWord, "WRIT");
       h.put(hdr::SlotState, 1, 1);
       h.put(hdr::SlotState, 4, 2);
       h.put(hdr::usersOnLine, 5);
       h.put(hdr::lockRecord, 1, 3);
       h.put(hdr::lockOwner, 1, 4);
       h.put(hdr::addressCacheValid, 9, 1);
       h.put(hdr::slotSpareA, 2, 9);
       h.put(hdr::slotSpareB, 16, -1);
       d.putRecord(1, h.bytes);
     },
     {},
     0},
    {"person fields the repair clears",
     [](DatabaseImage& d) {
       d.changeRecord(2, [](engine::Block& r) {
         records::PersonRecord p(r);
         p.setAddedAmountItem2(12.5);
         p.setAddedAmountItem4(-3.25);
         p.setAddedAmountItem3(100.0);
         p.setSecondHours(8.0F);
         p.setDeletionGuardWord(1);
         p.setRebuildClearedWord(4);
       });
     },
     {},
     0},
};

class KelvDamage : public KelvTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(KelvDamage, OnlyTheSoundRecordsComeBackAndEveryBlockAgreesWithThem) {
  const Damage& c = GetParam();
  Build();
  const std::map<int, engine::Block> before = RecordsBySlot(database());
  ASSERT_EQ(before.size(), 24u);
  for (const auto& [n, r] : before) {
    // The sample's persons start with the fields the repair clears at 0, so
    // a repaired sound person is the person as it was.
    if (engine::recordClass(r) != 1) continue;
    const records::ConstPersonRecord p(r);
    ASSERT_EQ(p.addedAmountItem2() + p.addedAmountItem3() + p.addedAmountItem4() + p.secondHours(), 0.0);
    ASSERT_EQ(p.deletionGuardWord() + p.rebuildClearedWord(), 0);
  }
  const engine::PeriodHeader headerBefore = DatabaseImage(database()).header();
  const std::vector<std::string> names = KeyNames(database());
  const std::string settingsBefore = MessagesAndSettings(database());
  const std::string usersBefore = UserTable(database());
  {
    DatabaseImage image(database());
    c.damage(image);
    image.save();
  }
  view.button(progress_window::kExitButton);

  EXPECT_EQ(run(), 0);

  // One summary of what the salvage found, kept and dropped, with a line for
  // every dropped record; the read's own notices go into it.
  ASSERT_EQ(boxes.shown.size(), c.strangeRecordBoxes == 0 ? 0u : 1u);
  if (!boxes.shown.empty()) {
    const std::string& text = boxes.shown[0].text;
    EXPECT_NE(text.find("Изтрити като повредени: "_cp.str()), std::string::npos) << text;
    std::size_t strange = 0;
    for (std::size_t at = text.find(kStrangeRecord); at != std::string::npos; at = text.find(kStrangeRecord, at + 1))
      ++strange;
    EXPECT_EQ(strange, static_cast<std::size_t>(c.strangeRecordBoxes)) << text;
  }
  EXPECT_EQ(field(kelv::kNoticeField), kelv::SuccessText());
  EXPECT_EQ(field(kelv::kPhaseField), " ");

  const std::vector<std::string> problems = engine::checkDatabase(database(), {.closed = true});
  EXPECT_TRUE(problems.empty()) << problems.front();
  std::map<int, engine::Block> expected = before;
  for (int n : c.dropped) expected.erase(n);
  const std::map<int, engine::Block> after = RecordsBySlot(database());
  EXPECT_EQ(after.size(), expected.size());
  for (const auto& [n, r] : expected) {
    auto it = after.find(n);
    ASSERT_NE(it, after.end()) << "record " << n << " lost";
    EXPECT_EQ(it->second, r) << "record " << n;
  }
  EXPECT_EQ(KeyNames(database()), names);
  EXPECT_EQ(MessagesAndSettings(database()), settingsBefore);
  EXPECT_EQ(UserTable(database()), usersBefore);

  const engine::PeriodHeader h = DatabaseImage(database()).header();
  EXPECT_TRUE(std::equal(h.bytes.begin(), h.bytes.begin() + 220, headerBefore.bytes.begin()));
  EXPECT_EQ(h.get(hdr::StateWord), "O.K.");
  EXPECT_EQ(h.get(hdr::Records), static_cast<int>(expected.size()));
  EXPECT_EQ(h.get(hdr::lastSlotRecord), expected.rbegin()->first);
  EXPECT_EQ(h.get(hdr::usersOnLine), 0);
  EXPECT_EQ(h.get(hdr::lastOpenerSlot), kOurSlot);
  for (int i = 1; i <= engine::kUserSlots; ++i) {
    EXPECT_EQ(h.get(hdr::slotSpareA, i), 0);
    EXPECT_EQ(h.get(hdr::slotSpareB, i), 0);
  }
  // The working copy, the scratch file and every lock file are gone.
  EXPECT_EQ(filesIn(dir.path()), (std::set<std::string>{kDatabase, "vr4.tmp"}));

  // Any program opens it with the full checks of its name and sum.
  engine::RecordEngine user;
  user.setWorkFolder(dir.path());
  ASSERT_TRUE(user.Defin({.databaseName = "vr4-05.26 ", .userSlot = 2, .programId = "Vr32  "}).ok());
  EXPECT_TRUE(user.ReadK(expected.begin()->first).ok());
  EXPECT_TRUE(user.EndP().ok());
}

INSTANTIATE_TEST_SUITE_P(Repair, KelvDamage, ::testing::ValuesIn(kDamages),
                         [](const ::testing::TestParamInfo<Damage>& info) {
                           std::string name;
                           for (const char* p = info.param.name; *p; ++p)
                             if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
                           return name;
                         });

TEST_F(KelvTest, TheWindowShowsTheRepairAndItsAboutBoxAndWaitsForExit) {
  Build();
  view.expect("the finished repair waits with Exit ready", [](const kit::Model& m) -> std::string {
    const kit::Dialog* d = m.dialog(progress_window::kDialog);
    if (m.mainWindow().title != "Zunta - Kelv and Repair  Virel32 DataBase") return "title " + m.mainWindow().title;
    if (d->focus != progress_window::kExitButton) return "focus " + std::to_string(d->focus);
    if (d->control(progress_window::kExitButton)->state != kit::Enabled) return "Exit disabled";
    if (d->control(progress_window::kAboutButton)->state != kit::Enabled) return "About disabled";
    return {};
  });
  view.button(progress_window::kAboutButton);
  view.button(1);
  view.button(progress_window::kExitButton);

  EXPECT_EQ(run(), 0);

  EXPECT_TRUE(boxes.shown.empty());
  EXPECT_EQ(field(progress_window::kCaptionField), "Проверка и възстановяване на БазаДанни"_cp.str());
  EXPECT_EQ(kit::model().dialog(progress_window::kAboutDialog)->control(progress_window::kCreditField)->text,
            kelv::CreditText());
}

TEST_F(KelvTest, AFailurePartWayLeavesEveryRecordAndGivesTheDatabaseItsOkBack) {
  Build();
  {
    DatabaseImage image(database());
    engine::PeriodHeader h = image.header();
    h.put(hdr::StateWord, "WRIT");
    h.put(hdr::SlotState, kOurSlot, 2);
    h.put(hdr::usersOnLine, 1);
    image.putRecord(1, h.bytes);
    image.setAddressEntry(10, 30000);
    image.save();
  }
  const std::string before = readFile(database());
  // The scratch file cannot be made: a folder has its name.
  std::filesystem::create_directory(dir.file(kelv::kScratchFile));

  EXPECT_EQ(run(), 1);

  ASSERT_EQ(boxes.shown.size(), 2u);
  EXPECT_EQ(boxes.shown[1].text, engine::joinMessageLines(5, 30, kelv::UnchangedText()));
  EXPECT_EQ(boxes.shown[1].title, "Zunta Message");
  const std::string after = readFile(database());
  EXPECT_EQ(after.substr(512), before.substr(512));
  const engine::PeriodHeader h = DatabaseImage(database()).header();
  EXPECT_EQ(h.get(hdr::StateWord), "O.K.");
  EXPECT_EQ(h.get(hdr::SlotState, kOurSlot), 0);
  EXPECT_EQ(h.get(hdr::usersOnLine), 1);
  EXPECT_TRUE(std::equal(h.bytes.begin(), h.bytes.begin() + 220, reinterpret_cast<const std::uint8_t*>(before.data())));
  EXPECT_EQ(filesIn(dir.path()), (std::set<std::string>{kDatabase, "vr4.tmp", kWorkingCopy, kelv::kScratchFile}));

  // The next run clears what the failed one and older versions left.
  std::filesystem::remove(dir.file(kelv::kScratchFile));
  std::ofstream(dir.file(kelv::kLeftoverFile)) << "old";
  std::ofstream(dir.file(kelv::kScratchFile)) << std::string(512 * 40, 'x');
  boxes.clear();
  view.button(progress_window::kExitButton);
  EXPECT_EQ(run(), 0);
  EXPECT_TRUE(boxes.shown.empty());
  EXPECT_TRUE(engine::checkDatabase(database(), {.closed = true}).empty());
  EXPECT_EQ(RecordsBySlot(database()).size(), 23u);
  EXPECT_EQ(filesIn(dir.path()), (std::set<std::string>{kDatabase, "vr4.tmp"}));
}

// The repaired copy takes the database's name: it is for the same accounts
// (the office's group), whatever the umask of the clerk who runs the repair.
TEST_F(KelvTest, TheRepairedDatabaseKeepsItsAccess) {
  Build();
  ASSERT_EQ(::chmod(database().c_str(), 0660), 0);
  view.button(progress_window::kExitButton);
  const mode_t before = ::umask(022);
  const int result = run();
  ::umask(before);
  ASSERT_EQ(result, 0);

  struct stat info {};
  ASSERT_EQ(::stat(database().c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0660u);
  EXPECT_TRUE(engine::checkDatabase(database(), {.closed = true}).empty());
}

TEST_F(KelvTest, WithoutItsSlotArgumentNothingIsDoneAndTheWindowWaitsForExit) {
  Build();
  const std::string before = readFile(database());
  view.button(progress_window::kExitButton);

  EXPECT_EQ(run({kDatabase}), 1);

  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].text, "Задали сте грешни аргументи"_cp.str());
  EXPECT_EQ(field(kelv::kPhaseField), "");
  EXPECT_EQ(readFile(database()), before);
  EXPECT_EQ(filesIn(dir.path()), (std::set<std::string>{kDatabase, "vr4.tmp"}));
}

// Whoever holds the system lock file or has the database open stands in the
// way: the repair ends at once and touches nothing.
TEST_F(KelvTest, WhileAnotherProgramHoldsTheSystemOrTheDatabaseNothingIsTouched) {
  Build();
  const std::string before = readFile(database());
  {
    os::ShareFile other;
    ASSERT_EQ(other.open(dir.file("vr4.tmp"), os::OpenStatus::Old, os::Sharing::DenyReadWrite), os::kIoOk);
    EXPECT_EQ(run(), 1);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, " Временно е ограничен достъпът до системата."_cp.str());
  }
  boxes.clear();
  {
    engine::RecordEngine other;
    other.setWorkFolder(dir.path());
    ASSERT_TRUE(other.Defin({.databaseName = "vr4-05.26 ", .userSlot = 2, .programId = "TiLo  "}).ok());
    const std::string connected = readFile(database());
    EXPECT_EQ(run(), 1);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, "Тази дейност е достъпна, когато е включен само един потребител"_cp.str());
    EXPECT_EQ(boxes.shown[0].title, "Zunta Message");
    EXPECT_EQ(readFile(database()), connected);
    EXPECT_TRUE(other.EndP().ok());
  }
  EXPECT_EQ(readFile(database()).substr(512 * 3), before.substr(512 * 3));
  EXPECT_EQ(filesIn(dir.path()), (std::set<std::string>{kDatabase, "vr4.tmp"}));
  // "vr4.tmp" was let go again.
  os::ShareFile after;
  EXPECT_EQ(after.open(dir.file("vr4.tmp"), os::OpenStatus::Old, os::Sharing::DenyReadWrite), os::kIoOk);
}

// What keeps a run from writing: an account that may only read, a read-only
// mount, a link in the file's place, a full disk, a database cut short.
enum class Cause { NoWriteAccess, ReadOnlyMount, Link, FullDisk, CutShort };

// Of the folder and its two files, only `file` may not be written by everyone,
// so that an account that may only read stops at it alone.
void LeaveOnlyUnwritableToOthers(const std::string& file, const std::string& folder, const std::string& otherFile) {
  ASSERT_EQ(::chmod(folder.c_str(), 0777), 0);
  ASSERT_EQ(::chmod(otherFile.c_str(), 0666), 0);
  ASSERT_EQ(::chmod(file.c_str(), 0644), 0);
}

// "vr4.tmp" that cannot be opened for a reason other than another program
// holding it: the file is named with the reason, which stays until somebody
// mends it, in place of a disk exchange error; the run then ends as any
// failed one, the database as it was and no working copy made.
TEST_F(KelvTest, ASystemLockFileThatCannotBeOpenedIsNamedWithItsReason) {
  const struct {
    Cause cause;
    const char* why;
    int status;
  } cases[] = {
      {Cause::NoWriteAccess, "an account that may only read it", os::kIoAccessDenied},
      {Cause::ReadOnlyMount, "a read-only mount", os::kIoReadOnly},
      {Cause::Link, "a link in its place", os::kIoIsLink},
  };
  Build();
  const std::string path = dir.file("vr4.tmp");
  const std::string lockFile = readFile(path);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    if (c.cause == Cause::NoWriteAccess && ::geteuid() != 0) continue;  // another account needs root
    std::filesystem::remove(path);
    if (c.cause == Cause::Link) {
      testing_support::writeFile(dir.file("current.txt"), lockFile);
      std::filesystem::create_symlink(dir.file("current.txt"), path);
    } else {
      testing_support::writeFile(path, lockFile);
    }
    ASSERT_NO_FATAL_FAILURE(LeaveOnlyUnwritableToOthers(path, dir.path(), database()));
    const std::set<std::string> files = filesIn(dir.path());
    const std::string before = readFile(database());
    const std::string named = connections::SystemLockFileFailureText(path, c.status);
    const std::string failed = engine::joinMessageLines(5, 30, kelv::UnchangedText());
    const int result = testing_support::runInChild([&] {
      if (c.cause == Cause::ReadOnlyMount && !testing_support::MountReadOnly(dir.path())) return 20;
      if (c.cause == Cause::NoWriteAccess && !testing_support::BecomeNobody()) return 21;
      if (run() != 1) return 10;
      if (boxes.shown.size() < 2 || boxes.shown[0].text != named) return 11;
      if (boxes.shown[1].text != failed) return 12;
      // A read-only database cannot be given its "O.K." back either, which
      // the engine reports in its turn.
      if (c.cause != Cause::ReadOnlyMount && boxes.shown.size() != 2) return 13;
      return 0;
    });
    if (result == 20) continue;  // no private mount namespace here
    EXPECT_EQ(result, 0);
    EXPECT_EQ(readFile(database()).substr(512), before.substr(512));
    EXPECT_EQ(filesIn(dir.path()), files);
  }
  EXPECT_NE(cp1251::toUtf8(connections::SystemLockFileFailureText(path, os::kIoIsLink)).find(path), std::string::npos);
}

// A run that fails leaves the database as it found it. Where the failure was
// no fault of the database (an account that may not write it, a full disk)
// the clerk is told that nothing was changed and to run the check again once
// the cause is mended, never to load the archive over a sound database and
// lose the work since; only a database that cannot be read (cut short) gets
// the advice of the archive.
TEST_F(KelvTest, OnlyADatabaseThatCannotBeReadIsLeftToTheArchive) {
  const struct {
    Cause cause;
    const char* why;
    bool unreadable;
  } cases[] = {
      {Cause::NoWriteAccess, "an account that may only read the database", false},
      {Cause::FullDisk, "a disk too full for the working copy", false},
      {Cause::CutShort, "a database cut short", true},
  };
  Build();
  const std::string lockFile = readFile(dir.file("vr4.tmp"));
  const std::string whole = readFile(database());
  const std::string unchanged = engine::joinMessageLines(5, 30, kelv::UnchangedText());
  const std::string archive = engine::joinMessageLines(5, 30, kelv::FailureText());
  std::string skipped;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    if (c.cause == Cause::NoWriteAccess && ::geteuid() != 0) {
      skipped += std::string(" ") + c.why + ": another account needs root;";
      continue;
    }
    const std::string before = c.cause == Cause::CutShort ? whole.substr(0, 20 * 512) : whole;
    testing_support::writeFile(database(), before);
    ASSERT_NO_FATAL_FAILURE(LeaveOnlyUnwritableToOthers(database(), dir.path(), dir.file("vr4.tmp")));
    const int result = testing_support::runInChild([&] {
      if (c.cause == Cause::FullDisk &&
          !testing_support::MountFullDisk(dir.path(), {{kDatabase, before}, {"vr4.tmp", lockFile}}))
        return 20;
      if (c.cause == Cause::NoWriteAccess && !testing_support::BecomeNobody()) return 21;
      if (run() != 1) return 10;
      int told = 0;
      for (const auto& box : boxes.shown) {
        if (box.text == (c.unreadable ? archive : unchanged)) ++told;
        if (box.text == (c.unreadable ? unchanged : archive)) return 11;
      }
      if (told != 1) return 12;
      if (readFile(database()).substr(512) != before.substr(512)) return 13;
      return 0;
    });
    if (result == 20) {
      skipped += std::string(" ") + c.why + ": no private mount namespace here;";
      continue;
    }
    EXPECT_EQ(result, 0);
    EXPECT_EQ(readFile(database()).substr(512), before.substr(512));
  }
  EXPECT_EQ(unchanged, engine::joinMessageLines(5, 30,
                                                "       В н и м а н и е !      Проверката не завърши.        "
                                                "Базата данни не е променена.  Отстранете причината и        "
                                                "пуснете отново АвтоТест.      "_cp));
  if (!skipped.empty()) GTEST_SKIP() << skipped;
}

// Without "vr4.tmp" the run fails as on any unreadable system lock file; the
// empty file its exclusive open made does not stay to stop the main program.
TEST_F(KelvTest, WithoutTheSystemLockFileTheRunFailsAndLeavesNoEmptyOne) {
  Build();
  std::filesystem::remove(dir.file("vr4.tmp"));
  const std::string before = readFile(database());

  EXPECT_EQ(run(), 1);

  ASSERT_EQ(boxes.shown.size(), 2u);
  EXPECT_EQ(boxes.shown[1].text, engine::joinMessageLines(5, 30, kelv::UnchangedText()));
  EXPECT_EQ(readFile(database()).substr(512), before.substr(512));
  EXPECT_EQ(filesIn(dir.path()), (std::set<std::string>{kDatabase}));
}

// A dangling link planted under the scratch file's name is never followed:
// the repair is refused with a message that names the file, its target is
// not made, and the database stays as it was. A link to a file is removed
// with the other leftovers, and what it points at is not touched.
TEST_F(KelvTest, AScratchFileThatIsALinkIsNeverWrittenThrough) {
  Build();
  const std::string before = readFile(database());
  const std::string scratch = dir.file(kelv::kScratchFile);
  const std::string victim = dir.file("payroll.txt");
  std::filesystem::create_symlink(dir.file("nowhere.txt"), scratch);

  EXPECT_EQ(run(), 1);

  ASSERT_EQ(boxes.shown.size(), 2u);
  EXPECT_NE(boxes.shown[0].text.find(scratch), std::string::npos) << boxes.shown[0].text;
  EXPECT_EQ(boxes.shown[1].text, engine::joinMessageLines(5, 30, kelv::UnchangedText()));
  EXPECT_FALSE(std::filesystem::exists(dir.file("nowhere.txt")));
  EXPECT_TRUE(std::filesystem::is_symlink(scratch));
  EXPECT_EQ(readFile(database()).substr(512), before.substr(512));

  std::filesystem::remove(scratch);
  testing_support::writeFile(victim, "keep");
  std::filesystem::create_symlink(victim, scratch);
  kit::model().reset();
  boxes.clear();
  view.button(progress_window::kExitButton);
  EXPECT_EQ(run(), 0);
  EXPECT_TRUE(boxes.shown.empty());
  EXPECT_EQ(readFile(victim), "keep");
  EXPECT_EQ(filesIn(dir.path()), (std::set<std::string>{kDatabase, "vr4.tmp", "payroll.txt"}));
}

// Each sync of a repair fails in turn. Before the repaired copy takes the
// database's name the repair is never reported done, and a copy that could
// not be synced never takes the name. Once it carries the name (the sync of
// the folder after the rename failed) the repair is in place: the clerk is
// told it is not yet confirmed on the disk and to run the check again, never
// that it failed nor to load the archive over it.
TEST_F(KelvTest, AFailedSyncIsAFailureUntilTheRepairedCopyCarriesTheName) {
  Build();
  const std::string before = readFile(database());
  const long counted = os::io::callsMade(os::io::Call::Sync);
  view.button(progress_window::kExitButton);
  ASSERT_EQ(run(), 0);
  const std::string repaired = readFile(database());
  const long syncs = os::io::callsMade(os::io::Call::Sync) - counted;
  ASSERT_GE(syncs, 2);

  for (long failing = 1; failing <= syncs; ++failing) {
    SCOPED_TRACE("sync " + std::to_string(failing) + " of " + std::to_string(syncs));
    const bool folderSync = failing == syncs;
    testing_support::writeFile(database(), before);
    kit::model().reset();
    boxes.clear();
    if (folderSync) view.button(progress_window::kExitButton);
    os::io::failCall(os::io::callsMade(os::io::Call::Sync) + failing, EIO, os::io::Call::Sync);
    EXPECT_EQ(run(), 1);
    os::io::disarm();
    ASSERT_FALSE(boxes.shown.empty());
    const std::string failed = engine::joinMessageLines(5, 30, kelv::UnchangedText());
    if (!folderSync) {
      EXPECT_EQ(boxes.shown.back().text, failed);
      if (failing == 1) {
        EXPECT_EQ(readFile(database()).substr(512), before.substr(512)) << "the unsynced copy took the name";
      }
      continue;
    }
    EXPECT_EQ(boxes.shown.back().text, engine::joinMessageLines(5, 30, kelv::UnconfirmedText()));
    for (const auto& box : boxes.shown) {
      EXPECT_NE(box.text, failed);
      EXPECT_NE(box.text, engine::joinMessageLines(5, 30, kelv::FailureText()));
    }
    EXPECT_EQ(readFile(database()), repaired) << "the repaired database is in place";
    EXPECT_TRUE(engine::checkDatabase(database(), {.closed = true}).empty());
    EXPECT_EQ(kit::model().findControl(progress_window::kDialog, kelv::kNoticeField)->text, kelv::UnconfirmedText());
    EXPECT_EQ(view.remaining(), 0u) << "the window waited for Exit";
  }
}

}  // namespace
}  // namespace kelv_test
