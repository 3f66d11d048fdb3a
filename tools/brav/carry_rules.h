// What the next month keeps of the current one: how a person's two records
// and the settings change on the way into the month that follows. Pure rules over record images; no file is touched.
#pragma once

#include <optional>
#include <string>

#include "shared/dates/period.h"
#include "shared/records/parameters_record.h"
#include "shared/records/pay_item_tables.h"
#include "shared/records/person_month_record.h"
#include "shared/records/person_record.h"

namespace brav {

// The legal minimum and maximum insurable incomes set in the person record
// when the new month is one in which they changed.
struct InsurableLimits {
  double minimum = 0.0;
  double maximum = 0.0;
};
std::optional<InsurableLimits> DatedInsurableLimits(const dates::Period& newPeriod);

// Carries a person into `newPeriod`, in this order: the employer's sick pay
// running totals (January starts them afresh, any other month adds the days
// and the amount of compensation row `employerSickRow`), the dated insurable
// limits, then the reset of everything the work programs enter during a
// month. Entered pay-item values survive only where the item is kept for the
// next month.
void CarryPersonOver(records::PersonRecord& person, records::PersonMonthRecord& month,
                     const records::PayItemTables& items, int employerSickRow, const dates::Period& newPeriod);

// The settings values that change on fixed dates, for a database of `period`:
// half the minimum income and, in January 2026, the disability relief.
void ApplyDatedSettingsValues(records::ParametersRecord& parameters, const dates::Period& period);

}  // namespace brav
