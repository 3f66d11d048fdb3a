// Draws one dialog of a resource file, or a main window with its menu and
// face dialog, through the Qt view into a PNG file, so that a dialog can be
// looked at without running its program.
#pragma once

#include <string>

namespace kitrender {

struct Request {
  std::string resourceFile;
  int dialog = 0;  // the dialog; with a window its face (0: none)
  bool window = false;
  int menu = 0;        // the window's menu (0: none)
  std::string title;   // UTF-8; the window's title (a dialog keeps its own)
  std::string output;  // PNG file
};

// "kitrender [--window <menu id>] [--title "text"] <file.res> <dialog id> <out.png>".
// False with the reason when the arguments do not fit.
bool parseArguments(int argc, char** argv, Request& out, std::string& why);

// Written, or Failed with the reason (resource error, no such dialog, write
// failure).
enum class [[nodiscard]] Rendering{Written, Failed};
Rendering render(const Request& request, std::string& why);

extern const char* const kUsage;

}  // namespace kitrender
