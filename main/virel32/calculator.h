// The desk calculator started from the main program (F10): started without
// waiting whenever no calculator that this program started still runs, and
// ended with the program.
#pragma once

#include "main/virel32/main_program.h"

namespace virel32 {

inline constexpr const char* kCalculatorProgram = "rudo";

void StartCalculator(MainProgram& p);
// Ends the calculator when it is our own child and still runs.
void EndCalculator(MainProgram& p);

}  // namespace virel32
