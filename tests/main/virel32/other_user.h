// Another user of the data folder as a real process: forked, it takes a user
// slot and opens the database as a main program does, runs its work, says so
// and waits. It leaves through its normal exit, or it is killed as a crash
// would end it.
#pragma once

#include <functional>
#include <string>

#include "shared/engine/record_engine.h"
#include "support/forked_user.h"

namespace virel32_test {

class OtherUser {
 public:
  // `folder` holds the database `databaseName` ("vr4-05.26 "); once
  // connected, the user runs `work` (when given).
  OtherUser(const std::string& folder, const std::string& databaseName,
            const std::function<int(engine::RecordEngine&)>& work = {});
  ~OtherUser();  // leaves normally unless it has ended
  OtherUser(const OtherUser&) = delete;
  OtherUser& operator=(const OtherUser&) = delete;

  bool connected() const { return slot() > 0; }
  int slot() const { return reported(0, 0); }
  // What `work` returned; -1 when the user did not connect, -2 when it
  // reported nothing.
  int result() const { return reported(1, -2); }
  void leave() { process_.finish(); }  // locks of the work freed, EndP, slot file deleted, process ended
  void kill() { process_.kill(); }     // SIGKILL: the slot file and the registration stay behind

 private:
  int reported(std::size_t at, int none) const {
    return at < process_.reported().size() ? process_.reported()[at] : none;
  }
  testing_support::ForkedUser process_;
};

}  // namespace virel32_test
