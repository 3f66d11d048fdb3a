// What the next month keeps of the current one: the month that follows, the
// name of its database, and how a person's two records and the settings
// change on the way. Pure rules over record images; no file is touched.
#pragma once

#include <optional>
#include <string>

#include "shared/records/parameters_record.h"
#include "shared/records/pay_item_tables.h"
#include "shared/records/person_month_record.h"
#include "shared/records/person_record.h"

namespace brav {

struct Period {
  int month = 0;  // 1..12
  int year = 0;   // four digits
};

// The month after `period` (December is followed by January of the next year).
Period FollowingMonth(Period period);

// "vr4-MM.YY " (10 characters, the year minus 2000 in two digits).
std::string DatabaseNameOf(Period period);

// The legal minimum and maximum insurable incomes set in the person record
// when the new month is one in which they changed.
struct InsurableLimits {
  double minimum = 0.0;
  double maximum = 0.0;
};
std::optional<InsurableLimits> DatedInsurableLimits(Period newPeriod);

// Carries a person into `newPeriod`, in this order: the employer's sick pay
// running totals (January starts them afresh, any other month adds the days
// and the amount of compensation row `employerSickRow`), the dated insurable
// limits, then the reset of everything the work programs enter during a
// month. Entered pay-item values survive only where the item is kept for the
// next month.
void CarryPersonOver(records::PersonRecord& person, records::PersonMonthRecord& month,
                     const records::PayItemTables& items, int employerSickRow, Period newPeriod);

// The settings values that change on fixed dates, for a database of `period`:
// half the minimum income and, in January 2026, the disability relief.
void ApplyDatedSettingsValues(records::ParametersRecord& parameters, Period period);

}  // namespace brav
