// A program with windows needs a display: an X server (DISPLAY), a Wayland
// compositor (WAYLAND_DISPLAY), or a Qt platform named in QT_QPA_PLATFORM
// (tests draw "offscreen"). Without one it says so in Bulgarian and ends
// with exit code kNoDisplayExit, never with Qt's abort.
#pragma once

#include <string_view>

namespace kit {

inline constexpr int kNoDisplayExit = 1;

// Whether the environment names a display or a Qt platform.
bool DisplayNamed();

// Writes on stderr that `program` needs a display and why there is none.
void SayNoDisplay(std::string_view program);

// Held while the program's QApplication is made: when Qt finds that the
// display named cannot be reached (it would abort the process), the program
// says so with SayNoDisplay and ends at once with kNoDisplayExit.
class EndWithoutDisplay {
 public:
  explicit EndWithoutDisplay(std::string_view program);
  ~EndWithoutDisplay();
  EndWithoutDisplay(const EndWithoutDisplay&) = delete;
  EndWithoutDisplay& operator=(const EndWithoutDisplay&) = delete;
};

}  // namespace kit
