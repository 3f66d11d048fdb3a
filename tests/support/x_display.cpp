/*
 * Gives a test an X server of its own and drives the windows on it through command line tools. The
 * constructor starts Xvfb with a fresh cookie, points the environment at it and, when asked,
 * brings up openbox; the destructor ends both and puts the environment back. Queries and input are
 * separate xdotool runs, which find the display through the environment of this process. What
 * takes time is polled up to a bound, and the children are reaped through Child::running, which
 * keeps their exit code for the later checks.
 */
#include "support/x_display.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "support/forked_user.h"

extern char** environ;

namespace testing_support {

namespace {

bool executable(const std::string& path) { return ::access(path.c_str(), X_OK) == 0; }

// The folders are tried in this order and PATH is not consulted; an empty string means the program
// is in none of them.
std::string findProgram(const std::string& name) {
  for (const char* folder : {"/usr/bin", "/usr/local/bin", "/bin"})
    if (executable(std::string(folder) + "/" + name)) return std::string(folder) + "/" + name;
  return {};
}

// Starts `program` with `args`, never through a shell, with the signal
// dispositions of a fresh process and its standard error silenced (the
// server and the window manager talk there). Its standard output goes to
// `out` unless that is -1; `handOn`, unless -1, becomes its descriptor
// `handOnAs`. The pid, or -1.
int spawn(const std::string& program, const std::vector<std::string>& args, int out = -1, int handOn = -1,
          int handOnAs = -1) {
  // argv holds pointers into `program` and `args`, not copies, which is enough because posix_spawn
  // has taken them over by the time it returns. The list has to end with a null pointer.
  std::vector<char*> argv{const_cast<char*>(program.c_str())};
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attributes;
  if (posix_spawn_file_actions_init(&actions) != 0) return -1;
  if (posix_spawnattr_init(&attributes) != 0) {
    posix_spawn_file_actions_destroy(&actions);
    return -1;
  }
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  if (out >= 0) posix_spawn_file_actions_adddup2(&actions, out, 1);
  // The pipes are made close-on-exec, and dup2 gives the child a copy without that flag. So the
  // child keeps just the descriptors named here and no stray pipe end.
  if (handOn >= 0) posix_spawn_file_actions_adddup2(&actions, handOn, handOnAs);
  sigset_t none, defaults;
  sigemptyset(&none);
  // Ignored signals and the signal mask would survive the exec. The full default set and the empty
  // mask undo both, so that a SIGTERM from stop() reaches the child whatever the test process had
  // set.
  sigfillset(&defaults);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  pid_t pid = -1;
  const int failed = posix_spawn(&pid, program.c_str(), &actions, &attributes, argv.data(), environ);
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  return failed != 0 ? -1 : static_cast<int>(pid);
}

// `had` tells an unset variable from one set to an empty string, so that restoreEnv can remove the
// first and set the second.
void keepEnv(const char* name, std::string& old, bool& had) {
  const char* value = std::getenv(name);
  had = value != nullptr;
  if (had) old = value;
}

void restoreEnv(const char* name, const std::string& old, bool had) {
  if (had)
    ::setenv(name, old.c_str(), 1);
  else
    ::unsetenv(name);
}

// What `fd` gives until a line is whole or it ends, `bound` at most.
std::string readLine(int fd, std::chrono::milliseconds bound) {
  std::string line;
  const auto deadline = std::chrono::steady_clock::now() + bound;
  while (line.find('\n') == std::string::npos) {
    // The time left is worked out anew each round, so output arriving in small pieces cannot
    // stretch the bound.
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
    if (left <= 0) break;
    pollfd p{fd, POLLIN, 0};
    const int n = ::poll(&p, 1, static_cast<int>(left));
    if (n < 0 && errno == EINTR) continue;
    // Zero means that the time ran out. What has been read so far is still returned, so a caller
    // has to check for the line end itself.
    if (n <= 0) break;
    char buffer[64];
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    line.append(buffer, static_cast<std::size_t>(got));
  }
  return line;
}

}  // namespace

CommandResult runCommand(const std::string& program, const std::vector<std::string>& args) {
  CommandResult result;
  int ends[2];
  if (::pipe2(ends, O_CLOEXEC) != 0) return result;
  const int pid = spawn(program, args, ends[1]);
  ::close(ends[1]);
  char buffer[512];
  // Output is read to its end before the child is waited for: a child blocked on a full pipe would
  // never exit. The end comes only because our own write end was closed above. After a failed
  // spawn no writer is left, so the loop stops at once.
  for (ssize_t n; (n = ::read(ends[0], buffer, sizeof buffer)) > 0 || (n < 0 && errno == EINTR);)
    if (n > 0) result.output.append(buffer, static_cast<std::size_t>(n));
  ::close(ends[0]);
  if (pid > 0) result.exitCode = waitChild(pid);
  return result;
}

// Output of a command that failed is dropped, so an empty string can mean failure as well as
// silence.
std::string commandOutput(const std::string& program, const std::vector<std::string>& args) {
  CommandResult result = runCommand(program, args);
  return result.exitCode == 0 ? result.output : std::string();
}

// Asks without blocking and reaps the child once it has ended. `ended` then keeps later calls from
// waiting for a process id that the system may have given away.
bool XDisplay::Child::running() {
  if (pid <= 0 || ended) return false;
  int status = 0;
  if (::waitpid(pid, &status, WNOHANG) != pid) return true;
  ended = true;
  // A signal is coded as a shell does it: an end by SIGTERM, signal 15, gives 143.
  code = WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return false;
}

// One entry of an X authority file for display `number` on any host: a cookie
// of 16 random bytes, each field after its length (two bytes, high first).
bool XDisplay::writeCookie(int number) {
  std::ifstream random("/dev/urandom", std::ios::binary);
  std::string cookie(16, '\0');
  if (!random.read(cookie.data(), static_cast<std::streamsize>(cookie.size()))) return false;
  // A display number "312" becomes the bytes 0 and 3 followed by its three digits; the cookie is
  // preceded by 0 and 16.
  const auto field = [](const std::string& bytes) {
    return std::string{static_cast<char>(bytes.size() >> 8), static_cast<char>(bytes.size() & 0xff)} + bytes;
  };
  const std::string anyHost = "\xff\xff";
  std::ofstream out(authority_.file("cookie"), std::ios::binary | std::ios::trunc);
  out << anyHost << field("") << field(std::to_string(number)) << field("MIT-MAGIC-COOKIE-1") << field(cookie);
  // The flush brings out write errors that buffering would hide until the file closes.
  return static_cast<bool>(out.flush());
}

// The server tells on the descriptor named by -displayfd that it accepts
// clients. A display number that another server took meanwhile (its lock
// file was not there yet when the number was chosen) ends the server at
// once: the next number is tried. The server never resets: on a bare server
// the last client leaving would otherwise turn the next one away while the
// server starts over.
bool XDisplay::startServer(const std::string& xvfb) {
  // Starting from the process id keeps test programs that run side by side mostly apart: process
  // 12345 begins at 300 + 345 = 645.
  int number = 300 + static_cast<int>(::getpid() % 500);
  for (int attempt = 0; attempt < 50; ++attempt, ++number) {
    // Numbers with a lock file are passed over without using up one of the 50 attempts.
    struct stat st {};
    while (::stat(("/tmp/.X" + std::to_string(number) + "-lock").c_str(), &st) == 0) ++number;
    int ends[2];
    // The cookie has to be there before the server starts with -auth, and it is written anew for
    // each attempt because its entry names the display number.
    if (!writeCookie(number)) {
      reason_ = "the cookie of the test's display could not be written";
      return false;
    }
    if (::pipe2(ends, O_CLOEXEC) != 0) break;
    // The target must differ from the pipe's own descriptor, since dup2 onto itself leaves
    // close-on-exec set. A write end of 4 is handed on as 3, a write end of 3 as 4.
    const int told = ends[1] == 3 ? 4 : 3;
    name_ = ":" + std::to_string(number);
    server_ = Child{spawn(xvfb,
                          {name_, "-screen", "0", "1280x1024x24", "-nolisten", "tcp", "-auth",
                           authority_.file("cookie"), "-displayfd", std::to_string(told), "-noreset"},
                          -1, ends[1], told)};
    ::close(ends[1]);
    // With our write end closed, a server that dies ends this read at once instead of letting it
    // run to the bound.
    const std::string line = server_.pid > 0 ? readLine(ends[0], kWaitBound) : std::string();
    ::close(ends[0]);
    if (line == std::to_string(number) + "\n") return true;
    // A server that found the number taken closes the descriptor as it
    // ends, a moment before its end can be waited for.
    if (!waitUntil([&] { return !server_.running(); }, kWaitBound)) {
      reason_ = "Xvfb on " + name_ + " did not accept clients within the bound";
      return false;
    }
    // The ended server has been reaped. Clearing it matters after the last attempt, when stop()
    // would otherwise report it as having ended during the test.
    server_ = Child{};
  }
  reason_ = "Xvfb did not start on any display from :" + std::to_string(300 + ::getpid() % 500);
  return false;
}

// available_ is set once Xvfb is found, ready_ only when what was asked for is up. Each return
// before that leaves its reason in reason_. Children already started stay in their members, so the
// destructor ends them after a partial start too.
XDisplay::XDisplay(bool windowManager) {
  const std::string xvfb = findProgram("Xvfb");
  if (xvfb.empty()) {
    reason_ = "Xvfb is not installed";
    return;
  }
  available_ = true;
  // Saved ahead of the next return, because the destructor restores these variables whenever
  // available_ is set.
  keepEnv("DISPLAY", oldDisplay_, hadDisplay_);
  keepEnv("QT_QPA_PLATFORM", oldPlatform_, hadPlatform_);
  keepEnv("XAUTHORITY", oldAuthority_, hadAuthority_);
  if (!startServer(xvfb)) return;
  ::setenv("DISPLAY", name_.c_str(), 1);
  ::setenv("XAUTHORITY", authority_.file("cookie").c_str(), 1);
  ::setenv("QT_QPA_PLATFORM", "xcb", 1);
  xdotool_ = findProgram("xdotool");
  if (!windowManager) {
    ready_ = !xdotool_.empty();
    if (!ready_) reason_ = "xdotool is not installed";
    return;
  }
  const std::string openbox = findProgram("openbox");
  const std::string xprop = findProgram("xprop");
  if (openbox.empty() || xprop.empty() || xdotool_.empty()) {
    reason_ = "openbox, xprop or xdotool is not installed";
    return;
  }
  // openbox finds the server through DISPLAY and XAUTHORITY, so it can be started only after both
  // are set.
  windowManager_ = Child{spawn(openbox, {})};
  // The window manager is in charge once it has named itself on the root.
  bool managed = false;
  waitUntil(
      [&] {
        managed = commandOutput(xprop, {"-root", "_NET_SUPPORTING_WM_CHECK"}).find("window id") != std::string::npos;
        // An openbox that has died ends the wait early; `managed` then tells the two outcomes
        // apart.
        return managed || !windowManager_.running();
      },
      kWaitBound, std::chrono::milliseconds(20));
  if (!managed) {
    reason_ = windowManager_.running() ? "openbox did not take the screen of " + name_ + " within the bound"
                                       : "openbox ended on " + name_ + " with " + std::to_string(windowManager_.code);
    return;
  }
  ready_ = true;
}

void XDisplay::stop(Child& child, const char* what) {
  if (child.pid <= 0) return;
  // A child that ended before it was told to is a failure whatever its code, since the test then
  // ran partly without it.
  if (!child.running()) {
    ADD_FAILURE() << what << " ended during the test with " << child.code;
    return;
  }
  ::kill(child.pid, SIGTERM);
  if (!waitUntil([&] { return !child.running(); }, kWaitBound)) {
    ::kill(child.pid, SIGKILL);
    // Waiting again after SIGKILL reaps the child, so that it is not left as a zombie.
    waitUntil([&] { return !child.running(); }, kWaitBound);
    ADD_FAILURE() << what << " did not end when told";
    return;
  }
  // Both a clean exit and an end by the SIGTERM itself (143) are accepted.
  EXPECT_TRUE(child.code == 0 || child.code == 128 + SIGTERM) << what << " ended with " << child.code;
}

XDisplay::~XDisplay() {
  // The window manager is a client of the server. Were the server stopped first, openbox could
  // lose its connection and end early, which stop() would report as a failure.
  stop(windowManager_, "openbox");
  stop(server_, "Xvfb");
  if (available_) {
    restoreEnv("DISPLAY", oldDisplay_, hadDisplay_);
    restoreEnv("QT_QPA_PLATFORM", oldPlatform_, hadPlatform_);
    restoreEnv("XAUTHORITY", oldAuthority_, hadAuthority_);
  }
}

std::vector<unsigned long> XDisplay::windows(const std::string& pattern) const {
  std::vector<unsigned long> ids;
  // No window found is exit code 1 and no output.
  std::istringstream lines(runCommand(xdotool_, {"search", "--onlyvisible", "--name", pattern}).output);
  // Reading stops at the end of the output or at the first text that is not a number.
  for (unsigned long id; lines >> id;) ids.push_back(id);
  return ids;
}

unsigned long XDisplay::waitForWindow(const std::string& pattern, const std::vector<unsigned long>& except,
                                      std::chrono::milliseconds bound) const {
  // Zero stands for no window. When several new ones match, the last listed wins: of 5, 7 and 9
  // with 5 excepted, 9 is returned.
  unsigned long found = 0;
  waitUntil(
      [&] {
        for (const unsigned long id : windows(pattern))
          if (std::find(except.begin(), except.end(), id) == except.end()) found = id;
        return found != 0;
      },
      bound, std::chrono::milliseconds(20));
  return found;
}

bool XDisplay::waitForNoWindow(const std::string& pattern, std::chrono::milliseconds bound) const {
  return waitUntil([&] { return windows(pattern).empty(); }, bound, std::chrono::milliseconds(20));
}

bool XDisplay::hasFocus(unsigned long window) const {
  // The whole output is compared, line end included. A failed query gives an empty string and so
  // counts as no focus.
  return commandOutput(xdotool_, {"getwindowfocus"}) == std::to_string(window) + "\n";
}

bool XDisplay::waitForFocus(unsigned long window) const {
  return window != 0 && waitUntil([&] { return hasFocus(window); }, kWaitBound, std::chrono::milliseconds(20));
}

bool XDisplay::pressKeys(unsigned long window, const std::vector<std::string>& keys) const {
  // The keys go to whichever window has the focus, not to a window named in the command, so the
  // focus has to be there first.
  if (!waitForFocus(window)) return false;
  std::vector<std::string> args{"key"};
  args.insert(args.end(), keys.begin(), keys.end());
  return runCommand(xdotool_, args).exitCode == 0;
}

// Press, 80 ms pause and release are one xdotool run per key, so the keys follow each other and
// never overlap. The focus is not checked here; the caller sees to it.
bool XDisplay::holdKeys(const std::vector<std::string>& keys) const {
  for (const std::string& key : keys)
    if (runCommand(xdotool_, {"keydown", key, "sleep", "0.08", "keyup", key}).exitCode != 0) return false;
  return true;
}

// Window 0, which waitForWindow gives when it found nothing, is refused. The coordinates count
// from the window's corner.
bool XDisplay::click(unsigned long window, int x, int y) const {
  return window != 0 && runCommand(xdotool_, {"mousemove", "--window", std::to_string(window), std::to_string(x),
                                              std::to_string(y), "click", "1"})
                                .exitCode == 0;
}

// --sync waits until the pointer has moved before the button goes down; the button is then held
// for 0.3 s.
bool XDisplay::heldClick(unsigned long window, int x, int y) const {
  return window != 0 && runCommand(xdotool_, {"mousemove", "--sync", "--window", std::to_string(window),
                                              std::to_string(x), std::to_string(y), "mousedown", "1", "sleep", "0.3",
                                              "mouseup", "1"})
                                .exitCode == 0;
}

}  // namespace testing_support
