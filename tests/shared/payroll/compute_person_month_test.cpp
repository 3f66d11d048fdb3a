// Each case is a person and the results a clerk works out on paper from the
// rules of the monthly computation (the arithmetic is in the comments). The
// company is the standard one of payroll_fixture.h: employer rates
// employerPensionRate 8.22, universalFundRate 2.8, guaranteeFundRate 0.1,
// employerHealthRate 4.8, unemploymentRate 0.6, illnessRate 2.1, accidentRate
// 0.4 (stored as
// real4, so 2.1 is 2.0999999..., 2.8 is 2.7999999...; each counts as the
// decimal it shows); personal rows 3.2 % health, 8.38 % social, 2.2 % pension;
// tax 10 % flat.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "payroll_fixture.h"

namespace payroll_test {
namespace {

// One checked value. The getter receives the fixture as well as the results because some amounts
// are written into the month record rather than returned.
struct Expected {
  std::string name;
  std::function<double(const MonthResults&, const Fixture&)> get;
  double value;
};
// The field text serves twice, as the name printed on failure and as the member read, so an
// indexed one such as deductionItemAmount[1] works too. The conversion to double lets day counts,
// real4 rates and amounts share one table.
#define R(field, v)                                                                  \
  Expected {                                                                         \
#field, [](const MonthResults& r, const Fixture&) { return double(r.field); }, v \
  }
// Calls the month's accessor when the check runs. The value is right only if Compute has already
// run on that same fixture.
#define MONTH(field, v)                                                                       \
  Expected {                                                                                  \
    "month." #field, [](const MonthResults&, const Fixture& f) { return f.month.field(); }, v \
  }

// Adds in double and rounds to real4 once at the end. Adding in float would round after each rate
// and could end in a different last bit, which the 1e-9 tolerance would reject.
float Real4Sum(std::initializer_list<float> rates) {
  double sum = 0;
  for (float r : rates) sum += r;
  return static_cast<float>(sum);
}

// The setup states just what differs from the standard company and person, and the expected list
// may leave out values that the case is not about.
struct Case {
  std::string name;
  std::function<void(Fixture&)> setup;
  std::vector<Expected> expected;
};

// Built on the first call and kept for the whole run, so the returned reference stays valid.
const std::vector<Case>& Cases() {
  static const std::vector<Case> cases = {
      {"plain full month",
       [](Fixture&) {},
       {
           R(basicPay, 2100.00),
           R(daysWorked, 21),
           R(daysWithLeave, 21),
           R(daysWithBenefits, 21),
           R(workedSalaryBase, 2100.00),
           R(percentBonus, 0),
           R(grossPay, 2100.00),
           R(insurableSum, 2100.00),
           R(socialInsurableIncome, 2100.00),
           R(healthInsurableIncome, 2100.00),
           MONTH(cappedInsurableSum, 2100.00),
           MONTH(halfMinimumBase, 0),
           // 3.2 % of 2100 = 67.20; 8.38 % = 175.98; 2.2 % = 46.20; together 289.38
           R(deductionItemAmount[1], 67.20),
           R(deductionItemAmount[2], 175.98),
           R(deductionItemAmount[3], 46.20),
           R(personalHealth, 67.20),
           R(personalSocial, 175.98),
           R(personalPension, 46.20),
           R(taxableBeforeDeductions, 2100.00),
           R(taxableBeforeReliefs, 1810.62),
           R(taxableSum, 1810.62),
           R(incomeTax, 181.06),        // 10 % of 1810.62 = 181.062
           R(deductionsTotal, 470.44),  // 289.38 + 181.06
           R(netPay, 1629.56),
           R(pensionContribution, 172.62),
           R(universalFundContribution, 58.80),
           R(illnessContribution, 44.10),
           R(accidentContribution, 8.40),
           R(unemploymentContribution, 12.60),
           R(professionalFundContribution, 0),
           R(teachersFundContribution, 0),
           R(guaranteeFundContribution, 2.10),
           R(employerSocialTotal, 296.52),  // 172.62 + 58.80 + 44.10 + 8.40 + 12.60
           R(employerHealthTotal, 100.80),
           // display rates: the real4 rates added in double, stored once as real4
           R(employerRateD, Real4Sum({2.1f, 8.22f})),
           R(employerRateC, Real4Sum({2.1f, 8.22f, 0.6f})),
           R(employerRateA, Real4Sum({2.1f, 8.22f, 0.4f})),
           R(employerRateB, Real4Sum({2.1f, 8.22f, 0.4f, 0.6f})),
           R(healthRate, 8.0),
           R(benefitsHealthRate, 4.8f),
       }},

      {"fewer days, paid leave and sickness paid by the employer",
       [](Fixture& f) {
         // 2100 over 21 working days is 100.00 a day, so 14 days give the basic pay of 1400.00.
         // The days with leave are 14 + 4 + 2 = 20, the sickness days included.
         f.person.setDayCount(1, 14);         // worked
         f.person.setDayCount(2, 4);          // paid leave
         f.person.setCompensationDays(1, 2);  // employer's sickness row
         // The 140.00 enters the gross pay and the taxable sum but not the insurable sum: 2300 -
         // 140 = 2160. The personal contributions are taken on 2160, while the tax starts from
         // 2300.
         f.person.setCompensationAmount(1, 140.00);
         // Taken as an amount and not scaled by days, unlike the two accruals below.
         f.month.setItemValue(22, 420.00);    // paid leave pay
         f.month.setAccrualValue(4, 210.00);  // by days worked: 210 / 21 x 14 = 140.00
         f.month.setAccrualValue(5, 210.00);  // by days with leave: 210 / 21 x 20 = 200.00
       },
       {
           R(basicPay, 1400.00),
           R(daysWorked, 14),
           R(daysWithLeave, 20),
           R(daysWithBenefits, 20),
           R(compensationItemAmount[22], 420.00),
           R(extraAccrualsTotal, 420.00),
           R(accrualItemAmount[4], 140.00),
           R(accrualItemAmount[5], 200.00),
           R(grossPay, 2300.00),      // 1400 + 140 sickness + 420 + 140 + 200
           R(insurableSum, 2160.00),  // the sickness pay is not insurable
           R(incapacityBenefitsSum, 140.00),
           R(taxableBeforeDeductions, 2300.00),
           R(socialInsurableIncome, 2160.00),  // above the minimum for 20 days, 1025.71
           R(healthInsurableIncome, 2160.00),
           R(deductionItemAmount[1], 69.12),
           R(deductionItemAmount[2], 181.01),
           R(deductionItemAmount[3], 47.52),
           R(taxableSum, 2002.35),
           R(incomeTax, 200.24),  // 20023.5 rounds away from zero
           R(deductionsTotal, 497.89),
           R(netPay, 1802.11),
           R(pensionContribution, 177.55),
           R(universalFundContribution, 60.48),
           R(illnessContribution, 45.36),
           R(accidentContribution, 8.64),
           R(unemploymentContribution, 12.96),
           R(healthOnBenefits, 6.72),       // 4.8 % of the 140.00 sickness pay
           R(employerHealthTotal, 110.40),  // 103.68 + 6.72
           R(employerSocialTotal, 304.99),
           R(guaranteeFundContribution, 2.16),
       }},

      {"sickness paid by the institute cuts both incomes to the maximum",
       [](Fixture& f) {
         // With 20 working days all worked, the basic pay equals the monthly salary, which keeps
         // the comparison with the maximum plain.
         f.period.workDays = 20;
         f.person.setMonthlySalary(2800.00);
         f.person.setDayCount(1, 20);
         f.person.setMaximumInsurableIncome(3000.00);
         // Row 2 is the institute's money: it stays out of the gross pay of 2800 but uses up part
         // of the maximum. The employer still owes health on it, 4.8 % of 500 = 24.00.
         f.person.setCompensationAmount(2, 500.00);
       },
       {
           R(grossPay, 2800.00),
           R(insurableSum, 2800.00),
           R(incapacityBenefitsSum, 500.00),
           // 500 + 2800 - 3000 = 300 over the maximum, taken off both
           R(socialInsurableIncome, 2500.00),
           R(healthInsurableIncome, 2500.00),
           MONTH(cappedInsurableSum, 2800.00),
           R(personalHealth, 80.00),
           R(personalSocial, 209.50),
           R(personalPension, 55.00),
           R(incomeTax, 245.55),
           R(deductionsTotal, 590.05),
           R(netPay, 2209.95),
           R(pensionContribution, 205.50),
           R(universalFundContribution, 70.00),
           R(illnessContribution, 52.50),
           R(employerSocialTotal, 353.00),
           R(healthOnBenefits, 24.00),
           R(employerHealthTotal, 144.00),
           R(guaranteeFundContribution, 2.80),
       }},

      {"income above the maximum with sickness paid by the institute",
       [](Fixture& f) {
         // 3500 + 500 is 1000 over the maximum of 3000, which leaves 2500 as insurable income. The
         // tax is not limited this way: 3500 - 80 - 209.50 - 55 = 3155.50.
         f.period.workDays = 20;
         f.person.setMonthlySalary(3500.00);
         f.person.setDayCount(1, 20);
         f.person.setMaximumInsurableIncome(3000.00);
         f.person.setCompensationAmount(2, 500.00);
       },
       {
           R(insurableSum, 3500.00),
           R(socialInsurableIncome, 2500.00),
           R(healthInsurableIncome, 2500.00),
           MONTH(cappedInsurableSum, 3000.00),  // the guarantee fund's base is cut by the maximum only
           R(guaranteeFundContribution, 3.00),
           R(personalSocial, 209.50),
           R(taxableSum, 3155.50),
           R(incomeTax, 315.55),
           R(netPay, 2839.95),
       }},

      {"minimum insurable income for the days raises the base",
       [](Fixture& f) {
         // 800 / 20 = 40.00 a day, so 10 days give 400.00, and the leave pay brings it to 600.00.
         // That is below the minimum for 15 days, so contributions are taken on 807.75, while the
         // tax and the guarantee fund still start from 600.00.
         f.period.workDays = 20;
         f.person.setMonthlySalary(800.00);
         f.person.setDayCount(1, 10);
         f.person.setDayCount(2, 5);
         f.month.setItemValue(22, 200.00);
       },
       {
           R(basicPay, 400.00),
           R(grossPay, 600.00),
           R(insurableSum, 600.00),
           R(socialInsurableIncome, 807.75),  // 1077 / 20 x 15 days with leave
           R(healthInsurableIncome, 807.75),
           MONTH(cappedInsurableSum, 600.00),
           R(personalHealth, 25.85),
           R(personalSocial, 67.69),
           R(personalPension, 17.77),
           R(taxableSum, 488.69),
           R(incomeTax, 48.87),
           R(deductionsTotal, 160.18),
           R(netPay, 439.82),
           R(pensionContribution, 66.40),
           R(illnessContribution, 16.96),
           R(employerSocialTotal, 114.06),
           R(employerHealthTotal, 38.77),
           R(guaranteeFundContribution, 0.60),
       }},

      {"piece rate with a percentage item",
       [](Fixture& f) {
         // Two different bases are at work. The percentage item takes the output pay, 10 % of 1800
         // = 180.00; the bonus takes the monthly salary, 1500 / 20 = 75.00 a day. Together 1800 +
         // 180 + 75 = 2055.
         f.period.workDays = 20;
         f.person.setPaymentCode(2);
         f.person.setMonthlySalary(1500.00);
         f.person.setDayCount(1, 20);
         f.person.setBonusPercent(5.0f);
         f.month.setAccrualValue(2, 1800.00);  // output pay
         f.month.setAccrualValue(3, 10.0);     // 10 % of the worked salary
       },
       {
           R(basicPay, 0),
           R(workedSalaryBase, 1800.00),
           R(percentBonus, 75.00),  // 20 days x 75.00 x 5 %: the bonus does not ask for staff
           R(accrualItemAmount[2], 1800.00),
           R(accrualItemAmount[3], 180.00),
           R(grossPay, 2055.00),
           R(insurableSum, 2055.00),
           R(socialInsurableIncome, 2055.00),
           R(personalSocial, 172.21),
           R(incomeTax, 177.18),
           R(netPay, 1594.64),
           R(illnessContribution, 43.16),  // 2.1 % of 2055 = 43.155
           R(employerSocialTotal, 290.17),
       }},

      {"disabled person with Art. 19 and children reliefs in 2025",
       [](Fixture& f) {
         // The reliefs apply in order. In 2025 the disability relief is 660 whatever the parameter
         // says, here 400, which leaves 1150.62. The 150.00 typed for Art. 19 is limited to a
         // tenth of that, and 1150.62 - 115.062 - 50 = 985.558.
         f.person.setDisabledFlag(1);
         f.settings.parameters.setDisabilityReliefAmount(400.00f);
         f.month.setDeductionValue(kChildrenRow, 50.00);
         // The full 150.00 is still withheld from the pay, although just 115.062 of it lowers the
         // tax.
         f.month.setDeductionValue(kArticle19Row, 150.00);
       },
       {
           R(taxableBeforeReliefs, 1810.62),
           R(disabilityRelief, 660.00),
           R(article19Relief, 115.062),  // a tenth of 1150.62, not rounded
           R(childrenRelief, 50.00),
           R(taxableSum, 985.558),
           R(incomeTax, 98.56),
           R(deductionsTotal, 537.94),  // 289.38 + 50 + 150 - 50 children + 98.56
           R(netPay, 1562.06),
       }},

      {"disabled person with Art. 19 and children reliefs in 2026",
       [](Fixture& f) {
         // From the same inputs the year alone changes the result: the parameter's 400 now counts,
         // so 1410.62 is left and its tenth is 141.062. The larger taxable sum raises the tax from
         // 98.56 to 121.96.
         f.period.openYear = 2026;
         f.person.setDisabledFlag(1);
         f.settings.parameters.setDisabilityReliefAmount(400.00f);
         f.month.setDeductionValue(kChildrenRow, 50.00);
         f.month.setDeductionValue(kArticle19Row, 150.00);
       },
       {
           R(disabilityRelief, 400.00),
           R(article19Relief, 141.062),
           R(childrenRelief, 50.00),
           R(taxableSum, 1219.558),
           R(incomeTax, 121.96),
           R(deductionsTotal, 561.34),
           R(netPay, 1538.66),
       }},

      {"tax by the table with a correction",
       [](Fixture& f) { f.month.setDeductionValue(kCorrectionRow, 12.34); },
       {R(taxCorrection, 12.34), R(incomeTax, 193.40), R(deductionsTotal, 482.78), R(netPay, 1617.22)}},

      {"tax code -1: only the correction",
       [](Fixture& f) {
         // No tax is worked out from the taxable sum, so the correction is the whole tax: 289.38 +
         // 12.34 = 301.72 in deductions.
         f.person.setTaxCode(-1);
         f.month.setDeductionValue(kCorrectionRow, 12.34);
       },
       {R(incomeTax, 12.34), R(deductionsTotal, 301.72), R(netPay, 1798.28)}},

      {"tax code 15: a fixed rate",
       [](Fixture& f) {
         // The code itself is the percentage: 15 % of 1810.62 = 271.593, and the correction is
         // added on top of it.
         f.person.setTaxCode(15);
         f.month.setDeductionValue(kCorrectionRow, 12.34);
       },
       {R(incomeTax, 283.93), R(deductionsTotal, 573.31), R(netPay, 1526.69)}},  // 12.34 + 271.593

      {"half-minimum days",
       [](Fixture& f) {
         f.period.workDays = 20;
         f.person.setMonthlySalary(2000.00);
         f.person.setDayCount(1, 20);
         // These days create a health base of their own, priced at half the minimum income: 1077 /
         // 2 = 538.50. Neither the base nor its contribution changes the gross pay, and the whole
         // 8 % goes to the employer's total.
         f.person.setDayCount(3, 5);
       },
       {
           MONTH(halfMinimumBase, 134.63),  // 5 x 538.50 / 20 = 134.625, the half away from zero
           R(healthOnHalfMinimum, 10.77),   // 8 % of 134.63
           R(employerHealthTotal, 106.77),  // 96.00 + 10.77
           R(grossPay, 2000.00),
       }},

      {"social expenses before 2017",
       [](Fixture& f) {
         // Up to 2016 the social expenses carry contributions of their own: 2 % of 150 = 3.00 and
         // 4.8 % of 150 = 7.20. They still raise the health income, 2150 + 150 = 2300, but not the
         // social one.
         f.period.openYear = 2016;
         f.person.setRate(person_field::socialExpensesEmployerRate, 2.0f);
         // Both rows are social expenses and part of the gross pay, but this 100.00 stays out of
         // the insurable sum while the 50.00 of the next row is in it: 2250 - 100 = 2150.
         f.month.setAccrualValue(6, 100.00);
         f.month.setAccrualValue(7, 50.00);
       },
       {
           R(grossPay, 2250.00),
           R(insurableSum, 2150.00),
           R(socialExpensesSum, 150.00),
           R(socialInsurableIncome, 2150.00),
           R(healthInsurableIncome, 2300.00),
           R(socialExpensesContribution, 3.00),
           R(healthOnSocialExpenses, 7.20),
           R(employerSocialTotal, 310.78),
           R(employerHealthTotal, 117.60),
           R(personalHealth, 73.60),
           R(personalSocial, 180.17),
           R(incomeTax, 194.56),
           R(netPay, 1751.07),
       }},

      {"social expenses from 2017 count twice",
       [](Fixture& f) {
         // The 2 % rate stays set to show that it no longer has an effect; the expenses now go
         // into the ordinary bases instead. The employer's 328.96 is 11.32 % of 2300, 260.36, plus
         // the universal fund's 2.8 % of 2450, 68.60.
         f.person.setRate(person_field::socialExpensesEmployerRate, 2.0f);
         f.month.setAccrualValue(6, 100.00);
         f.month.setAccrualValue(7, 50.00);
       },
       {
           R(insurableSum, 2150.00),
           R(socialExpensesSum, 150.00),
           R(socialInsurableIncome, 2300.00),  // 2150 + 150
           R(healthInsurableIncome, 2450.00),  // 150 + 2300
           R(socialExpensesContribution, 0),
           R(healthOnSocialExpenses, 0),
           R(employerSocialTotal, 328.96),
           R(employerHealthTotal, 117.60),
           R(personalHealth, 78.40),
           R(personalSocial, 192.74),
           R(incomeTax, 192.50),
           R(netPay, 1732.46),
       }},

      {"days worked above the working days",
       [](Fixture& f) {
         // Only the basic pay follows the 23 days. The other amounts use the count limited to 20:
         // the accrual by days worked stays at 300.00 instead of 345.00, and the one per day gives
         // 20 x 12.50 = 250.00.
         f.period.workDays = 20;
         f.person.setMonthlySalary(2000.00);
         f.person.setDayCount(1, 23);
         f.person.setBonusPercent(10.0f);
         f.month.setAccrualValue(4, 300.00);  // by days worked
         f.month.setAccrualValue(9, 12.50);   // per day worked
       },
       {
           R(basicPay, 2300.00),  // 23 x 100.00, not limited
           R(daysWorked, 20),
           R(daysWithLeave, 20),
           R(daysWithBenefits, 20),
           R(percentBonus, 200.00),  // 20 x 100.00 x 10 %
           R(accrualItemAmount[4], 300.00),
           R(accrualItemAmount[9], 250.00),
           R(grossPay, 3050.00),
       }},

      {"maximum insurable income 0",
       [](Fixture& f) {
         // A maximum of 0 is a real limit and not a sign for no limit: both incomes and the
         // contributions on them drop to 0. With nothing deducted the tax is taken on the full
         // 2100.
         f.person.setMaximumInsurableIncome(0);
         // The health on sickness pay has its own base, so 4.8 % of 140.00 = 6.72 remains as the
         // employer's whole cost.
         f.person.setCompensationAmount(2, 140.00);
       },
       {
           R(socialInsurableIncome, 0),
           R(healthInsurableIncome, 0),
           MONTH(cappedInsurableSum, 0),
           R(pensionContribution, 0),
           R(illnessContribution, 0),
           R(universalFundContribution, 0),
           R(guaranteeFundContribution, 0),
           R(employerSocialTotal, 0),
           R(healthOnBenefits, 6.72),
           R(employerHealthTotal, 6.72),
           R(personalHealth, 0),
           R(personalSocial, 0),
           R(personalPension, 0),
           R(incomeTax, 210.00),
           R(netPay, 1890.00),
       }},

      {"a real4 rate counts as the decimal it shows",
       [](Fixture& f) {
         f.period.workDays = 20;
         f.person.setMonthlySalary(1005.00);
         f.person.setDayCount(1, 20);
         // The maximum equal to the salary holds the insurable income at exactly 1005 although the
         // bonus lifts the gross pay above it. The illness contribution then meets the same half
         // cent, 21.105, as the bonus does.
         f.person.setMinimumInsurableIncome(0);
         f.person.setMaximumInsurableIncome(1005.00);
         f.person.setBonusPercent(2.1f);
       },
       {
           R(percentBonus, 21.11),  // 2.1 % of 1005 = 21.105 (the real4 2.0999999 would give 21.10)
           R(grossPay, 1026.11),
           R(socialInsurableIncome, 1005.00),
           R(illnessContribution, 21.11),
       }},

      {"a percentage copied from a real4 into a deduction row",
       [](Fixture& f) {
         f.period.workDays = 20;
         f.person.setMonthlySalary(8225.00);
         f.person.setDayCount(1, 20);
         // Lifted above the salary so that 8225 is insured in full; a lower limit would move the
         // product off the half cent.
         f.person.setMaximumInsurableIncome(10000.00);
         f.person.setRate(person_field::employerPensionRate, 6.58f);
         f.person.setRate(person_field::personalPensionRate, 6.58f);
         // The rate comes from a real4 and is widened to double here, so the row receives
         // 6.5799999 and not 6.58. The employer rate reaches the same 541.205 straight from its
         // real4 field, and both ways must round up.
         f.month.setDeductionValue(kSocialRow, f.person.personalPensionRate());  // as the personnel editor copies it
       },
       {
           R(personalSocial, 541.21),  // 6.58 % of 8225 = 541.205; 6.5799999 would give 541.20
           R(pensionContribution, 541.21),
       }},
  };
  return cases;
}

// Runs the table above; the trace adds the case name to a failure, as the checks themselves share
// one line of code.
TEST(ComputePersonMonth, CasesWorkedOutByHand) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.name);
    // A new fixture for each case keeps one setup's changes out of the next.
    Fixture f;
    c.setup(f);
    const MonthResults r = f.Compute();
    // The tolerance covers the binary error of a decimal and nothing more: a cent off fails, and
    // so does 115.062 rounded to 115.06.
    for (const Expected& e : c.expected) EXPECT_NEAR(e.value, e.get(r, f), 1e-9) << e.name;
  }
}

// Amounts whose percentage lands on half a cent: the rate counts as the
// decimal it shows, so the half goes up as on paper. Rates held as real4 or
// typed into a pay item a hair below their decimal gave a cent less.
TEST(ComputePersonMonth, HalfCentCasesCountEachRateAsItsDecimal) {
  // Returns a setup for a full month at the given salary. The amount is captured by value because
  // the inner function outlives this call. The minimum income is set to 0, as a salary such as
  // 613.00 would otherwise be raised to it and the product would miss the half cent.
  const auto salary = [](double amount) {
    return [amount](Fixture& f) {
      f.person.setMonthlySalary(amount);
      f.person.setMinimumInsurableIncome(0);
    };
  };
  // One amount is checked per row, the one whose product ends in half a cent. The rows that call
  // salary hold it by reference, which works because both live until the test ends.
  const struct {
    const char* name;
    std::function<void(Fixture&)> setup;
    Expected expected;
  } cases[] = {
      {"illness 2.1 % of 1505.00 = 31.605", salary(1505.00), R(illnessContribution, 31.61)},
      {"illness 2.1 % of 625.00 = 13.125", salary(625.00), R(illnessContribution, 13.13)},
      {"universal fund 2.8 % of 1006.25 = 28.175", salary(1006.25), R(universalFundContribution, 28.18)},
      {"universal fund 2.8 % of 621.25 = 17.395", salary(621.25), R(universalFundContribution, 17.40)},
      // 123.71 pension + 42.14 universal fund + 31.61 illness + 6.02 accident + 9.03 unemployment
      {"employer social total of 1505.00", salary(1505.00), R(employerSocialTotal, 212.51)},
      {"deduction row of method 9: 2.5 % of 641.00 = 16.025",
       [&](Fixture& f) {
         salary(641.00)(f);
         // Replaces the usual 8.38 % of this row, so the result is 2.5 % of the insurable income
         // and nothing else.
         f.month.setDeductionValue(kSocialRow, 2.5);
       },
       R(personalSocial, 16.03)},
      {"deduction row of method 8: 0.6 % of 697.50 = 4.185",
       [&](Fixture& f) {
         salary(697.50)(f);
         // 0.6 has no exact binary form, so a plain product can fall just under 4.185 and round
         // down to 4.18.
         f.month.setDeductionValue(kHealthRow, 0.6);
       },
       R(personalHealth, 4.19)},
      {"accrual of method 5: 0.4 % of 1003.75 = 4.015",
       [&](Fixture& f) {
         salary(1003.75)(f);
         // The same row as in the piece rate case, a percentage of the worked salary: 0.4 means
         // 0.4 %, not a factor.
         f.month.setAccrualValue(3, 0.4);
       },
       R(accrualItemAmount[3], 4.02)},
      {"accrual of method 6: factor 0.105 of 613.00 = 64.365",
       [&](Fixture& f) {
         salary(613.00)(f);
         // Item 11 is given its method here. The value that follows is a factor and multiplies as
         // it stands, 613 x 0.105, where a percentage would first be divided by 100.
         f.Item(11, CalcMethod::FactorOfWorkedSalary, {});
         f.month.setAccrualValue(11, 0.105);
       },
       R(accrualItemAmount[11], 64.37)},
      {"bonus 2.1 % of 21 days x 71.666... = 31.605",
       [&](Fixture& f) {
         // 1505 / 21 has no finite decimal, yet 21 days of it must come back to 1505 for the 2.1 %
         // to land on the half.
         salary(1505.00)(f);
         f.person.setBonusPercent(2.1f);
       },
       R(percentBonus, 31.61)},
      {"fixed tax 10 % of 1505.15 = 150.515",
       [&](Fixture& f) {
         salary(1505.15)(f);
         f.person.setTaxCode(10);
         // With the personal contributions at 0 the taxable sum stays equal to the pay, 1505.15;
         // otherwise the 10 % would be taken on a smaller sum and miss the half cent.
         for (int row : {kHealthRow, kSocialRow, kPensionRow}) f.month.setDeductionValue(row, 0);
       },
       R(incomeTax, 150.52)},
      {"tax bracket 2.1 % of 1005.00 = 21.105",
       [&](Fixture& f) {
         salary(1005.00)(f);
         // Bracket 2 is the one that a taxable sum of 1005.00 falls into. The rate is stored as
         // real4, so the table has to read it as 2.1 just as the contributions do.
         f.settings.taxTable.setBracketRate(2, 2.1f);
         for (int row : {kHealthRow, kSocialRow, kPensionRow}) f.month.setDeductionValue(row, 0);
       },
       R(incomeTax, 21.11)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Starting afresh matters here too: a zeroed deduction row or a changed bracket rate would
    // carry over into the next amount.
    Fixture f;
    c.setup(f);
    const MonthResults r = f.Compute();
    EXPECT_NEAR(c.expected.value, c.expected.get(r, f), 1e-9) << c.expected.name;
  }
}

}  // namespace
}  // namespace payroll_test
