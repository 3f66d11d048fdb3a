#include "platform/os/process.h"

#include <dirent.h>
#include <pthread.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <mutex>
#include <set>
#include <string_view>
#include <system_error>
#include <thread>

extern char** environ;

namespace os {
namespace {

// Children started without waiting. Only these may be asked about or ended,
// so a stale or foreign process id can never be signalled.
std::mutex childrenMutex;
std::set<int> children;

char lowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool equalIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (lowerAscii(a[i]) != lowerAscii(b[i])) return false;
  return true;
}

std::string_view withoutExe(std::string_view name) {
  if (name.size() > 4 && equalIgnoringCase(name.substr(name.size() - 4), ".exe")) name.remove_suffix(4);
  return name;
}

std::string stripTrailingSlashes(std::string folder) {
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return folder;
}

std::string executablePath(const std::string& program) {
  if (program.find('/') != std::string::npos) return program;
  return resolveProgram(program);
}

// Starts `program`; the child gets an empty signal mask and default signal
// dispositions whatever this process has set up. Returns the pid or -1.
// glibc's posix_spawn reports a failed exec as an error, so a program that
// cannot run is -1 here rather than an exit code of 127.
int spawn(const std::string& program, const std::vector<std::string>& args) {
  const std::string path = executablePath(program);
  if (path.empty() || path.find('\0') != std::string::npos) return -1;
  std::vector<char*> argv;
  argv.reserve(args.size() + 2);
  argv.push_back(const_cast<char*>(path.c_str()));
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);

  posix_spawnattr_t attr;
  if (posix_spawnattr_init(&attr) != 0) return -1;
  sigset_t none, reset;
  sigemptyset(&none);
  sigemptyset(&reset);
  // Signals a caller may have set to be ignored (an ignored signal stays
  // ignored across exec).
  for (int sig :
       {SIGHUP, SIGINT, SIGQUIT, SIGPIPE, SIGALRM, SIGTERM, SIGUSR1, SIGUSR2, SIGCHLD, SIGTSTP, SIGTTIN, SIGTTOU})
    sigaddset(&reset, sig);
  posix_spawnattr_setsigmask(&attr, &none);
  posix_spawnattr_setsigdefault(&attr, &reset);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  pid_t pid = -1;
  const int failed = posix_spawn(&pid, path.c_str(), nullptr, &attr, argv.data(), environ);
  posix_spawnattr_destroy(&attr);
  return failed != 0 ? -1 : static_cast<int>(pid);
}

// waitpid without interruption; returns what waitpid returns.
pid_t waitFor(pid_t pid, int& status, int options) {
  pid_t r;
  do {
    r = ::waitpid(pid, &status, options);
  } while (r < 0 && errno == EINTR);
  return r;
}

}  // namespace

std::string programFolder() {
  if (const char* folder = std::getenv("ZUNTA_PROGRAM_DIR"); folder != nullptr && *folder != '\0')
    return stripTrailingSlashes(folder);
  std::string self(4096, '\0');
  const ssize_t n = ::readlink("/proc/self/exe", self.data(), self.size());
  if (n <= 0 || static_cast<std::size_t>(n) >= self.size()) return ".";
  self.resize(static_cast<std::size_t>(n));
  const std::size_t slash = self.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : self.substr(0, slash);
}

std::string resolveProgram(const std::string& name) {
  // A program is always one of ours: a name that could reach outside the
  // program folder is refused.
  if (name.empty() || name.find_first_of(std::string_view("/\\\0", 3)) != std::string::npos) return {};
  const std::string_view wanted = withoutExe(name);
  const std::string folder = programFolder();
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return {};
  std::string best;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string_view candidate = entry->d_name;
    if (!equalIgnoringCase(withoutExe(candidate), wanted)) continue;
    struct stat info {};
    const std::string path = folder + "/" + std::string(candidate);
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
    // Several spellings of one name: the exact one wins, else the first in
    // byte order, so the choice does not depend on the directory's order.
    if (candidate == name) {
      best = candidate;
      break;
    }
    if (best.empty() || candidate < best) best = candidate;
  }
  ::closedir(dir);
  if (best.empty()) return {};
  return folder == "/" ? "/" + best : folder + "/" + best;
}

int runAndWait(const std::string& program, const std::vector<std::string>& args) {
  const int pid = spawn(program, args);
  if (pid < 0) return -1;
  int status = 0;
  if (waitFor(pid, status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int startProgram(const std::string& program, const std::vector<std::string>& args) {
  const int pid = spawn(program, args);
  if (pid < 0) return -1;
  std::lock_guard<std::mutex> guard(childrenMutex);
  children.insert(pid);
  return pid;
}

bool startUnattended(const std::string& program, const std::vector<std::string>& args) {
  const pid_t pid = spawn(program, args);
  if (pid < 0) return false;
  // A thread of its own waits for exactly this child, so nothing else this
  // process waits for is taken from it. It bears a name, as a library's
  // helper threads do: it is no work of the program's own.
  try {
    std::thread([pid] {
      ::pthread_setname_np(::pthread_self(), "child reaper");
      int status = 0;
      waitFor(pid, status, 0);
    }).detach();
  } catch (const std::system_error&) {
    // No thread to spare: it is kept with the children started without
    // waiting, which isRunning reaps.
    std::lock_guard<std::mutex> guard(childrenMutex);
    children.insert(pid);
  }
  return true;
}

bool isRunning(int pid) {
  std::lock_guard<std::mutex> guard(childrenMutex);
  if (children.count(pid) == 0) return false;
  int status = 0;
  if (waitFor(pid, status, WNOHANG) == 0) return true;
  children.erase(pid);  // ended (now reaped) or no longer our child
  return false;
}

void terminateChild(int pid) {
  if (!isRunning(pid)) return;
  ::kill(pid, SIGTERM);
  int status = 0;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  while (std::chrono::steady_clock::now() < deadline) {
    if (waitFor(pid, status, WNOHANG) != 0) {
      std::lock_guard<std::mutex> guard(childrenMutex);
      children.erase(pid);
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ::kill(pid, SIGKILL);
  waitFor(pid, status, 0);
  std::lock_guard<std::mutex> guard(childrenMutex);
  children.erase(pid);
}

}  // namespace os
