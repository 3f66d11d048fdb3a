#include "shared/payroll/compute_person_month.h"

#include "shared/payroll/pay_item_amount.h"
#include "shared/payroll/round2.h"
#include "shared/records/byte_codec.h"

namespace payroll {

PeriodFields PeriodFields::FromHeader(std::span<const std::uint8_t> header, int openYear) {
  PeriodFields f;
  f.workDays = codec::getInt16(header, 190);
  f.healthContributionRow = codec::getInt16(header, 448);
  f.socialContributionRow = codec::getInt16(header, 450);
  f.pensionContributionRow = codec::getInt16(header, 452);
  f.openYear = openYear;
  return f;
}

namespace {

// Limiting x to at most m: if x is not below m, x becomes m.
double AtMost(double x, double m) { return x < m ? x : m; }

bool IsCompensationRow(int row) { return row >= 1 && row <= 6; }
bool IsDeductionRow(int row) { return row >= 1 && row <= records::PersonMonthRecord::kDeductionRows; }

// Adds an accrual or compensation amount to every sum its targets name.
void AddToSums(const records::PayItemTables& tables, int item, double amount, MonthResults& r) {
  if (tables.accrualTarget(item, 1) == 1) r.taxableSum += amount;
  if (tables.accrualTarget(item, 2) == 1) r.insurableSum += amount;
  if (tables.accrualTarget(item, 3) == 1) r.socialExpensesSum += amount;
  if (tables.accrualTarget(item, 4) == 1) r.incapacityBenefitsSum += amount;
  if (tables.accrualTarget(item, 5) == 1) r.healthOnlySum += amount;
}

double PersonalContribution(const MonthResults& r, int row) {
  return IsDeductionRow(row) ? round2(r.deductionItemAmount[static_cast<std::size_t>(row)]) : 0.0;
}

// The insurable incomes that methods 8 and 9 of items 2..15 and 22..26 read:
// those items are computed before the person's own incomes are known.
struct EarlierIncomes {
  double health = 0;
  double social = 0;
};

bool ReadsInsurableIncomesEarly(const records::PayItemTables& tables) {
  for (int k = 2; k <= 26; ++k) {
    if (k > 15 && k < 22) continue;
    const int method = tables.calcMethod(k);
    if (method == 8 || method == 9) return true;
  }
  return false;
}

void ComputeOnce(const PersonMonthInput& in, const EarlierIncomes& earlier, MonthResults& r) {
  // Nothing of the previous person may leak into this one: the incomes that
  // methods 8 and 9 read early are this person's own from a first pass.
  r = MonthResults{};
  r.healthInsurableIncome = earlier.health;
  r.socialInsurableIncome = earlier.social;

  const EditionRules rules = RulesOf(in.edition);
  const records::PersonRecord& p = in.person;
  records::PersonMonthRecord month = in.month;
  const records::PayItemTables& tables = in.payItemTables;
  const records::ParametersRecord& parameters = in.parameters;
  const int Y = in.period.openYear;
  const int WD = in.period.workDays;
  const bool hasWorkDays = WD > 0;
  const double dayLimit = hasWorkDays ? WD : 0;
  const bool rules2017 = rules.socialExpensesRuleFrom2017 && Y >= 2017;

  // Health rates.
  r.healthRate = Y < 2009 ? 6.0f : 8.0f;
  const double zoPr = p.ZoPr();
  r.benefitsHealthRate = static_cast<float>(zoPr);
  if (p.outsideDecl6Flag() != 0 && zoPr == 0)
    r.benefitsHealthRate =
        parameters.highRateFlag() == 0 ? static_cast<float>(static_cast<double>(r.healthRate) * 0.6) : r.healthRate;

  // Basic pay for the days worked as stored (not limited).
  const double dayRate = hasWorkDays ? p.monthlySalary() / WD : 0.0;
  r.basicPay = p.paymentCode() == 1 ? round2(p.daysWorked() * dayRate) : 0.0;

  // Day counts of methods 2, 3 and 4.
  const int sickRow = parameters.employerSickRow();
  const double worked = p.daysWorked();
  const double withLeaveDays = worked + p.paidLeaveDays();
  r.daysWorked = AtMost(worked, dayLimit);
  r.daysWithLeave = AtMost(withLeaveDays + (IsCompensationRow(sickRow) ? p.compensationDays(sickRow) : 0), dayLimit);
  double benefitDays = withLeaveDays;
  for (int m = 1; m <= 5; ++m) benefitDays += p.compensationDays(m);
  r.daysWithBenefits = AtMost(benefitDays, dayLimit);

  // Worked-salary base, percentage bonus and the gross base of the two sums.
  r.workedSalaryBase = p.addedAmountItem2() + r.basicPay + month.accrualValue(2);
  r.percentBonus = round2(r.daysWorked * dayRate * p.bonusPercent() / 100);
  const double G = r.basicPay + r.percentBonus + p.item1Amount();
  r.taxableSum = G;
  r.insurableSum = G;

  // Minimum for the days, maximum, half-minimum base.
  const double minimumForDays = hasWorkDays ? round2(p.MinOD() / WD * r.daysWithLeave) : 0.0;
  double M = p.MaxOD();
  if (rules.maximumFromHalfMinimum && M == 0) M = 10 * parameters.halfMinimumIncome();
  const double halfMinimumBase =
      hasWorkDays ? round2(p.halfMinimumDays() * parameters.halfMinimumIncome() / WD) : 0.0;
  month.setHalfMinimumBase(halfMinimumBase);

  // The six compensation rows; only the employer's sickness row is gross pay.
  for (int m = 1; m <= 6; ++m) AddToSums(tables, 15 + m, p.compensationAmount(m), r);
  r.grossPay = G + (IsCompensationRow(sickRow) ? p.compensationAmount(sickRow) : 0.0);

  // Items 22-24 are extra accruals; 25 and 26 are computed and added to no sum.
  for (int k = 22; k <= 26; ++k) {
    const double amount = PayItemAmount(month.itemValue(k), tables.calcMethod(k), WD, r);
    r.compensationItemAmount[static_cast<std::size_t>(k)] = amount;
    if (k <= 24) {
      r.extraAccrualsTotal += amount;
      AddToSums(tables, k, amount, r);
    }
  }
  r.extraAccrualsTotal = round2(r.extraAccrualsTotal);

  // Accrual items 2-15: all amounts first, then the sums.
  for (int k = 2; k <= 15; ++k)
    r.accrualItemAmount[static_cast<std::size_t>(k)] = PayItemAmount(month.accrualValue(k), tables.calcMethod(k), WD, r);
  r.accrualItemAmount[2] += p.addedAmountItem2();
  r.accrualItemAmount[3] += p.addedAmountItem3();
  r.accrualItemAmount[4] += p.addedAmountItem4();
  for (int k = 2; k <= 15; ++k) {
    const double amount = r.accrualItemAmount[static_cast<std::size_t>(k)];
    r.grossPay += amount;
    AddToSums(tables, k, amount, r);
  }

  // Insurable incomes. From 2017 social expenses count into the social
  // base and then again into the health base, as the declarations expect.
  double social = r.insurableSum;
  if (rules2017) social += r.socialExpensesSum;
  if (!(social > minimumForDays)) social = minimumForDays;
  social = AtMost(social, M);
  const double cappedInsurableSum = AtMost(r.insurableSum, M);
  month.setCappedInsurableSum(cappedInsurableSum);
  double health = AtMost(r.socialExpensesSum + social, M);
  if (rules.benefitsCutInsurableIncomes) {
    double excess = r.incapacityBenefitsSum + health - M;
    if (excess > 0) {
      health -= excess;
      if (rules.cutIncomesStopAtZero && health < 0) health = 0;
    }
    excess = r.incapacityBenefitsSum + social - M;
    if (excess > 0) {
      social -= excess;
      if (rules.cutIncomesStopAtZero && social < 0) social = 0;
    }
  }
  r.socialInsurableIncome = social;
  r.healthInsurableIncome = health;

  // Deductions: every amount first, so that method 10 sees the taxable sum
  // before deductions.
  for (int row = 1; row <= records::PersonMonthRecord::kDeductionRows; ++row)
    r.deductionItemAmount[static_cast<std::size_t>(row)] =
        PayItemAmount(month.deductionValue(row), tables.calcMethod(28 + row), WD, r);
  r.taxableBeforeDeductions = r.taxableSum;
  // Target 2 is set up and summed, but reduces nothing.
  [[maybe_unused]] double insurableDeductions = 0;
  for (int row = 1; row <= records::PersonMonthRecord::kDeductionRows; ++row) {
    const double amount = r.deductionItemAmount[static_cast<std::size_t>(row)];
    r.deductionsTotal += amount;
    if (tables.deductionTarget(row, 1) == 1) r.taxableSum -= amount;
    if (tables.deductionTarget(row, 2) == 1) insurableDeductions += amount;
    if (tables.deductionTarget(row, 3) == 1) r.taxCorrection += amount;
    if (rules.reliefDeductions) {
      if (tables.deductionTarget(row, 4) == 1) r.childrenRelief += amount;
      if (tables.deductionTarget(row, 5) == 1) r.article19Relief += amount;
    }
  }
  r.deductionsTotal -= r.childrenRelief + r.taxCorrection;
  if (r.taxableSum < 0) r.taxableSum = 0;

  // Rounding of the sums.
  r.insurableSum = round2(r.insurableSum);
  double T = round2(r.taxableSum);
  r.taxCorrection = round2(r.taxCorrection);
  r.grossPay = round2(r.extraAccrualsTotal + r.grossPay);
  r.taxableBeforeReliefs = T;

  // Employer rates for display.
  const double obZab = p.ObZab(), soPr = p.SoPr(), pkbPr = p.PkbPr(), trZlo = p.TrZlo();
  r.employerRateD = static_cast<float>(obZab + soPr);
  r.employerRateC = static_cast<float>(obZab + soPr + pkbPr);
  r.employerRateA = static_cast<float>(obZab + soPr + trZlo);
  r.employerRateB = static_cast<float>(obZab + soPr + trZlo + pkbPr);

  // Contributions.
  r.pensionContribution = percentOf(soPr, social);
  r.professionalFundContribution = percentOf(p.VtPen(), health);
  r.universalFundContribution = percentOf(p.TrPen(), health);
  r.teachersFundContribution = percentOf(p.Daskal(), social);
  r.illnessContribution = percentOf(obZab, social);
  r.accidentContribution = percentOf(trZlo, social);
  r.unemploymentContribution = percentOf(pkbPr, social);
  const double healthOnBase = percentOf(zoPr, health);
  r.healthOnBenefits = percentOf(r.benefitsHealthRate, r.incapacityBenefitsSum);
  r.healthOnHealthOnlySum = percentOf(zoPr, r.healthOnlySum);
  r.healthOnSocialExpenses = rules2017 ? 0.0 : percentOf(zoPr, r.socialExpensesSum);
  r.healthOnHalfMinimum = percentOf(r.healthRate, halfMinimumBase);
  r.guaranteeFundContribution = percentOf(p.GVRS(), cappedInsurableSum);
  r.socialExpensesContribution = rules2017 ? 0.0 : percentOf(p.socialExpensesEmployerRate(), r.socialExpensesSum);
  r.personalHealth = PersonalContribution(r, in.period.healthContributionRow);
  r.personalSocial = PersonalContribution(r, in.period.socialContributionRow);
  r.personalPension = PersonalContribution(r, in.period.pensionContributionRow);

  // Employer totals (the teachers' and the guarantee fund stand apart).
  r.employerSocialTotal = r.professionalFundContribution + r.pensionContribution + r.universalFundContribution +
                          r.illnessContribution + r.accidentContribution + r.unemploymentContribution +
                          r.socialExpensesContribution;
  r.employerHealthTotal =
      r.healthOnBenefits + healthOnBase + r.healthOnHealthOnlySum + r.healthOnHalfMinimum + r.healthOnSocialExpenses;

  // Reliefs. The tenth of Art. 19 is not rounded.
  if (p.disabledFlag() != 0) {
    r.disabilityRelief =
        rules.disabilityReliefFrom2026 && Y >= 2026 ? parameters.disabilityReliefAmount() : 660.00;
    r.disabilityRelief = AtMost(r.disabilityRelief, T);
    T -= r.disabilityRelief;
  }
  r.article19Relief = AtMost(r.article19Relief, T / 10);
  T -= r.article19Relief;
  r.childrenRelief = AtMost(r.childrenRelief, T);
  r.taxableSum = T - r.childrenRelief;

  // Income tax, deductions total, net pay.
  const int taxCode = p.taxCode();
  double tax = 0;
  if (taxCode == 0)
    tax = LookupBracket(r.taxableSum, in.taxTable);
  else if (taxCode > 0)
    tax = taxCode * r.taxableSum / 100;
  r.incomeTax = round2(r.taxCorrection + tax);
  r.deductionsTotal = round2(r.incomeTax + r.deductionsTotal);
  r.netPay = round2(r.grossPay - r.deductionsTotal);
}

}  // namespace

void ComputePersonMonth(const PersonMonthInput& in, MonthResults& r) {
  ComputeOnce(in, EarlierIncomes{}, r);
  // An item of method 8 or 9 among the accruals and compensations: the person
  // is computed once more, those items now reading the insurable incomes of
  // the first pass, so the result never depends on who was computed before.
  if (ReadsInsurableIncomesEarly(in.payItemTables))
    ComputeOnce(in, EarlierIncomes{r.healthInsurableIncome, r.socialInsurableIncome}, r);
}

}  // namespace payroll
