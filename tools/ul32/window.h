// The archive centre's window (dialog 101 as the main window), its status
// line with the result messages and progress texts, the About box and the
// wait for "Exit".
#pragma once

#include <string>

namespace ul32 {

inline constexpr int kCentreDialog = 101;
inline constexpr int kAboutDialog = 102;
inline constexpr int kAboutButton = 1001;
inline constexpr int kExitButton = 1002;
inline constexpr int kCancelButton = 2;
inline constexpr int kProgressBar = 1004;
inline constexpr int kHeadingField = 1005;
inline constexpr int kWorkingFolderField = 1009;
inline constexpr int kDatabaseField = 1010;
inline constexpr int kArchiveField = 1011;
inline constexpr int kStatusField = 1012;
inline constexpr int kCreditField = 1003;

inline constexpr const char* kWindowTitle = "Zunta Archive Center";

enum class Result {
  BadArguments = 2,
  ArchiverFailure = 3,
  EnvironmentFull = 4,
  FileError = 5,
  Done = 6,
  AlreadyThere = 7,
};

// The result message: 64 characters, blank-filled.
std::string ResultText(Result result);
// The progress texts of a restore ("П р о ч е т е н и  ") and an archive
// ("З а п и с а н и  ").
std::string ReadingText();
std::string WritingText();
// The credit text of the About box (1251).
std::string CreditText();

// NotOpened: the kit could not open it.
enum class [[nodiscard]] CentreWindow{Opened, NotOpened};
CentreWindow OpenCentreWindow(const std::string& workingFolder);
void ShowArguments(const std::string& database, const std::string& archive);
void ShowRestoreHeading();
void ShowArchive(const std::string& path);  // file-system name
void ShowStatus(const std::string& text);   // 1251
void ShowWaiting();
void ShowCancelled();
void ShowResult(Result result);
// The bar and the progress text `prefix` + "nnn %".
void ShowProgress(const std::string& prefix, int percent);
// After a file dialog: the window in front again.
void ShowCentreAgain();

// Takes events until "Exit" or Cancel; "About" shows the About box.
void WaitForExit();

}  // namespace ul32
