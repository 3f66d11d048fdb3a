// What the editions for earlier data years do differently, as tables over
// the same rules mesk uses.
#include <gtest/gtest.h>

#include "shared/payroll/edition.h"
#include "support/declaration_person.h"
#include "work/mesk/declaration_rules.h"
#include "work/mesk/edition_rules.h"
#include "work/mesk/insurance_window.h"

namespace mesk_test {
namespace {

using payroll::Edition;

// The years lie on both sides of each change of edition: 2014 still gives ME14 and 2015 gives
// ME16, and so on up to 2020 with ME20 and 2021 with mesk. 2010 and 2026 check that years further
// out stay with the oldest edition and with mesk.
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

using EditionRules = testing_support::EditionPerson;

// Both codes start at 0, so a refused row must leave 0 and 0. The same text can be taken in one
// field and refused in the other: ME20 refuses 1 in the first and takes it in the second. In ME14
// a 5 typed into the second field is stored as 1 in both codes.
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
    // GoogleTest calls SetUp once for a test, so the loop calls it again for each row; what one
    // row stored must not decide the next.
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

// The expected text is code 1 in one digit, code 2 in two, then codes 3 and 4 and a blank. In
// "short month" code 1 starts at 0 and code 2 is 15: ME16 sets code 1 to 1 for the start day 5,
// which gives "11500 ". With 22 days the same start day turns a 2 in code 1 into 0, "02200 ".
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
    // Only the ME16 row with choice 97 loses its 15 insured days; the ME14 row with 97 keeps them,
    // as that edition has no such choice.
    const bool pensioners = c.choice == 97 && c.edition == Edition::ME16;
    EXPECT_EQ(person.insuredDays(1), pensioners ? 0 : 15) << c.name;
    EXPECT_EQ(states.workTimeCodesOpen, c.type == 16 || c.edition == Edition::ME14) << c.name;
  }
}

// Every edition accepts the typed amounts, so the return value alone does not tell whether they
// were stored. ME14, ME16 and ME18 keep 12.345 rounded to 12.35; ME20 and mesk report success and
// leave 0.
TEST_F(EditionRules, VoluntaryContributionsAreKeptUpTo2018) {
  for (Edition e : {Edition::mesk, Edition::ME20, Edition::ME18, Edition::ME16, Edition::ME14}) {
    SetUp();
    EXPECT_TRUE(mesk::TakeDeclarationField(mesk::kVoluntaryPensionField, "12.345", person, month, codes, context(e)));
    EXPECT_TRUE(mesk::TakeDeclarationField(mesk::kVoluntaryHealthField, "7", person, month, codes, context(e)));
    const bool kept = e == Edition::ME18 || e == Edition::ME16 || e == Edition::ME14;
    EXPECT_FLOAT_EQ(person.voluntaryPensionContributions(), kept ? 12.35f : 0) << payroll::EditionProgram(e);
    EXPECT_FLOAT_EQ(person.voluntaryHealthContributions(), kept ? 7 : 0) << payroll::EditionProgram(e);
    // Text that is no number is refused even in the editions that would not store the amount.
    EXPECT_FALSE(mesk::TakeDeclarationField(mesk::kVoluntaryHealthField, "7x", person, month, codes, context(e)));
  }
}

}  // namespace
}  // namespace mesk_test
