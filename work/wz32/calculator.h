// The desk calculator of F10: one at a time, started without waiting, a new
// one once the user has closed it, ended with the program.
#pragma once

#include "work/wz32/reports_program.h"

namespace wz32 {

void StartCalculator(ReportsProgram& program);
void EndCalculator(ReportsProgram& program);

}  // namespace wz32
