#include "shared/payroll/pay_item_amount.h"

#include <algorithm>

#include "shared/payroll/rate.h"
#include "shared/payroll/round2.h"
#include "shared/records/pay_item_tables.h"

namespace payroll {

namespace {

// Never further from zero than the monthly value itself.
double Prorated(double value, int workDays, double days) {
  if (value == 0 || workDays <= 0) return 0;
  const double x = value / workDays * days;
  return value > 0 ? std::min(x, value) : std::max(x, value);
}

}  // namespace

double PayItemAmount(double value, int method, int workDays, const MonthResults& r) {
  using records::CalcMethod;
  // The entered percentages and factors count with the decimals they are
  // typed to; a factor of 3 decimals is a percentage of 1.
  const auto percentOf = [value](double base) { return PercentOf(value, kItemValueDecimals, base); };
  double amount = 0;
  switch (static_cast<CalcMethod>(method)) {
    case CalcMethod::Amount: amount = value; break;
    case CalcMethod::ByDaysWorked: amount = Prorated(value, workDays, r.daysWorked); break;
    case CalcMethod::ByDaysWithLeave: amount = Prorated(value, workDays, r.daysWithLeave); break;
    case CalcMethod::ByDaysWithBenefits: amount = Prorated(value, workDays, r.daysWithBenefits); break;
    case CalcMethod::PercentOfWorkedSalary: amount = percentOf(r.workedSalaryBase); break;
    case CalcMethod::FactorOfWorkedSalary:
      amount = PercentOf(100 * value, kItemValueDecimals - 2, r.workedSalaryBase);
      break;
    case CalcMethod::PerDayWorked: amount = r.daysWorked * value; break;
    case CalcMethod::PercentOfHealthBase: amount = percentOf(r.healthInsurableIncome); break;
    case CalcMethod::PercentOfSocialBase: amount = percentOf(r.socialInsurableIncome); break;
    case CalcMethod::PercentOfTaxableSum: amount = percentOf(r.taxableSum); break;
    case CalcMethod::PercentOfBenefits: amount = percentOf(r.incapacityBenefitsSum); break;
    case CalcMethod::PercentOfSocialExpenses: amount = percentOf(r.socialExpensesSum); break;
    case CalcMethod::Automatic:
    default: return 0;
  }
  return round2(amount);
}

double LookupBracket(double amount, const records::TaxTable& table) {
  int j = records::TaxTable::kBrackets;
  for (int i = 2; i <= records::TaxTable::kBrackets; ++i) {
    if (amount <= table.bracketBound(i)) {
      j = i - 1;
      break;
    }
  }
  // The base of the bracket and its rate of the part above the lower bound.
  return round2(table.bracketBase(j) +
                PercentOf(table.bracketRate(j), kPercentageDecimals, amount - table.bracketBound(j)));
}

}  // namespace payroll
