// The start of the copy centre tx32 from the declaration dialogs: after a
// yes to "Да запиша ли файл за  НОИ ?" it copies the written file to a place
// the user chooses, and a copy centre that could not do so is reported.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "main/virel32/main_program.h"

namespace virel32 {

inline constexpr const char* kCopyCentreProgram = "TX32";

// The prefix of the NOI declaration file's copy by the period's year:
// "Empl2021_" from 2021, then "Empl2019_", "Empl2017_", "Empl2015_" and
// "Empl2000_" before 2015.
std::string NoiCopyPrefix(int year);

// The copy centre's arguments: the written file, the proposed name (the
// prefix, the first 9 characters of the BULSTAT without trailing blanks or
// zero bytes, and ".txt") and "/o".
std::vector<std::string> Declaration6CopyArguments(std::string_view bulstat);
std::vector<std::string> NoiCopyArguments(int year, std::string_view bulstat);

// Asks first; "no" starts nothing. Runs the copy centre from the program
// folder and waits; an exit code other than 0 (or no start at all) shows
// `failureText` titled " Error". `callingDialog` is selected again after
// the question.
void StartCopyCentre(const std::vector<std::string>& arguments, std::string_view failureText, int callingDialog);

// The failure texts of the two callers.
std::string Declaration6CopyFailure();
std::string NoiCopyFailure();

}  // namespace virel32
