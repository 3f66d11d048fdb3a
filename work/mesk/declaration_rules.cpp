/*
 * Settles one person's declaration values and turns them into the texts of the form's fields.
 * ApplyDisplayRules may change both records and the codes, so it has to run before the two display
 * functions for them to show settled values; those only read. Each display call restarts the
 * number texts it is lent, formats one value after another and hands each to `put` with its field
 * number.
 */
#include "work/mesk/declaration_rules.h"

#include "work/mesk/edition_rules.h"

namespace mesk {

namespace {

using insurance::CompensationRowDays;
using insurance::InsuredDays;
using records::PersonMonthRecord;
using records::PersonRecord;
namespace person_field = records::person_field;

// Indicators 27 and 30 are the two bases the monthly computation leaves in
// the month record.
double healthOnlyIncome(const PersonMonthRecord& m) { return m.halfMinimumBase(); }
double guaranteeFundIncome(const PersonMonthRecord& m) { return m.cappedInsurableSum(); }

}  // namespace

DisplayStates ApplyDisplayRules(PersonRecord& p, PersonMonthRecord& m, DeclarationCodes& codes,
                                const DeclarationContext& context) {
  insurance::SettleDeclarationValues(p, m, codes, context);
  DisplayStates states;
  // The oldest edition's single code field is always open.
  states.workTimeCodesOpen = p.insuredType() == 16 || context.edition == payroll::Edition::ME14;
  // Each period's days govern the next period's fields: a start day in period 1 (58203) opens the
  // start day of period 2 (58204). Element 0 stays false.
  for (int j = 1; j <= 4; ++j) {
    states.startDayOpens[static_cast<std::size_t>(j)] = p.startDay(j) != 0;
    states.stopDayReadOnly[static_cast<std::size_t>(j)] = p.stopDay(j) != 0;
  }
  states.healthIncomeOpen = p.insuredType() == 27;
  return states;
}

void DeclarationDisplay(const PersonRecord& p, const PersonMonthRecord& m, const DeclarationCodes& codes,
                        const DeclarationContext& context, text::ShownNumbers& shown, const FieldPut& put) {
  // The form is shown after every field taken, and again for each person:
  // a value that stays keeps its text.
  shown.restart();
  auto i = [&](int field, int w, int v) { put(field, shown.i(w, 1, v)); };
  auto i2 = [&](int field, int v) { i(field, 2, v); };
  auto f = [&](int field, int w, int d, double v) { put(field, shown.f(w, d, v)); };

  // Indicator 13 in as many characters as its fields take.
  const int codeWidth = WorkTimeCodeWidth(context.edition);
  // With one code, 58201 is the insured-type combo, so only 58202 gets a number.
  if (OneWorkTimeCode(context.edition)) {
    i(58202, codeWidth, p.workTimeCode1());
  } else {
    i(58201, codeWidth, p.workTimeCode1());
    i(58202, codeWidth, p.workTimeCode2());
  }
  // Start days fill 58203 to 58207, stop days 58208 to 58212.
  for (int j = 1; j <= 5; ++j) i2(58202 + j, p.startDay(j));
  for (int j = 1; j <= 5; ++j) i2(58207 + j, p.stopDay(j));
  const std::string codesText = insurance::WriteDeclarationCodes(codes);
  // A view, so that substr makes no copies; codesText has to outlive the calls below. The text
  // needs at least four characters, or the last substr throws. "A12BC" would be split into "A",
  // "12", "B" and "C".
  const std::string_view codesShown = codesText;
  put(58213, codesShown.substr(0, 1));
  put(58214, codesShown.substr(1, 2));
  put(58215, codesShown.substr(3, 1));
  put(58216, codesShown.substr(4, 1));
  const SocialPageFields social = SocialFieldsOf(context.edition);
  // The count differs by edition and ends just before the employer's sick days: 5 fills 58217 to
  // 58221 with 58222 next, 6 runs to 58222 with 58223 next.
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

void LowerBlockDisplay(const PersonRecord& p, const PersonMonthRecord& m, const payroll::MonthResults& r,
                       text::ShownNumbers& shown, const FieldPut& put) {
  // The order is the field order: 15 rows from 58226 reach 58240, so a row added shifts the label
  // of every row after it. The health income stands twice, ahead of the professional and the
  // universal fund rates.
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
  shown.restart();
  int field = 58226;
  for (const auto& v : values) put(field++, shown.f(10, v.decimals, v.value));
}

}  // namespace mesk
