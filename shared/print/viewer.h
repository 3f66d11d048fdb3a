// The report viewer: the program "KWY.EXE" of the program folder shows a
// finished report file and prints it. Only the program folder is searched.
#pragma once

#include <string>
#include <string_view>

namespace print {

inline constexpr std::string_view kViewerProgram = "KWY.EXE";

// The message shown when the viewer cannot be started: it names the report
// file, so that the user can still open or print it (1251 bytes).
std::string ViewerMissingText(const std::string& reportPath);

// Starts the viewer with the report file's absolute path and waits for it to
// end; its exit code is not looked at. When it cannot be started the user is
// told where the report file is.
void ShowReportFile(const std::string& reportPath);

}  // namespace print
