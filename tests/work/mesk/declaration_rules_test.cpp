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
using namespace mesk;

// The person of the month, and what the window leaves open for him.
class DeclarationRules : public testing_support::DeclarationPerson {
 protected:
  // The states are worked out anew from the person, month and codes at each call, so a test can
  // change the person and ask again without keeping an older result.
  mesk::DisplayStates display() { return mesk::ApplyDisplayRules(person, month, codes, context()); }
  text::ShownNumbers shownNumbers;
};

// The rate has to be set before derive(), because derive() is the step after which the declared
// gross pay and the capped sum are expected to be 0.
TEST_F(DeclarationRules, NoGuaranteeFundPercentageZeroesIndicators29And30) {
  person.setRate(records::person_field::guaranteeFundRate, 0);
  derive();
  EXPECT_EQ(person.declaredGrossPay(), 0);
  EXPECT_EQ(month.cappedInsurableSum(), 0);
  // The display hands over each text as a view, so the callback copies it into a string that
  // outlives the call. A field that was never sent reads as an empty string from the map and fails
  // the comparison.
  std::map<int, std::string> shown;
  mesk::DeclarationDisplay(person, month, codes, context(), shownNumbers,
                           [&](int field, std::string_view text) { shown[field] = std::string(text); });
  EXPECT_EQ(shown[mesk::kGrossPayField], "      0.00");
}

// The number chosen and the insured type stored are two different values: choice 57 gives type 13
// and choice 59 gives type 12. The second type word follows the type, not the choice.
TEST_F(DeclarationRules, ATypeChangeSetsCodes3And4To8AndType90ZeroesTheCodes) {
  // Codes 3 and 4 start at 0, so the 8 found in elements 2 and 3 afterwards can only come from the
  // type change.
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
  // The codes are kept in the person as six characters, five digits and a blank. Type 90 leaves
  // all five digits at 0, although codes 3 and 4 were 8 after the first change.
  EXPECT_EQ(person.terminationCodes(), "00000 ");
  // A person without an insured type becomes type 1 with codes 3 and 4 of 8.
  person.setInsuredType(0);
  person.setInsuredTypeChoice(0);
  codes = {{0, 0, 0, 0}};
  derive();
  EXPECT_EQ(person.insuredType(), 1);
  EXPECT_EQ(person.insuredTypeChoice(), 1);
  // Read from the left, the text holds 0 for the first code, 22 for the second, which takes two
  // digits, then 8 and 8 for codes 3 and 4, and the closing blank. The codes were all 0 before
  // derive(), so it filled them in.
  EXPECT_EQ(person.terminationCodes(), "02288 ");
}

// derive() clears both work time codes when the insured type is not 16. The clearing is done in
// the record itself, so after a change to type 16 the codes have to be set again before they can
// be kept.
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
  // The type alone decides whether the two fields are open: going back to type 1 closes them at
  // the next display(), with no derive() in between.
  person.setInsuredType(1);
  EXPECT_FALSE(display().workTimeCodesOpen);
}

// Days count from 1 in the record and in the state arrays alike. The first period runs from 3 to
// 7, the second starts on 9 and has stop day 0. In that state the third start day stays closed,
// the first stop day is read-only and the second can still be edited.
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
  // Before this change the same person had the health income closed, so type 27 is what opens it.
  person.setInsuredType(27);
  EXPECT_TRUE(display().healthIncomeOpen);
}

// The texts have fixed widths and are filled with blanks on the left: two characters for work time
// codes and days, five for hours with one decimal, ten for sums with two decimals and for
// percentages with three. A changed width fails here even if the number is right.
TEST_F(DeclarationRules, ShownTextsOfBothPages) {
  derive();
  display();
  std::map<int, std::string> shown;
  mesk::DeclarationDisplay(person, month, codes, context(), shownNumbers,
                           [&](int field, std::string_view text) { shown[field] = std::string(text); });
  EXPECT_EQ(shown[kWorkTimeCode1Field], " 0");
  EXPECT_EQ(shown[kTerminationCodeField], "0");  // the whole month in insurance
  EXPECT_EQ(shown[kInsuredDaysCodeField], "22");
  EXPECT_EQ(shown[kCode3Field], "8");
  EXPECT_EQ(shown[kFirstInsuredDaysField], "17");
  EXPECT_EQ(shown[kEmployerSickDaysField], " 2");
  EXPECT_EQ(shown[kWorkedHoursField], "128.0");
  EXPECT_EQ(shown[kOvertimeHoursField], "  0.0");
  EXPECT_EQ(shown[kHealthIncomeField], "   2100.00");
  EXPECT_EQ(shown[kPersonalHealthPercentField], "     3.200");
  EXPECT_EQ(shown[kBenefitsHealthIncomeField], "    130.00");
  EXPECT_EQ(shown[kHealthOnlyPercentField], "     8.000");
  EXPECT_EQ(shown[kMonthlyTaxField], "    170.00");
  std::map<int, std::string> lower;
  mesk::LowerBlockDisplay(person, month, results, shownNumbers,
                          [&](int field, std::string_view text) { lower[field] = std::string(text); });
  // The count is checked before any label is read, because reading a missing key from the map
  // would add it and change the size. The last label shows three decimals, the others checked here
  // two.
  ASSERT_EQ(lower.size(), 15u);
  EXPECT_EQ(lower[kFirstLowerBlockLabel], "     50.00");
  EXPECT_EQ(lower[kFirstLowerBlockLabel + 3], "   2000.00");
  EXPECT_EQ(lower[kLastLowerBlockLabel - 1], "   2000.00");
  EXPECT_EQ(lower[kLastLowerBlockLabel], "     0.100");
}

// One typed text for one field, and whether the field accepts it.
struct FieldCase {
  int field;
  std::string typed;
  bool taken;
};

TEST_F(DeclarationRules, EachFieldTakesItsValuesAndRefusesTheRest) {
  // The rows sit on both sides of the limits: work time code 1 takes 0 and 12 but refuses 1 and
  // 13, while code 2 does take 1. Days go up to 31, and 748 hours pass where 748.5 do not. A sum
  // may have a blank between thousands and a decimal comma, but a letter after the digits refuses
  // it.
  const FieldCase cases[] = {
      {kWorkTimeCode1Field, " 0", true},
      {kWorkTimeCode1Field, " 1", false},
      {kWorkTimeCode1Field, "13", false},
      {kWorkTimeCode1Field, "12", true},
      {kWorkTimeCode1Field, "-1", false},
      {kWorkTimeCode2Field, " 1", true},
      {kWorkTimeCode2Field, "12", true},
      {kWorkTimeCode2Field, "13", false},
      {kWorkTimeCode2Field, "x", false},
      {kFirstStartDayField, " 0", true},
      {kFirstStartDayField, "31", true},
      {kFirstStartDayField, "32", false},
      {kFirstStopDayField + 4, "15", true},
      {kInsuredDaysCodeField, "31", true},
      {kInsuredDaysCodeField, "32", false},
      {kFirstInsuredDaysField, "20", true},
      {kFirstInsuredDaysField + 3, "-1", false},
      {kTerminationCodeField, "2", true},
      {kTerminationCodeField, "3", false},
      {kCode3Field, "9", true},
      {kCode4Field, "a", false},
      {kWorkedHoursField, "748", true},
      {kWorkedHoursField, "748.5", false},
      {kOvertimeHoursField, "-1", false},
      {kWorkedHoursField, "abc", false},
      {kHealthIncomeField, "1 234,567", true},
      {kHealthIncomeField, "12a", false},
      {kNetPayField, "99.994", true},
      {kPersonalHealthPercentField, "3.456", true},
      {kBenefitsHealthPercentField, "-0.1", false},
      {kHealthOnlyPercentField, "6", true},
      {kFirstInsuredDaysField + 4, "garbage", true},  // 16.5 takes nothing
  };
  for (const FieldCase& c : cases) {
    // The framework prepares the person once for the whole test, so the setup is repeated by hand
    // for each row. Otherwise a value taken by one row would still be there when the next is
    // tried.
    SetUp();
    // Whole record images are copied, not single fields, so that a refused value which changes
    // something elsewhere in the person or the month is noticed too.
    const std::vector<std::uint8_t> beforeP(personImage.begin(), personImage.end());
    const std::vector<std::uint8_t> beforeM(monthImage.begin(), monthImage.end());
    const DeclarationCodes beforeCodes = codes;
    const bool taken = mesk::TakeDeclarationField(c.field, c.typed, person, month, codes, context());
    EXPECT_EQ(taken, c.taken) << c.field << " \"" << c.typed << "\"";
    // A refusal must leave both images and the codes as they were. What an accepted value stores
    // is checked in the next test.
    if (!taken) {
      EXPECT_TRUE(std::equal(beforeP.begin(), beforeP.end(), personImage.begin())) << c.field;
      EXPECT_TRUE(std::equal(beforeM.begin(), beforeM.end(), monthImage.begin())) << c.field;
      EXPECT_EQ(codes, beforeCodes) << c.field;
    }
  }
}

TEST_F(DeclarationRules, TakenValuesLandInTheirStores) {
  // All values go into the same person one after another with no reset, so the checks at the end
  // also show that a later field did not overwrite an earlier one.
  auto take = [&](int field, std::string typed) {
    EXPECT_TRUE(mesk::TakeDeclarationField(field, typed, person, month, codes, context())) << field;
  };
  take(kWorkTimeCode1Field, "12");
  // Field numbers are offsets from the first field, while record elements count from 1. Offset 1
  // is therefore start day 2, and the offsets of 2 below are stop day 3 and insured days 3.
  take(kFirstStartDayField + 1, " 9");
  take(kFirstStopDayField + 2, "14");
  take(kInsuredDaysCodeField, "19");
  take(kTerminationCodeField, "2");
  take(kCode4Field, "3");
  take(kFirstInsuredDaysField + 2, " 4");
  take(kWorkedHoursField, "7.25");
  take(kOvertimeHoursField, "2");
  take(kHealthIncomeField, "1234.565");
  take(kBenefitsHealthIncomeField, "10");
  take(kHealthOnlyIncomeField, "20.5");
  take(kGrossPayField, "3000");
  take(kNetPayField, "99.994");
  take(kPersonalHealthPercentField, "3.456");
  take(kBenefitsHealthPercentField, "4.8");
  take(kHealthOnlyPercentField, "8");
  EXPECT_EQ(person.workTimeCode1(), 12);
  EXPECT_EQ(person.startDay(2), 9);
  EXPECT_EQ(person.stopDay(3), 14);
  // The order is termination code, insured days code, code 3, code 4. Code 3 was not typed and
  // stands at 8.
  EXPECT_EQ(codes, (DeclarationCodes{{2, 19, 8, 3}}));
  EXPECT_EQ(person.insuredDays(3), 4);
  EXPECT_FLOAT_EQ(person.workedHoursTotal(), 7.25f);  // not rounded
  EXPECT_FLOAT_EQ(person.overtimeHours(), 2);
  // Sums are rounded to two decimals when taken: 1234.565 becomes 1234.57, and 99.994 becomes
  // 99.99. A percentage is rounded the same way, 3.456 to 3.46, although the page shows it with
  // three decimals.
  EXPECT_DOUBLE_EQ(month.healthInsurableIncome(), 1234.57);
  // The stores of these two fields do not carry the names of the fields: the benefits income typed
  // as 10 is read from healthOnlyAndBenefitsSum, and the health-only income of 20.5 from
  // halfMinimumBase.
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
