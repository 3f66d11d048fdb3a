#include "shared/payroll/compute_person_month.h"

#include "shared/payroll/pay_item_amount.h"
#include "shared/payroll/rate.h"
#include "shared/payroll/round2.h"

namespace payroll {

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

// One pass of the computation of a person's month, stage by stage in the
// order below: each stage reads what the earlier ones left in the results and
// in the values kept here.
class MonthComputation {
 public:
  MonthComputation(const PersonMonthInput& in, MonthResults& r)
      : in_(in),
        rules_(RulesOf(in.edition)),
        p_(in.person),
        month_(in.month),
        tables_(in.payItemTables),
        parameters_(in.parameters),
        Y_(in.period.openYear),
        WD_(in.period.workDays),
        hasWorkDays_(WD_ > 0),
        dayLimit_(hasWorkDays_ ? WD_ : 0),
        rules2017_(rules_.socialExpensesRuleFrom2017 && Y_ >= 2017),
        r_(r) {}

  void run() {
    healthRates();
    basicPay();
    dayCounts();
    grossBase();
    incomeLimits();
    compensationRows();
    extraAccruals();
    accrualItems();
    insurableIncomes();
    deductions();
    roundSums();
    employerDisplayRates();
    contributions();
    employerTotals();
    reliefs();
    taxAndNetPay();
  }

 private:
  void healthRates() {
    r_.healthRate = Y_ < 2009 ? 6.0f : 8.0f;
    const double zoPr = p_.employerHealthRate();
    r_.benefitsHealthRate = static_cast<float>(zoPr);
    if (p_.outsideDecl6Flag() != 0 && zoPr == 0)
      r_.benefitsHealthRate = parameters_.highRateFlag() == 0
                                  ? static_cast<float>(static_cast<double>(r_.healthRate) * 0.6)
                                  : r_.healthRate;
  }

  // For the days worked as stored (not limited).
  void basicPay() {
    dayRate_ = hasWorkDays_ ? p_.monthlySalary() / WD_ : 0.0;
    r_.basicPay = p_.paymentCode() == 1 ? round2(p_.daysWorked() * dayRate_) : 0.0;
  }

  // The day counts of methods 2, 3 and 4.
  void dayCounts() {
    sickRow_ = parameters_.employerSickRow();
    const double worked = p_.daysWorked();
    const double withLeaveDays = worked + p_.paidLeaveDays();
    r_.daysWorked = AtMost(worked, dayLimit_);
    r_.daysWithLeave =
        AtMost(withLeaveDays + (IsCompensationRow(sickRow_) ? p_.compensationDays(sickRow_) : 0), dayLimit_);
    double benefitDays = withLeaveDays;
    for (int m = 1; m <= 5; ++m) benefitDays += p_.compensationDays(m);
    r_.daysWithBenefits = AtMost(benefitDays, dayLimit_);
  }

  // The worked-salary base, the percentage bonus and the gross base G that
  // both the taxable and the insurable sum start from.
  void grossBase() {
    r_.workedSalaryBase = p_.addedAmountItem2() + r_.basicPay + month_.accrualValue(2);
    r_.percentBonus = PercentOf(p_.bonusPercent(), kPercentageDecimals, r_.daysWorked * dayRate_);
    G_ = r_.basicPay + r_.percentBonus + p_.item1Amount();
    r_.taxableSum = G_;
    r_.insurableSum = G_;
  }

  // The minimum for the days, the maximum, the half-minimum base.
  void incomeLimits() {
    minimumForDays_ = hasWorkDays_ ? round2(p_.minimumInsurableIncome() / WD_ * r_.daysWithLeave) : 0.0;
    M_ = p_.maximumInsurableIncome();
    if (rules_.maximumFromHalfMinimum && M_ == 0) M_ = 10 * parameters_.halfMinimumIncome();
    halfMinimumBase_ = hasWorkDays_ ? round2(p_.halfMinimumDays() * parameters_.halfMinimumIncome() / WD_) : 0.0;
    month_.setHalfMinimumBase(halfMinimumBase_);
  }

  // The six compensation rows; only the employer's sickness row is gross pay.
  void compensationRows() {
    for (int m = 1; m <= 6; ++m) AddToSums(tables_, 15 + m, p_.compensationAmount(m), r_);
    r_.grossPay = G_ + (IsCompensationRow(sickRow_) ? p_.compensationAmount(sickRow_) : 0.0);
  }

  // Items 22-24 are extra accruals; 25 and 26 are computed and added to no sum.
  void extraAccruals() {
    for (int k = 22; k <= 26; ++k) {
      const double amount = PayItemAmount(month_.itemValue(k), tables_.calcMethod(k), WD_, r_);
      r_.compensationItemAmount[static_cast<std::size_t>(k)] = amount;
      if (k <= 24) {
        r_.extraAccrualsTotal += amount;
        AddToSums(tables_, k, amount, r_);
      }
    }
    r_.extraAccrualsTotal = round2(r_.extraAccrualsTotal);
  }

  // Accrual items 2-15: all amounts first, then the sums.
  void accrualItems() {
    for (int k = 2; k <= 15; ++k)
      r_.accrualItemAmount[static_cast<std::size_t>(k)] =
          PayItemAmount(month_.accrualValue(k), tables_.calcMethod(k), WD_, r_);
    r_.accrualItemAmount[2] += p_.addedAmountItem2();
    r_.accrualItemAmount[3] += p_.addedAmountItem3();
    r_.accrualItemAmount[4] += p_.addedAmountItem4();
    for (int k = 2; k <= 15; ++k) {
      const double amount = r_.accrualItemAmount[static_cast<std::size_t>(k)];
      r_.grossPay += amount;
      AddToSums(tables_, k, amount, r_);
    }
  }

  // From 2017 social expenses count into the social base and then again into
  // the health base, as the declarations expect.
  void insurableIncomes() {
    double social = r_.insurableSum;
    if (rules2017_) social += r_.socialExpensesSum;
    if (!(social > minimumForDays_)) social = minimumForDays_;
    social = AtMost(social, M_);
    cappedInsurableSum_ = AtMost(r_.insurableSum, M_);
    month_.setCappedInsurableSum(cappedInsurableSum_);
    double health = AtMost(r_.socialExpensesSum + social, M_);
    if (rules_.benefitsCutInsurableIncomes) {
      double excess = r_.incapacityBenefitsSum + health - M_;
      if (excess > 0) {
        health -= excess;
        if (rules_.cutIncomesStopAtZero && health < 0) health = 0;
      }
      excess = r_.incapacityBenefitsSum + social - M_;
      if (excess > 0) {
        social -= excess;
        if (rules_.cutIncomesStopAtZero && social < 0) social = 0;
      }
    }
    r_.socialInsurableIncome = social;
    r_.healthInsurableIncome = health;
  }

  // Every amount first, so that method 10 sees the taxable sum before
  // deductions.
  void deductions() {
    for (int row = 1; row <= records::PersonMonthRecord::kDeductionRows; ++row)
      r_.deductionItemAmount[static_cast<std::size_t>(row)] =
          PayItemAmount(month_.deductionValue(row), tables_.calcMethod(28 + row), WD_, r_);
    r_.taxableBeforeDeductions = r_.taxableSum;
    // Target 2 is set up and summed, but reduces nothing.
    [[maybe_unused]] double insurableDeductions = 0;
    for (int row = 1; row <= records::PersonMonthRecord::kDeductionRows; ++row) {
      const double amount = r_.deductionItemAmount[static_cast<std::size_t>(row)];
      r_.deductionsTotal += amount;
      if (tables_.deductionTarget(row, 1) == 1) r_.taxableSum -= amount;
      if (tables_.deductionTarget(row, 2) == 1) insurableDeductions += amount;
      if (tables_.deductionTarget(row, 3) == 1) r_.taxCorrection += amount;
      if (rules_.reliefDeductions) {
        if (tables_.deductionTarget(row, 4) == 1) r_.childrenRelief += amount;
        if (tables_.deductionTarget(row, 5) == 1) r_.article19Relief += amount;
      }
    }
    r_.deductionsTotal -= r_.childrenRelief + r_.taxCorrection;
    if (r_.taxableSum < 0) r_.taxableSum = 0;
  }

  void roundSums() {
    r_.insurableSum = round2(r_.insurableSum);
    T_ = round2(r_.taxableSum);
    r_.taxCorrection = round2(r_.taxCorrection);
    r_.grossPay = round2(r_.extraAccrualsTotal + r_.grossPay);
    r_.taxableBeforeReliefs = T_;
  }

  void employerDisplayRates() {
    const double obZab = p_.illnessRate(), soPr = p_.employerPensionRate(), pkbPr = p_.unemploymentRate(),
                 trZlo = p_.accidentRate();
    r_.employerRateD = static_cast<float>(obZab + soPr);
    r_.employerRateC = static_cast<float>(obZab + soPr + pkbPr);
    r_.employerRateA = static_cast<float>(obZab + soPr + trZlo);
    r_.employerRateB = static_cast<float>(obZab + soPr + trZlo + pkbPr);
  }

  // p % of base B to cents, p counted with the decimals a person's
  // percentages are shown with.
  static double contribution(double p, double base) { return PercentOf(p, kContributionRateDecimals, base); }

  void contributions() {
    const double social = r_.socialInsurableIncome, health = r_.healthInsurableIncome;
    const double zoPr = p_.employerHealthRate();
    r_.pensionContribution = contribution(p_.employerPensionRate(), social);
    r_.professionalFundContribution = contribution(p_.professionalFundRate(), health);
    r_.universalFundContribution = contribution(p_.universalFundRate(), health);
    r_.teachersFundContribution = contribution(p_.teachersFundRate(), social);
    r_.illnessContribution = contribution(p_.illnessRate(), social);
    r_.accidentContribution = contribution(p_.accidentRate(), social);
    r_.unemploymentContribution = contribution(p_.unemploymentRate(), social);
    healthOnBase_ = contribution(zoPr, health);
    r_.healthOnBenefits = contribution(r_.benefitsHealthRate, r_.incapacityBenefitsSum);
    r_.healthOnHealthOnlySum = contribution(zoPr, r_.healthOnlySum);
    r_.healthOnSocialExpenses = rules2017_ ? 0.0 : contribution(zoPr, r_.socialExpensesSum);
    r_.healthOnHalfMinimum = contribution(r_.healthRate, halfMinimumBase_);
    r_.guaranteeFundContribution = contribution(p_.guaranteeFundRate(), cappedInsurableSum_);
    r_.socialExpensesContribution =
        rules2017_ ? 0.0 : contribution(p_.socialExpensesEmployerRate(), r_.socialExpensesSum);
    r_.personalHealth = PersonalContribution(r_, in_.period.healthContributionRow);
    r_.personalSocial = PersonalContribution(r_, in_.period.socialContributionRow);
    r_.personalPension = PersonalContribution(r_, in_.period.pensionContributionRow);
  }

  // The teachers' and the guarantee fund stand apart.
  void employerTotals() {
    r_.employerSocialTotal = r_.professionalFundContribution + r_.pensionContribution + r_.universalFundContribution +
                             r_.illnessContribution + r_.accidentContribution + r_.unemploymentContribution +
                             r_.socialExpensesContribution;
    r_.employerHealthTotal = r_.healthOnBenefits + healthOnBase_ + r_.healthOnHealthOnlySum + r_.healthOnHalfMinimum +
                             r_.healthOnSocialExpenses;
  }

  // The tenth of Art. 19 is not rounded.
  void reliefs() {
    if (p_.disabledFlag() != 0) {
      r_.disabilityRelief =
          rules_.disabilityReliefFrom2026 && Y_ >= 2026 ? parameters_.disabilityReliefAmount() : 660.00;
      r_.disabilityRelief = AtMost(r_.disabilityRelief, T_);
      T_ -= r_.disabilityRelief;
    }
    r_.article19Relief = AtMost(r_.article19Relief, T_ / 10);
    T_ -= r_.article19Relief;
    r_.childrenRelief = AtMost(r_.childrenRelief, T_);
    r_.taxableSum = T_ - r_.childrenRelief;
  }

  // The income tax, the deductions total and the net pay.
  void taxAndNetPay() {
    const int taxCode = p_.taxCode();
    double tax = 0;
    if (taxCode == 0)
      tax = LookupBracket(r_.taxableSum, in_.taxTable);
    else if (taxCode > 0)
      tax = PercentOf(taxCode, 0, r_.taxableSum);
    r_.incomeTax = round2(r_.taxCorrection + tax);
    r_.deductionsTotal = round2(r_.incomeTax + r_.deductionsTotal);
    r_.netPay = round2(r_.grossPay - r_.deductionsTotal);
  }

  const PersonMonthInput& in_;
  const EditionRules rules_;
  const records::PersonRecord& p_;
  records::PersonMonthRecord month_;
  const records::PayItemTables& tables_;
  const records::ParametersRecord& parameters_;
  const int Y_;
  const int WD_;
  const bool hasWorkDays_;
  const double dayLimit_;
  const bool rules2017_;
  MonthResults& r_;

  // Left by one stage for later ones.
  double dayRate_ = 0;             // monthly salary / WD
  int sickRow_ = 0;                // the employer's sickness row
  double G_ = 0;                   // the gross base
  double minimumForDays_ = 0;      // the minimum insurable income for the days
  double M_ = 0;                   // the maximum insurable income
  double halfMinimumBase_ = 0;     // health base of the half-minimum days
  double cappedInsurableSum_ = 0;  // insurableSum limited to M
  double T_ = 0;                   // the taxable sum as the reliefs reduce it
  double healthOnBase_ = 0;        // employer health contribution on the health base
};

void ComputeOnce(const PersonMonthInput& in, const EarlierIncomes& earlier, MonthResults& r) {
  // Nothing of the previous person may leak into this one: the incomes that
  // methods 8 and 9 read early are this person's own from a first pass.
  r = MonthResults{};
  r.healthInsurableIncome = earlier.health;
  r.socialInsurableIncome = earlier.social;
  MonthComputation(in, r).run();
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
