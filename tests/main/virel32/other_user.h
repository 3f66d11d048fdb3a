// Another user of the data folder as a real process: forked, it takes a user
// slot and opens the database as a main program does, says so and waits. It
// leaves through its normal exit, or it is killed as a crash would end it.
#pragma once

#include <sys/types.h>

#include <string>

namespace virel32_test {

class OtherUser {
 public:
  // `folder` holds the database `databaseName` ("vr4-05.26 ").
  OtherUser(const std::string& folder, const std::string& databaseName);
  ~OtherUser();  // leaves normally unless it has ended
  OtherUser(const OtherUser&) = delete;
  OtherUser& operator=(const OtherUser&) = delete;

  bool connected() const { return slot_ > 0; }
  int slot() const { return slot_; }
  void leave();  // EndP, slot file deleted, process ended
  void kill();   // SIGKILL: the slot file and the registration stay behind

 private:
  void end(char command);
  pid_t pid_ = -1;
  int toChild_ = -1;
  int slot_ = 0;
};

}  // namespace virel32_test
