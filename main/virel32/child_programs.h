// The command lines of the programs the main program starts: the work
// programs by command (kelv, brav, tilo, the mesk edition of the data year,
// pero, wz32) with the database name and the user slot, and the archive
// centre with its archive and restore arguments.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "main/virel32/main_program.h"
#include "main/virel32/menu_commands.h"

namespace virel32 {

inline constexpr int kFirstWorkCommand = kAutoTestCommand;
inline constexpr int kLastWorkCommand = kReportsCommand;
inline constexpr int kPeriodReportsRow = kPeriodReportsCommand - kFirstWorkCommand + 1;  // pero, an outside program

// The edition of the insurance data-entry program for a data year: "mesk"
// from 2021, then "ME20", "ME18", "ME16", "ME14".
std::string MeskEdition(int year);

// Row 1..8 of the child program table (command - 53020) for the open
// period's year; rows 5 and 7 are blank.
std::string ChildProgram(int row, int year);

// The 9-character database name handed to a started program: the header's
// name when it is a database name, else the connection's.
std::string StartedDatabaseName(const engine::RecordEngine& engine);

// The start fields of each kind of start.
StartFields WorkProgramStart(int row, int year, std::string_view databaseName, int userSlot);
StartFields ArchiveStart(std::string_view databaseName);
// `periodText` as the period chooser gives it: "MM.YY MMYY".
StartFields RestoreStart(std::string_view periodText);

// The arguments of a start: ARG1, ARG2 and ARG3 without their trailing
// blanks; a blank field gives no argument.
std::vector<std::string> StartArguments(const StartFields& fields);

}  // namespace virel32
