// The settings of an installation: one plain text file, "zunta.conf", in the
// program folder. Each line is "name = value"; blank lines and lines that
// begin with '#' are ignored, and so are blanks around the name and the
// value. A name given twice keeps its last value.
//
// Outside programs are named here as commands: the program (a path, or a
// name looked for in the program folder and then on the search path)
// followed by its first arguments, separated by blanks; double quotes keep
// blanks inside one argument. They are always started with an argument
// vector, never through a shell.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace settings {

inline constexpr std::string_view kInstallationSettingsFile = "zunta.conf";

// The names the programs read.
inline constexpr std::string_view kFileBrowser = "file_browser";      // shows a folder: the folder is appended
inline constexpr std::string_view kCommandPrompt = "command_prompt";  // a terminal in the working folder
inline constexpr std::string_view kPeriodReports = "period_reports";  // database name and user slot appended
inline constexpr std::string_view kUpdater = "updater";
// The settings-access password as a crypt(3) hash ("$6$salt$..." or
// "$y$..."), never the password itself; made e.g. by `openssl passwd -6`.
inline constexpr std::string_view kSettingsAccessPassword = "settings_access_password";

class InstallationSettings {
 public:
  // The value of a name; nullopt when the name is missing or its value empty.
  std::optional<std::string> value(std::string_view name) const;
  void set(std::string name, std::string value) { values_[std::move(name)] = std::move(value); }

 private:
  std::map<std::string, std::string, std::less<>> values_;
};

// Reads the settings text. A line that is neither a comment nor
// "name = value" is skipped and named in `problems` ("line 3: ...").
InstallationSettings ParseInstallationSettings(std::string_view text, std::vector<std::string>* problems = nullptr);

// The settings file of the program folder; a missing file is an empty set.
InstallationSettings LoadInstallationSettings(const std::string& programFolder);

// A command setting split into the program and its arguments; empty when
// the text holds no word or an unclosed quote.
std::vector<std::string> SplitCommand(std::string_view command);

// The program of a command as a path: a word with a slash as it stands, else
// the program folder's program of that name, else the first executable of
// that name on the search path (PATH). Empty when there is none.
std::string ResolveCommandProgram(const std::string& word);

}  // namespace settings
