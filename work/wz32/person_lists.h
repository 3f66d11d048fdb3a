// The two lists of the persons of a scope that need no computation: the
// advance sheet ("Авансова Ведомост"), titled with the month after the
// period, in which the advance is paid out, and the personnel list ("Списъци
// на Персонала"). Every current person is listed, also one without a saved
// salary, as long as his month record exists.
#pragma once

#include <string>

#include "shared/records/parameters_record.h"
#include "shared/records/person_month_record.h"
#include "shared/records/person_record.h"
#include "shared/text/fixed_format.h"
#include "work/wz32/reports_program.h"

namespace wz32 {

inline constexpr int kPersonListThreshold = 65;

// The advance a person asked for: the first deduction line's entered value
// when that line is the advance, else 0.
double AdvanceOf(const records::ParametersRecord& parameters, const records::PersonMonthRecord& month);

// The text after the row number of each list's line, written at the end of
// `line`.
text::FixedLine& AdvanceLineTail(text::FixedLine& line, const records::PersonRecord& person, double advance);
text::FixedLine& PersonnelLineTail(text::FixedLine& line, const records::PersonRecord& person);

// Command 53204.
ReportEnd PrintAdvanceSheet(ReportsProgram& program);
// Command 53210.
ReportEnd PrintPersonnelList(ReportsProgram& program);

}  // namespace wz32
