// The declaration values of one person as tables: the codes text, the
// derivation from the month, the rules of the insured type and the data
// year, and the days check of F3.
#include "shared/insurance/declaration_values.h"

#include <gtest/gtest.h>

#include <string>

#include "shared/insurance/declaration_codes.h"
#include "shared/insurance/insured_types.h"
#include "shared/payroll/edition.h"
#include "support/declaration_person.h"

namespace {

using insurance::DeclarationCodes;
using payroll::Edition;

// The text holds one digit, two digits, one, one and a closing blank, so {1, 5, 8, 8} gives 1, 05,
// 8, 8. Reading goes by position: in "2 5  " the blank and the 5 together make the second code 5.
TEST(DeclarationCodesText, WrittenAndReadBack) {
  EXPECT_EQ(insurance::WriteDeclarationCodes({{1, 5, 8, 8}}), "10588 ");
  EXPECT_EQ(insurance::WriteDeclarationCodes({{0, 0, 0, 0}}), "00000 ");
  EXPECT_EQ(insurance::WriteDeclarationCodes({{0, 22, 0, 0}}), "02200 ");
  EXPECT_EQ(insurance::ReadDeclarationCodes("10588 "), (DeclarationCodes{{1, 5, 8, 8}}));
  EXPECT_EQ(insurance::ReadDeclarationCodes("2 5  "), (DeclarationCodes{{2, 5, 0, 0}}));  // blanks read as 0
  EXPECT_EQ(insurance::ReadDeclarationCodes(""), (DeclarationCodes{{0, 0, 0, 0}}));
  // A character that is neither digit nor blank gives no value at all, in the first code as in the
  // two-digit one.
  EXPECT_FALSE(insurance::ReadDeclarationCodes("x0000 ").has_value());
  EXPECT_FALSE(insurance::ReadDeclarationCodes("0a100 ").has_value());
}

// The person, month and codes are shared between the steps: derive fills them in, settle then
// changes the same objects by the insured type. Tests may alter them before or between the two.
class DeclarationValues : public testing_support::DeclarationPerson {
 protected:
  void settle() { insurance::SettleDeclarationValues(person, month, codes, context()); }
};

// The expected numbers belong to the person the fixture sets up; later tests lean on the same
// ones, such as the 17 worked days and the 2300 gross pay.
TEST_F(DeclarationValues, DerivedFromTheMonthAndTheSalaryData) {
  derive();
  EXPECT_EQ(person.startDay(1), 0);
  EXPECT_EQ(person.stopDay(2), 0);
  EXPECT_EQ(person.maternityHealthIncome(), 0);
  EXPECT_EQ(codes.code[1], 22);  // the month's working days
  EXPECT_EQ(person.insuredDays(1), 17);
  // Comes to 3, the figure that goes into the days sum of the DaysAddUp test.
  EXPECT_EQ(person.insuredDays(2), 3 + 1 + 2 - 2 - 1);  // rows 1-5 without the employer's sickness and maternity
  EXPECT_EQ(person.insuredDays(3), 1);
  EXPECT_EQ(person.insuredDays(4), 0);
  EXPECT_EQ(person.insuredDays(5), 1);                      // the half-minimum days
  EXPECT_EQ(insurance::CompensationRowDays(person, 4), 2);  // shown as 16.A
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
  // The net pay checked next starts from this 2300 and comes to 1884.30. Its percentages are taken
  // on three different bases, 2100, 50 and 2000, so they cannot be merged into one rate.
  EXPECT_FLOAT_EQ(person.declaredGrossPay(), 2300);
  // 34: 2300 - 170 - 3.2 % of 2100 - 2.2 % of 2100 - 1.4 % of 50 - 6.58 % of 2000
  EXPECT_NEAR(person.declaredNetPay(), 2130 - 67.2 - 46.2 - 0.7 - 131.6, 0.001);
  // Reads as 1, 22, 8, 8: the working days take the two middle places.
  EXPECT_EQ(person.terminationCodes(), "12288 ");  // codes 3 and 4 kept while the type is unchanged
  EXPECT_EQ(person.secondInsuredTypeWord(), 1);
}

// Without the typed 9 the sickness days would come out as 3, and without the flag the taxable
// income would be 1800. Both must be set before derive, which reads them.
TEST_F(DeclarationValues, ADerivationKeepsTheSicknessDaysTypedAndFollowsTheTaxSwitch) {
  person.setInsuredDays(2, 9);
  params.setIndicator31Flag(1);  // indicator 31 is the taxable sum
  derive();
  EXPECT_EQ(person.insuredDays(2), 9);
  EXPECT_FLOAT_EQ(person.declaredTaxableIncome(), 1700);
}

// Type 27 shows that year and pension rate decide together: in 2016 the rates 16.3 and 21.3 give a
// net of 2100, while 16.4, or the same 16.3 in 2026, gives 0.
TEST_F(DeclarationValues, NetRemunerationByTypeAndDataYear) {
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
    // GoogleTest runs SetUp once per test, not per row, so it is called by hand; otherwise a row
    // would start from the values the row before it derived.
    SetUp();
    person.setInsuredType(static_cast<std::int16_t>(c.type));
    person.setRate(records::person_field::personalPensionRate, c.firstPension);
    derive(c.year);
    // The -1 rows are checked just for a positive net, as the formula itself is worked out in the
    // first derivation test.
    if (c.net >= 0)
      EXPECT_FLOAT_EQ(person.declaredNetPay(), c.net) << c.type << " " << c.year << " " << c.firstPension;
    else
      EXPECT_GT(person.declaredNetPay(), 0) << c.type;
  }
  // A net below zero is declared as 0.
  SetUp();
  // A tax of 5000 exceeds the gross pay of 2300, so the formula would go negative.
  results.incomeTax = 5000;
  derive();
  EXPECT_EQ(person.declaredNetPay(), 0);
}

// Code 1 becomes 1 when the person started after the 1st or stopped before the last day of the
// month. A typed 2 survives that, but is cleared when the days are full, 22 here, and there is no
// stop day.
TEST_F(DeclarationValues, TerminationCodeFromTheFirstStartAndStopDays) {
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
  // No SetUp between rows: the type, choice, first days and codes are all written again below, and
  // those are what the row varies.
  for (const auto& c : cases) {
    person.setInsuredType(static_cast<std::int16_t>(c.type));
    person.setInsuredTypeChoice(static_cast<std::int16_t>(c.type));
    person.setStartDay(1, static_cast<std::int16_t>(c.start1));
    person.setStopDay(1, static_cast<std::int16_t>(c.stop1));
    codes = {{c.code1, c.code2, 8, 8}};
    settle();
    EXPECT_EQ(codes.code[0], c.expected) << c.code1 << " " << c.code2 << " " << c.start1 << " " << c.stop1;
    // The first days are copied for every row, also for types 28 and 90, which get no termination
    // code.
    EXPECT_EQ(person.firstStartDayCopy(), c.start1);
    EXPECT_EQ(person.firstStopDayCopy(), c.stop1);
  }
}

// The outcome depends on the choice as well as the type. Choices 12, 58 and 59 all stand for type
// 12, yet 59 keeps the tax and 58 loses the day count that 12 keeps in its codes.
TEST_F(DeclarationValues, SettledByInsuredType) {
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
    // With no start day the termination code stays 0, which is why every expected text begins with
    // 0.
    person.setStartDay(1, 0);
    person.setInsuredTypeChoice(static_cast<std::int16_t>(c.choice));
    // The type has to follow from the choice before derive runs, since derive and settle both work
    // on the person's stored type.
    person.setInsuredType(static_cast<std::int16_t>(insurance::InsuredTypeOfChoice(c.choice)));
    derive();
    settle();
    const std::string at = "choice " + std::to_string(c.choice);
    // The flags are compared both ways: false demands a value other than 0, so clearing too much
    // fails as well as clearing too little.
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

TEST_F(DeclarationValues, TheDaysMustAddUpExceptForType16) {
  derive();  // 17 + 3 + 1 + 0 + 1 + 2 (16.A) = 24 against 22 working days
  EXPECT_FALSE(insurance::DaysAddUp(person, codes, params));
  codes.code[1] = 24;
  EXPECT_TRUE(insurance::DaysAddUp(person, codes, params));
  // One more day makes 25 against 24. The next step changes the type alone, so with the sum still
  // wrong it is type 16 that lets it pass.
  person.setSixthDayWord(1);
  EXPECT_FALSE(insurance::DaysAddUp(person, codes, params));
  person.setInsuredType(16);
  EXPECT_TRUE(insurance::DaysAddUp(person, codes, params));
}

using EditionValues = testing_support::EditionPerson;

// The same 4 days sit in insuredDays(5) for ME20 and mesk and in insuredDays(4) for ME18 and
// earlier, where insuredDays(5) is then 2.
TEST_F(EditionValues, TheSalaryDayCount3LandsIn164UpTo2018AndIn165Later) {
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
    derive(c.edition);
    EXPECT_EQ(person.insuredDays(4), c.days164) << payroll::EditionProgram(c.edition);
    EXPECT_EQ(person.insuredDays(5), c.days165) << payroll::EditionProgram(c.edition);
    EXPECT_EQ(person.sixthDayWord(), 0) << payroll::EditionProgram(c.edition);
  }
}

TEST_F(EditionValues, DerivationBefore2015) {
  // Set once, ahead of the SetUp calls in prepare, so the sums below count on these four values
  // still being there afterwards.
  results.incapacityBenefitsSum = 100;
  results.healthOnlySum = 30;
  results.healthRate = 8;
  results.insurableSum = 1000;
  // The work time codes and the benefit base get values other than 0 so that a derivation that
  // clears them can be told from one that leaves them.
  const auto prepare = [&](int type) {
    SetUp();
    person.setInsuredType(static_cast<std::int16_t>(type));
    person.setInsuredTypeChoice(static_cast<std::int16_t>(type));
    person.setRate(records::person_field::employerHealthRate, 4.8f);
    person.setWorkTimeCode1(3);
    person.setWorkTimeCode2(4);
    person.setBenefitCalculationBase(55);
  };
  const auto derivedAs = [&](int type, Edition e) {
    prepare(type);
    derive(e);
  };
  // The health rate of 8 is split: 4.8 for the employer leaves 3.2 for the person.
  derivedAs(1, Edition::ME14);
  EXPECT_DOUBLE_EQ(month.healthOnlyAndBenefitsSum(), 100);  // 17: the benefits alone
  EXPECT_FLOAT_EQ(person.maternityHealthIncome(), 30);      // 17.1
  EXPECT_EQ(person.benefitCalculationBase(), 0);            // 17.2 cleared
  EXPECT_FLOAT_EQ(person.employerHealthPercentOnBenefits(), 4.8f);
  EXPECT_FLOAT_EQ(person.personalHealthRate(), 3.2f);
  EXPECT_EQ(person.workTimeCode1(), 3);  // kept for every type
  EXPECT_EQ(person.workTimeCode2(), 4);

  // For type 13 the whole 8 falls on the employer's side, so nothing is left for the person.
  derivedAs(13, Edition::ME14);
  EXPECT_FLOAT_EQ(person.employerHealthPercentOnBenefits(), 8);
  EXPECT_FLOAT_EQ(person.personalHealthRate(), 0);
  EXPECT_EQ(person.declaredNetPay(), 0);

  derivedAs(27, Edition::ME14);  // not in the zero-net list before 2015
  EXPECT_GT(person.declaredNetPay(), 0);
  // Same person, newer edition: the benefits of 100 and the 30 are added into 130 instead of being
  // kept apart, and the work time code goes from 3 to 0.
  derivedAs(27, Edition::mesk);
  EXPECT_EQ(person.declaredNetPay(), 0);
  EXPECT_DOUBLE_EQ(month.healthOnlyAndBenefitsSum(), 130);
  EXPECT_EQ(person.workTimeCode1(), 0);

  for (Edition e : {Edition::ME16, Edition::ME14, Edition::ME18}) {
    prepare(90);
    // Must come after prepare and before derive: the 8 typed in the third code is what ME18 clears
    // and the two older editions keep.
    codes = {{0, 0, 8, 8}};
    derive(e);
    EXPECT_EQ(codes.code[2], e == Edition::ME18 ? 0 : 8) << payroll::EditionProgram(e);  // no type-90 step up to 2016
  }
}

// Code 2, the 20 days, goes into insuredDays(4), and the 15 typed in insuredDays(1) are cleared so
// the days are not counted twice. The settling function is called directly because the edition has
// to reach its context.
TEST_F(EditionValues, Types21And23CountTheDaysIn164UpTo2016) {
  person.setInsuredType(21);
  person.setInsuredTypeChoice(21);
  person.setInsuredDays(1, 15);
  codes = {{0, 20, 0, 0}};
  insurance::SettleDeclarationValues(person, month, codes, context(Edition::ME16));
  EXPECT_EQ(person.insuredDays(4), 20);
  EXPECT_EQ(person.insuredDays(1), 0);
  EXPECT_EQ(person.insuredDays(5), 0);
  EXPECT_EQ(person.sixthDayWord(), 0);
}
}  // namespace
