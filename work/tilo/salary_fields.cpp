#include "work/tilo/salary_fields.h"

#include "platform/os/cp1251.h"
#include "shared/text/field.h"
#include "shared/text/fixed_format.h"
#include "work/tilo/salary_window.h"

namespace tilo {

using namespace cp1251::literals;

namespace {

constexpr int kDayCountsInSum = 8;

bool between(int v, int low, int high) { return v >= low && v <= high; }

// Day count j of a day field, or 0.
int dayCountOfField(int field) {
  if (between(field, kFirstDaysField, kFirstDaysField + 2)) return field - (kFirstDaysField - 1);
  if (between(field, kQuantityField + 16, kQuantityField + 21)) return field - (kQuantityField + 12);
  return 0;
}

void recomputeItem1(const SalaryRules& rules, records::PersonRecord& person) {
  person.setItem1Amount(
      Item1Amount(person.monthlySalary(), rules.workDays, person.dayCount(2), person.bonusPercent()));
}

FieldOutcome takeDays(int j, std::string_view text, const SalaryRules& rules, records::PersonRecord& person) {
  FieldOutcome out;
  const std::optional<int> days = ReadTypedDays(text);
  if (!days) {
    out.refused = true;
    return out;
  }
  const std::int16_t old = person.dayCount(j);
  person.setDayCount(j, static_cast<std::int16_t>(*days));
  int sum = 0;
  for (int i = 1; i <= kDayCountsInSum; ++i) sum += person.dayCount(i);
  if (sum > rules.daysOfMonth) {
    person.setDayCount(j, old);
    out.refused = true;
    out.tooManyDays = true;
    return out;
  }
  if (j == 2) recomputeItem1(rules, person);
  const int sickRow = rules.parameters.employerSickRow();
  if (between(sickRow, 1, 6))
    out.employerSickDays = EmployerSickDaysWarning(person.compensationDays(sickRow), person.employerSickDaysYear());
  if (j >= 4 && *days != old) {
    const int row = j - 3;
    const CompensationRows rows{rules.parameters.sickLeaveRow(), rules.parameters.pregnancyRow(),
                                rules.parameters.maternityRow(), sickRow, rules.parameters.employerSickPercent()};
    if (const std::optional<double> amount = AutomaticCompensationAmount(
            row, *days, rows, rules.rates, person.monthlySalary(), person.bonusPercent(), rules.workDays))
      person.setCompensationAmount(row, *amount);
  }
  return out;
}

std::string entered(const records::PayItemTables& payItems, const records::PersonMonthRecord& month, int k) {
  return payItems.calcMethod(k) == 6 ? text::formatF(6, 3, month.enteredValue(k))
                                     : text::formatF(6, 2, month.enteredValue(k));
}

}  // namespace

int EnteredItemOfField(int field) {
  for (int base : {kQuantityField, kAmountField}) {
    const int k = field - base;
    if (between(k, 2, 15) || between(k, 22, 51)) return k;
  }
  return 0;
}

FieldOutcome TakeSalaryField(int field, std::string_view text, const SalaryRules& rules, records::PersonRecord person,
                             records::PersonMonthRecord month) {
  FieldOutcome refused;
  refused.refused = true;
  const bool whole = rules.parameters.wholeUnitsFlag() != 0;
  const std::optional<double> typed = ReadTypedAmount(text, whole);
  if (!typed) return refused;
  const double v = *typed;

  if (field == kBaseSalaryField) {
    person.setMonthlySalary(RoundAsAmount(v, whole));
    recomputeItem1(rules, person);
  } else if (field == kHoursField) {
    const std::optional<double> hours = CheckHours(v);
    if (!hours) return refused;
    person.setHours(static_cast<float>(*hours));
  } else if (field == kPercentageField) {
    const std::optional<double> percentage = CheckPercentage(v);
    if (!percentage) return refused;
    person.setBonusPercent(static_cast<float>(*percentage));
    recomputeItem1(rules, person);
  } else if (field == kItem1AmountField) {
    person.setItem1Amount(RoundAsAmount(v, whole));
  } else if (between(field, kAmountField + 16, kAmountField + 21)) {
    person.setCompensationAmount(field - (kAmountField + 15), RoundAsAmount(v, whole));
  } else if (const int k = EnteredItemOfField(field); k != 0) {
    double value = v;
    if (CheckItemValue(value, rules.payItems.calcMethod(k), whole) != 0) return refused;
    month.setEnteredValue(k, value);
  } else if (const int j = dayCountOfField(field); j != 0) {
    return takeDays(j, text, rules, person);
  }
  return {};
}

std::vector<FieldText> SalaryDisplay(const records::PersonRecord& person, const records::PersonMonthRecord& month,
                                     const records::PayItemTables& payItems, const payroll::MonthResults& results) {
  using text::formatF;
  using text::formatI;
  std::vector<FieldText> out;
  auto amount = [&](int field, double value) { out.push_back({field, formatF(10, 2, value)}); };
  out.push_back({kBaseSalaryField, formatF(10, 2, person.monthlySalary())});
  out.push_back({kHoursField, formatF(6, 1, person.secondHours() + person.hours())});
  for (int j = 1; j <= 3; ++j) out.push_back({kFirstDaysField + j - 1, formatI(2, person.dayCount(j))});
  out.push_back({kPercentageField, formatF(6, 2, person.bonusPercent())});
  amount(kPercentBonusField, results.percentBonus);
  amount(kBasicPayField, results.basicPay);
  amount(kItem1AmountField, person.item1Amount());
  for (int k = 2; k <= 15; ++k) {
    amount(kAmountField + k, results.accrualItemAmount[static_cast<std::size_t>(k)]);
    out.push_back({kQuantityField + k, entered(payItems, month, k)});
  }
  for (int m = 1; m <= 6; ++m) {
    out.push_back({kQuantityField + 15 + m, formatI(2, person.compensationDays(m))});
    amount(kAmountField + 15 + m, person.compensationAmount(m));
  }
  for (int k = 22; k <= 28; ++k) {
    amount(kAmountField + k, results.compensationItemAmount[static_cast<std::size_t>(k)]);
    out.push_back({kQuantityField + k, entered(payItems, month, k)});
  }
  amount(kExtraAccrualsField, results.extraAccrualsTotal);
  amount(kGrossPayField, results.grossPay);
  amount(kEmployerHealthField, results.employerHealthTotal);
  amount(kEmployerSocialField, results.employerSocialTotal);
  amount(kTeachersFundField, results.teachersFundContribution);
  amount(kAlwaysZeroField, 0.0);
  amount(kDeductionsTotalField, results.deductionsTotal);
  amount(kNetPayField, results.netPay);
  amount(kIncomeTaxField, results.incomeTax);
  for (int k = 29; k <= 51; ++k) {
    amount(kAmountField + k, results.deductionItemAmount[static_cast<std::size_t>(k - 28)]);
    out.push_back({kQuantityField + k, entered(payItems, month, k)});
  }
  return out;
}

std::string EmployerSickWarningText(int days) {
  return text::padRight(std::string(" Дните от работодателя вече стават"_cp) + text::formatI(4, days), 80);
}

}  // namespace tilo
