/*
 * Works out a person's declaration in two passes over the same records and codes. The first
 * derives days, incomes, rates, tax and net pay from the payroll results; the second applies the
 * rules of the insured type and overwrites part of them. Both end by writing the codes back as
 * text into the person record, so the numbers and the text agree afterwards. The edition selects
 * between rule sets, and a separate check compares the days with the total.
 */
#include "shared/insurance/declaration_values.h"

#include <algorithm>
#include <initializer_list>

#include "shared/insurance/insured_types.h"
#include "shared/payroll/rate.h"

namespace insurance {

namespace {

using records::PersonMonthRecord;
using records::PersonRecord;
namespace person_field = records::person_field;

bool oneOf(int value, std::initializer_list<int> list) { return std::ranges::find(list, value) != list.end(); }

std::int16_t asWord(int v) { return static_cast<std::int16_t>(v); }
float asReal4(double v) { return static_cast<float>(v); }

// Leaves code 1 in the numbers as it is. The text set here is replaced when
// SettleDeclarationValues writes the codes at its end, so a nonzero code 1 can appear there again.
void zeroCodesText(PersonRecord& person, DeclarationCodes& codes) {
  person.setTerminationCodes(kZeroCodesText);
  codes.code[1] = codes.code[2] = codes.code[3] = 0;
}

// Where the day count 3 of the salary data goes: 16.5 in mesk and ME20, 16.4
// in the editions up to 2018, which leave 16.5 as it was.
constexpr bool salaryDaysThreeInSixteenFour(payroll::Edition e) {
  return e == payroll::Edition::ME18 || e == payroll::Edition::ME16 || e == payroll::Edition::ME14;
}

}  // namespace

int InsuredDays(const PersonRecord& person, int i) { return i == 6 ? person.sixthDayWord() : person.insuredDays(i); }

void SetInsuredDays(PersonRecord& person, int i, std::int16_t days) {
  if (i == 6)
    person.setSixthDayWord(days);
  else
    person.setInsuredDays(i, days);
}

int CompensationRowDays(const PersonRecord& person, int row) {
  return row >= 1 && row <= 6 ? person.compensationDays(row) : 0;
}

// Overwrites most of its fields, but a nonzero 16.2, a positive insured type and a nonzero choice
// are kept. It clears the start and stop days, so any wanted by SettleDeclarationValues must be
// set in between.
void DeriveDeclarationFields(PersonRecord& p, PersonMonthRecord& m, const payroll::MonthResults& r,
                             DeclarationCodes& codes, const DeclarationContext& context) {
  const bool oldest = context.edition == payroll::Edition::ME14;
  for (int i = 1; i <= 5; ++i) {
    p.setStartDay(i, 0);
    p.setStopDay(i, 0);
  }
  p.setFirstStartDayCopy(0);
  p.setFirstStopDayCopy(0);
  // ME14 skips this because its own branch below always sets the field.
  if (!oldest) p.setMaternityHealthIncome(0);
  p.setBenefitCalculationBase(0);

  // A missing type becomes 1 and raises the changed mark, which the test below uses up: codes 3
  // and 4 become 8 and the mark is cleared. The choice is filled after this so that it copies a
  // valid type.
  if (p.insuredType() <= 0) {
    p.setInsuredType(1);
    p.setInsuredTypeChangedWord(1);
  }
  if (p.insuredTypeChoice() == 0) p.setInsuredTypeChoice(p.insuredType());
  if (p.insuredTypeChangedWord() != 0) {
    codes.code[2] = codes.code[3] = 8;
    p.setInsuredTypeChangedWord(0);
  }
  codes.code[1] = context.workDays;
  const int type = p.insuredType();
  if (type != 16 && !oldest) {
    p.setWorkTimeCode1(0);
    p.setWorkTimeCode2(0);
  }

  const int sickRow = context.parameters.employerSickRow();
  const int maternityRow = context.parameters.maternityRow();
  // Derives 16.2 only when it is 0. The employer's sick days and the maternity days are taken out
  // because they are counted elsewhere: 10 benefit days with 3 sick and 2 maternity leave 5.
  if (p.insuredDays(2) == 0) {
    int benefitDays = 0;
    for (int j = 4; j <= 8; ++j) benefitDays += p.dayCount(j);
    p.setInsuredDays(2, asWord(benefitDays - CompensationRowDays(p, sickRow) - CompensationRowDays(p, maternityRow)));
  }
  p.setInsuredDays(1, asWord(p.dayCount(1) + p.dayCount(2)));
  p.setInsuredDays(3, asWord(CompensationRowDays(p, maternityRow)));
  if (salaryDaysThreeInSixteenFour(context.edition)) {
    p.setInsuredDays(4, p.dayCount(3));
  } else {
    p.setInsuredDays(4, 0);
    p.setInsuredDays(5, p.dayCount(3));
  }
  p.setSixthDayWord(0);

  p.setWorkedHoursTotal(asReal4(p.secondHours() + p.hours()));
  p.setOvertimeHours(0);

  m.setIncapacityBenefitsSum(r.incapacityBenefitsSum);
  m.setSocialExpensesSum(r.socialExpensesSum);
  m.setSocialInsurableIncome(r.socialInsurableIncome);
  m.setHealthInsurableIncome(r.healthInsurableIncome);
  m.setHealthOnlyAndBenefitsSum(r.healthOnlySum + r.incapacityBenefitsSum);

  p.setEmployerHealthPercentOnHealthOnly(r.healthRate);
  p.setEmployerHealthPercentOnBenefits(r.benefitsHealthRate);
  p.setSecondInsuredTypeWord(asWord(type));
  if (oldest) {
    // Before 2015 indicator 17 is the benefits alone, 17.1 the health-only
    // sum, and 18 and 22.2 follow the person's employer health percentage.
    m.setHealthOnlyAndBenefitsSum(r.incapacityBenefitsSum);
    p.setMaternityHealthIncome(asReal4(r.healthOnlySum));
    p.setEmployerHealthPercentOnBenefits(asReal4(type == 12 || type == 13 ? r.healthRate : p.employerHealthRate()));
    // Must precede the net pay sum, which reads this rate: 8 in all less 4.8 from the employer
    // leaves 3.2.
    if (type < 13) p.setRate(person_field::personalHealthRate, asReal4(r.healthRate - p.employerHealthRate()));
  }

  p.setDeclaredTaxableIncome(
      asReal4(context.parameters.indicator31Flag() != 0 ? r.taxableSum : r.taxableBeforeDeductions));
  p.setDeclaredMonthlyTax(asReal4(r.incomeTax));
  p.setDeclaredGrossPay(asReal4(r.grossPay - r.extraAccrualsTotal));
  // Without a guarantee fund rate the gross pay set just above is cleared again, so this has to
  // follow it.
  if (p.guaranteeFundRate() == 0) {
    m.setCappedInsurableSum(0);
    p.setDeclaredGrossPay(0);
  }

  const auto personal = [](double rate) { return payroll::RateValue(rate, payroll::kContributionRateDecimals) / 100; };
  // Reads incomes back from the month record, so the setters above must have run. An insurable sum
  // of 1000 with tax 90 and contributions of 100 gives 810; a negative result becomes 0.
  double net = (r.insurableSum - r.incomeTax) - personal(p.personalHealthRate()) * m.healthInsurableIncome() -
               personal(p.personalUniversalFundRate()) * r.healthInsurableIncome -
               personal(p.socialExpensesPersonalRate()) * m.socialExpensesSum() -
               personal(p.personalPensionRate()) * m.socialInsurableIncome();
  if (net < 0) net = 0;
  if (oldest) {
    if (oneOf(type, {83, 24, 13, 12, 7, 5, 6})) net = 0;
  } else if (InZeroNetList(type)) {
    net = 0;
    const float firstPension = static_cast<float>(p.personalPensionRate());
    // Both sides are compared as float because 16.3 and 21.3 have no exact binary form; a double
    // literal would not equal the float value.
    if (context.dataYear < 2017 && (firstPension == 16.3f || firstPension == 21.3f)) net = m.healthInsurableIncome();
  }
  p.setDeclaredNetPay(asReal4(net));

  const bool upTo2016 = oldest || context.edition == payroll::Edition::ME16;
  if (type == 90 && !upTo2016) codes.code = {0, 0, 0, 0};
  p.setTerminationCodes(WriteDeclarationCodes(codes));
}

namespace {

// The values the insured type zeroes, in every edition; from 2017 on choice
// 59 keeps its tax.
void zeroByInsuredType(PersonRecord& p, PersonMonthRecord& m, DeclarationCodes& codes, bool choice59KeepsTax) {
  // The lists overlap and their effects add up: type 28 loses hours, tax and social insurable
  // income, type 19 hours and tax, type 29 just the tax fields.
  const int type = p.insuredType();
  if (oneOf(type, {89, 88, 87, 86, 84, 82, 23, 22, 15, 14, 13, 12, 9, 10})) {
    codes.code[2] = codes.code[3] = 0;
    p.setWorkedHoursTotal(0);
    p.setOvertimeHours(0);
    if (!choice59KeepsTax || p.insuredTypeChoice() != 59) {
      p.setDeclaredTaxableIncome(0);
      p.setDeclaredMonthlyTax(0);
    }
  }
  if (oneOf(type, {85, 28, 27, 20, 18, 19})) {
    p.setWorkedHoursTotal(0);
    p.setOvertimeHours(0);
  }
  if (oneOf(type, {29, 19, 28})) {
    p.setDeclaredTaxableIncome(0);
    p.setDeclaredMonthlyTax(0);
  }
  if (type == 28) m.setSocialInsurableIncome(0);
}

// The rules of the editions up to 2016: code 1 worked out afresh, their own
// pensioners' choices, no list of types without termination code.
void settleUpTo2016(PersonRecord& p, PersonMonthRecord& m, DeclarationCodes& codes, const DeclarationContext& context) {
  const bool oldest = context.edition == payroll::Edition::ME14;
  // A stop day of 0 means none, and one on the last calendar day still counts as a full month. In
  // a 30-day month, start day 10 or stop day 20 makes it shortened.
  const bool shortened = p.startDay(1) > 1 || (p.stopDay(1) != 0 && p.stopDay(1) != context.calendarDays);
  // The incoming code 1 is discarded. In ME16 a full count of work days gives 0 even with a late
  // start day; ME14 goes by the start and stop days alone.
  codes.code[0] = (!oldest && codes.code[1] == context.workDays) ? 0 : (shortened ? 1 : 0);
  p.setFirstStartDayCopy(p.startDay(1));
  p.setFirstStopDayCopy(p.stopDay(1));

  zeroByInsuredType(p, m, codes, false);
  const int type = p.insuredType();
  if (type == 16) codes.code = {2, 0, 0, 0};
  if (type == 85 || type == 28) codes.code = {0, 0, 0, 0};
  if (type == 21 || type == 23) {
    // Moves the whole of code 2 into 16.4, so this must run after the type rules above that may
    // zero it.
    p.setInsuredDays(4, asWord(codes.code[1]));
    for (int i : {1, 2, 3, 5}) p.setInsuredDays(i, 0);
    p.setSixthDayWord(0);
  }
  const int choice = p.insuredTypeChoice();
  if (choice == 98 || (!oldest && choice == 97)) {
    codes.code = {0, 0, 0, 0};
    p.setInsuredDays(1, 0);
    p.setInsuredDays(2, 0);
  }
  p.setTerminationCodes(WriteDeclarationCodes(codes));
}

}  // namespace

// Later steps override earlier ones, so their order matters: code 1 is settled first, then the
// type and choice rules, then the text is written.
void SettleDeclarationValues(PersonRecord& p, PersonMonthRecord& m, DeclarationCodes& codes,
                             const DeclarationContext& context) {
  if (context.edition == payroll::Edition::ME16 || context.edition == payroll::Edition::ME14) {
    settleUpTo2016(p, m, codes, context);
    return;
  }
  if (codes.code[1] == context.workDays && p.stopDay(1) == 0) codes.code[0] = 0;
  // Fills in code 1 just where it is 0: start day 10 turns 0 into 1, while a 3 that survived the
  // line above stays 3.
  if (codes.code[0] == 0 && (p.startDay(1) > 1 || (p.stopDay(1) != 0 && p.stopDay(1) != context.calendarDays)))
    codes.code[0] = 1;
  p.setFirstStartDayCopy(p.startDay(1));
  p.setFirstStopDayCopy(p.stopDay(1));

  zeroByInsuredType(p, m, codes, true);
  const int type = p.insuredType();
  if (type == 16) zeroCodesText(p, codes);
  if (type == 28) zeroCodesText(p, codes);
  if (p.insuredTypeChoice() == 58 || p.insuredTypeChoice() == 57) {
    zeroCodesText(p, codes);
    p.setInsuredDays(1, 0);
    p.setInsuredDays(2, 0);
  }
  // Comes after the steps that can set code 1 and before the text is written, or the code would
  // remain in the record.
  if (InNoTerminationTypes(type)) codes.code[0] = 0;
  p.setTerminationCodes(WriteDeclarationCodes(codes));
}

// Adds the employer's sick days separately, since DeriveDeclarationFields leaves them out of 16.2:
// 15 in 16.1, 3 in 16.2 and 2 sick days match a code 2 of 20.
bool DaysAddUp(const PersonRecord& person, const DeclarationCodes& codes, const records::ParametersRecord& parameters) {
  if (person.insuredType() == 16) return true;
  int sum = CompensationRowDays(person, parameters.employerSickRow());
  for (int i = 1; i <= 6; ++i) sum += InsuredDays(person, i);
  return sum == codes.code[1];
}

}  // namespace insurance
