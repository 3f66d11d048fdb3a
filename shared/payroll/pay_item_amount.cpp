#include "shared/payroll/pay_item_amount.h"

#include <algorithm>
#include <cmath>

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
  double amount = 0;
  switch (static_cast<CalcMethod>(method)) {
    case CalcMethod::Amount: amount = value; break;
    case CalcMethod::ByDaysWorked: amount = Prorated(value, workDays, r.daysWorked); break;
    case CalcMethod::ByDaysWithLeave: amount = Prorated(value, workDays, r.daysWithLeave); break;
    case CalcMethod::ByDaysWithBenefits: amount = Prorated(value, workDays, r.daysWithBenefits); break;
    case CalcMethod::PercentOfWorkedSalary: amount = r.workedSalaryBase * value / 100; break;
    case CalcMethod::FactorOfWorkedSalary: amount = r.workedSalaryBase * value; break;
    case CalcMethod::PerDayWorked: amount = r.daysWorked * value; break;
    case CalcMethod::PercentOfHealthBase: amount = r.healthInsurableIncome * value / 100; break;
    case CalcMethod::PercentOfSocialBase: amount = r.socialInsurableIncome * value / 100; break;
    case CalcMethod::PercentOfTaxableSum: amount = r.taxableSum * value / 100; break;
    case CalcMethod::PercentOfBenefits: amount = r.incapacityBenefitsSum * value / 100; break;
    case CalcMethod::PercentOfSocialExpenses: amount = r.socialExpensesSum * value / 100; break;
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
  const double scaled = (amount - table.bracketBound(j)) * table.bracketRate(j) + 100 * table.bracketBase(j);
  return std::round(scaled) / 100 + 0.0;
}

}  // namespace payroll
