// What the user is told about a file for an authority or a bank: that it was
// not written, with the file's name and the system's reason, and which texts
// had to be changed to fit its layout.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/os/outgoing_file.h"

namespace print {

// What is left of the file when a write fails: the file of the last run
// (written whole or not at all), or nothing that the user could take for a
// good file (a work file each pass empties first).
enum class LeftFile { OldKept, NoneKept };

std::string OutgoingFailureText(std::string_view fileName, const os::OutgoingWrite& write,
                                LeftFile left = LeftFile::OldKept);
void ShowOutgoingFailure(std::string_view fileName, const os::OutgoingWrite& write, LeftFile left = LeftFile::OldKept);

// The list of changed texts, at most 20 lines and a count of the rest.
std::string ChangedTextsText(std::string_view fileName, const std::vector<std::string>& notes);
// Shows the list when it is not empty.
void ShowChangedTexts(std::string_view fileName, const std::vector<std::string>& notes);

// A line of a file that does not match its layout (a fault of the writer).
std::string MalformedLineText(std::string_view fileName, int lineNumber);

}  // namespace print
