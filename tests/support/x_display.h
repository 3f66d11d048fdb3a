// A private X server (Xvfb) with a window manager (openbox), or bare when a
// test asks, for one test, so that windows are mapped, framed and painted as
// on a user's desktop. The
// test's DISPLAY names it while it lives; the Qt programs the test starts use
// it through QT_QPA_PLATFORM=xcb. The server lets in only clients that show
// the test's own cookie (XAUTHORITY names it meanwhile): a client of another
// test that took the display for its own can neither type into its windows
// nor take its screen.
//
// A desktop test waits for what each step needs, never for a fixed time: the
// window it acts on mapped and holding the keyboard (pressKeys waits for
// that), the window the step opens (waitForWindow), its pixels painted
// (support/window_pixels.h). Every wait has a bound (support/wait_until.h).
#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "support/temp_dir.h"
#include "support/wait_until.h"

namespace testing_support {

struct CommandResult {
  int exitCode = -1;   // as waitChild gives it; -1 when it could not start
  std::string output;  // what it wrote on its standard output
};

// Runs a program (named by its path) to its end; never through a shell.
CommandResult runCommand(const std::string& program, const std::vector<std::string>& args);
// What the program wrote on its standard output; empty when it did not end
// with 0.
std::string commandOutput(const std::string& program, const std::vector<std::string>& args);

class XDisplay {
 public:
  // Returns once the server accepts clients and the window manager runs (or
  // either failed: see ready()). Without the window manager, the bare
  // server: windows are stacked and focused only as the programs ask.
  explicit XDisplay(bool windowManager = true);
  // Stops both; a server or window manager that ended before (a crash) or
  // does not end when told fails the test.
  ~XDisplay();
  XDisplay(const XDisplay&) = delete;
  XDisplay& operator=(const XDisplay&) = delete;

  // Xvfb is installed (else the test is skipped); the server and the window
  // manager run (else the reason tells why not).
  bool available() const { return available_; }
  bool ready() const { return ready_; }
  const std::string& reason() const { return reason_; }
  const std::string& name() const { return name_; }  // ":N"

  // The mapped windows whose name matches `pattern` (an extended regular
  // expression), as the window manager stacks them.
  std::vector<unsigned long> windows(const std::string& pattern) const;
  // Waits for a mapped window whose name matches `pattern` and that is none
  // of `except`; 0 when none came within the bound.
  unsigned long waitForWindow(const std::string& pattern, const std::vector<unsigned long>& except = {},
                              std::chrono::milliseconds bound = kWaitBound) const;
  // Waits until no mapped window's name matches `pattern`.
  bool waitForNoWindow(const std::string& pattern, std::chrono::milliseconds bound = kWaitBound) const;
  // The window holds the keyboard focus.
  bool hasFocus(unsigned long window) const;
  // Waits until it does; false when it did not come within the bound.
  bool waitForFocus(unsigned long window) const;
  // Waits until `window` holds the keyboard focus, then presses the keys
  // (X key names: "Tab", "Return", "Escape", ...) one after the other. False
  // when the focus did not come or a key could not be sent.
  bool pressKeys(unsigned long window, const std::vector<std::string>& keys) const;
  // Presses the keys one after the other as a hand does, each held down a
  // moment before it is let go, in the window that holds the focus now.
  bool holdKeys(const std::vector<std::string>& keys) const;
  // A click of the first button at (x, y) of the window's own pixels.
  bool click(unsigned long window, int x, int y) const;
  // The same click as a hand gives it: the button held down a moment before
  // it is let go.
  bool heldClick(unsigned long window, int x, int y) const;

 private:
  struct Child {
    int pid = -1;
    bool ended = false;
    int code = -1;  // once ended, as waitChild gives it
    bool running();
  };
  bool startServer(const std::string& xvfb);
  bool writeCookie(int number);
  static void stop(Child& child, const char* what);

  Child server_, windowManager_;
  std::string xdotool_;
  bool available_ = false;
  bool ready_ = false;
  std::string reason_;
  std::string name_;
  TempDir authority_;
  std::string oldDisplay_, oldPlatform_, oldAuthority_;
  bool hadDisplay_ = false, hadPlatform_ = false, hadAuthority_ = false;
};

}  // namespace testing_support
