// What the editions for earlier data years do differently, as tables over
// the same rules mesk uses.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/os/cp1251.h"
#include "shared/payroll/edition.h"
#include "shared/text/field.h"
#include "work/mesk/declaration_rules.h"
#include "work/mesk/edition_rules.h"
#include "work/mesk/insurance_window.h"
#include "work/mesk/insured_types.h"

namespace mesk_test {
namespace {

using namespace cp1251::literals;
using mesk::DeclarationCodes;
using payroll::Edition;

TEST(Editions, EachDataYearHasTheExecutableOfItsEdition) {
  const struct {
    int year;
    const char* program;
  } cases[] = {{2010, "ME14"}, {2014, "ME14"}, {2015, "ME16"}, {2016, "ME16"}, {2017, "ME18"},
               {2018, "ME18"}, {2019, "ME20"}, {2020, "ME20"}, {2021, "mesk"}, {2026, "mesk"}};
  for (const auto& c : cases)
    EXPECT_STREQ(payroll::EditionProgram(payroll::EditionForDataYear(c.year)), c.program) << c.year;
}

TEST(Editions, OnlyMeskPrintsItsWindowAndHidesTheTerminationCode) {
  EXPECT_TRUE(mesk::PrintsWindow(Edition::mesk));
  EXPECT_TRUE(mesk::HidesTerminationCode(Edition::mesk));
  for (Edition e : {Edition::ME20, Edition::ME18, Edition::ME16, Edition::ME14}) {
    EXPECT_FALSE(mesk::PrintsWindow(e)) << payroll::EditionProgram(e);
    EXPECT_FALSE(mesk::HidesTerminationCode(e)) << payroll::EditionProgram(e);
  }
}

TEST(Editions, InsuredTypeTablesAndChoicesUpTo2016) {
  const auto t2016 = mesk::InsuredTypeTable(Edition::ME16);
  const auto t2014 = mesk::InsuredTypeTable(Edition::ME14);
  const auto current = mesk::InsuredTypeTable(Edition::mesk);
  ASSERT_EQ(t2016.size(), 24u);
  ASSERT_EQ(t2014.size(), 24u);
  for (std::size_t i = 0; i < 24; ++i) {
    EXPECT_EQ(t2016[i].size(), 40u) << i;
    EXPECT_EQ(t2014[i].size(), 40u) << i;
  }
  EXPECT_EQ(t2016[7], current[7]);
  EXPECT_EQ(t2016[8], text::padRight("11 осигурени само за тр.злополука и ..."_cp, 40));
  EXPECT_EQ(t2016[15], current[14]);
  EXPECT_EQ(t2016[21], text::padRight("97 Земеделци пенсионери /самоосиг. к.13/"_cp, 40));
  EXPECT_EQ(t2014[20], t2016[20]);
  EXPECT_EQ(t2014[21], text::padRight("85*получаващи обезщетения без осигуровки"_cp, 40));
  EXPECT_EQ(t2014[22], text::padRight("98 Странните пенсионери /самоосигурени/"_cp, 40));
  EXPECT_EQ(t2014[23], text::padRight("99 Други недоизмислени простотии на НАП"_cp, 40));
  EXPECT_EQ(mesk::InsuredTypeTable(Edition::ME18)[18], current[18]);

  const struct {
    Edition edition;
    int choice, row, type;
  } cases[] = {{Edition::ME16, 98, 23, 12}, {Edition::ME16, 97, 22, 13}, {Edition::ME16, 58, 0, 58},
               {Edition::ME16, 11, 9, 11},  {Edition::ME14, 97, 0, 97},  {Edition::ME14, 85, 22, 85},
               {Edition::ME14, 98, 23, 12}, {Edition::ME20, 57, 19, 13}, {Edition::ME18, 98, 23, 98}};
  for (const auto& c : cases) {
    EXPECT_EQ(mesk::InsuredTypeRow(c.choice, c.edition), c.row) << payroll::EditionProgram(c.edition) << c.choice;
    EXPECT_EQ(mesk::InsuredTypeOfChoice(c.choice, c.edition), c.type) << payroll::EditionProgram(c.edition) << c.choice;
  }
}

class EditionRules : public ::testing::Test {
 protected:
  void SetUp() override {
    personImage.fill(0);
    monthImage.fill(0);
    paramsImage.fill(0);
    person.setInsuredType(1);
    person.setInsuredTypeChoice(1);
    person.setDayCount(1, 15);
    person.setDayCount(3, 4);  // the salary data's day count 3
    person.setInsuredDays(5, 2);
    person.setSixthDayWord(3);
    codes = {{0, 0, 0, 0}};
  }
  mesk::DeclarationContext context(Edition e) {
    return mesk::DeclarationContext{records::ParametersRecord(paramsImage), 22, 31, 2018, e};
  }

  records::ParametersImage paramsImage{};
  records::RecordImage personImage{}, monthImage{};
  records::PersonRecord person{personImage};
  records::PersonMonthRecord month{monthImage};
  payroll::MonthResults results;
  DeclarationCodes codes{};
};

TEST_F(EditionRules, TheSalaryDayCount3LandsIn164UpTo2018AndIn165Later) {
  const struct {
    Edition edition;
    int days164, days165;
  } cases[] = {{Edition::mesk, 0, 4},
               {Edition::ME20, 0, 4},
               {Edition::ME18, 4, 2},
               {Edition::ME16, 4, 2},
               {Edition::ME14, 4, 2}};
  for (const auto& c : cases) {
    SetUp();
    mesk::DeriveDeclarationFields(person, month, results, codes, context(c.edition));
    EXPECT_EQ(person.insuredDays(4), c.days164) << payroll::EditionProgram(c.edition);
    EXPECT_EQ(person.insuredDays(5), c.days165) << payroll::EditionProgram(c.edition);
    EXPECT_EQ(person.sixthDayWord(), 0) << payroll::EditionProgram(c.edition);
  }
}

TEST_F(EditionRules, Indicator13ByEdition) {
  const struct {
    Edition edition;
    int field;
    const char* typed;
    bool taken;
    int code1, code2;  // stored when taken
  } cases[] = {
      {Edition::mesk, mesk::kWorkTimeCode1Field, "12", true, 12, 0},
      {Edition::ME20, mesk::kWorkTimeCode1Field, "6", true, 6, 0},
      {Edition::ME20, mesk::kWorkTimeCode1Field, "7", false, 0, 0},
      {Edition::ME20, mesk::kWorkTimeCode1Field, "1", false, 0, 0},
      {Edition::ME20, mesk::kWorkTimeCode2Field, "7", false, 0, 0},
      {Edition::ME20, mesk::kWorkTimeCode2Field, "1", true, 0, 1},
      {Edition::ME18, mesk::kWorkTimeCode2Field, "6", true, 0, 6},
      {Edition::ME16, mesk::kWorkTimeCode1Field, "12", false, 0, 0},  // one character: "1"
      {Edition::ME14, mesk::kWorkTimeCode2Field, "5", true, 1, 1},
      {Edition::ME14, mesk::kWorkTimeCode2Field, "0", true, 0, 0},
      {Edition::ME14, mesk::kWorkTimeCode2Field, "x", false, 0, 0},
      {Edition::ME14, mesk::kWorkTimeCode1Field, "0", true, 0, 0},  // the oldest edition's combo takes nothing
  };
  for (const auto& c : cases) {
    SetUp();
    person.setWorkTimeCode1(0);
    person.setWorkTimeCode2(0);
    const std::string name =
        std::string(payroll::EditionProgram(c.edition)) + " " + std::to_string(c.field) + " \"" + c.typed + "\"";
    EXPECT_EQ(mesk::TakeDeclarationField(c.field, c.typed, person, month, codes, context(c.edition)), c.taken) << name;
    EXPECT_EQ(person.workTimeCode1(), c.code1) << name;
    EXPECT_EQ(person.workTimeCode2(), c.code2) << name;
  }
}

TEST_F(EditionRules, DisplayRulesUpTo2016) {
  const struct {
    const char* name;
    Edition edition;
    int type, choice, startDay, code1Before, code2;
    const char* codesText;
  } cases[] = {
      {"type 16, mesk", Edition::mesk, 16, 16, 0, 0, 22, "00000 "},
      {"type 16 up to 2016", Edition::ME16, 16, 16, 0, 0, 22, "20000 "},
      {"full month clears code 1", Edition::ME16, 1, 1, 5, 2, 22, "02200 "},
      {"the oldest has no full-month test", Edition::ME14, 1, 1, 5, 0, 22, "12200 "},
      {"short month", Edition::ME16, 1, 1, 5, 0, 15, "11500 "},
      {"type 28 clears all four", Edition::ME16, 28, 28, 5, 0, 15, "00000 "},
      {"pensioners 97", Edition::ME16, 13, 97, 0, 0, 22, "00000 "},
      {"97 is no choice before 2015", Edition::ME14, 97, 97, 0, 0, 22, "02200 "},
  };
  for (const auto& c : cases) {
    SetUp();
    person.setInsuredType(static_cast<std::int16_t>(c.type));
    person.setInsuredTypeChoice(static_cast<std::int16_t>(c.choice));
    person.setStartDay(1, static_cast<std::int16_t>(c.startDay));
    person.setInsuredDays(1, 15);
    person.setInsuredDays(2, 3);
    codes = {{c.code1Before, c.code2, 0, 0}};
    const mesk::DisplayStates states = mesk::ApplyDisplayRules(person, month, codes, context(c.edition));
    EXPECT_EQ(person.terminationCodes(), c.codesText) << c.name;
    const bool pensioners = c.choice == 97 && c.edition == Edition::ME16;
    EXPECT_EQ(person.insuredDays(1), pensioners ? 0 : 15) << c.name;
    EXPECT_EQ(states.workTimeCodesOpen, c.type == 16 || c.edition == Edition::ME14) << c.name;
  }
}

TEST_F(EditionRules, DerivationBefore2015) {
  results.incapacityBenefitsSum = 100;
  results.healthOnlySum = 30;
  results.healthRate = 8;
  results.insurableSum = 1000;
  const auto prepare = [&](int type) {
    SetUp();
    person.setInsuredType(static_cast<std::int16_t>(type));
    person.setInsuredTypeChoice(static_cast<std::int16_t>(type));
    person.setRate(records::person_field::employerHealthRate, 4.8f);
    person.setWorkTimeCode1(3);
    person.setWorkTimeCode2(4);
    person.setBenefitCalculationBase(55);
  };
  prepare(1);
  mesk::DeriveDeclarationFields(person, month, results, codes, context(Edition::ME14));
  EXPECT_DOUBLE_EQ(month.healthOnlyAndBenefitsSum(), 100);  // 17: the benefits alone
  EXPECT_FLOAT_EQ(person.maternityHealthIncome(), 30);      // 17.1
  EXPECT_EQ(person.benefitCalculationBase(), 0);            // 17.2 cleared
  EXPECT_FLOAT_EQ(person.employerHealthPercentOnBenefits(), 4.8f);
  EXPECT_FLOAT_EQ(person.personalHealthRate(), 3.2f);
  EXPECT_EQ(person.workTimeCode1(), 3);  // kept for every type
  EXPECT_EQ(person.workTimeCode2(), 4);

  prepare(13);
  mesk::DeriveDeclarationFields(person, month, results, codes, context(Edition::ME14));
  EXPECT_FLOAT_EQ(person.employerHealthPercentOnBenefits(), 8);
  EXPECT_FLOAT_EQ(person.personalHealthRate(), 0);
  EXPECT_EQ(person.declaredNetPay(), 0);

  prepare(27);  // not in the zero-net list before 2015
  mesk::DeriveDeclarationFields(person, month, results, codes, context(Edition::ME14));
  EXPECT_GT(person.declaredNetPay(), 0);
  prepare(27);
  mesk::DeriveDeclarationFields(person, month, results, codes, context(Edition::mesk));
  EXPECT_EQ(person.declaredNetPay(), 0);
  EXPECT_DOUBLE_EQ(month.healthOnlyAndBenefitsSum(), 130);
  EXPECT_EQ(person.workTimeCode1(), 0);

  for (Edition e : {Edition::ME16, Edition::ME14, Edition::ME18}) {
    prepare(90);
    codes = {{0, 0, 8, 8}};
    mesk::DeriveDeclarationFields(person, month, results, codes, context(e));
    EXPECT_EQ(codes.code[2], e == Edition::ME18 ? 0 : 8) << payroll::EditionProgram(e);  // no type-90 step up to 2016
  }
}

TEST_F(EditionRules, VoluntaryContributionsAreKeptUpTo2018) {
  for (Edition e : {Edition::mesk, Edition::ME20, Edition::ME18, Edition::ME16, Edition::ME14}) {
    SetUp();
    EXPECT_TRUE(mesk::TakeDeclarationField(mesk::kVoluntaryPensionField, "12.345", person, month, codes, context(e)));
    EXPECT_TRUE(mesk::TakeDeclarationField(mesk::kVoluntaryHealthField, "7", person, month, codes, context(e)));
    const bool kept = e == Edition::ME18 || e == Edition::ME16 || e == Edition::ME14;
    EXPECT_FLOAT_EQ(person.voluntaryPensionContributions(), kept ? 12.35f : 0) << payroll::EditionProgram(e);
    EXPECT_FLOAT_EQ(person.voluntaryHealthContributions(), kept ? 7 : 0) << payroll::EditionProgram(e);
    EXPECT_FALSE(mesk::TakeDeclarationField(mesk::kVoluntaryHealthField, "7x", person, month, codes, context(e)));
  }
}

TEST_F(EditionRules, Types21And23CountTheDaysIn164UpTo2016) {
  person.setInsuredType(21);
  person.setInsuredTypeChoice(21);
  person.setInsuredDays(1, 15);
  codes = {{0, 20, 0, 0}};
  mesk::ApplyDisplayRules(person, month, codes, context(Edition::ME16));
  EXPECT_EQ(person.insuredDays(4), 20);
  EXPECT_EQ(person.insuredDays(1), 0);
  EXPECT_EQ(person.insuredDays(5), 0);
  EXPECT_EQ(person.sixthDayWord(), 0);
}

}  // namespace
}  // namespace mesk_test
