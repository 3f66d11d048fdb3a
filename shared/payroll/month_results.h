// `MonthResults`: everything the monthly computation of one person yields.
// Every program keeps one and reads it after `ComputePersonMonth`. Amounts
// are in the database currency; real4 fields are float.
#pragma once

#include <array>

namespace payroll {

struct MonthResults {
  std::array<double, 16> accrualItemAmount{};       // [k], k = 2..15
  std::array<double, 29> compensationItemAmount{};  // [k], k = 22..28 (27 and 28 stay 0)
  std::array<double, 24> deductionItemAmount{};     // [r], r = 1..23 (item 28 + r)
  double percentBonus = 0;
  double basicPay = 0;
  double extraAccrualsTotal = 0;  // items 22..24
  double grossPay = 0;
  double insurableSum = 0;  // target 2 ("Нормална осигурит.сума")
  double taxableSum = 0;
  double employerSocialTotal = 0;
  double incomeTax = 0;
  double deductionsTotal = 0;  // including the tax
  double netPay = 0;
  double guaranteeFundContribution = 0;
  double employerHealthTotal = 0;
  double unemploymentContribution = 0;
  double healthInsurableIncome = 0;  // health and the second and universal pension funds
  double taxableBeforeDeductions = 0;
  double socialInsurableIncome = 0;
  double pensionContribution = 0;
  double professionalFundContribution = 0;
  double universalFundContribution = 0;
  double teachersFundContribution = 0;
  double illnessContribution = 0;
  double accidentContribution = 0;
  double socialExpensesSum = 0;      // target 3
  double incapacityBenefitsSum = 0;  // target 4
  double healthOnlySum = 0;          // target 5
  double socialExpensesContribution = 0;
  double healthOnBenefits = 0;
  double healthOnHealthOnlySum = 0;
  double healthOnSocialExpenses = 0;
  double healthOnHalfMinimum = 0;
  double personalHealth = 0;
  double personalSocial = 0;
  double personalPension = 0;
  double taxCorrection = 0;    // deductions with target 3
  double childrenRelief = 0;   // deductions with target 4, capped
  double article19Relief = 0;  // deductions with target 5, capped at a tenth
  double disabilityRelief = 0;
  double taxableBeforeReliefs = 0;
  float employerRateA = 0;  // sums of employer percentages for display
  float employerRateB = 0;
  float employerRateC = 0;
  float employerRateD = 0;
  double workedSalaryBase = 0;  // base of methods 5 and 6
  double daysWorked = 0;        // day counts of methods 2, 3, 4
  double daysWithLeave = 0;
  double daysWithBenefits = 0;
  float healthRate = 0;          // total health rate
  float benefitsHealthRate = 0;  // employer health rate on incapacity benefits

  bool operator==(const MonthResults&) const = default;
};

}  // namespace payroll
