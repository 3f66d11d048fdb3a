// The payslips ("Фишове за Заплати"): the person card of every person of a
// scope, three cards a page, without page headers.
#pragma once

#include "work/wz32/reports_program.h"

namespace wz32 {

inline constexpr int kCardsAPage = 3;

// Command 53205.
ReportEnd PrintPayslips(ReportsProgram& program);

}  // namespace wz32
