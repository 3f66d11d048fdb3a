/*
 * Reads, writes, deletes and scans persons through the engine and compares the results with the
 * fixture they were built from. A person is two records: one under the personal number and a month
 * record under that number plus an offset, 10000 in the sample. ReadPerson brings them into work
 * areas 1 and 2, WritePerson stores them from there, and PersonArea and PersonMonthArea give
 * access to their fields. Tests that end with checkDatabase close the connection first, because
 * the check is told that the database is closed.
 */
#include <gtest/gtest.h>

#include "platform/os/cp1251.h"
#include "shared/dialogs/message_dialogs.h"
#include "shared/engine/check_database.h"
#include "shared/engine/data_record.h"
#include "shared/fixtures/sample_company.h"
#include "shared/record_io/person_io.h"
#include "shared/record_io/settings_io.h"
#include "support/message_hook.h"
#include "support/open_as_main_program.h"
#include "support/temp_dir.h"

namespace {

using namespace cp1251::literals;
using records::RecordRangeCheck;

// The kind key of current persons. Their month records carry this value plus 1, 132, and persons
// who have left carry it plus 5, 136.
constexpr int kKindBase = 131;

// The sample company built through the engine, and a connection to it.
class SampleDatabase : public ::testing::Test {
 protected:
  void SetUp() override {
    // Hooked before the database is opened, so a box shown during opening is recorded as well. The
    // handler holds a pointer to this fixture and must be removed before the fixture goes away.
    testing_support::hookMessageBoxes([this](std::string_view text, std::string_view, kit::Buttons, kit::Icon, int) {
      shown.emplace_back(text);
      return kit::Answer::Ok;
    });
    // Kept as a member because the tests compare what the engine reads with these images.
    fixture = fixtures::SampleCompany(3, 2026);
    ASSERT_EQ(fixtures::BuildDatabase(dir.path(), fixture), 0);
    path = dir.file("vr4-03.26");
    ASSERT_TRUE(testing_support::OpenAsMainProgram(db, dir.path(), "vr4-03.26 ").ok());
    ASSERT_TRUE(record_io::LoadSettingsRecords(db, settings).ok());
  }
  void TearDown() override {
    // Several tests end the connection themselves before checking the file, so it is ended here
    // only if still open.
    if (db.isOpen()) db.EndP().ignore();
    testing_support::hookMessageBoxes({});
  }

  records::ParametersRecord parameters() { return records::ParametersRecord(settings.parameters); }
  // The header's count of records; it rises by two for a new person and stays the same when a
  // person is rewritten.
  int records() const { return db.header().get(engine::hdr::Records); }

  testing_support::TempDir dir;
  std::string path;
  fixtures::FixtureDatabase fixture;
  engine::RecordEngine db;
  records::SettingsImages settings{};
  std::vector<std::string> shown;
};

TEST_F(SampleDatabase, IsConsistentAndHoldsItsSettings) {
  // The image can be longer than the record. Its bytes past kLength must still be the zeros it was
  // initialised with, which shows that the load did not write beyond the record.
  for (std::size_t i = 0; i < settings.parameters.size(); ++i)
    ASSERT_EQ(settings.parameters[i], i < records::ParametersRecord::kLength ? fixture.settings.parameters[i] : 0) << i;
  EXPECT_EQ(db.header().get(engine::hdr::healthContributionRow), 3);
  EXPECT_EQ(db.header().get(engine::hdr::socialContributionRow), 1);
  EXPECT_EQ(records(), 24);  // twelve persons with their month records
  db.EndP().ignore();
  EXPECT_EQ(engine::checkDatabase(path, {.closed = true}), std::vector<std::string>{});
}

TEST_F(SampleDatabase, EveryPersonReadsBackAsItWasWritten) {
  for (const fixtures::FixturePerson& p : fixture.persons) {
    SCOPED_TRACE(p.linom);
    ASSERT_TRUE(record_io::ReadPerson(db, parameters(), p.linom).ok());
    // The writer set only the class and number words and the month record's keys.
    records::RecordImage person = p.person, month = p.month;
    // The expected images need the fields that the fixture leaves to the database writer. For
    // person 5 these are class 1 and number 5, then class 2, number 10005 and kind 132 for the
    // month record.
    records::PersonRecord(person).setRecordClass(1);
    records::PersonRecord(person).setPersonalNumber(static_cast<std::int16_t>(p.linom));
    records::PersonMonthRecord m(month);
    m.setRecordClass(2);
    m.setRecordNumber(static_cast<std::int16_t>(p.linom + 10000));
    m.setKindKey(kKindBase + 1);
    EXPECT_EQ(db.area(1), person);
    EXPECT_EQ(db.area(2), month);
  }
  ASSERT_TRUE(record_io::ReadPerson(db, parameters(), 2).ok());
  const records::PersonRecord maria = record_io::PersonArea(db);
  // The full field has 15 characters and holds the 13-letter name with two blanks. The short field
  // has 12 and keeps the first 11 letters and a blank.
  EXPECT_EQ(maria.fullFamilyName(), std::string("Константинова  "_cp));
  EXPECT_EQ(maria.familyName(), std::string("Константино "_cp));
}

TEST_F(SampleDatabase, ARoundTripThroughTheEngineKeepsEveryByte) {
  ASSERT_TRUE(record_io::ReadPerson(db, parameters(), 3).ok());
  // Sentinels in bytes no program writes, at both ends and in between.
  for (std::size_t off : {172u, 173u, 262u, 263u, 320u, 396u, 399u, 511u})
    db.area(1)[off] = static_cast<std::uint8_t>(0xA0 + off % 50);
  for (std::size_t off : {12u, 13u, 438u, 500u, 511u}) db.area(2)[off] = static_cast<std::uint8_t>(0xC0 + off % 50);
  // Ordinary fields are changed along with the sentinels, so the comparison covers edited values
  // and bytes without a field alike.
  record_io::PersonMonthArea(db).setDeductionValue(23, 123.45);
  record_io::PersonMonthArea(db).setEmployerSickYearTotal(-0.01);
  // Copies, not references: the areas are cleared below and must still have something to be
  // compared with.
  const engine::Block person = db.area(1), month = db.area(2);
  ASSERT_TRUE(record_io::WritePerson(db, parameters(), 3).ok());
  // Without clearing the areas, a ReadPerson that moved nothing would still pass the comparison.
  db.area(1).fill(0);
  db.area(2).fill(0);
  ASSERT_TRUE(record_io::ReadPerson(db, parameters(), 3).ok());
  EXPECT_EQ(db.area(1), person);
  EXPECT_EQ(db.area(2), month);
  EXPECT_EQ(records(), 24);  // rewritten in place
  db.EndP().ignore();
  EXPECT_EQ(engine::checkDatabase(path, {.closed = true}), std::vector<std::string>{});
}

TEST_F(SampleDatabase, ANewPersonGetsBothRecordsWithTheirKinds) {
  // WritePerson takes both records from the work areas, so both are filled before the call.
  db.area(1) = fixtures::NewPersonImage(kKindBase);
  db.area(2) = fixtures::NewPersonMonthImage();
  record_io::PersonArea(db).setFirstName("Нов"_cp);
  ASSERT_TRUE(record_io::WritePerson(db, parameters(), 999).ok());
  // Number 999 is not in use, so the person record and its month record 10999 are both added: 24 +
  // 2 = 26.
  EXPECT_EQ(records(), 26);
  ASSERT_TRUE(db.ReadK(10999).ok());
  EXPECT_EQ(engine::recordClass(db.record()), 2);
  EXPECT_EQ(engine::keyWord(db.record(), 1), kKindBase + 1);
  // Area 2 still holds the month record that was written; ReadK puts what it finds in the engine's
  // current record instead.
  EXPECT_EQ(records::PersonMonthRecord(db.area(2)).incomeCode(), "000   ");
  ASSERT_TRUE(db.ReadK(999).ok());
  EXPECT_EQ(engine::keyWord(db.record(), 1), kKindBase);
  const records::ConstPersonRecord current(db.record());
  EXPECT_EQ(current.postalCode(), "0000");
  EXPECT_EQ(current.paymentCode(), 1);

  ASSERT_TRUE(record_io::DeletePerson(db, parameters(), 999).ok());
  // Deleting a person has to remove the month record too, or 10999 would stay behind without its
  // person.
  EXPECT_TRUE(db.ReadK(999).refused());
  EXPECT_TRUE(db.ReadK(10999).refused());
  db.EndP().ignore();
  EXPECT_EQ(engine::checkDatabase(path, {.closed = true}), std::vector<std::string>{});
}

TEST_F(SampleDatabase, NumbersThatCouldMeetAnotherRecordAreRefusedBeforeAnyWrite) {
  // Personal number range, month record offset and the number to be written, with the verdict
  // expected for them.
  struct Case {
    int start, end, offset, linom;
    // The whole range is checked, not just the number at hand: with offset 29500 the month record
    // of person 5 would be 29505, but that of 999 would be 30499, past 30000. With offset 1000 the
    // month records take 1001..1999, so 1500 collides and 2000 is the first free number.
    RecordRangeCheck check;
  };
  // The sample database's record numbers run 1..30000.
  const Case cases[] = {
      {1, 999, 10000, 1, RecordRangeCheck::Ok},
      {1, 999, 10000, 999, RecordRangeCheck::Ok},
      {1, 999, -1, 5, RecordRangeCheck::MonthRangeOutsideKeys},  // month of person 1 would be 0
      {1, 999, 500, 5, RecordRangeCheck::RangesOverlap},         // 505 is a personal number
      {1, 999, 0, 5, RecordRangeCheck::RangesOverlap},
      {1, 999, 29500, 5, RecordRangeCheck::MonthRangeOutsideKeys},
      {1, 999, 10000, 20500, RecordRangeCheck::MonthRangeOutsideKeys},
      {1, 999, 10000, 0, RecordRangeCheck::PersonRangeOutsideKeys},
      {1, 999, 10000, 10500, RecordRangeCheck::RangesOverlap},  // a month record number of the range
      {1, 999, 10000, 11500, RecordRangeCheck::Ok},             // outside the range, its month 21500 free
      {1, 999, 1000, 1500, RecordRangeCheck::RangesOverlap},
      {1, 999, 1000, 2000, RecordRangeCheck::Ok},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.start << ".." << c.end << " +" << c.offset << " #" << c.linom);
    // A fresh copy for each case, so one case's numbers do not leak into the next or into the
    // fixture's settings.
    records::ParametersImage image = settings.parameters;
    records::ParametersRecord p(image);
    p.setPersonNumberStart(static_cast<std::int16_t>(c.start));
    p.setPersonNumberEnd(static_cast<std::int16_t>(c.end));
    p.setMonthRecordOffset(static_cast<std::int16_t>(c.offset));
    EXPECT_EQ(record_io::CheckPersonNumbers(db, p, c.linom), c.check);
    // Accepted numbers are not written: number 1, for example, belongs to an existing person, and
    // the blank image would replace it.
    if (c.check == RecordRangeCheck::Ok) continue;
    shown.clear();
    const int before = records();
    // Valid images in both areas leave the numbers as the reason for the refusal.
    db.area(1) = fixtures::NewPersonImage(kKindBase);
    db.area(2) = fixtures::NewPersonMonthImage();
    EXPECT_TRUE(record_io::WritePerson(db, p, c.linom).refused());
    // The refusal is reported in one message box, and the unchanged record count shows that
    // nothing was added.
    EXPECT_EQ(shown.size(), 1u);
    EXPECT_EQ(records(), before);
  }
  // Person 5's records are as they were.
  ASSERT_TRUE(record_io::ReadPerson(db, parameters(), 5).ok());
  EXPECT_EQ(record_io::PersonArea(db).firstName(), std::string("Олена       "_cp));
}

TEST_F(SampleDatabase, APersonReadThatFindsAnotherKindLeavesTheWorkAreas) {
  ASSERT_TRUE(record_io::ReadPerson(db, parameters(), 1).ok());
  // A refused read must not leave half a person behind, so both areas are compared with these
  // copies after the three attempts.
  const engine::Block person = db.area(1), month = db.area(2);
  records::ParametersImage image = settings.parameters;
  records::ParametersRecord p(image);
  // With offset 0 the month record of person 2 is looked up under number 2, which is the person
  // record itself.
  p.setMonthRecordOffset(0);
  EXPECT_TRUE(record_io::ReadPerson(db, p, 2).refused());                 // "month record" 2 is a person
  EXPECT_TRUE(record_io::ReadPerson(db, parameters(), 10004).refused());  // a month record, not a person
  EXPECT_TRUE(record_io::ReadPerson(db, parameters(), 500).refused());    // nobody
  EXPECT_EQ(db.area(1), person);
  EXPECT_EQ(db.area(2), month);
}

TEST_F(SampleDatabase, PersonScansPassOverMonthRecordsThatCarryTheSameKeyValue) {
  // The foreigner (person 5, group 3) has 1 in key word 6 of her month record,
  // which is also the key value of group 1.
  ASSERT_TRUE(record_io::ReadPerson(db, parameters(), 5).ok());
  ASSERT_EQ(record_io::PersonMonthArea(db).foreignerFlag(), 1);

  // Each loop runs until its scan is refused at the end; the next loop then starts again from the
  // first match, without a call to reset it.
  std::vector<int> all, persons;
  while (db.NextByKeys(1, 1, 1, 0).ok()) all.push_back(engine::recordNumber(db.record()));
  while (record_io::NextPersonByKeys(db, 1, 1, 1, 0).ok()) persons.push_back(engine::recordNumber(db.record()));
  // The plain scan also returns 10005, the month record of person 5; the person scan steps over it
  // and goes on.
  EXPECT_EQ(all, (std::vector<int>{1, 2, 8, 12, 10005}));
  EXPECT_EQ(persons, (std::vector<int>{1, 2, 8, 12}));

  // Current persons by kind K, and the one who has left by K + 5.
  std::vector<int> current, departed;
  while (record_io::NextPersonByKeys(db, kKindBase, kKindBase, kKindBase, 0).ok())
    current.push_back(engine::recordNumber(db.record()));
  while (record_io::NextPersonByKeys(db, kKindBase + 5, kKindBase + 5, kKindBase + 5, 0).ok())
    departed.push_back(engine::recordNumber(db.record()));
  EXPECT_EQ(current, (std::vector<int>{1, 2, 3, 5, 6, 7, 8, 9, 10, 11, 12}));
  EXPECT_EQ(departed, std::vector<int>{4});
}

TEST(PersonLeft, MovesKindAndMarkTogether) {
  records::RecordImage image = fixtures::NewPersonImage(kKindBase);
  records::PersonRecord person(image);
  // Set beforehand to show that leaving changes the flag, the kind and the mark but not this word.
  person.setSalaryActiveWord(1);
  record_io::SetPersonLeft(person, kKindBase, true);
  EXPECT_EQ(person.leftFlag(), 1);
  EXPECT_EQ(person.kindKey(), kKindBase + 5);
  EXPECT_EQ(person.statusMark(), "@ ");
  EXPECT_EQ(person.salaryActiveWord(), 1);
  // Coming back undoes all three: the flag is 0, the kind goes from 136 to 131 and the mark is
  // blank again.
  record_io::SetPersonLeft(person, kKindBase, false);
  EXPECT_EQ(person.leftFlag(), 0);
  EXPECT_EQ(person.kindKey(), kKindBase);
  EXPECT_EQ(person.statusMark(), "  ");
}

}  // namespace
