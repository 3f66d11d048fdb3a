// The open sequence of the main program: each stage does its steps and names
// the stage that follows. Run at start-up, after every started program, after
// a change of working period and after the reset of a single-user state.
#pragma once

#include <string>
#include <string_view>

#include "main/virel32/main_program.h"
#include "main/virel32/stages.h"

namespace virel32 {

// Re-read: record 1 of the slot file names the period; a name that is not a
// database name becomes "vr4-12.30 " and is not available.
Next ReReadPeriod(MainProgram& p);
// Re-open: open, date guard, settings, recount, state reactions, clean-up,
// status texts.
Next ReOpenDatabase(MainProgram& p);
// The period could not be opened: say so, count the attempt, let the user
// choose another period.
Next PeriodNotAvailable(MainProgram& p);
// The user chooses the working period; it is written into the slot file.
Next ChangeWorkingPeriod(MainProgram& p);

// One stage of the sequence (MainLoop and Exit are not stages of it).
Next RunOpenStage(MainProgram& p, Stage stage);

// The slot record as a database name: "vr4-" or "VR4-" and MM.YY and a blank
// when it is one, else "vr4-12.30 ".
std::string PeriodMarkName(std::string_view record);

// The not-available text of a database name: "Данните за мес. 00,'xx г.не са
// достъпни " with its month and 2-digit year.
std::string NotAvailableText(std::string_view databaseName);

// True when today's date of the connection is one the program trusts.
bool TodayIsPlausible(int year, int month, int day);

}  // namespace virel32
