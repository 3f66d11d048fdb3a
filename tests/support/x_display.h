// A private X server (Xvfb) with a window manager (openbox), or bare when a
// test asks, for one test, so that windows are mapped, framed and painted as
// on a user's desktop. The
// test's DISPLAY names it while it lives; the Qt programs the test starts use
// it through QT_QPA_PLATFORM=xcb.
#pragma once

#include <string>
#include <vector>

namespace testing_support {

// What a program (named by its path) writes on its standard output, to its
// end; never through a shell.
std::string commandOutput(const std::string& program, const std::vector<std::string>& args);

class XDisplay {
 public:
  // Without the window manager, the bare server: windows are stacked and
  // focused only as the programs ask.
  explicit XDisplay(bool windowManager = true);
  ~XDisplay();
  XDisplay(const XDisplay&) = delete;
  XDisplay& operator=(const XDisplay&) = delete;

  // Xvfb is installed (else the test is skipped); the server and the window
  // manager (when asked for) run (else the reason tells why not).
  bool available() const { return available_; }
  bool ready() const { return ready_; }
  const std::string& reason() const { return reason_; }
  const std::string& name() const { return name_; }  // ":N"

 private:
  // Starts the server on display `number`; false when another holds it or
  // it did not come up.
  bool serverUp(const std::string& xvfb, int number);

  int server_ = -1;
  int windowManager_ = -1;
  bool available_ = false;
  bool ready_ = false;
  std::string reason_;
  std::string name_;
  std::string oldDisplay_, oldPlatform_;
  bool hadDisplay_ = false, hadPlatform_ = false;
};

}  // namespace testing_support
