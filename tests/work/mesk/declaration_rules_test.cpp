// The declaration values of one person in the insurance program's window, as
// tables: what the display rules leave open, the texts shown, the insured-type
// change and each field's acceptance.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "support/declaration_person.h"
#include "work/mesk/declaration_rules.h"
#include "work/mesk/insurance_window.h"

namespace mesk_test {
namespace {

using insurance::DeclarationCodes;

// The person of the month, and what the window leaves open for him.
class DeclarationRules : public testing_support::DeclarationPerson {
 protected:
  mesk::DisplayStates display() { return mesk::ApplyDisplayRules(person, month, codes, context()); }
  text::ShownNumbers shownNumbers;
};

TEST_F(DeclarationRules, NoGuaranteeFundPercentageZeroesIndicators29And30) {
  person.setRate(records::person_field::guaranteeFundRate, 0);
  derive();
  EXPECT_EQ(person.declaredGrossPay(), 0);
  EXPECT_EQ(month.cappedInsurableSum(), 0);
  std::map<int, std::string> shown;
  mesk::DeclarationDisplay(person, month, codes, context(), shownNumbers,
                           [&](int field, std::string_view text) { shown[field] = std::string(text); });
  EXPECT_EQ(shown[mesk::kGrossPayField], "      0.00");
}

TEST_F(DeclarationRules, ATypeChangeSetsCodes3And4To8AndType90ZeroesTheCodes) {
  codes = {{1, 5, 0, 0}};
  mesk::ChangeInsuredType(57, person, month, results, codes, context());
  EXPECT_EQ(person.insuredTypeChoice(), 57);
  EXPECT_EQ(person.insuredType(), 13);
  EXPECT_EQ(person.secondInsuredTypeWord(), 13);
  EXPECT_EQ(person.insuredTypeChangedWord(), 0);
  EXPECT_EQ(codes.code[2], 8);
  EXPECT_EQ(codes.code[3], 8);
  mesk::ChangeInsuredType(59, person, month, results, codes, context());
  EXPECT_EQ(person.insuredType(), 12);
  mesk::ChangeInsuredType(90, person, month, results, codes, context());
  EXPECT_EQ(person.terminationCodes(), "00000 ");
  // A person without an insured type becomes type 1 with codes 3 and 4 of 8.
  person.setInsuredType(0);
  person.setInsuredTypeChoice(0);
  codes = {{0, 0, 0, 0}};
  derive();
  EXPECT_EQ(person.insuredType(), 1);
  EXPECT_EQ(person.insuredTypeChoice(), 1);
  EXPECT_EQ(person.terminationCodes(), "02288 ");
}

TEST_F(DeclarationRules, WorkTimeCodesAreKeptOnlyForType16) {
  person.setWorkTimeCode1(4);
  person.setWorkTimeCode2(6);
  derive();
  EXPECT_EQ(person.workTimeCode1(), 0);
  EXPECT_EQ(person.workTimeCode2(), 0);
  person.setInsuredType(16);
  person.setWorkTimeCode1(4);
  person.setWorkTimeCode2(6);
  derive();
  EXPECT_EQ(person.workTimeCode1(), 4);
  EXPECT_EQ(person.workTimeCode2(), 6);
  EXPECT_TRUE(display().workTimeCodesOpen);
  person.setInsuredType(1);
  EXPECT_FALSE(display().workTimeCodesOpen);
}

TEST_F(DeclarationRules, StartDaysOpenOneByOneAndIndicator24OpensForType27) {
  person.setStartDay(1, 3);
  person.setStartDay(2, 9);
  person.setStopDay(1, 7);
  person.setStopDay(2, 0);
  mesk::DisplayStates s = display();
  EXPECT_TRUE(s.startDayOpens[1]);
  EXPECT_TRUE(s.startDayOpens[2]);
  EXPECT_FALSE(s.startDayOpens[3]);
  EXPECT_TRUE(s.stopDayReadOnly[1]);
  EXPECT_FALSE(s.stopDayReadOnly[2]);
  EXPECT_FALSE(s.healthIncomeOpen);
  person.setInsuredType(27);
  EXPECT_TRUE(display().healthIncomeOpen);
}

TEST_F(DeclarationRules, ShownTextsOfBothPages) {
  derive();
  display();
  std::map<int, std::string> shown;
  mesk::DeclarationDisplay(person, month, codes, context(), shownNumbers,
                           [&](int field, std::string_view text) { shown[field] = std::string(text); });
  EXPECT_EQ(shown[58201], " 0");
  EXPECT_EQ(shown[58213], "0");  // the whole month in insurance
  EXPECT_EQ(shown[58214], "22");
  EXPECT_EQ(shown[58215], "8");
  EXPECT_EQ(shown[58217], "17");
  EXPECT_EQ(shown[58222], " 2");
  EXPECT_EQ(shown[58223], "128.0");
  EXPECT_EQ(shown[58224], "  0.0");
  EXPECT_EQ(shown[58251], "   2100.00");
  EXPECT_EQ(shown[58253], "     3.200");
  EXPECT_EQ(shown[58254], "    130.00");
  EXPECT_EQ(shown[58259], "     8.000");
  EXPECT_EQ(shown[58265], "    170.00");
  std::map<int, std::string> lower;
  mesk::LowerBlockDisplay(person, month, results, shownNumbers,
                          [&](int field, std::string_view text) { lower[field] = std::string(text); });
  ASSERT_EQ(lower.size(), 15u);
  EXPECT_EQ(lower[58226], "     50.00");
  EXPECT_EQ(lower[58229], "   2000.00");
  EXPECT_EQ(lower[58239], "   2000.00");
  EXPECT_EQ(lower[58240], "     0.100");
}

struct FieldCase {
  int field;
  std::string typed;
  bool taken;
};

TEST_F(DeclarationRules, EachFieldTakesItsValuesAndRefusesTheRest) {
  const FieldCase cases[] = {
      {58201, " 0", true},     {58201, " 1", false},       {58201, "13", false},
      {58201, "12", true},     {58201, "-1", false},       {58202, " 1", true},
      {58202, "12", true},     {58202, "13", false},       {58202, "x", false},
      {58203, " 0", true},     {58203, "31", true},        {58203, "32", false},
      {58212, "15", true},     {58214, "31", true},        {58214, "32", false},
      {58217, "20", true},     {58220, "-1", false},       {58213, "2", true},
      {58213, "3", false},     {58215, "9", true},         {58216, "a", false},
      {58223, "748", true},    {58223, "748.5", false},    {58224, "-1", false},
      {58223, "abc", false},   {58251, "1 234,567", true}, {58251, "12a", false},
      {58264, "99.994", true}, {58253, "3.456", true},     {58257, "-0.1", false},
      {58259, "6", true},      {58221, "garbage", true},  // 16.5 takes nothing
  };
  for (const FieldCase& c : cases) {
    SetUp();
    const std::vector<std::uint8_t> beforeP(personImage.begin(), personImage.end());
    const std::vector<std::uint8_t> beforeM(monthImage.begin(), monthImage.end());
    const DeclarationCodes beforeCodes = codes;
    const bool taken = mesk::TakeDeclarationField(c.field, c.typed, person, month, codes, context());
    EXPECT_EQ(taken, c.taken) << c.field << " \"" << c.typed << "\"";
    if (!taken) {
      EXPECT_TRUE(std::equal(beforeP.begin(), beforeP.end(), personImage.begin())) << c.field;
      EXPECT_TRUE(std::equal(beforeM.begin(), beforeM.end(), monthImage.begin())) << c.field;
      EXPECT_EQ(codes, beforeCodes) << c.field;
    }
  }
}

TEST_F(DeclarationRules, TakenValuesLandInTheirStores) {
  auto take = [&](int field, std::string typed) {
    EXPECT_TRUE(mesk::TakeDeclarationField(field, typed, person, month, codes, context())) << field;
  };
  take(58201, "12");
  take(58204, " 9");
  take(58210, "14");
  take(58214, "19");
  take(58213, "2");
  take(58216, "3");
  take(58219, " 4");
  take(58223, "7.25");
  take(58224, "2");
  take(58251, "1234.565");
  take(58254, "10");
  take(58258, "20.5");
  take(58260, "3000");
  take(58264, "99.994");
  take(58253, "3.456");
  take(58257, "4.8");
  take(58259, "8");
  EXPECT_EQ(person.workTimeCode1(), 12);
  EXPECT_EQ(person.startDay(2), 9);
  EXPECT_EQ(person.stopDay(3), 14);
  EXPECT_EQ(codes, (DeclarationCodes{{2, 19, 8, 3}}));
  EXPECT_EQ(person.insuredDays(3), 4);
  EXPECT_FLOAT_EQ(person.workedHoursTotal(), 7.25f);  // not rounded
  EXPECT_FLOAT_EQ(person.overtimeHours(), 2);
  EXPECT_DOUBLE_EQ(month.healthInsurableIncome(), 1234.57);
  EXPECT_DOUBLE_EQ(month.healthOnlyAndBenefitsSum(), 10);
  EXPECT_DOUBLE_EQ(month.halfMinimumBase(), 20.5);
  EXPECT_FLOAT_EQ(person.declaredGrossPay(), 3000);
  EXPECT_FLOAT_EQ(person.declaredNetPay(), 99.99f);
  EXPECT_FLOAT_EQ(person.personalHealthRate(), 3.46f);
  EXPECT_FLOAT_EQ(person.employerHealthPercentOnBenefits(), 4.8f);
  EXPECT_FLOAT_EQ(person.employerHealthPercentOnHealthOnly(), 8);
}

}  // namespace
}  // namespace mesk_test
