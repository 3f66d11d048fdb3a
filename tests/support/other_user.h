// Other users of the data folder as real processes. An OtherUser is forked,
// takes a user slot and opens the database as a main program does, runs its
// work, says so and waits; it leaves through its normal exit, or it is killed
// as a crash would end it. runAsOtherUser forks a program that opens the
// database under a slot of its own, does one piece of work and ends.
#pragma once

#include <functional>
#include <string>

#include "shared/engine/record_engine.h"
#include "support/forked_user.h"

namespace testing_support {

class OtherUser {
 public:
  // `folder` holds the database `databaseName` ("vr4-05.26 "); once
  // connected, the user runs `work` (when given).
  OtherUser(const std::string& folder, const std::string& databaseName,
            const std::function<int(engine::RecordEngine&)>& work = {});
  // Leaves normally unless it has ended; a user that does not end with 0
  // fails the test.
  ~OtherUser() = default;
  OtherUser(const OtherUser&) = delete;
  OtherUser& operator=(const OtherUser&) = delete;

  bool connected() const { return slot() > 0; }
  int slot() const { return reported(0, 0); }
  // What `work` returned; -1 when the user did not connect, -2 when it
  // reported nothing.
  int result() const { return reported(1, -2); }
  // Locks of the work freed, EndP, slot file deleted, process ended. Its exit
  // code: 0 when it had connected and closed cleanly, else 1; -1 when it had
  // already ended.
  [[nodiscard]] int leave() { return process_.finish(); }
  void kill() { process_.kill(); }  // SIGKILL: the slot file and the registration stay behind

 private:
  int reported(std::size_t at, int none) const {
    return at < process_.reported().size() ? process_.reported()[at] : none;
  }
  ForkedUser process_;
};

// A work program of another user as a real process: it opens the database
// `databaseName` of `folder` under user slot `slot` (as a program the main
// program started: no slot file of its own), runs `work`, says so and stays
// connected with whatever `work` took (record locks) until it is told to
// leave or is killed.
class OtherProgram {
 public:
  OtherProgram(const std::string& folder, const std::string& databaseName, int slot,
               const std::function<bool(engine::RecordEngine&)>& work);
  // Leaves normally unless it has ended; one that does not end with 0 fails
  // the test.
  ~OtherProgram() = default;
  OtherProgram(const OtherProgram&) = delete;
  OtherProgram& operator=(const OtherProgram&) = delete;

  // The database opened and `work` gave true.
  bool worked() const { return process_.reported() == std::vector<int>{1}; }
  // Its locks dropped, EndP, process ended: 0 when it had worked and closed
  // cleanly, else 1; -1 when it had already ended.
  [[nodiscard]] int leave() { return process_.finish(); }
  void kill() { process_.kill(); }

 private:
  ForkedUser process_;
};

// Runs `work` in a forked process that opens the database `databaseName` of
// `folder` as user `slot`, and closes it after. Its exit code: 0 when the
// database opened, `work` gave true and the close succeeded, else 1; -1 when
// the process ended otherwise.
int runAsOtherUser(const std::string& folder, const std::string& databaseName, int slot,
                   const std::function<bool(engine::RecordEngine&)>& work);

}  // namespace testing_support
