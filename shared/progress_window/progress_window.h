// The window of a tool that does one long job on its own (the next-month
// builder, the check-and-repair program): dialog 101 of the program's
// resources as the main window - the job's purpose as its caption, the
// program's own progress lines, "About" and "Exit" disabled while the job
// runs - the About box (dialog 102), and the wait for "Exit" once the job has
// returned.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace progress_window {

inline constexpr int kDialog = 101;
inline constexpr int kAboutDialog = 102;
inline constexpr int kAboutButton = 1001;
inline constexpr int kExitButton = 1002;
inline constexpr int kCreditField = 1003;
inline constexpr int kCaptionField = 1004;
inline constexpr int kCancelButton = 2;

// The credit text of the About box (1251, at most 512 bytes): the suite's
// maker, the tool's purpose and the program it serves.
std::string CreditText(std::string_view purpose);

// Opens the window centred, titled `title`, `purpose` (1251) as its caption,
// the `progressFields` cleared and both buttons disabled. NotOpened: the kit
// could not open it.
enum class [[nodiscard]] Window{Opened, NotOpened};
Window Open(const char* title, std::string_view purpose, std::initializer_list<int> progressFields);

// Enables "About" and "Exit" and takes events until "Exit" or Cancel; About
// shows the credit text of `purpose`.
void WaitForExit(std::string_view purpose);

}  // namespace progress_window
