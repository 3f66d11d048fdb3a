// Dialog 58050 and menu 58001 as both person forms have them: the lines of
// the frame, the push buttons and the menu commands they share. The fields
// between are each program's own.
#pragma once

namespace person_form {

inline constexpr int kFormDialog = 58050;
inline constexpr int kFormMenu = 58001;

inline constexpr int kHeaderLine = 56011;
inline constexpr int kSnapshotCopy = 56012;
inline constexpr int kDaysLine = 56013;
inline constexpr int kUnsavedLine = 56014;
inline constexpr int kInactiveLine = 56015;
inline constexpr int kDummyField = 56060;
inline constexpr int kMakerLabel = 56061;
inline constexpr int kFirmLine = 56080;

// Push buttons; F5 is each program's own.
inline constexpr int kEnterButton = 1;
inline constexpr int kEscButton = 2;
inline constexpr int kExitButton = 8;
inline constexpr int kNextButton = 58072;      // F2
inline constexpr int kSaveButton = 58073;      // F3
inline constexpr int kInactiveButton = 58074;  // F4
inline constexpr int kPreviousButton = 58077;  // F7
inline constexpr int kListButton = 58079;      // F9

// Menu commands; a command of a push button is the button less 60.
inline constexpr int kExitCommand = 58002;
inline constexpr int kCalculatorCommand = 58005;
inline constexpr int kInactiveCommand = 58014;
inline constexpr int kListCommand = 58019;
inline constexpr int kCommandToButton = 60;

}  // namespace person_form
