// Two small members of the print library that no program calls; they belong
// to the library's interface.
#pragma once

#include <string>
#include <string_view>

#include "shared/print/print_channel.h"

namespace print {

// The file number under which the reports write to the report file.
inline constexpr int kPrintStream = 3;

// Hands a file (a name of up to 32 characters, trailing blanks not counted)
// to the outside print command "KLOQ" of the program folder, with an argument
// vector and no command interpreter; its result is not looked at, and nothing
// happens when the command is not installed.
void PrintViaCommand(std::string_view fileName);

// The filler line: a blank and 1023 DC1 characters (17).
std::string FillerLine();

// Writes the filler line to the open file of `fileNumber`: the report file
// for the print stream; nothing for 0 or below or a file number that names
// no open file. 0 done or nothing to do; 1 the write failed (see WriteLine).
engine::Status WriteFillerLine(int fileNumber, ReportChannel& channel);

}  // namespace print
