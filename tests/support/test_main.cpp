// The main of every test program. After the tests of the program have run,
// nothing they started may still be there: no process (running, or ended and
// never waited for, so that its exit code went unchecked) and no thread of the
// test's own. What is found fails the run and is ended, so that nothing is in
// flight when the leak checker of the sanitizer builds stops the process to
// scan it. Processes that a program under test started and left behind come
// back to this process as its children, and count as its own.
#include <dirent.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

std::string readWhole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

std::vector<int> numberedEntries(const std::string& folder) {
  std::vector<int> numbers;
  if (DIR* dir = ::opendir(folder.c_str())) {
    while (const dirent* entry = ::readdir(dir))
      if (entry->d_name[0] >= '0' && entry->d_name[0] <= '9') numbers.push_back(std::atoi(entry->d_name));
    ::closedir(dir);
  }
  return numbers;
}

// The parent's process id from /proc/<pid>/stat: the field after the
// command's closing parenthesis and the state letter.
int parentOf(int pid) {
  const std::string stat = readWhole("/proc/" + std::to_string(pid) + "/stat");
  const std::size_t close = stat.rfind(')');
  if (close == std::string::npos) return -1;
  std::istringstream fields(stat.substr(close + 1));
  char state = 0;
  int parent = -1;
  fields >> state >> parent;
  return parent;
}

// The command line; only the name for a process that has ended.
std::string commandLine(int pid) {
  std::string line = readWhole("/proc/" + std::to_string(pid) + "/cmdline");
  for (char& c : line)
    if (c == '\0') c = ' ';
  if (line.empty()) {
    line = readWhole("/proc/" + std::to_string(pid) + "/comm");
    if (!line.empty() && line.back() == '\n') line.pop_back();
  }
  return line;
}

std::string threadName(int tid) {
  std::string name = readWhole("/proc/self/task/" + std::to_string(tid) + "/comm");
  if (!name.empty() && name.back() == '\n') name.pop_back();
  return name;
}

class NothingLeftBehind : public ::testing::Environment {
 public:
  void SetUp() override {
    // Orphans of the programs under test become children of this process.
    ::prctl(PR_SET_CHILD_SUBREAPER, 1);
  }

  void TearDown() override {
    endLeftProcesses();
    expectNoThreadOfOurOwn();
  }

 private:
  static void endLeftProcesses() {
    const int self = ::getpid();
    for (const int pid : numberedEntries("/proc")) {
      if (parentOf(pid) != self) continue;
      const std::string command = commandLine(pid);
      int status = 0;
      if (::waitpid(pid, &status, WNOHANG) == pid) {
        ADD_FAILURE() << "process " << pid << " (" << command << ") ended and was never waited for";
        continue;
      }
      ADD_FAILURE() << "process " << pid << " (" << command << ") is still running";
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
    }
  }

  // Threads that are not named take the name of the thread that started
  // them: those of the tests and of our code. The GUI kit's library names its
  // own.
  static void expectNoThreadOfOurOwn() {
    const int self = ::getpid();
    const std::string mainName = threadName(self);
    for (const int tid : numberedEntries("/proc/self/task"))
      if (tid != self && threadName(tid) == mainName) ADD_FAILURE() << "thread " << tid << " is still running";
  }
};

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::AddGlobalTestEnvironment(new NothingLeftBehind);
  return RUN_ALL_TESTS();
}
