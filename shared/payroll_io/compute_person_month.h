// The monthly computation of the person a program holds in the engine's work
// areas: what salary formation, the reports, the declarations and the
// next-month and repair programs call once both records of a person are read.
//
// The pure computation (shared/payroll) knows nothing of the engine; this is
// where the engine's person (class area 1), month record (class area 2),
// header and session meet the settings in memory and the MonthResults of the
// process.
#pragma once

#include "shared/dates/period.h"
#include "shared/engine/period_header.h"
#include "shared/engine/record_engine.h"
#include "shared/payroll/compute_person_month.h"
#include "shared/payroll/edition.h"
#include "shared/payroll/month_results.h"
#include "shared/record_io/settings_io.h"
#include "shared/records/settings_records.h"

namespace payroll_io {

// The results of this process, which every program reads after the call. It
// lives beside the process's settings (record_io::processSettings).
payroll::MonthResults& processMonthResults();

// What the computation reads of the open period: the header's working days
// and contribution rows, and the period's (data) year.
payroll::PeriodFields PeriodFieldsOf(const engine::PeriodHeader& header, const dates::Period& period);

// Computes the person in class area 1 with the month record in class area 2,
// the settings, the header's working days and contribution rows, and the rules
// of `edition`: the current rules for every program and every data year; only
// the insurance editions for older data years pass their own.
// Leaves the results in `results` and the two bases the computation derives
// (+416 and +424) in the month record's work area; the caller decides whether
// to write it. Reads nothing from the file and never fails.
void ComputePersonMonth(engine::RecordEngine& engine, records::SettingsImages& settings, payroll::MonthResults& results,
                        payroll::Edition edition = payroll::Edition::mesk);

}  // namespace payroll_io
