// What the editions for earlier data years do differently, as tables over
// the same rules mesk uses.
#include <gtest/gtest.h>

#include <algorithm>

#include "shared/payroll/edition.h"
#include "work/mesk/declaration_rules.h"
#include "work/mesk/edition_rules.h"
#include "work/mesk/insurance_window.h"

namespace mesk_test {
namespace {

using mesk::DeclarationCodes;
using payroll::Edition;

TEST(Editions, EachDataYearHasTheExecutableOfItsEdition) {
  const struct {
    int year;
    const char* program;
  } cases[] = {{2010, "ME14"}, {2014, "ME14"}, {2015, "ME16"}, {2016, "ME16"}, {2017, "ME18"}, {2018, "ME18"},
               {2019, "ME20"}, {2020, "ME20"}, {2021, "mesk"}, {2026, "mesk"}};
  for (const auto& c : cases)
    EXPECT_STREQ(mesk::EditionProgram(payroll::EditionForDataYear(c.year)), c.program) << c.year;
}

TEST(Editions, OnlyMeskPrintsItsWindowAndHidesTheTerminationCode) {
  EXPECT_TRUE(mesk::PrintsWindow(Edition::mesk));
  EXPECT_TRUE(mesk::HidesTerminationCode(Edition::mesk));
  for (Edition e : {Edition::ME20, Edition::ME18, Edition::ME16, Edition::ME14}) {
    EXPECT_FALSE(mesk::PrintsWindow(e)) << mesk::EditionProgram(e);
    EXPECT_FALSE(mesk::HidesTerminationCode(e)) << mesk::EditionProgram(e);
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
  } cases[] = {{Edition::mesk, 0, 4}, {Edition::ME20, 0, 4}, {Edition::ME18, 4, 2}, {Edition::ME16, 4, 2},
               {Edition::ME14, 4, 2}};
  for (const auto& c : cases) {
    SetUp();
    mesk::DeriveDeclarationFields(person, month, results, codes, context(c.edition));
    EXPECT_EQ(person.insuredDays(4), c.days164) << mesk::EditionProgram(c.edition);
    EXPECT_EQ(person.insuredDays(5), c.days165) << mesk::EditionProgram(c.edition);
    EXPECT_EQ(person.sixthDayWord(), 0) << mesk::EditionProgram(c.edition);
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
      {Edition::ME14, mesk::kWorkTimeCode1Field, "0", false, 0, 0},  // the oldest edition's combo
  };
  for (const auto& c : cases) {
    SetUp();
    person.setWorkTimeCode1(0);
    person.setWorkTimeCode2(0);
    const std::string name = std::string(mesk::EditionProgram(c.edition)) + " " + std::to_string(c.field) + " \"" +
                             c.typed + "\"";
    EXPECT_EQ(mesk::TakeDeclarationField(c.field, c.typed, person, month, codes, context(c.edition)), c.taken)
        << name;
    EXPECT_EQ(person.workTimeCode1(), c.code1) << name;
    EXPECT_EQ(person.workTimeCode2(), c.code2) << name;
  }
}

}  // namespace
}  // namespace mesk_test
