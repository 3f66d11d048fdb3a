// The copy centre's window (dialog 101), its status texts and the result
// message box.
#pragma once

#include <string>

namespace tx32 {

inline constexpr int kCopyDialog = 101;
inline constexpr int kActionField = 1008;
inline constexpr int kInputField = 1009;
inline constexpr int kOutputField = 1010;
inline constexpr int kProgressBar = 1006;
inline constexpr int kStatusField = 1007;

enum class Result { InitFailed = 1, BadArguments = 2, SameFile = 3, IoError = 5, Copied = 6 };

// The result texts as the message box shows them.
std::string ResultText(Result result);

// The system's information sound, played after every result and alone after
// a cancelled file dialog.
inline constexpr const char* kInformationSound = "/usr/share/sounds/freedesktop/stereo/dialog-information.oga";

// Loads and shows the dialog at 100,150; false when that fails.
bool OpenCopyWindow();
void ShowConversionAction();
void ShowNames(const std::string& input, const std::string& output);  // file-system names
void ShowStatus(const std::string& text);                             // 1251
// The bar enabled, red, at 0 of 0..100.
void PrepareProgress();
// Bar and "К о п и р а н и  nnn %" for one position.
void ShowProgress(int percent);

// The message box of a result (the status text cleared first unless the
// copy succeeded), then the sound. `reason`, when given, is the system's
// reason for a failed copy, shown on a line of its own.
void ShowResult(Result result, const std::string& reason = {});

}  // namespace tx32
