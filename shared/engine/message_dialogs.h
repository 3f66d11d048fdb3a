// The small message boxes and questions every program shows. Texts are code
// page 1251 bytes. Every box of the engine and of these routines goes through
// showMessageBox, which uses the GUI kit unless a program or test has put
// another function in its place.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/kit/message_box.h"

namespace engine {

using MessageBoxFunction =
    std::function<kit::Answer(std::string_view text, std::string_view title, kit::Buttons, kit::Icon, int)>;

// An empty function restores the GUI kit's message box.
void setMessageBoxFunction(MessageBoxFunction function);

kit::Answer showMessageBox(std::string_view text, std::string_view title, kit::Buttons buttons,
                           kit::Icon icon = kit::Icon::Information, int defaultButton = 1);

// The text of ShowMessageLines: `lineCount` lines of `lineLength` bytes taken
// one after the other from `text` (blank-filled when it is shorter), joined
// with CR LF, without a CR LF after the last line, at most 1800 bytes.
std::string joinMessageLines(int lineCount, int lineLength, std::string_view text);

// Shows joinMessageLines in a box with OK only, no icon, titled "Zunta Message".
void ShowMessageLines(int lineCount, int lineLength, std::string_view text);

// The console yes/no question. The line input of this system never reads
// anything, so the answer is always the default: 0 (answer equals the default).
// 1 would mean it differs, 2 that the input was cancelled.
int AskYesNo(int row, int column, char defaultAnswer);

}  // namespace engine
