// The declaration values of one person as tables: the insured types, the
// codes text, the derivation from the month, the display rules by insured
// type and data year, and each field's acceptance.
#include <gtest/gtest.h>

#include <map>
#include "platform/os/cp1251.h"

#include "shared/text/field.h"
#include "shared/text/fixed_format.h"
#include "work/mesk/declaration_rules.h"
#include "work/mesk/insurance_window.h"
#include "work/mesk/insured_types.h"

namespace mesk_test {
namespace {

using namespace cp1251::literals;
using mesk::DeclarationCodes;

TEST(InsuredTypes, TableRowsChoicesAndLists) {
  const auto table = mesk::InsuredTypeTable();
  ASSERT_EQ(table.size(), 24u);
  for (const std::string& row : table) EXPECT_EQ(row.size(), 40u);
  EXPECT_EQ(table[0], text::padRight("01 за работници и служители"_cp, 40));
  EXPECT_EQ(table[20], text::padRight("59 Самоосиг.т.26 \"и\" с данък чл.42/к.12/"_cp, 40));
  EXPECT_EQ(table[21].substr(0, 5),
            "90 \xA7"
            "1");  // the section sign in 1251
  const struct {
    int choice, row, type;
  } cases[] = {{1, 1, 1},    {16, 13, 16}, {57, 19, 13}, {58, 20, 12},
               {59, 21, 12}, {90, 22, 90}, {99, 24, 99}, {11, 0, 11}};
  for (const auto& c : cases) {
    EXPECT_EQ(mesk::InsuredTypeRow(c.choice), c.row) << c.choice;
    EXPECT_EQ(mesk::InsuredTypeOfChoice(c.choice), c.type) << c.choice;
  }
  for (int t : {83, 27, 24, 13, 12, 7, 5, 6}) EXPECT_TRUE(mesk::InZeroNetList(t)) << t;
  for (int t : {1, 16, 28, 90}) EXPECT_FALSE(mesk::InZeroNetList(t)) << t;
  for (int t : {9, 12, 13, 14, 18, 19, 22, 25, 27, 28, 72, 57, 87, 90, 58, 94, 96, 97})
    EXPECT_TRUE(mesk::InNoTerminationTypes(t)) << t;
  for (int t : {1, 16, 59, 98}) EXPECT_FALSE(mesk::InNoTerminationTypes(t)) << t;
}

TEST(DeclarationCodesText, WrittenAndReadBack) {
  EXPECT_EQ(mesk::WriteDeclarationCodes({{1, 5, 8, 8}}), "10588 ");
  EXPECT_EQ(mesk::WriteDeclarationCodes({{0, 0, 0, 0}}), "00000 ");
  EXPECT_EQ(mesk::WriteDeclarationCodes({{0, 22, 0, 0}}), "02200 ");
  EXPECT_EQ(mesk::ReadDeclarationCodes("10588 "), (DeclarationCodes{{1, 5, 8, 8}}));
  EXPECT_EQ(mesk::ReadDeclarationCodes("2 5  "), (DeclarationCodes{{2, 5, 0, 0}}));  // blanks read as 0
  EXPECT_EQ(mesk::ReadDeclarationCodes(""), (DeclarationCodes{{0, 0, 0, 0}}));
  EXPECT_FALSE(mesk::ReadDeclarationCodes("x0000 ").has_value());
  EXPECT_FALSE(mesk::ReadDeclarationCodes("0a100 ").has_value());
}

// A person of the month with the salary data the rules read.
class DeclarationRules : public ::testing::Test {
 protected:
  void SetUp() override {
    paramsImage.fill(0);
    personImage.fill(0);
    monthImage.fill(0);
    results = {};
    codes = {{1, 5, 8, 8}};
    params.setMaternityRow(3);     // compensation row 3
    params.setEmployerSickRow(4);  // sickness paid by the employer: row 4
    person.setInsuredType(1);
    person.setInsuredTypeChoice(1);
    person.setDayCount(1, 15);         // worked
    person.setDayCount(2, 2);          // paid leave
    person.setDayCount(3, 1);          // half minimum
    person.setCompensationDays(1, 3);  // sick leave
    person.setCompensationDays(3, 1);  // maternity
    person.setCompensationDays(4, 2);  // employer's sickness
    person.setSecondHours(8);
    person.setHours(120);
    person.setRate(records::person_field::guaranteeFundRate, 0.1f);
    person.setRate(records::person_field::personalHealthRate, 3.2f);
    person.setRate(records::person_field::personalUniversalFundRate, 2.2f);
    person.setRate(records::person_field::socialExpensesPersonalRate, 1.4f);
    person.setRate(records::person_field::personalPensionRate, 6.58f);
    person.setStartDay(1, 5);
    person.setStopDay(2, 20);
    person.setMaternityHealthIncome(11);
    results.incapacityBenefitsSum = 100;
    results.socialExpensesSum = 50;
    results.socialInsurableIncome = 2000;
    results.healthInsurableIncome = 2100;
    results.healthOnlySum = 30;
    results.healthRate = 8;
    results.benefitsHealthRate = 4.8f;
    results.taxableBeforeDeductions = 1800;
    results.taxableSum = 1700;
    results.incomeTax = 170;
    results.grossPay = 2500;
    results.extraAccrualsTotal = 200;
    results.insurableSum = 2300;
    month.setCappedInsurableSum(2000);
  }
  mesk::DeclarationContext context(int year = 2026) {
    return mesk::DeclarationContext{records::ParametersRecord(paramsImage), 22, 31, year};
  }
  void derive(int year = 2026) { mesk::DeriveDeclarationFields(person, month, results, codes, context(year)); }
  mesk::DisplayStates display() { return mesk::ApplyDisplayRules(person, month, codes, context()); }

  records::ParametersImage paramsImage{};
  records::ParametersRecord params{paramsImage};
  records::RecordImage personImage{}, monthImage{};
  records::PersonRecord person{personImage};
  records::PersonMonthRecord month{monthImage};
  payroll::MonthResults results;
  DeclarationCodes codes{{1, 5, 8, 8}};
};

TEST_F(DeclarationRules, DerivedFromTheMonthAndTheSalaryData) {
  derive();
  EXPECT_EQ(person.startDay(1), 0);
  EXPECT_EQ(person.stopDay(2), 0);
  EXPECT_EQ(person.maternityHealthIncome(), 0);
  EXPECT_EQ(codes.code[1], 22);  // the month's working days
  EXPECT_EQ(person.insuredDays(1), 17);
  EXPECT_EQ(person.insuredDays(2), 3 + 1 + 2 - 2 - 1);  // rows 1-5 without the employer's sickness and maternity
  EXPECT_EQ(person.insuredDays(3), 1);
  EXPECT_EQ(person.insuredDays(4), 0);
  EXPECT_EQ(person.insuredDays(5), 1);                 // the half-minimum days
  EXPECT_EQ(mesk::CompensationRowDays(person, 4), 2);  // shown as 16.A
  EXPECT_FLOAT_EQ(person.workedHoursTotal(), 128);
  EXPECT_DOUBLE_EQ(month.incapacityBenefitsSum(), 100);
  EXPECT_DOUBLE_EQ(month.socialExpensesSum(), 50);
  EXPECT_DOUBLE_EQ(month.socialInsurableIncome(), 2000);
  EXPECT_DOUBLE_EQ(month.healthInsurableIncome(), 2100);
  EXPECT_DOUBLE_EQ(month.healthOnlyAndBenefitsSum(), 130);
  EXPECT_FLOAT_EQ(person.employerHealthPercentOnHealthOnly(), 8);
  EXPECT_FLOAT_EQ(person.employerHealthPercentOnBenefits(), 4.8f);
  EXPECT_FLOAT_EQ(person.declaredTaxableIncome(), 1800);
  EXPECT_FLOAT_EQ(person.declaredMonthlyTax(), 170);
  EXPECT_FLOAT_EQ(person.declaredGrossPay(), 2300);
  // 34: 2300 - 170 - 3.2 % of 2100 - 2.2 % of 2100 - 1.4 % of 50 - 6.58 % of 2000
  EXPECT_NEAR(person.declaredNetPay(), 2130 - 67.2 - 46.2 - 0.7 - 131.6, 0.001);
  EXPECT_EQ(person.terminationCodes(), "12288 ");  // codes 3 and 4 kept while the type is unchanged
  EXPECT_EQ(person.secondInsuredTypeWord(), 1);
}

TEST_F(DeclarationRules, ADerivationKeepsTheSicknessDaysTypedAndFollowsTheTaxSwitch) {
  person.setInsuredDays(2, 9);
  params.setIndicator31Flag(1);  // indicator 31 is the taxable sum
  derive();
  EXPECT_EQ(person.insuredDays(2), 9);
  EXPECT_FLOAT_EQ(person.declaredTaxableIncome(), 1700);
}

TEST_F(DeclarationRules, NoGuaranteeFundPercentageZeroesIndicators29And30) {
  person.setRate(records::person_field::guaranteeFundRate, 0);
  derive();
  EXPECT_EQ(person.declaredGrossPay(), 0);
  EXPECT_EQ(month.cappedInsurableSum(), 0);
  std::map<int, std::string> shown;
  mesk::DeclarationDisplay(person, month, codes, context(),
                           [&](int field, std::string_view text) { shown[field] = std::string(text); });
  EXPECT_EQ(shown[mesk::kGrossPayField], "      0.00");
}

TEST_F(DeclarationRules, NetRemunerationByTypeAndDataYear) {
  const struct {
    int type;
    int year;
    float firstPension;
    double net;  // -1: the formula's value
  } cases[] = {
      {1, 2026, 6.58f, -1},    {12, 2026, 6.58f, 0},    {27, 2026, 16.3f, 0},
      {27, 2016, 16.3f, 2100}, {27, 2016, 21.3f, 2100}, {27, 2016, 16.4f, 0},
  };
  for (const auto& c : cases) {
    SetUp();
    person.setInsuredType(static_cast<std::int16_t>(c.type));
    person.setRate(records::person_field::personalPensionRate, c.firstPension);
    derive(c.year);
    if (c.net >= 0)
      EXPECT_FLOAT_EQ(person.declaredNetPay(), c.net) << c.type << " " << c.year << " " << c.firstPension;
    else
      EXPECT_GT(person.declaredNetPay(), 0) << c.type;
  }
  // A net below zero is declared as 0.
  SetUp();
  results.incomeTax = 5000;
  derive();
  EXPECT_EQ(person.declaredNetPay(), 0);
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

TEST_F(DeclarationRules, TerminationCodeFromTheFirstStartAndStopDays) {
  const struct {
    int code1, code2, start1, stop1, type;
    int expected;
  } cases[] = {
      {2, 22, 0, 0, 1, 0},   // whole month: no termination
      {0, 20, 5, 0, 1, 1},   // started on the 5th
      {0, 20, 1, 0, 1, 0},   // started on the 1st
      {0, 20, 0, 15, 1, 1},  // stopped before the month's end
      {0, 20, 0, 31, 1, 0},  // stopped on the last calendar day
      {2, 20, 0, 15, 1, 2},  // a typed code stays
      {2, 22, 0, 15, 1, 2},  // a stop day keeps the code even with full days
      {0, 20, 5, 0, 28, 0},  // types without termination code
      {0, 20, 5, 0, 90, 0},
  };
  for (const auto& c : cases) {
    person.setInsuredType(static_cast<std::int16_t>(c.type));
    person.setInsuredTypeChoice(static_cast<std::int16_t>(c.type));
    person.setStartDay(1, static_cast<std::int16_t>(c.start1));
    person.setStopDay(1, static_cast<std::int16_t>(c.stop1));
    codes = {{c.code1, c.code2, 8, 8}};
    display();
    EXPECT_EQ(codes.code[0], c.expected) << c.code1 << " " << c.code2 << " " << c.start1 << " " << c.stop1;
    EXPECT_EQ(person.firstStartDayCopy(), c.start1);
    EXPECT_EQ(person.firstStopDayCopy(), c.stop1);
  }
}

TEST_F(DeclarationRules, DisplayRulesByInsuredType) {
  const struct {
    int choice;
    bool hoursZero, taxZero, codes34Zero, socialIncomeZero;
    std::string codesText;
  } cases[] = {
      {1, false, false, false, false, "02288 "},  {12, true, true, true, false, "02200 "},
      {59, true, false, true, false, "02200 "},  // type 12, but the tax stays
      {14, true, true, true, false, "02200 "},    {27, true, false, false, false, "02288 "},
      {19, true, true, false, false, "02288 "},   {28, true, true, false, true, "00000 "},
      {16, false, false, false, false, "00000 "}, {57, true, true, true, false, "00000 "},
      {58, true, true, true, false, "00000 "},
  };
  for (const auto& c : cases) {
    SetUp();
    person.setStartDay(1, 0);
    person.setInsuredTypeChoice(static_cast<std::int16_t>(c.choice));
    person.setInsuredType(static_cast<std::int16_t>(mesk::InsuredTypeOfChoice(c.choice)));
    derive();
    display();
    const std::string at = "choice " + std::to_string(c.choice);
    EXPECT_EQ(person.workedHoursTotal() == 0, c.hoursZero) << at;
    EXPECT_EQ(person.declaredTaxableIncome() == 0 && person.declaredMonthlyTax() == 0, c.taxZero) << at;
    EXPECT_EQ(month.socialInsurableIncome() == 0, c.socialIncomeZero) << at;
    EXPECT_EQ(person.terminationCodes(), c.codesText) << at;
    if (c.choice == 57 || c.choice == 58) {
      EXPECT_EQ(person.insuredDays(1), 0) << at;
      EXPECT_EQ(person.insuredDays(2), 0) << at;
    }
  }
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
  mesk::DeclarationDisplay(person, month, codes, context(),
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
  for (const auto& f : mesk::LowerBlockDisplay(person, month, results)) lower[f.field] = f.text;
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

TEST_F(DeclarationRules, TheDaysMustAddUpExceptForType16) {
  derive();  // 17 + 3 + 1 + 0 + 1 + 2 (16.A) = 24 against 22 working days
  EXPECT_FALSE(mesk::DaysAddUp(person, codes, params));
  codes.code[1] = 24;
  EXPECT_TRUE(mesk::DaysAddUp(person, codes, params));
  person.setSixthDayWord(1);
  EXPECT_FALSE(mesk::DaysAddUp(person, codes, params));
  person.setInsuredType(16);
  EXPECT_TRUE(mesk::DaysAddUp(person, codes, params));
}

}  // namespace
}  // namespace mesk_test
