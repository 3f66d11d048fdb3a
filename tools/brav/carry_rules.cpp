/*
 * Turns the closing month's person, month and settings records into the opening month's by
 * changing them in place. The person rules run as one sequence in which running totals take in the
 * old month's amounts before those amounts are cleared. The dated amounts are held here as
 * constants chosen by year and month, and both the person limits and the settings pass them
 * through one currency conversion. A month without a dated amount leaves the stored value as it
 * is.
 */
#include "tools/brav/carry_rules.h"

#include "shared/text/rounding.h"

namespace brav {

namespace {

// Upper bound for the employer's sick pay row; with 0 or 7 the year totals stay unchanged outside
// January.
constexpr int kCompensationRows = 6;

namespace pf = records::person_field;
namespace mf = records::month_field;

// Fields of the person record that each month starts at 0, every element:
// the confirmation words, the month's days and hours, the added amounts.
constexpr const records::FieldLayout* kClearedFields[] = {&pf::salaryActiveWord,
                                                          &pf::insuredTypeChangedWord,
                                                          &pf::insuranceActiveWord,
                                                          &pf::deletionGuardWord,
                                                          &pf::dayCounts,
                                                          &pf::rebuildClearedWord,
                                                          &pf::workTimeCode1,
                                                          &pf::startDays,
                                                          &pf::insuredDays,
                                                          &pf::sixthDayWord,
                                                          &pf::workTimeCode2,
                                                          &pf::firstStartDayCopy,
                                                          &pf::firstStopDayCopy,
                                                          &pf::secondHours,
                                                          &pf::hours,
                                                          &pf::overtimeHours,
                                                          &pf::workedHoursTotal,
                                                          &pf::addedAmountItem2,
                                                          &pf::addedAmountItem4,
                                                          &pf::addedAmountItem3,
                                                          &pf::item1Amount,
                                                          &pf::compensationAmounts};
// Of the stop days, 1, 3 and 5 start at 0; 2 and 4 carry over.
constexpr int kClearedStopDays[] = {1, 3, 5};
constexpr const records::FieldLayout* kClearedMonthFields[] = {
    &mf::incapacityBenefitsSum, &mf::socialExpensesSum,        &mf::socialInsurableIncome,
    &mf::healthInsurableIncome, &mf::healthOnlyAndBenefitsSum, &mf::halfMinimumBase};

// A value the law gave in leva (`inLeva`) or in euro, in the currency of the
// database of `p`: converted at the fixed rate and rounded to cents when the
// two differ, else exactly as given.
double inCurrencyOf(const dates::Period& p, double value, bool inLeva) {
  const bool euroDatabase = p.currencyIndex() == dates::kCurrencyEur;
  // True when value and database share a currency, both euro or both leva; the value then skips
  // rounding too. Otherwise 1213 leva in a euro database is 1213 / 1.95583 = 620.197, stored as
  // 620.20.
  if (euroDatabase == !inLeva) return value;
  return text::round2(inLeva ? value / dates::kLevaPerEuro : value * dates::kLevaPerEuro);
}

}  // namespace

// Matches the exact month of the change, not the months after it: May 2025 yields nullopt, and the
// person keeps the limits already in the record.
std::optional<InsurableLimits> DatedInsurableLimits(const dates::Period& p) {
  auto limits = [&p](double minimum, double maximum, bool inLeva) {
    return InsurableLimits{inCurrencyOf(p, minimum, inLeva), inCurrencyOf(p, maximum, inLeva)};
  };
  if (p.year() == 2025 && p.month() == 4) return limits(1077.0, 4130.0, true);
  if (p.year() == 2026 && p.month() == 1) return limits(1213.0, 4130.0, true);
  // The cast keeps the single-precision value, about 620.200012, which a euro database receives
  // unrounded. This matters because the minimum is later compared with the stored one by a plain
  // less-than.
  if (p.year() == 2026 && p.month() == 8) return limits(static_cast<double>(620.2f), 2300.0, false);
  return std::nullopt;
}

// The sick pay step has to come before the clearing loop, which zeroes compensationAmounts:
// swapped, the year total would gain nothing from the month just closed.
void CarryPersonOver(records::PersonRecord& person, records::PersonMonthRecord& month,
                     const records::PayItemTables& items, int employerSickRow, const dates::Period& newPeriod) {
  const int r = employerSickRow;
  // With 5 days so far and 3 in the sick row, February to December give 8. January gives 0 even if
  // December's row is filled, since those days belong to the old year.
  if (newPeriod.month() == 1) {
    person.setEmployerSickDaysYear(0);
    month.setEmployerSickYearTotal(0.0);
  } else if (r >= 1 && r <= kCompensationRows) {
    // A row outside the compensation rows names no sick pay to add up.
    person.setEmployerSickDaysYear(
        static_cast<std::int16_t>(person.employerSickDaysYear() + person.compensationDays(r)));
    month.setEmployerSickYearTotal(month.employerSickYearTotal() + person.compensationAmount(r));
  }

  if (const auto limits = DatedInsurableLimits(newPeriod)) {
    // The minimum is only ever raised, while the maximum is set outright. For April 2025 in leva,
    // a stored 933 becomes 1077 but 1500 stays 1500, and the maximum becomes 4130 in both cases.
    if (person.minimumInsurableIncome() < limits->minimum) person.setMinimumInsurableIncome(limits->minimum);
    person.setMaximumInsurableIncome(limits->maximum);
  }

  // A departed person keeps that mark; any other mark falls back to not confirmed, so the new
  // month has to be confirmed again.
  if (person.statusMark() != records::status_mark::kDeparted) person.setStatusMark(records::status_mark::kNotConfirmed);
  if (newPeriod.year() >= 2017) {
    if (person.insuredTypeChoice() == 97) person.setInsuredTypeChoice(57);
    if (person.insuredTypeChoice() == 98) person.setInsuredTypeChoice(58);
  }
  for (const records::FieldLayout* f : kClearedFields) person.putZeros(*f);
  for (const int i : kClearedStopDays) person.setStopDay(i, 0);

  for (int k = 1; k <= records::kPayItems; ++k)
    if (records::PersonMonthRecord::enteredValueOffset(k) != 0 && items.keepForNextMonth(k) == 0)
      month.setEnteredValue(k, 0.0);
  for (const records::FieldLayout* f : kClearedMonthFields) month.putZeros(*f);
}

// Assigns fixed amounts and adds nothing up, so running it again for the same period gives the
// same result. The build calls it for the closing database and for the new one, each with its own
// period.
void ApplyDatedSettingsValues(records::ParametersRecord& parameters, const dates::Period& p) {
  // Given in leva up to January 2026, in euro from August 2026.
  float half = 0.0f;
  bool inLeva = true;
  switch (p.year()) {
    case 2021: half = 325.0f; break;
    case 2022: half = p.month() >= 4 ? 355.0f : 0.0f; break;
    case 2023: half = p.month() >= 8 ? 390.0f : 0.0f; break;
    case 2024: half = 466.5f; break;
    case 2025: half = p.month() >= 4 ? 538.5f : 0.0f; break;
    case 2026:
      // From February to July 2026 neither branch applies, so both amounts stay as the settings
      // record already holds them. In a euro database January's 660 leva becomes 337.45.
      if (p.month() == 1) {
        half = 606.5f;
        parameters.setDisabilityReliefAmount(static_cast<float>(inCurrencyOf(p, 660.0, true)));
      } else if (p.month() >= 8) {
        half = 310.1f;
        inLeva = false;
      }
      break;
    default: break;
  }
  // Zero means no dated amount for this month, as in March 2025, and the stored half minimum is
  // kept. January 2026 in a euro database gives 606.5 / 1.95583, rounded to 310.10.
  if (half != 0.0f) parameters.setHalfMinimumIncome(static_cast<float>(inCurrencyOf(p, half, inLeva)));
}

}  // namespace brav
