// The whole builder in-process on the sample company: the months it offers,
// what the new database holds record by record, the refusals and the answers
// that stop it, and that the current database stays as it was.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "platform/os/io_calls.h"
#include "platform/os/share_lock.h"

#include "brav_fixture.h"
#include "shared/dates/period.h"
#include "shared/engine/data_record.h"
#include "shared/progress_window/progress_window.h"
#include "support/open_watch.h"
#include "tools/brav/build.h"
#include "tools/brav/questions.h"

namespace brav_test {
namespace {

using records::PersonMonthRecord;
using records::PersonRecord;

// Every file record from the user table on: what a build must not change in
// the current database.
std::string RecordsAfterHeader(const std::string& path) { return readFile(path).substr(512 * 3); }

// The old month is read before the run and the new one after it, and most expectations are worked
// out from the old values, so the test follows the sample company if its figures change.
TEST_F(BravTest, BuildsAprilFromMarchWithEveryPersonCarriedAndTheMonthReset) {
  Build(fixtures::SampleCompany(3, 2026));
  {
    // Our user's remembered choices: word 12 is the builder's own.
    engine::RecordEngine user;
    user.setWorkFolder(dir.path());
    ASSERT_TRUE(user.Defin({.databaseName = "vr4-03.26 ", .userSlot = kOurSlot}).ok());
    user.setUserWord(0, 7);
    user.setUserWord(11, 5);
    // The session ends before the build starts, so the two words are in the file and the builder
    // does not meet a second user.
    ASSERT_TRUE(user.EndP().ok());
  }
  const std::string before = RecordsAfterHeader(dir.file("vr4-03.26"));
  const Contents old = ReadContents(dir.path(), "vr4-03.26");
  // Pressed in advance, because run() returns only when the builder has ended and a successful
  // build stays in the progress window until its exit button. Runs that are refused do not queue
  // it.
  view.button(progress_window::kExitButton);

  EXPECT_EQ(run("vr4-03.26"), 0);

  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].title, "Zunta Message   ");
  EXPECT_EQ(boxes.shown[0].buttons, kit::Buttons::YesNoCancel);
  EXPECT_EQ(boxes.shown[0].icon, kit::Icon::None);
  EXPECT_EQ(kit::model().dialog(progress_window::kDialog)->control(brav::kProgressField)->text, brav::BuiltText());

  EXPECT_EQ(systemLockName(), "vr4-04.26 ");
  EXPECT_TRUE(engine::checkDatabase(dir.file("vr4-04.26"), {.closed = true}).empty());
  EXPECT_TRUE(engine::checkDatabase(dir.file("vr4-03.26"), {.closed = true}).empty());
  // March has no dated values to apply, so its records stay the same byte for byte. The January
  // tests below expect a change in the current month instead.
  EXPECT_EQ(RecordsAfterHeader(dir.file("vr4-03.26")), before);
  EXPECT_FALSE(std::filesystem::exists(dir.file(brav::kCarryOverFile)));
  EXPECT_FALSE(std::filesystem::exists(dir.file(brav::kBuildFolder)));

  // User rows are 40 bytes each from byte 512, so slot 1 has bytes 512 to 551. Word index 0 lies
  // at offset 0 and index 11 at offset 22: the 7 is carried over, the 5 comes back as 0.
  const std::string userRow = readFile(dir.file("vr4-04.26")).substr(512 + 40 * (kOurSlot - 1), 40);
  EXPECT_EQ(engine::getInt16(std::span(reinterpret_cast<const std::uint8_t*>(userRow.data()), 40), 0), 7);
  EXPECT_EQ(engine::getInt16(std::span(reinterpret_cast<const std::uint8_t*>(userRow.data()), 40), 22), 0);

  const Contents now = ReadContents(dir.path(), "vr4-04.26");
  EXPECT_EQ(now.header.get(engine::hdr::dbName), "vr4-04.26 ");
  EXPECT_EQ(now.header.get(engine::hdr::monthDays), 30);
  EXPECT_EQ(now.header.get(engine::hdr::workDays), 20);  // 22 weekdays less Good Friday and Easter Monday
  EXPECT_EQ(now.header.get(engine::hdr::StateWord), "O.K.");
  EXPECT_EQ(now.header.get(engine::hdr::firmName), old.header.get(engine::hdr::firmName));
  // Each person has two records, the person's own and the month's; 12 persons give 24.
  EXPECT_EQ(now.records, 2 * static_cast<int>(old.persons.size()));
  ASSERT_EQ(now.persons.size(), old.persons.size());
  EXPECT_GE(old.persons.size(), 12u);

  records::SettingsImages oldSettings = old.settings, newSettings = now.settings;
  const records::SettingsRecords was(oldSettings), is(newSettings);
  // The origin field names the database the month was built from, padded with blanks to 20
  // characters.
  EXPECT_EQ(is.companyData.text(records::company_field::origin), "vr4-03.26 " + std::string(10, ' '));
  EXPECT_EQ(is.parameters.periodMonth(), 4);
  EXPECT_EQ(is.parameters.periodYearIndex(), 2026 - 2013);
  EXPECT_EQ(is.parameters.halfMinimumIncome(), was.parameters.halfMinimumIncome());
  EXPECT_EQ(newSettings.payItemTables, oldSettings.payItemTables);
  EXPECT_EQ(newSettings.taxTable, oldSettings.taxTable);
  EXPECT_EQ(newSettings.bankTable, oldSettings.bankTable);

  const int row = was.parameters.employerSickRow();
  for (auto& [linom, both] : old.persons) {
    SCOPED_TRACE("person " + std::to_string(linom));
    // The record views are laid over copies because both Contents are const here.
    auto oldBoth = both;
    auto newBoth = now.persons.at(linom);
    const PersonRecord op(oldBoth.first), np(newBoth.first);
    const PersonMonthRecord om(oldBoth.second), nm(newBoth.second);
    EXPECT_EQ(np.identityNumber(), op.identityNumber());
    EXPECT_EQ(np.fullFamilyName(), op.fullFamilyName());
    EXPECT_EQ(np.bankAccount(), op.bankAccount());
    EXPECT_EQ(np.kindKey(), op.kindKey());
    EXPECT_EQ(np.groupKey(), op.groupKey());
    EXPECT_EQ(np.monthlySalary(), op.monthlySalary());
    EXPECT_EQ(np.employerPensionRate(), op.employerPensionRate());
    // Only the mark "@ " lasts into the next month; any other one is blanked.
    EXPECT_EQ(np.statusMark(), op.statusMark() == "@ " ? "@ " : "  ");
    EXPECT_EQ(np.salaryActiveWord(), 0);
    EXPECT_EQ(np.insuranceActiveWord(), 0);
    for (int j = 1; j <= 9; ++j) EXPECT_EQ(np.dayCount(j), 0);
    EXPECT_EQ(np.item1Amount(), 0.0);
    for (int m = 1; m <= 6; ++m) EXPECT_EQ(np.compensationAmount(m), 0.0);
    // The closing month's days in the employer's sick row are added to the year's count while the
    // row itself is cleared: 12 days so far and 3 this month would give 15. The amounts in the
    // next check follow the same rule.
    EXPECT_EQ(np.employerSickDaysYear(), op.employerSickDaysYear() + op.compensationDays(row));
    EXPECT_DOUBLE_EQ(nm.employerSickYearTotal(), om.employerSickYearTotal() + op.compensationAmount(row));
    EXPECT_EQ(np.minimumInsurableIncome(), op.minimumInsurableIncome());
    EXPECT_EQ(np.maximumInsurableIncome(), op.maximumInsurableIncome());
    for (int k = 1; k <= records::kPayItems; ++k) {
      // Offset 0 means that the month record has no place for an entered value of this item, so
      // there is nothing to compare.
      if (PersonMonthRecord::enteredValueOffset(k) == 0) continue;
      // The pay item table decides item by item: a nonzero keep flag carries the entered value on,
      // and without it the value starts again from 0.
      EXPECT_EQ(nm.enteredValue(k), was.payItemTables.keepForNextMonth(k) != 0 ? om.enteredValue(k) : 0.0)
          << "item " << k;
    }
    EXPECT_EQ(nm.socialInsurableIncome(), 0.0);
  }
}

TEST_F(BravTest, DecemberBuildsJanuaryOfTheNextYearWithTheYearsTotalsRestarted) {
  fixtures::FixtureDatabase fixture = fixtures::SampleCompany(12, 2025);
  const int row = records::SettingsRecords(fixture.settings).parameters.employerSickRow();
  // Rows count from 1. Without such a row the sick days set below would have nowhere to go and the
  // test would prove nothing.
  ASSERT_GE(row, 1);
  // Person 1 took sick days paid by the employer; person 2 has a minimum
  // above the new one. The database is in euro already (data version 1026):
  // the new limits, given in leva, are set in euro.
  ASSERT_EQ(fixture.layout.project, dates::kEuroDataVersion);
  // The view writes straight into the fixture's image, so these changes have to come before Build.
  records::PersonRecord first(fixture.persons[0].person);
  first.setCompensationDays(row, 3);
  first.setCompensationAmount(row, 150.0);
  // Within a year these 12 days and the 3 above would be carried as 15. Going into January the
  // total has to be 0, and values other than 0 make that restart visible.
  first.setEmployerSickDaysYear(12);
  first.setMinimumInsurableIncome(460.0);
  records::PersonRecord second(fixture.persons[1].person);
  second.setMinimumInsurableIncome(665.0);
  Build(fixture);
  view.button(progress_window::kExitButton);

  EXPECT_EQ(run("vr4-12.25"), 0);

  EXPECT_EQ(boxes.texts().at(0),
            " От данните за 12, 2025 г. ще изградя файл за 01, 2026 г.\r\r Потвърждавате ли изграждане ?"_cp.str());
  EXPECT_EQ(systemLockName(), "vr4-01.26 ");
  EXPECT_TRUE(engine::checkDatabase(dir.file("vr4-01.26"), {.closed = true}).empty());
  Contents now = ReadContents(dir.path(), "vr4-01.26");
  EXPECT_EQ(now.header.get(engine::hdr::monthDays), 31);
  const records::SettingsRecords is(now.settings);
  EXPECT_EQ(is.parameters.periodMonth(), 1);
  EXPECT_EQ(is.parameters.periodYearIndex(), 13);
  // 606.50 and 660.00 leva, 1213.00 and 4130.00 leva, in euro.
  EXPECT_EQ(is.parameters.halfMinimumIncome(), 310.1f);
  // Leva turn into euro at the fixed rate of 1.95583, rounded to cents: 606.50 gives 310.0985, so
  // 310.10, and 660.00 gives 337.4526, so 337.45.
  EXPECT_EQ(is.parameters.disabilityReliefAmount(), 337.45f);
  for (auto& [linom, both] : now.persons) {
    const PersonRecord p(both.first);
    const PersonMonthRecord m(both.second);
    EXPECT_EQ(p.employerSickDaysYear(), 0) << linom;
    EXPECT_EQ(m.employerSickYearTotal(), 0.0) << linom;
    // 4130.00 / 1.95583 = 2111.636, rounded to 2111.64. The maximum is set for every person,
    // whatever it was before.
    EXPECT_EQ(p.maximumInsurableIncome(), 2111.64) << linom;
    EXPECT_GE(p.minimumInsurableIncome(), 620.2) << linom;
  }
  // A person's minimum is raised to the new limit but not lowered to it: 460.00 becomes 620.20
  // (1213.00 leva), while 665.00 is already above that and stays.
  EXPECT_EQ(PersonRecord(now.persons.at(fixture.persons[0].linom).first).minimumInsurableIncome(), 620.2);
  EXPECT_EQ(PersonRecord(now.persons.at(fixture.persons[1].linom).first).minimumInsurableIncome(), 665.0);
}

// The office's group writes the current month: the new month and the
// rewritten "vr4.tmp" are for the same accounts, whatever the umask of the
// clerk who builds it.
TEST_F(BravTest, TheNewMonthIsForTheAccountsOfTheCurrentOne) {
  Build(fixtures::SampleCompany(3, 2026));
  ASSERT_EQ(::chmod(dir.file("vr4-03.26").c_str(), 0660), 0);
  ASSERT_EQ(::chmod(dir.file("vr4.tmp").c_str(), 0660), 0);
  view.button(progress_window::kExitButton);
  // Under this umask a file created with mode 0660 would come out as 0640 and the group could no
  // longer write it, so the builder has to set the mode itself.
  const mode_t before = ::umask(022);
  // The result is kept and asserted only after the umask is put back. An ASSERT that returned
  // earlier would leave the changed umask to the tests that follow in this process.
  const int result = run("vr4-03.26");
  ::umask(before);
  ASSERT_EQ(result, 0);

  for (const char* name : {"vr4-04.26", "vr4.tmp"}) {
    struct stat info {};
    ASSERT_EQ(::stat(dir.file(name).c_str(), &info), 0) << name;
    EXPECT_EQ(info.st_mode & 07777, 0660u) << name;
  }
}

TEST_F(BravTest, EachNoOffersTheMonthAfter) {
  Build(fixtures::SampleCompany(11, 2025));
  // Each No moves the offer one month on, across the year's end too: 12.2025, 01.2026, 02.2026.
  // The data still comes from November, and the skipped months get no file.
  boxes.answers = {kit::Answer::No, kit::Answer::No, kit::Answer::Yes};
  view.button(progress_window::kExitButton);

  EXPECT_EQ(run("vr4-11.25"), 0);

  ASSERT_EQ(boxes.shown.size(), 3u);
  EXPECT_NE(boxes.shown[0].text.find("ще изградя файл за 12, 2025 г."_cp.str()), std::string::npos);
  EXPECT_NE(boxes.shown[1].text.find("ще изградя файл за 01, 2026 г."_cp.str()), std::string::npos);
  EXPECT_NE(boxes.shown[2].text.find("ще изградя файл за 02, 2026 г."_cp.str()), std::string::npos);
  EXPECT_TRUE(engine::checkDatabase(dir.file("vr4-02.26"), {.closed = true}).empty());
  EXPECT_FALSE(std::filesystem::exists(dir.file("vr4-12.25")));
  EXPECT_EQ(systemLockName(), "vr4-02.26 ");
}

TEST_F(BravTest, ADatabaseThatIsNotTheCurrentOneIsRefused) {
  Build(fixtures::SampleCompany(3, 2026));
  // "vr4.tmp" decides which month is current. It names April here although no April file exists,
  // so the refusal rests on the name alone.
  ASSERT_EQ(connections::WriteSystemLockFile(dir.file("vr4.tmp"), "vr4-04.26"), os::kIoOk);

  EXPECT_EQ(run("vr4-03.26"), 1);

  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].text, "Опитвате да 'изградите' от неправилен месец !"_cp.str());
  EXPECT_EQ(boxes.shown[0].icon, kit::Icon::Stop);
  EXPECT_FALSE(std::filesystem::exists(dir.file("vr4-04.26")));
  EXPECT_EQ(systemLockName(), "vr4-04.26 ");
  EXPECT_TRUE(engine::checkDatabase(dir.file("vr4-03.26"), {.closed = true}).empty());
}

TEST_F(BravTest, WhileAnotherProgramHoldsTheSystemLockFileNothingIsBuilt) {
  Build(fixtures::SampleCompany(3, 2026));
  os::ShareFile held;
  ASSERT_EQ(held.open(dir.file("vr4.tmp"), os::OpenStatus::Old, os::Sharing::DenyReadWrite), os::kIoOk);

  EXPECT_EQ(run("vr4-03.26"), 1);

  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].text, " Временно е ограничен достъпът до системата."_cp.str());
  // Held through the whole run and let go only now, before the lock file is read again.
  held.close();
  EXPECT_FALSE(std::filesystem::exists(dir.file("vr4-04.26")));
  EXPECT_EQ(systemLockName(), "vr4-03.26 ");
  EXPECT_TRUE(engine::checkDatabase(dir.file("vr4-03.26"), {.closed = true}).empty());
}

// "vr4.tmp" read and found to name the current month is opened again to be
// held for the build; right at that open another program takes it, or a link
// comes in its place. The clerk is told what stands in the way (the system
// held, or the file named with its reason), never a disk exchange error;
// nothing is built and the current month gets its last step as after any
// stop.
TEST_F(BravTest, ASystemLockFileLostAfterItsCheckIsToldByWhatTookIt) {
  enum class Taken { ByAnotherProgram, ByALink };
  const struct {
    Taken taken;
    const char* why;
  } cases[] = {{Taken::ByAnotherProgram, "another program holds it"}, {Taken::ByALink, "a link in its place"}};
  const std::string path = dir.file("vr4.tmp");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    // Each case starts from an empty folder. This also clears the link and the renamed lock file;
    // remove_all takes away a link itself, not what it points to.
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) std::filesystem::remove_all(entry);
    fixtures::FixtureDatabase fixture = fixtures::SampleCompany(1, 2026);
    // A value away from the dated one: the change to 310.1 checked at the end shows that the last
    // step on the current month was done although the build stopped.
    records::SettingsRecords(fixture.settings).parameters.setHalfMinimumIncome(500.0f);
    Build(fixture);
    kit::model().reset();
    boxes.clear();
    // The first open is the check's, the second the one that holds the file.
    testing_support::OpenWatch watch(path, 2, [&](int fd) {
      // The lock is taken inside the watch's callback, at the second open of the file. Taken
      // before the run, it would already stop the first open, as in the test above.
      if (c.taken == Taken::ByAnotherProgram) return os::lockShareSentinel(fd, F_WRLCK) == os::kIoOk;
      // The real file is moved aside first because symlink does not replace an existing name. The
      // target does not exist, so a builder that wrote through the link would create
      // elsewhere.txt, which is checked below.
      return ::rename(path.c_str(), (path + ".old").c_str()) == 0 &&
             ::symlink(dir.file("elsewhere.txt").c_str(), path.c_str()) == 0;
    });
    if (!watch.watching()) GTEST_SKIP() << "no fanotify on this system";

    EXPECT_EQ(run("vr4-01.26"), 1);
    EXPECT_EQ(watch.finish(), 0);

    ASSERT_EQ(boxes.shown.size(), 1u);
    if (c.taken == Taken::ByAnotherProgram) {
      EXPECT_EQ(boxes.shown[0].text, " Временно е ограничен достъпът до системата."_cp.str());
    } else {
      EXPECT_EQ(boxes.shown[0].text, connections::SystemLockFileFailureText(path, os::kIoIsLink));
      EXPECT_EQ(boxes.shown[0].icon, kit::Icon::Stop);
      EXPECT_TRUE(std::filesystem::is_symlink(path));
      EXPECT_FALSE(std::filesystem::exists(dir.file("elsewhere.txt")));
    }
    EXPECT_FALSE(std::filesystem::exists(dir.file("vr4-02.26")));
    EXPECT_TRUE(engine::checkDatabase(dir.file("vr4-01.26"), {.closed = true}).empty());
    Contents current = ReadContents(dir.path(), "vr4-01.26");
    EXPECT_EQ(records::SettingsRecords(current.settings).parameters.halfMinimumIncome(), 310.1f);
    EXPECT_EQ(current.header.get(engine::hdr::StateWord), "O.K.");
  }
}

TEST_F(BravTest, CancelStopsBeforeAnythingIsBuiltAndStillAppliesTheDatedValuesOfTheCurrentMonth) {
  // January 2026 is a month with dated values: the current database gets them.
  fixtures::FixtureDatabase fixture = fixtures::SampleCompany(1, 2026);
  // 500.00 is not the value due for January, so finding 310.1 afterwards proves that the cancelled
  // run still wrote to the current database.
  records::SettingsRecords(fixture.settings).parameters.setHalfMinimumIncome(500.0f);
  Build(fixture);
  boxes.answers = {kit::Answer::Cancel};

  EXPECT_EQ(run("vr4-01.26"), 1);

  EXPECT_FALSE(std::filesystem::exists(dir.file("vr4-02.26")));
  EXPECT_EQ(systemLockName(), "vr4-01.26 ");
  EXPECT_TRUE(engine::checkDatabase(dir.file("vr4-01.26"), {.closed = true}).empty());
  Contents current = ReadContents(dir.path(), "vr4-01.26");
  // Half of 1213.00 leva, in the euro of the database.
  EXPECT_EQ(records::SettingsRecords(current.settings).parameters.halfMinimumIncome(), 310.1f);
  EXPECT_EQ(current.header.get(engine::hdr::StateWord), "O.K.");
}

TEST_F(BravTest, AnExistingFileOfTheMonthIsReplacedOnlyWhenTheUserAgrees) {
  Build(fixtures::SampleCompany(3, 2026));
  fixtures::FixtureDatabase april = fixtures::SampleCompany(4, 2026);
  // Two persons only, so that the old April differs from the one March would give, both when it
  // has to stay and when it is replaced.
  april.persons.resize(2);
  ASSERT_EQ(fixtures::BuildDatabase(dir.path(), april), 0);
  const std::string aprilBefore = readFile(dir.file("vr4-04.26"));

  // The first answer accepts the month, the second refuses to overwrite. The run ends there with
  // 1, and so no exit button is queued for it.
  boxes.answers = {kit::Answer::Yes, kit::Answer::No};
  EXPECT_EQ(run("vr4-03.26"), 1);
  ASSERT_EQ(boxes.shown.size(), 2u);
  EXPECT_EQ(boxes.shown[1].text, " Съществува файл за 04, 2026 г.\r\r Да го припокрия ли ?"_cp.str());
  EXPECT_EQ(boxes.shown[1].buttons, kit::Buttons::YesNo);
  EXPECT_EQ(readFile(dir.file("vr4-04.26")), aprilBefore);
  EXPECT_EQ(systemLockName(), "vr4-03.26 ");

  // Both runs share one process, so the window model and the recorded boxes of the first must be
  // cleared before the second is judged.
  kit::model().reset();
  boxes.clear();
  boxes.answers = {kit::Answer::Yes, kit::Answer::Yes};
  view.button(progress_window::kExitButton);
  EXPECT_EQ(run("vr4-03.26"), 0);
  EXPECT_TRUE(engine::checkDatabase(dir.file("vr4-04.26"), {.closed = true}).empty());
  EXPECT_EQ(ReadContents(dir.path(), "vr4-04.26").persons.size(), ReadContents(dir.path(), "vr4-03.26").persons.size());
  EXPECT_EQ(systemLockName(), "vr4-04.26 ");
}

TEST_F(BravTest, APersonWithoutAMonthRecordStaysBehindAndAnEmptyFirmGivesAnEmptyMonth) {
  fixtures::FixtureDatabase fixture = fixtures::SampleCompany(3, 2026);
  const int lost = fixture.persons[2].linom;
  Build(fixture);
  {
    engine::RecordEngine other;
    other.setWorkFolder(dir.path());
    ASSERT_TRUE(other.Defin({.databaseName = "vr4-03.26 ", .userSlot = 9}).ok());
    // Only the month record goes; the person record stays in the file. A person is carried when
    // both can be read, so this one is left out.
    ASSERT_TRUE(other.Delete(lost + fixtures::kSampleMonthRecordOffset).ok());
    other.EndP().ignore();
  }
  view.button(progress_window::kExitButton);
  EXPECT_EQ(run("vr4-03.26"), 0);
  const Contents now = ReadContents(dir.path(), "vr4-04.26");
  EXPECT_EQ(now.persons.size(), fixture.persons.size() - 1);
  EXPECT_EQ(now.persons.count(lost), 0u);
  // Both records of the person are missing from the new month: of 12 persons 11 remain, which
  // makes 22 records.
  EXPECT_EQ(now.records, 2 * static_cast<int>(fixture.persons.size() - 1));

  // A firm without persons.
  testing_support::TempDir empty;
  fixtures::FixtureDatabase none = fixtures::SampleCompany(4, 2026);
  none.persons.clear();
  ASSERT_EQ(fixtures::BuildDatabase(empty.path(), none), 0);
  ASSERT_EQ(connections::WriteSystemLockFile(empty.file("vr4.tmp"), "vr4-04.26"), os::kIoOk);
  kit::model().reset();
  // The same builder goes on in the second folder, which has its own "vr4.tmp" naming April as the
  // current month.
  next.engine.setWorkFolder(empty.path());
  view.button(progress_window::kExitButton);
  EXPECT_EQ(run("vr4-04.26"), 0);
  EXPECT_TRUE(engine::checkDatabase(empty.file("vr4-05.26"), {.closed = true}).empty());
  EXPECT_EQ(ReadContents(empty.path(), "vr4-05.26").records, 0);
}

TEST_F(BravTest, ARecordOfAnotherClassAtTheMonthNumberIsNotTakenForTheMonth) {
  fixtures::FixtureDatabase fixture = fixtures::SampleCompany(3, 2026);
  const int linom = fixture.persons[2].linom;
  const int monthNumber = linom + fixtures::kSampleMonthRecordOffset;
  Build(fixture);
  {
    engine::RecordEngine other;
    other.setWorkFolder(dir.path());
    ASSERT_TRUE(other.Defin({.databaseName = "vr4-03.26 ", .userSlot = 9}).ok());
    ASSERT_TRUE(other.Delete(monthNumber).ok());
    // The image of a person record is stored under the month record's number. Its class and number
    // are set to match, so that the record is sound in itself and only its class tells that it is
    // no month record.
    std::copy(fixture.persons[2].person.begin(), fixture.persons[2].person.end(), other.area(1).begin());
    engine::setRecordClass(other.area(1), records::PersonRecord::kClass);
    engine::setRecordNumber(other.area(1), monthNumber);
    ASSERT_TRUE(other.Writ(monthNumber, 1).ok());
    other.EndP().ignore();
  }
  view.button(progress_window::kExitButton);
  EXPECT_EQ(run("vr4-03.26"), 0);
  const Contents now = ReadContents(dir.path(), "vr4-04.26");
  EXPECT_EQ(now.persons.count(linom), 0u);
  // Neither the person nor the stray record is carried over, so the count falls by two.
  EXPECT_EQ(now.records, 2 * static_cast<int>(fixture.persons.size() - 1));
  EXPECT_TRUE(engine::checkDatabase(dir.file("vr4-04.26"), {.closed = true}).empty());
}

TEST_F(BravTest, KeyBitmapsKeepTheirNamesAndMatchTheCarriedPersons) {
  fixtures::FixtureDatabase fixture = fixtures::SampleCompany(3, 2026);
  Build(fixture);
  view.button(progress_window::kExitButton);
  ASSERT_EQ(run("vr4-03.26"), 0);
  const std::string was = readFile(dir.file("vr4-03.26"));
  const std::string is = readFile(dir.file("vr4-04.26"));
  const Contents now = ReadContents(dir.path(), "vr4-04.26");
  const int bitmapBase = now.header.get(engine::hdr::bitmapBase);
  const int messageBase = now.header.get(engine::hdr::messageBase);
  // The range comes from the new file's header and is used for both files, which works because the
  // two months share one layout. The record at messageBase itself is no longer a bitmap page.
  for (int record = bitmapBase; record < messageBase; ++record) {
    // Records are numbered from 1: record 5 starts at byte 4 * 512 = 2048.
    const std::size_t at = static_cast<std::size_t>(record - 1) * 512;
    // Only the first 20 bytes, where the name stands, have to agree. The bits after them may
    // differ, as they follow the persons carried.
    EXPECT_EQ(is.substr(at, 20), was.substr(at, 20)) << "page " << record;
  }
  // The checker compares every bit with the carried records.
  EXPECT_TRUE(engine::checkDatabase(dir.file("vr4-04.26"), {.closed = true}).empty());
}

TEST_F(BravTest, WrongArgumentsEndTheProgramWithNothingDone) {
  Build(fixtures::SampleCompany(3, 2026));
  EXPECT_EQ(brav::RunNextMonthBuilder(next, {"vr4-03.26"}), 1);
  // The database must be given as a bare name; one with a folder in front is refused even though
  // the file name in it is right.
  EXPECT_EQ(brav::RunNextMonthBuilder(next, {"../vr4-03.26", "01"}), 1);
  EXPECT_EQ(systemLockName(), "vr4-03.26 ");
  EXPECT_FALSE(std::filesystem::exists(dir.file("vr4-04.26")));
}

// A link planted under the carry-over file's name is never followed: the
// build is refused with a message that names the file, and what the link
// points at stays as it was (a dangling link's target is not made).
TEST_F(BravTest, ACarryOverFileThatIsALinkIsRefusedAndNothingIsWrittenThroughIt) {
  Build(fixtures::SampleCompany(3, 2026));
  const std::string carryOver = dir.file(brav::kCarryOverFile);
  for (const bool dangling : {false, true}) {
    SCOPED_TRACE(dangling ? "a dangling link" : "a link to a file");
    const std::string victim = dir.file(dangling ? "nowhere.txt" : "payroll.txt");
    if (!dangling) testing_support::writeFile(victim, "keep");
    std::filesystem::create_symlink(victim, carryOver);

    EXPECT_EQ(run("vr4-03.26"), 1);

    ASSERT_EQ(boxes.shown.size(), 2u);
    // The first box is the month question, so the refusal comes only after the user has agreed to
    // build.
    EXPECT_NE(boxes.shown[1].text.find(carryOver), std::string::npos) << boxes.shown[1].text;
    EXPECT_EQ(std::filesystem::exists(victim), !dangling);
    if (!dangling) {
      EXPECT_EQ(readFile(victim), "keep");
    }
    // The builder leaves the link where it found it, neither deleting it nor putting a file in its
    // place.
    EXPECT_TRUE(std::filesystem::is_symlink(carryOver));
    EXPECT_FALSE(std::filesystem::exists(dir.file("vr4-04.26")));
    EXPECT_EQ(systemLockName(), "vr4-03.26 ");
    // The link has to go before the next round, since create_symlink throws when the name exists.
    // Its target is not touched.
    std::filesystem::remove(carryOver);
    kit::model().reset();
    boxes.clear();
  }
}

// Each sync of a build fails in turn. Before "vr4.tmp" names the new month,
// a failed sync fails the build: the current month stays the current one and
// no new month is published. After it, the new month is there, and the user
// is told so with the error.
TEST_F(BravTest, AFailedSyncIsAFailureAndOnceTheNewMonthIsNamedTheUserIsToldItIsThere) {
  Build(fixtures::SampleCompany(3, 2026));
  const std::string march = readFile(dir.file("vr4-03.26"));
  const std::string named = readFile(dir.file("vr4.tmp"));
  // April is removed because its file would bring up the overwrite question and so one box more
  // than the counts below allow for. March and "vr4.tmp" are put back whole, header included.
  auto restore = [&] {
    std::filesystem::remove(dir.file("vr4-04.26"));
    testing_support::writeFile(dir.file("vr4-03.26"), march);
    testing_support::writeFile(dir.file("vr4.tmp"), named);
    kit::model().reset();
    boxes.clear();
  };
  // A first run without failures counts the syncs of a build. The loop then needs no fixed number
  // and still covers each one when the builder gains or loses a sync.
  const long before = os::io::callsMade(os::io::Call::Sync);
  view.button(progress_window::kExitButton);
  ASSERT_EQ(run("vr4-03.26"), 0);
  const long syncs = os::io::callsMade(os::io::Call::Sync) - before;
  ASSERT_GE(syncs, 2);

  for (long failing = 1; failing <= syncs; ++failing) {
    SCOPED_TRACE("sync " + std::to_string(failing) + " of " + std::to_string(syncs));
    restore();
    // The last sync is the one that follows the writing of the name into "vr4.tmp"; those before
    // it belong to the work up to that point.
    const bool afterNaming = failing == syncs;
    if (afterNaming) view.button(progress_window::kExitButton);
    // failCall takes a number counted from the start of the process, so the calls made so far are
    // added: after 10 syncs, failing = 2 means the 12th. The count is read after restore(), whose
    // own calls must not shift it.
    os::io::failCall(os::io::callsMade(os::io::Call::Sync) + failing, EIO, os::io::Call::Sync);
    const int result = run("vr4-03.26");
    // Disarmed before the checks, so that a failure still pending cannot hit the calls that they
    // make.
    os::io::disarm();
    // The month question, the error, and after the naming what it means.
    ASSERT_EQ(boxes.shown.size(), afterNaming ? 3u : 2u);
    if (afterNaming) {
      // The run counts as done in spite of the error, because the new month is already the current
      // one; building it again would start from the wrong month.
      EXPECT_EQ(result, 0);
      EXPECT_EQ(systemLockName(), "vr4-04.26 ");
      EXPECT_EQ(boxes.shown.back().text, brav::NewMonthInPlaceText(dates::Period::OfMonthYear2(4, 26)));
      EXPECT_TRUE(engine::checkDatabase(dir.file("vr4-04.26"), {.closed = true}).empty());
    } else {
      EXPECT_EQ(result, 1);
      EXPECT_EQ(systemLockName(), "vr4-03.26 ");
      EXPECT_EQ(RecordsAfterHeader(dir.file("vr4-03.26")), march.substr(512 * 3));
    }
  }
  restore();
}

// The new month is published and its name cannot be written into
// "vr4.tmp" (the disk is full): the clerk is told the file and the system's
// reason, not a disk exchange fault, and "vr4.tmp" still names the current
// month.
TEST_F(BravTest, ANameThatCannotBeWrittenIntoTheSystemLockFileIsToldWithTheReason) {
  Build(fixtures::SampleCompany(3, 2026));
  const std::string march = readFile(dir.file("vr4-03.26"));
  const std::string named = readFile(dir.file("vr4.tmp"));
  // As with the syncs, a complete run first counts the writes, so that the last one can be picked
  // out in the second run.
  const long before = os::io::callsMade(os::io::Call::Write);
  view.button(progress_window::kExitButton);
  ASSERT_EQ(run("vr4-03.26"), 0);
  ASSERT_EQ(systemLockName(), "vr4-04.26 ");
  // The name is the last write of a build.
  const long writes = os::io::callsMade(os::io::Call::Write) - before;
  // The second run must repeat the first write for write, or the number worked out above would
  // point at another call. An April left in place would also add the overwrite question.
  std::filesystem::remove(dir.file("vr4-04.26"));
  testing_support::writeFile(dir.file("vr4-03.26"), march);
  testing_support::writeFile(dir.file("vr4.tmp"), named);
  kit::model().reset();
  boxes.clear();

  os::io::failCall(os::io::callsMade(os::io::Call::Write) + writes, ENOSPC, os::io::Call::Write);
  // Here the failure ends the run with 1: unlike a failed last sync, it comes before "vr4.tmp"
  // names the new month, so March stays current.
  EXPECT_EQ(run("vr4-03.26"), 1);
  os::io::disarm();

  ASSERT_EQ(boxes.shown.size(), 2u);
  EXPECT_EQ(boxes.shown[1].text, connections::SystemLockFileFailureText(dir.file("vr4.tmp"), os::kIoNoSpace));
  EXPECT_EQ(boxes.shown[1].icon, kit::Icon::Stop);
  EXPECT_EQ(systemLockName(), "vr4-03.26 ");
}

}  // namespace
}  // namespace brav_test
