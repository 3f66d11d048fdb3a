// A writer killed again and again while other users keep working on the same
// period database, as real processes on a real file.
//
// Two steady users (slots 2 and 3) write and delete records of their own
// numbers until the loop ends; a third user (slot 4) does the same and is
// killed with SIGKILL at a random moment, started again, killed again. Every
// user appends a line to its own log after each operation that succeeded
// (the acknowledgement), and the killed user a line before each one, so that
// the one operation a kill interrupted is known. After every kill the test's
// own connection (slot 1) takes the lock, which puts right what the kill left,
// and runs the invariant checker inside a second cycle.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/os/file_name.h"
#include "shared/dates/database_name.h"
#include "shared/dialogs/message_dialogs.h"
#include "shared/engine/check_database.h"
#include "shared/engine/data_record.h"
#include "shared/engine/record_engine.h"
#include "support/forked_user.h"
#include "support/message_hook.h"

namespace testing_support {

struct CrashLoopOptions {
  std::string folder;
  std::string databaseName = "vr4-05.26 ";
  int kills = 200;
  int recordClass = 1;
  int keyValues = 20;  // key words 1 and 2 take values 1..keyValues
  // First numbers of the three users' ranges of `numbersEach` numbers.
  int steadyFirst[2] = {100, 400};
  int killedFirst = 3900;  // crosses a bitmap page in a database from 1
  int numbersEach = 300;
  // Few numbers, so that the killed user soon deletes or rewrites the number
  // whose write a kill interrupted.
  int killedNumbers = 40;
  unsigned seed = 16;
  int checkEvery = 1;  // run the invariant checker after every this many kills
};

struct CrashLoopResult {
  std::map<int, std::string> present;  // acknowledged number -> payload
  std::set<int> absent;                // acknowledged deletes
  std::set<int> uncertain;             // an interrupted operation's number
  std::vector<std::string> problems;   // checker findings, messages of the users
  int kills = 0;
  int killsInsideAChange = 0;  // kills that left the lock file marked: inside a change of several transfers
};

namespace crash_loop_detail {

inline void appendLine(int fd, const std::string& line) {
  const std::string out = line + "\n";
  [[maybe_unused]] const ssize_t ignored = ::write(fd, out.data(), out.size());
}

inline bool stopRequested(int fd) {
  pollfd p{fd, POLLIN, 0};
  return ::poll(&p, 1, 0) > 0;
}

// One user's loop of writes and deletes; `killed` logs its intent first.
// `redo`, when not 0, is the number whose operation the last kill
// interrupted: the user started again deletes it first, as a clerk would take
// back a half-done entry.
inline int userLoop(const CrashLoopOptions& o, int slot, int first, int numbers, int logFd, int stopFd, bool killed,
                    int readyFd, int redo = 0) {
  engine::RecordEngine e;
  testing_support::hookMessageBoxes(
      [logFd](std::string_view text, std::string_view title, kit::Buttons, kit::Icon, int) {
        appendLine(logFd, "B " + std::string(title) + "|" + std::string(text));
        return kit::Answer::Yes;
      });
  e.setWorkFolder(o.folder);
  if (!e.Defin({.databaseName = o.databaseName,
                .userSlot = slot,
                .programId = "TiLo  ",
                .reporter = testing_support::hookedReporter()})
           .ok()) {
    appendLine(logFd, "B Defin failed");
    return 2;
  }
  if (readyFd >= 0) appendLine(readyFd, "R");
  std::mt19937 rng(o.seed * 131U + static_cast<unsigned>(slot) * 7919U + static_cast<unsigned>(::getpid()));
  for (int counter = 0;; ++counter) {
    if (stopFd >= 0 && stopRequested(stopFd)) break;
    int op = static_cast<int>(rng() % 8);
    int n = first + static_cast<int>(rng() % static_cast<unsigned>(numbers));
    if (redo != 0) {
      op = 0;
      n = std::exchange(redo, 0);
    }
    if (op == 7) {  // a reservation, then the record under the reserved number
      n = e.NextK(first - 1, first + numbers, 1).number;
      if (n == 0) continue;
    }
    if (killed) appendLine(logFd, "I " + std::to_string(n));
    if (op == 0 || op == 1) {
      if (!e.Delete(n).ok()) return 3;
      appendLine(logFd, "D " + std::to_string(n));
      continue;
    }
    engine::Block& area = e.area(static_cast<std::size_t>(o.recordClass));
    area.fill(' ');
    engine::setRecordClass(area, o.recordClass);
    engine::setRecordNumber(area, n);
    engine::setKeyWord(area, 1, 1 + static_cast<int>(rng() % static_cast<unsigned>(o.keyValues)));
    engine::setKeyWord(area, 2, 1 + static_cast<int>(rng() % static_cast<unsigned>(o.keyValues)));
    const std::string payload =
        "u" + std::to_string(slot) + "p" + std::to_string(::getpid()) + "c" + std::to_string(counter);
    engine::putText(area, engine::kPayloadOffset, payload.size(), payload);
    // Now and then the record is written twice in one cycle, as a person and
    // his month record are saved together: a kill may fall between the two.
    const engine::Status written = op == 6 ? e.WritBoth(n, o.recordClass, n, o.recordClass) : e.Writ(n, o.recordClass);
    if (!written.ok()) return 4;
    appendLine(logFd, "W " + std::to_string(n) + " " + payload);
  }
  return e.EndP().ok() ? 0 : 5;
}

// The number of the last line of a log when it is an intent.
inline int interruptedNumber(const std::string& path) {
  std::ifstream in(path);
  std::string line, last;
  while (std::getline(in, line)) last = line;
  return last.size() > 2 && last[0] == 'I' ? std::atoi(last.c_str() + 2) : 0;
}

inline void readLog(const std::string& path, CrashLoopResult& r) {
  std::ifstream in(path);
  std::string line;
  int pending = 0;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string kind;
    int n = 0;
    words >> kind;
    if (kind == "B") {
      r.problems.push_back(path + ": message " + line.substr(2));
      continue;
    }
    words >> n;
    if (kind == "I") {
      if (pending != 0) r.uncertain.insert(pending);
      pending = n;
      continue;
    }
    pending = 0;
    r.uncertain.erase(n);
    if (kind == "W") {
      std::string payload;
      words >> payload;
      r.present[n] = payload;
      r.absent.erase(n);
    } else if (kind == "D") {
      r.present.erase(n);
      r.absent.insert(n);
    }
  }
  if (pending != 0) r.uncertain.insert(pending);
  for (int n : r.uncertain) {
    r.present.erase(n);
    r.absent.erase(n);
  }
}

}  // namespace crash_loop_detail

// Runs the loop; `checker` is the test's connection (slot 1, open).
inline CrashLoopResult runCrashLoop(const CrashLoopOptions& o, engine::RecordEngine& checker) {
  using namespace crash_loop_detail;
  CrashLoopResult result;
  const std::string database = os::joinPath(o.folder, os::trimmedName(o.databaseName));
  const std::string lockFile = os::joinPath(o.folder, dates::LockFileName(o.databaseName));
  auto logPath = [&](int slot) { return os::joinPath(o.folder, "crash-log-" + std::to_string(slot)); };
  auto openLog = [&](int slot) {
    return ::open(logPath(slot).c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  };

  int stop[2];
  if (::pipe(stop) != 0) return result;
  std::vector<pid_t> steady;
  for (int i = 0; i < 2; ++i) {
    const int slot = 2 + i;
    steady.push_back(startChild([&, slot, i]() {
      ::close(stop[1]);
      return userLoop(o, slot, o.steadyFirst[i], o.numbersEach, openLog(slot), stop[0], false, -1);
    }));
  }
  ::close(stop[0]);

  std::mt19937 rng(o.seed);
  for (int kill = 0; kill < o.kills; ++kill) {
    int ready[2];
    if (::pipe(ready) != 0) break;
    const int redo = interruptedNumber(logPath(4));
    const pid_t victim = startChild([&]() {
      ::close(ready[0]);
      ::close(stop[1]);
      return userLoop(o, 4, o.killedFirst, o.killedNumbers, openLog(4), -1, true, ready[1], redo);
    });
    ::close(ready[1]);
    char c = 0;
    const bool started = ::read(ready[0], &c, 1) == 1;
    ::close(ready[0]);
    if (started) ::usleep(static_cast<useconds_t>(rng() % 3000));
    ::kill(victim, SIGKILL);
    const int ended = waitChild(victim);
    if (ended != 128 + SIGKILL) result.problems.push_back("killed user ended with " + std::to_string(ended));
    ++result.kills;
    struct stat lockInfo {};
    if (::stat(lockFile.c_str(), &lockInfo) == 0 && lockInfo.st_size % 2 == 1) ++result.killsInsideAChange;

    if ((kill + 1) % o.checkEvery != 0) continue;
    // The first cycle puts right what the kill left (unless a steady user's
    // cycle came first); the second one checks the file as the first left it.
    if (!checker.Locks(engine::kOpBusyK, engine::kEnterCycle).ok() ||
        !checker.Locks(engine::kOpBusyK, engine::kLeaveCycle).ok() ||
        !checker.Locks(engine::kOpBusyK, engine::kEnterCycle).ok()) {
      result.problems.push_back("the checker's lock cycle failed after kill " + std::to_string(kill));
      break;
    }
    for (const std::string& p : engine::checkDatabase(database))
      result.problems.push_back("after kill " + std::to_string(kill) + ": " + p);
    checker.Locks(engine::kOpBusyK, engine::kLeaveCycle).ignore();
  }
  ::close(stop[1]);
  for (pid_t pid : steady) {
    const int code = waitChild(pid);
    if (code != 0) result.problems.push_back("a steady user ended with " + std::to_string(code));
  }
  for (int slot = 2; slot <= 4; ++slot) readLog(logPath(slot), result);
  return result;
}

// Every acknowledged record as the log left it, read through `e` (open).
inline std::vector<std::string> missingRecords(const CrashLoopResult& r, engine::RecordEngine& e, int recordClass) {
  std::vector<std::string> missing;
  for (const auto& [n, payload] : r.present) {
    if (!e.ReadK(n).ok()) {
      missing.push_back("record " + std::to_string(n) + " lost");
      continue;
    }
    const std::string stored = engine::getText(e.record(), engine::kPayloadOffset, payload.size());
    if (stored != payload || engine::recordClass(e.record()) != recordClass)
      missing.push_back("record " + std::to_string(n) + " holds " + stored + " for " + payload);
  }
  for (int n : r.absent)
    if (!e.ReadK(n).refused()) missing.push_back("deleted record " + std::to_string(n) + " is back");
  return missing;
}

}  // namespace testing_support
