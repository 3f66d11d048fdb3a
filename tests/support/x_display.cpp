#include "support/x_display.h"

#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

namespace testing_support {

namespace {

bool executable(const std::string& path) { return ::access(path.c_str(), X_OK) == 0; }

std::string findProgram(const std::string& name) {
  for (const char* folder : {"/usr/bin", "/usr/local/bin", "/bin"})
    if (executable(std::string(folder) + "/" + name)) return std::string(folder) + "/" + name;
  return {};
}

int start(const std::string& program, const std::vector<std::string>& args) {
  const pid_t pid = ::fork();
  if (pid != 0) return pid;
  std::vector<char*> argv{const_cast<char*>(program.c_str())};
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  // Quiet: the server and the window manager talk on stderr.
  if (FILE* null = std::fopen("/dev/null", "w")) ::dup2(::fileno(null), 2);
  ::execv(program.c_str(), argv.data());
  ::_exit(127);
}

void stop(int pid) {
  if (pid <= 0) return;
  ::kill(pid, SIGTERM);
  for (int i = 0; i < 200; ++i) {
    if (::waitpid(pid, nullptr, WNOHANG) == pid) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ::kill(pid, SIGKILL);
  ::waitpid(pid, nullptr, 0);
}

bool running(int pid) { return ::waitpid(pid, nullptr, WNOHANG) == 0; }

}  // namespace

std::string commandOutput(const std::string& program, const std::vector<std::string>& args) {
  int pipeEnds[2];
  if (::pipe(pipeEnds) != 0) return {};
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(pipeEnds[1], 1);
    ::close(pipeEnds[0]);
    ::close(pipeEnds[1]);
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execv(program.c_str(), argv.data());
    ::_exit(127);
  }
  ::close(pipeEnds[1]);
  std::string out;
  char buffer[512];
  for (ssize_t n; (n = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0 || (n < 0 && errno == EINTR);)
    if (n > 0) out.append(buffer, static_cast<std::size_t>(n));
  ::close(pipeEnds[0]);
  if (pid > 0) ::waitpid(pid, nullptr, 0);
  return out;
}

namespace {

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

}  // namespace

XDisplay::XDisplay(bool windowManager) {
  const std::string xvfb = findProgram("Xvfb");
  if (xvfb.empty()) {
    reason_ = "Xvfb is not installed";
    return;
  }
  available_ = true;
  keepEnv("DISPLAY", oldDisplay_, hadDisplay_);
  keepEnv("QT_QPA_PLATFORM", oldPlatform_, hadPlatform_);
  // A display number nobody holds. The server takes a number only when it
  // gets its lock file, so two tests starting together cannot share one:
  // the loser's server ends at once and the next number is tried. The
  // server names its number on the pipe once it takes connections.
  const int first = 300 + static_cast<int>(::getpid() % 500);
  int number = first;
  while (number < first + 20 && !serverUp(xvfb, number)) ++number;
  if (server_ <= 0) {
    reason_ = "Xvfb did not start on any display from :" + std::to_string(first);
    return;
  }
  name_ = ":" + std::to_string(number);
  ::setenv("DISPLAY", name_.c_str(), 1);
  ::setenv("QT_QPA_PLATFORM", "xcb", 1);
  if (!windowManager) {
    ready_ = true;
    return;
  }
  const std::string openbox = findProgram("openbox");
  const std::string xprop = findProgram("xprop");
  if (openbox.empty() || xprop.empty()) {
    reason_ = "openbox or xprop is not installed";
    return;
  }
  windowManager_ = start(openbox, {});
  // The window manager is in charge once it has named itself on the root.
  bool managed = false;
  for (int i = 0; i < 100 && !managed && running(windowManager_); ++i) {
    managed = commandOutput(xprop, {"-root", "_NET_SUPPORTING_WM_CHECK"}).find("window id") != std::string::npos;
    if (!managed) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  if (!managed) {
    reason_ = "openbox did not start on " + name_;
    return;
  }
  ready_ = true;
}

bool XDisplay::serverUp(const std::string& xvfb, int number) {
  struct stat st {};
  if (::stat(("/tmp/.X" + std::to_string(number) + "-lock").c_str(), &st) == 0) return false;
  int pipeEnds[2];
  if (::pipe(pipeEnds) != 0) return false;
  const int server = start(xvfb, {":" + std::to_string(number), "-displayfd", std::to_string(pipeEnds[1]), "-screen",
                                  "0", "1280x1024x24", "-nolisten", "tcp", "-noreset"});
  ::close(pipeEnds[1]);
  // The server writes its number when ready, or ends (end of file) when the
  // number is taken; 10 seconds at most. It never resets: on a bare server
  // the last client leaving would otherwise turn the next one away while
  // the server starts over.
  std::string said;
  pollfd wait{pipeEnds[0], POLLIN, 0};
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (said.find('\n') == std::string::npos && std::chrono::steady_clock::now() < end) {
    if (::poll(&wait, 1, 100) <= 0) continue;
    char buffer[32];
    const ssize_t n = ::read(pipeEnds[0], buffer, sizeof buffer);
    if (n == 0) break;
    if (n > 0) said.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(pipeEnds[0]);
  if (said != std::to_string(number) + "\n") {
    stop(server);
    return false;
  }
  server_ = server;
  return true;
}

XDisplay::~XDisplay() {
  stop(windowManager_);
  stop(server_);
  if (server_ > 0) {
    restoreEnv("DISPLAY", oldDisplay_, hadDisplay_);
    restoreEnv("QT_QPA_PLATFORM", oldPlatform_, hadPlatform_);
  }
}

}  // namespace testing_support
