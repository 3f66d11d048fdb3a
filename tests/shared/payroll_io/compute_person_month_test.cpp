// The computation of the person in the engine's work areas against the pure
// computation over the same record images, settings and period.
#include "shared/payroll_io/compute_person_month.h"

#include <gtest/gtest.h>

#include "shared/dialogs/message_dialogs.h"
#include "shared/engine/data_record.h"
#include "shared/fixtures/sample_company.h"
#include "shared/payroll/compute_person_month.h"
#include "shared/record_io/person_io.h"
#include "shared/record_io/settings_io.h"
#include "support/message_hook.h"
#include "support/temp_dir.h"

namespace {

using payroll::Edition;
using payroll::MonthResults;

constexpr int kKindBase = 131;
constexpr int kWorkDays = 22;  // the fixture layout's working days
// Deduction rows of the sample company's personal contributions.
constexpr int kHealthRow = 3, kSocialRow = 1, kPensionRow = 2;
constexpr int kChildrenRow = 15;  // given target 4 here

// The sample company with a month worth computing: days, leave, sickness,
// benefits, entered items and a children's relief that older editions ignore.
fixtures::FixtureDatabase MonthOfWork(int month, int year) {
  fixtures::FixtureDatabase f = fixtures::SampleCompany(month, year);
  records::SettingsRecords s(f.settings);
  s.payItemTables.setDeductionTarget(kChildrenRow, 4, 1);
  s.parameters.setDisabilityReliefAmount(400.0f);
  for (std::size_t i = 0; i < f.persons.size(); ++i) {
    records::PersonRecord p(f.persons[i].person);
    records::PersonMonthRecord m(f.persons[i].month);
    const int n = static_cast<int>(i);
    p.setDayCount(1, static_cast<std::int16_t>(kWorkDays - n % 6));
    p.setDayCount(2, static_cast<std::int16_t>(n % 3));
    p.setDayCount(3, static_cast<std::int16_t>(n % 4 == 0 ? 2 : 0));
    p.setCompensationDays(2, static_cast<std::int16_t>(n % 2));
    p.setCompensationAmount(2, n % 2 ? 85.40 : 0.0);
    p.setCompensationAmount(3, n % 5 == 0 ? 640.0 : 0.0);
    p.setBonusPercent(n % 3 == 0 ? 5.0f : 0.0f);
    m.setAccrualValue(8, 150.0 + 10 * n);
    m.setAccrualValue(10, n % 2 ? 12.5 : 0.0);
    m.setItemValue(22, n % 4 == 1 ? 60.0 : 0.0);
    m.setDeductionValue(kChildrenRow, n % 3 == 1 ? 100.0 : 0.0);
  }
  return f;
}

// What the engine-facing call must amount to: the pure computation over
// copies of the two work areas, with the period and edition spelt out.
struct Reference {
  MonthResults results;
  records::RecordImage month{};
};

Reference PureComputation(const engine::RecordEngine& db, records::SettingsImages settings, int year, Edition edition) {
  Reference out;
  records::RecordImage person = db.area(1);
  out.month = db.area(2);
  const records::SettingsRecords s(settings);
  const payroll::PersonMonthInput input{records::PersonRecord(person),
                                        records::PersonMonthRecord(out.month),
                                        s.payItemTables,
                                        s.parameters,
                                        s.taxTable,
                                        {.workDays = kWorkDays,
                                         .healthContributionRow = kHealthRow,
                                         .socialContributionRow = kSocialRow,
                                         .pensionContributionRow = kPensionRow,
                                         .openYear = year},
                                        edition};
  payroll::ComputePersonMonth(input, out.results);
  return out;
}

class WorkAreaComputation : public ::testing::Test {
 protected:
  void SetUp() override {
    testing_support::hookMessageBoxes([](std::string_view text, std::string_view, kit::Buttons, kit::Icon, int) {
      ADD_FAILURE() << "message shown: " << text;
      return kit::Answer::Ok;
    });
  }
  void TearDown() override {
    for (engine::RecordEngine* e : open)
      if (e->isOpen()) e->EndP().ignore();
    testing_support::hookMessageBoxes({});
  }

  // Builds the month's database and opens `db` on it with the settings loaded.
  void Open(engine::RecordEngine& db, records::SettingsImages& settings, int month, int year) {
    const fixtures::FixtureDatabase f = MonthOfWork(month, year);
    ASSERT_EQ(fixtures::BuildDatabase(dir.path(), f), 0);
    db.setWorkFolder(dir.path());
    ASSERT_TRUE(db.Defin({.databaseName = f.layout.databaseName + " ",
                          .userSlot = 2,
                          .programId = "TiLo  ",
                          .reporter = testing_support::hookedReporter()})
                    .ok());
    open.push_back(&db);
    ASSERT_EQ(db.period().year(), year);
    ASSERT_TRUE(record_io::LoadSettingsRecords(db, settings).ok());
  }

  testing_support::TempDir dir;
  std::vector<engine::RecordEngine*> open;
};

TEST_F(WorkAreaComputation, EveryPersonOfTheWalkEqualsThePureComputation) {
  engine::RecordEngine db;
  records::SettingsImages settings{};
  ASSERT_NO_FATAL_FAILURE(Open(db, settings, 3, 2026));
  const records::ParametersRecord parameters(settings.parameters);

  int computed = 0;
  double grossOfAll = 0;
  for (int kind : {kKindBase, kKindBase + 5}) {
    while (record_io::NextPersonByKeys(db, kind, kind, kind, 0).ok()) {
      const int linom = engine::recordNumber(db.record());
      SCOPED_TRACE(linom);
      ASSERT_TRUE(record_io::ReadPerson(db, parameters, linom).ok());
      const engine::Block person = db.area(1);
      const Reference expected = PureComputation(db, settings, 2026, Edition::mesk);

      MonthResults results;
      results.netPay = -1;  // what the call must overwrite
      payroll_io::ComputePersonMonth(db, settings, results);
      EXPECT_EQ(results, expected.results);
      // The two bases are left in the month record's work area, nothing else moves.
      EXPECT_EQ(db.area(2), expected.month);
      EXPECT_EQ(db.area(1), person);
      ++computed;
      grossOfAll += results.grossPay;
    }
  }
  EXPECT_EQ(computed, 12);
  EXPECT_GT(grossOfAll, 0);
}

TEST_F(WorkAreaComputation, BasesAreWrittenOnlyWhenTheCallerWritesTheRecord) {
  engine::RecordEngine db;
  records::SettingsImages settings{};
  ASSERT_NO_FATAL_FAILURE(Open(db, settings, 3, 2026));
  const records::ParametersRecord parameters(settings.parameters);
  ASSERT_TRUE(record_io::ReadPerson(db, parameters, 1).ok());  // two half-minimum days
  const engine::Block stored = db.area(2);
  MonthResults results;
  payroll_io::ComputePersonMonth(db, settings, results);
  const records::PersonMonthRecord area = record_io::PersonMonthArea(db);
  EXPECT_GT(area.halfMinimumBase(), 0);
  EXPECT_GT(area.cappedInsurableSum(), 0);

  ASSERT_TRUE(record_io::ReadPerson(db, parameters, 1).ok());
  EXPECT_EQ(db.area(2), stored);
}

// The edition passed chooses the rules; the data year its year rules. The person here meets
// every rule that differs between the editions: no maximum of his own,
// benefits far above his maximum, a children's relief and a disability.
struct YearCase {
  int year;
  Edition edition;
  Edition neighbour;  // an edition whose result differs for this person
  double disabilityRelief;
};

class DataYear : public WorkAreaComputation, public ::testing::WithParamInterface<YearCase> {};

TEST_P(DataYear, ChoosesTheEditionAndTheYearRules) {
  const YearCase c = GetParam();
  engine::RecordEngine db;
  records::SettingsImages settings{};
  ASSERT_NO_FATAL_FAILURE(Open(db, settings, 6, c.year));
  ASSERT_TRUE(record_io::ReadPerson(db, records::ParametersRecord(settings.parameters), 6).ok());
  records::PersonRecord person = record_io::PersonArea(db);
  ASSERT_NE(person.disabledFlag(), 0);
  person.setMaximumInsurableIncome(c.edition == Edition::ME14 || c.edition == Edition::ME16 ? 0.0 : 3000.0);
  person.setItem1Amount(2800.0);
  person.setCompensationAmount(3, 3500.0);
  record_io::PersonMonthArea(db).setDeductionValue(kChildrenRow, 100.0);

  const Reference expected = PureComputation(db, settings, c.year, c.edition);
  const Reference other = PureComputation(db, settings, c.year, c.neighbour);
  ASSERT_NE(expected.results, other.results);

  // Only the insurance edition of the data year computes with its rules.
  MonthResults& results = payroll_io::processMonthResults();
  payroll_io::ComputePersonMonth(db, settings, results, c.edition);
  EXPECT_EQ(results, expected.results);
  EXPECT_EQ(results.disabilityRelief, c.disabilityRelief);

  // Every other program computes with the current rules, whatever the year.
  const Reference current = PureComputation(db, settings, c.year, Edition::mesk);
  payroll_io::ComputePersonMonth(db, settings, results);
  EXPECT_EQ(results, current.results);
  if (c.edition != Edition::mesk) {
    EXPECT_NE(current.results, expected.results);
  }
}

INSTANTIATE_TEST_SUITE_P(Editions, DataYear,
                         ::testing::Values(YearCase{2014, Edition::ME14, Edition::ME18, 660.0},
                                           YearCase{2016, Edition::ME16, Edition::ME18, 660.0},
                                           YearCase{2018, Edition::ME18, Edition::ME20, 660.0},
                                           YearCase{2020, Edition::ME20, Edition::mesk, 660.0},
                                           YearCase{2025, Edition::mesk, Edition::ME20, 660.0},
                                           YearCase{2026, Edition::mesk, Edition::ME20, 400.0}),
                         [](const ::testing::TestParamInfo<YearCase>& info) {
                           return std::to_string(info.param.year);
                         });

// A program passes the process's engine, settings and results.
TEST_F(WorkAreaComputation, ProcessObjectsComputeTheProcessEnginesPerson) {
  engine::RecordEngine& db = engine::processEngine();
  records::SettingsImages& settings = record_io::processSettings();
  ASSERT_NO_FATAL_FAILURE(Open(db, settings, 11, 2025));
  ASSERT_TRUE(record_io::ReadPerson(db, records::ParametersRecord(settings.parameters), 2).ok());
  const Reference expected = PureComputation(db, settings, 2025, Edition::mesk);

  payroll_io::processMonthResults() = MonthResults{};
  payroll_io::ComputePersonMonth(db, settings, payroll_io::processMonthResults());
  EXPECT_EQ(payroll_io::processMonthResults(), expected.results);
  EXPECT_GT(payroll_io::processMonthResults().netPay, 0);
  EXPECT_EQ(db.area(2), expected.month);
}

TEST(PeriodFields, ReadFromTheHeaderImage) {
  engine::PeriodHeader header;
  codec::putInt16(header.bytes, 190, 22);
  codec::putInt16(header.bytes, 448, 11);
  codec::putInt16(header.bytes, 450, 12);
  codec::putInt16(header.bytes, 452, 13);
  codec::putInt16(header.bytes, 454, 14);
  const payroll::PeriodFields p = payroll_io::PeriodFieldsOf(header, dates::Period::OfMonth(5, 2026));
  EXPECT_EQ(22, p.workDays);
  EXPECT_EQ(11, p.healthContributionRow);
  EXPECT_EQ(12, p.socialContributionRow);
  EXPECT_EQ(13, p.pensionContributionRow);
  EXPECT_EQ(2026, p.openYear);
}

}  // namespace
