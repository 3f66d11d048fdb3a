// Command numbers of the calculator's buttons, menu and keys. One dispatch
// serves all three: a push button arrives as the menu command of its number.
#pragma once

#include <optional>
#include <string_view>

#include "tools/rudo/calculator.h"

namespace rudo {

inline constexpr int kMenu = 30001;
inline constexpr int kAccelerators = 30001;
inline constexpr int kAboutDialog = 101;
inline constexpr int kFaceDialog = 102;

inline constexpr int kDisplayField = 1002;
// An input field outside the visible area: it keeps the focus so that typed
// characters arrive as changes of its text.
inline constexpr int kTypingField = 1003;

inline constexpr int kOffButton = 2;
inline constexpr int kCopyCommand = 40004;
inline constexpr int kExitCommand = 40006;
inline constexpr int kAboutCommand = 40008;
inline constexpr int kFirstDigitCommand = 40011;  // "0"; "9" is 40020
inline constexpr int kPointCommand = 40030;
inline constexpr int kLastKeyCommand = 40043;  // "Mr"

// The calculator key of a command, or nothing for the other commands.
std::optional<Key> keyOfCommand(int command);

// The key of a character typed into the typing field: only its first
// character counts, and only "*", "+", "-", ".", "/" and "=" act.
std::optional<Key> keyOfTypedText(std::string_view text);

struct Position {
  int x = 0;
  int y = 0;
};

// The window stands at three quarters of the screen width, near the top.
Position windowPosition(int screenWidth);
Position aboutPosition(int screenWidth);

}  // namespace rudo
