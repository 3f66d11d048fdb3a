// The editor of the company's other parameters of the month: five amounts and
// percentages, the working days, the main-activity row and five switches,
// with the rows of the contributions shown only. The amounts, the rows and
// the switches live in the parameters record, the working days and the
// contribution rows in the period header; a save writes both.
#pragma once

#include <string>

#include "main/virel32/main_program.h"
#include "shared/engine/period_header.h"
#include "shared/records/parameters_record.h"

namespace virel32 {

inline constexpr int kOtherParametersDialog = 56002;
inline constexpr int kOtherParametersRows = 20;
inline constexpr int kOtherParameterLabel = 56020;   // + row
inline constexpr int kOtherParameterStored = 56350;  // + row
inline constexpr int kOtherParameterEdit = 56300;    // + row

// The value of row 1..20, from the record or the header.
double OtherParameterValue(int row, const records::ParametersRecord& parameters, const engine::PeriodHeader& header);
// The stored-value column (7 characters) and the edit field's text (7, 2 or 1).
std::string OtherParameterStoredText(int row, const records::ParametersRecord& parameters,
                                     const engine::PeriodHeader& header);
std::string OtherParameterEditText(int row, const records::ParametersRecord& parameters,
                                   const engine::PeriodHeader& header);
// Takes the text typed into row 1..20 when it reads and lies in the row's
// range; true when taken. Rows 8-15 are never taken.
bool TakeOtherParameter(int row, const std::string& typed, records::ParametersRecord& parameters,
                        engine::PeriodHeader& header);

void EditOtherParameters(MainProgram& p, int callerDialog);

}  // namespace virel32
