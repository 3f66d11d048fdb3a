// Message boxes of the GUI kit. Texts are code page 1251 bytes; lines are
// separated by a carriage return. The box is shown by the process's current
// view (scripted or Qt) and the call returns the button pressed.
#pragma once

#include <string_view>

namespace kit {

enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel };
enum class Icon { None, Information, Question, Exclamation, Stop };
enum class Answer { Ok, Cancel, Yes, No, Retry };

// `defaultButton` is 1 for the first button of the set, 2 for the second ...
Answer messageBox(std::string_view text, std::string_view title, Buttons buttons, Icon icon = Icon::Information,
                  int defaultButton = 1);

}  // namespace kit
