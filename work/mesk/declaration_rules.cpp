#include "work/mesk/declaration_rules.h"

#include <algorithm>
#include <initializer_list>
#include <span>

#include "shared/payroll/rate.h"
#include "shared/text/fixed_format.h"
#include "work/mesk/edition_rules.h"
#include "work/mesk/insured_types.h"

namespace mesk {

namespace {

using records::PersonMonthRecord;
using records::PersonRecord;
namespace person_field = records::person_field;

bool oneOf(int value, std::initializer_list<int> list) { return std::ranges::find(list, value) != list.end(); }

// Indicators 27 and 30 are the two bases the monthly computation leaves in
// the month record.
double healthOnlyIncome(const PersonMonthRecord& m) { return m.halfMinimumBase(); }
double guaranteeFundIncome(const PersonMonthRecord& m) { return m.cappedInsurableSum(); }

std::int16_t asWord(int v) { return static_cast<std::int16_t>(v); }
float asReal4(double v) { return static_cast<float>(v); }

void zeroCodesText(PersonRecord& person, DeclarationCodes& codes) {
  person.setTerminationCodes(kZeroCodesText);
  codes.code[1] = codes.code[2] = codes.code[3] = 0;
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

void DeriveDeclarationFields(PersonRecord& p, PersonMonthRecord& m, const payroll::MonthResults& r,
                             DeclarationCodes& codes, const DeclarationContext& context) {
  const bool oldest = context.edition == payroll::Edition::ME14;
  for (int i = 1; i <= 5; ++i) {
    p.setStartDay(i, 0);
    p.setStopDay(i, 0);
  }
  p.setFirstStartDayCopy(0);
  p.setFirstStopDayCopy(0);
  if (!oldest) p.setMaternityHealthIncome(0);
  p.setBenefitCalculationBase(0);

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
  if (p.insuredDays(2) == 0) {
    int benefitDays = 0;
    for (int j = 4; j <= 8; ++j) benefitDays += p.dayCount(j);
    p.setInsuredDays(2, asWord(benefitDays - CompensationRowDays(p, sickRow) - CompensationRowDays(p, maternityRow)));
  }
  p.setInsuredDays(1, asWord(p.dayCount(1) + p.dayCount(2)));
  p.setInsuredDays(3, asWord(CompensationRowDays(p, maternityRow)));
  if (SalaryDaysThreeInSixteenFour(context.edition)) {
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
    if (type < 13) p.setRate(person_field::personalHealthRate, asReal4(r.healthRate - p.employerHealthRate()));
  }

  p.setDeclaredTaxableIncome(
      asReal4(context.parameters.indicator31Flag() != 0 ? r.taxableSum : r.taxableBeforeDeductions));
  p.setDeclaredMonthlyTax(asReal4(r.incomeTax));
  p.setDeclaredGrossPay(asReal4(r.grossPay - r.extraAccrualsTotal));
  if (p.guaranteeFundRate() == 0) {
    m.setCappedInsurableSum(0);
    p.setDeclaredGrossPay(0);
  }

  const auto personal = [](double rate) { return payroll::RateValue(rate, payroll::kContributionRateDecimals) / 100; };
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
    if (context.dataYear < 2017 && (firstPension == 16.3f || firstPension == 21.3f)) net = m.healthInsurableIncome();
  }
  p.setDeclaredNetPay(asReal4(net));

  const bool upTo2016 = oldest || context.edition == payroll::Edition::ME16;
  if (type == 90 && !upTo2016) codes.code = {0, 0, 0, 0};
  p.setTerminationCodes(WriteDeclarationCodes(codes));
}

namespace {

// The display rules of the editions up to 2016: code 1 worked out afresh,
// their own pensioners' choices, no list of types without termination code.
DisplayStates applyDisplayRulesUpTo2016(PersonRecord& p, PersonMonthRecord& m, DeclarationCodes& codes,
                                        const DeclarationContext& context) {
  const bool oldest = context.edition == payroll::Edition::ME14;
  DisplayStates states;
  const bool shortened = p.startDay(1) > 1 || (p.stopDay(1) != 0 && p.stopDay(1) != context.calendarDays);
  codes.code[0] = (!oldest && codes.code[1] == context.workDays) ? 0 : (shortened ? 1 : 0);
  p.setFirstStartDayCopy(p.startDay(1));
  p.setFirstStopDayCopy(p.stopDay(1));

  const int type = p.insuredType();
  if (oneOf(type, {89, 88, 87, 86, 84, 82, 23, 22, 15, 14, 13, 12, 9, 10})) {
    codes.code[2] = codes.code[3] = 0;
    p.setWorkedHoursTotal(0);
    p.setOvertimeHours(0);
    p.setDeclaredTaxableIncome(0);
    p.setDeclaredMonthlyTax(0);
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
  if (type == 16) {
    codes.code = {2, 0, 0, 0};
    states.workTimeCodesOpen = true;
  }
  if (type == 85 || type == 28) codes.code = {0, 0, 0, 0};
  if (type == 21 || type == 23) {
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
  if (oldest) states.workTimeCodesOpen = true;  // its single code field is always open
  for (int j = 1; j <= 4; ++j) {
    states.startDayOpens[static_cast<std::size_t>(j)] = p.startDay(j) != 0;
    states.stopDayReadOnly[static_cast<std::size_t>(j)] = p.stopDay(j) != 0;
  }
  p.setTerminationCodes(WriteDeclarationCodes(codes));
  states.healthIncomeOpen = type == 27;
  return states;
}

}  // namespace

DisplayStates ApplyDisplayRules(PersonRecord& p, PersonMonthRecord& m, DeclarationCodes& codes,
                                const DeclarationContext& context) {
  if (context.edition == payroll::Edition::ME16 || context.edition == payroll::Edition::ME14)
    return applyDisplayRulesUpTo2016(p, m, codes, context);
  DisplayStates states;
  if (codes.code[1] == context.workDays && p.stopDay(1) == 0) codes.code[0] = 0;
  if (codes.code[0] == 0 && (p.startDay(1) > 1 || (p.stopDay(1) != 0 && p.stopDay(1) != context.calendarDays)))
    codes.code[0] = 1;
  p.setFirstStartDayCopy(p.startDay(1));
  p.setFirstStopDayCopy(p.stopDay(1));

  const int type = p.insuredType();
  if (oneOf(type, {89, 88, 87, 86, 84, 82, 23, 22, 15, 14, 13, 12, 9, 10})) {
    codes.code[2] = codes.code[3] = 0;
    p.setWorkedHoursTotal(0);
    p.setOvertimeHours(0);
    if (p.insuredTypeChoice() != 59) {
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
  if (type == 16) {
    zeroCodesText(p, codes);
    states.workTimeCodesOpen = true;
  }
  if (type == 28) zeroCodesText(p, codes);
  if (p.insuredTypeChoice() == 58 || p.insuredTypeChoice() == 57) {
    zeroCodesText(p, codes);
    p.setInsuredDays(1, 0);
    p.setInsuredDays(2, 0);
  }
  for (int j = 1; j <= 4; ++j) {
    states.startDayOpens[static_cast<std::size_t>(j)] = p.startDay(j) != 0;
    states.stopDayReadOnly[static_cast<std::size_t>(j)] = p.stopDay(j) != 0;
  }
  if (InNoTerminationTypes(type)) codes.code[0] = 0;
  p.setTerminationCodes(WriteDeclarationCodes(codes));
  states.healthIncomeOpen = type == 27;
  return states;
}

void DeclarationDisplay(const PersonRecord& p, const PersonMonthRecord& m, const DeclarationCodes& codes,
                        const DeclarationContext& context, const FieldPut& put) {
  // Each text is written into one buffer and handed on: the form is shown
  // after every field taken, and no text of it is kept.
  char buffer[16];
  auto i = [&](int field, int w, int v) {
    const std::span<char> text(buffer, static_cast<std::size_t>(w));
    text::putI(text, 1, v);
    put(field, std::string_view(text.data(), text.size()));
  };
  auto i2 = [&](int field, int v) { i(field, 2, v); };
  auto f = [&](int field, int w, int d, double v) {
    const std::span<char> text(buffer, static_cast<std::size_t>(w));
    text::putF(text, d, v);
    put(field, std::string_view(text.data(), text.size()));
  };

  // Indicator 13 in as many characters as its fields take.
  const int codeWidth = WorkTimeCodeWidth(context.edition);
  if (OneWorkTimeCode(context.edition)) {
    i(58202, codeWidth, p.workTimeCode1());
  } else {
    i(58201, codeWidth, p.workTimeCode1());
    i(58202, codeWidth, p.workTimeCode2());
  }
  for (int j = 1; j <= 5; ++j) i2(58202 + j, p.startDay(j));
  for (int j = 1; j <= 5; ++j) i2(58207 + j, p.stopDay(j));
  const std::string codesText = WriteDeclarationCodes(codes);
  const std::string_view codesShown = codesText;
  put(58213, codesShown.substr(0, 1));
  put(58214, codesShown.substr(1, 2));
  put(58215, codesShown.substr(3, 1));
  put(58216, codesShown.substr(4, 1));
  const SocialPageFields social = SocialFieldsOf(context.edition);
  for (int j = 1; j <= social.shownDays; ++j) i2(58216 + j, InsuredDays(p, j));
  i2(social.employerSickDays, CompensationRowDays(p, context.parameters.employerSickRow()));
  f(social.workedHours, 5, 1, p.workedHoursTotal());
  f(social.overtimeHours, 5, 1, p.overtimeHours());

  f(58251, 10, 2, m.healthInsurableIncome());
  f(58252, 10, 3, p.employerHealthRate());
  f(58253, 10, 3, p.personalHealthRate());
  f(58254, 10, 2, m.healthOnlyAndBenefitsSum());
  f(58255, 10, 2, p.maternityHealthIncome());
  f(58256, 10, 2, p.benefitCalculationBase());
  f(58257, 10, 3, p.employerHealthPercentOnBenefits());
  f(58258, 10, 2, healthOnlyIncome(m));
  f(58259, 10, 3, p.employerHealthPercentOnHealthOnly());
  f(58260, 10, 2, p.declaredGrossPay());
  f(58261, 10, 2, p.declaredTaxableIncome());
  f(58262, 10, 2, p.voluntaryPensionContributions());
  f(58263, 10, 2, p.voluntaryHealthContributions());
  f(58264, 10, 2, p.declaredNetPay());
  f(58265, 10, 2, p.declaredMonthlyTax());
}

std::vector<FieldText> LowerBlockDisplay(const PersonRecord& p, const PersonMonthRecord& m,
                                         const payroll::MonthResults& r) {
  const struct {
    int decimals;
    double value;
  } values[] = {
      {2, m.socialExpensesSum()},
      {3, p.rate(person_field::socialExpensesEmployerRate)},
      {3, p.rate(person_field::socialExpensesPersonalRate)},
      {2, m.socialInsurableIncome()},
      {3, r.employerRateC},
      {3, p.personalPensionRate()},
      {3, p.teachersFundRate()},
      {3, p.accidentRate()},
      {2, r.healthInsurableIncome},
      {3, p.professionalFundRate()},
      {2, r.healthInsurableIncome},
      {3, p.universalFundRate()},
      {3, p.personalUniversalFundRate()},
      {2, guaranteeFundIncome(m)},
      {3, p.guaranteeFundRate()},
  };
  std::vector<FieldText> out;
  int field = 58226;
  for (const auto& v : values) out.push_back({field++, text::formatF(10, v.decimals, v.value)});
  return out;
}

}  // namespace mesk
