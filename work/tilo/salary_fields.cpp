/*
 * Takes one typed text into the person and month records, and produces the text of every field
 * from those records and the computed results. TakeSalaryField picks the target by field number,
 * and a value that fails its check comes back as a refusal with the records unchanged. Some
 * entries carry others along: the base salary, the bonus percentage and day count 2 recompute item
 * 1, and a changed compensation day count can set its amount.
 */
#include "work/tilo/salary_fields.h"

#include "platform/os/cp1251.h"
#include "shared/text/field.h"
#include "shared/text/fixed_format.h"
#include "work/tilo/salary_window.h"

namespace tilo {

using namespace cp1251::literals;

namespace {

// The limit applies to counts 1 to 8; count 9, typed in quantity field 21, is not part of the sum.
constexpr int kDayCountsInSum = 8;

bool between(int v, int low, int high) { return v >= low && v <= high; }

// Day count j of a day field, or 0.
int dayCountOfField(int field) {
  // Three fields in a row hold counts 1 to 3, and quantity fields 16 to 21 hold counts 4 to 9:
  // field 16 gives 16 - 12 = 4.
  if (between(field, kFirstDaysField, kFirstDaysField + 2)) return field - (kFirstDaysField - 1);
  if (between(field, kQuantityField + 16, kQuantityField + 21)) return field - (kQuantityField + 12);
  return 0;
}

// Must run after the new salary, percentage or day count 2 is stored, since it reads them from the
// record. It replaces an item 1 amount typed by hand.
void recomputeItem1(const SalaryRules& rules, records::PersonRecord& person) {
  person.setItem1Amount(Item1Amount(person.monthlySalary(), rules.workDays, person.dayCount(2), person.bonusPercent()));
}

FieldOutcome refusal(std::string why) {
  FieldOutcome out;
  out.refused = true;
  out.why = std::move(why);
  return out;
}

// The range an item type accepts, as the refusal names it.
std::string itemRangeText(int type, bool whole) {
  // CheckItemValue decides what is accepted; these texts only name its limits, so a change there
  // needs one here. Whole units alter the range text only for types 2, 3, 4 and 7.
  switch (type) {
    case 2:
    case 3:
    case 4:
    case 7: return whole ? std::string("от -9999 до под 99999"_cp) : std::string("над -100 и под 1000"_cp);
    case 6: return "от -1 до под 10"_cp;
    default: return "от -10 до под 100"_cp;
  }
}

FieldOutcome takeDays(int j, std::string_view text, const SalaryRules& rules, records::PersonRecord& person) {
  FieldOutcome out;
  // The text was already read as an amount by TakeSalaryField, so a day count has to pass both
  // readers.
  const std::optional<int> days = ReadTypedDays(text);
  if (!days) return refusal(" Дните се въвеждат като цяло число от 0 до 99."_cp);
  const std::int16_t old = person.dayCount(j);
  // Stored first so that the sum includes it, and put back when the sum is over the limit. With a
  // limit of 22 and 20 days in the other summed counts, typing 2 is taken and typing 3 is refused.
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
  // Checked after any day count is taken, not just the employer's own row. The warning refuses
  // nothing, and a row number outside 1 to 6 gives none.
  if (between(sickRow, 1, 6))
    out.employerSickDays = EmployerSickDaysWarning(person.compensationDays(sickRow), person.employerSickDaysYear());
  // Counts 4 to 9 are compensation rows 1 to 6. The amount is set only when the count has changed,
  // so passing through the field with the same days keeps an amount typed by hand; so does an
  // empty result from the rule.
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

}  // namespace

// An item's quantity and amount fields lead to the same entered value. Item 1 and positions 16 to
// 21 give 0 because TakeSalaryField stores them in the person record instead.
int EnteredItemOfField(int field) {
  for (int base : {kQuantityField, kAmountField}) {
    const int k = field - base;
    if (between(k, 2, 15) || between(k, 22, 51)) return k;
  }
  return 0;
}

// The records are passed by value but act as views: the setters reach the caller's storage, which
// is how a taken value gets out of here.
FieldOutcome TakeSalaryField(int field, std::string_view text, const SalaryRules& rules, records::PersonRecord person,
                             records::PersonMonthRecord month) {
  const bool whole = rules.parameters.wholeUnitsFlag() != 0;
  // Every text must first read as an amount, whatever the field, and is refused here before
  // anything is stored.
  const std::optional<double> typed = ReadTypedAmount(text, whole);
  if (!typed)
    return refusal(whole ? std::string(" Стойността трябва да е число до 10000000."_cp)
                         : std::string(" Стойността трябва да е число до 1000000."_cp));
  const double v = *typed;

  if (field == kBaseSalaryField) {
    person.setMonthlySalary(RoundAsAmount(v, whole));
    recomputeItem1(rules, person);
  } else if (field == kHoursField) {
    const std::optional<double> hours = CheckHours(v);
    if (!hours) return refusal(" Часовете трябва да са от 0 до 720."_cp);
    person.setHours(static_cast<float>(*hours));
  } else if (field == kPercentageField) {
    const std::optional<double> percentage = CheckPercentage(v);
    if (!percentage) return refusal(" Процентът трябва да е от 0 до под 100."_cp);
    person.setBonusPercent(static_cast<float>(*percentage));
    recomputeItem1(rules, person);
  } else if (field == kItem1AmountField) {
    person.setItem1Amount(RoundAsAmount(v, whole));
  } else if (between(field, kAmountField + 16, kAmountField + 21)) {
    // Amount field 18 gives compensation row 3. The typed amount stays until a changed day count
    // of that row brings an automatic one.
    person.setCompensationAmount(field - (kAmountField + 15), RoundAsAmount(v, whole));
  } else if (const int k = EnteredItemOfField(field); k != 0) {
    double value = v;
    const int type = rules.payItems.calcMethod(k);
    if (CheckItemValue(value, type, whole) == ItemValue::OutOfRange)
      return refusal(std::string(" Стойността на перото трябва да е "_cp) + itemRangeText(type, whole) + ".");
    month.setEnteredValue(k, value);
  } else if (const int j = dayCountOfField(field); j != 0) {
    return takeDays(j, text, rules, person);
  }
  // A field that matches no branch counts as taken, with nothing stored.
  return {};
}

void SalaryDisplay(const records::PersonRecord& person, const records::PersonMonthRecord& month,
                   const records::PayItemTables& payItems, const payroll::MonthResults& results,
                   text::ShownNumbers& shown, const FieldPut& put) {
  // The form is shown after every field taken, and again for each person:
  // a value that stays keeps its text.
  shown.restart();
  auto f = [&](int field, int w, int d, double value) { put(field, shown.f(w, d, value)); };
  auto i2 = [&](int field, int value) { put(field, shown.i(2, 1, value)); };
  auto amount = [&](int field, double value) { f(field, 10, 2, value); };
  // Method 6 has the narrowest range, from -1 to under 10, and gets three decimals; -1.000 just
  // fills the six places.
  auto entered = [&](int k) { f(kQuantityField + k, 6, payItems.calcMethod(k) == 6 ? 3 : 2, month.enteredValue(k)); };
  amount(kBaseSalaryField, person.monthlySalary());
  f(kHoursField, 6, 1, person.secondHours() + person.hours());
  for (int j = 1; j <= 3; ++j) i2(kFirstDaysField + j - 1, person.dayCount(j));
  f(kPercentageField, 6, 2, person.bonusPercent());
  amount(kPercentBonusField, results.percentBonus);
  amount(kBasicPayField, results.basicPay);
  amount(kItem1AmountField, person.item1Amount());
  // The quantity field shows the entered value and the amount field the computed one, so a number
  // typed into the amount field reappears under quantity.
  for (int k = 2; k <= 15; ++k) {
    amount(kAmountField + k, results.accrualItemAmount[static_cast<std::size_t>(k)]);
    entered(k);
  }
  // Both values of a compensation row come from the person record, not from the computed results.
  for (int m = 1; m <= 6; ++m) {
    i2(kQuantityField + 15 + m, person.compensationDays(m));
    amount(kAmountField + 15 + m, person.compensationAmount(m));
  }
  for (int k = 22; k <= 28; ++k) {
    amount(kAmountField + k, results.compensationItemAmount[static_cast<std::size_t>(k)]);
    entered(k);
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
  // The results count deductions from 1, so item 29 reads index 1 and item 51 index 23, while the
  // entered value keeps the item number.
  for (int k = 29; k <= 51; ++k) {
    amount(kAmountField + k, results.deductionItemAmount[static_cast<std::size_t>(k - 28)]);
    entered(k);
  }
}

std::string EmployerSickWarningText(int days) {
  return text::padRight(std::string(" Дните от работодателя вече стават"_cp) + text::formatI(4, days), 80);
}

}  // namespace tilo
