// Another user's program as a real process: forked, it runs `start` (take
// slots, open a database ...), reports the numbers `start` returns and then
// waits. It is told to run `finish` and end, or it is killed as a crash would
// end it.
#pragma once

#include <sys/types.h>

#include <functional>
#include <vector>

namespace connections_test {

class OtherUser {
 public:
  OtherUser(std::function<std::vector<int>()> start, std::function<void()> finish = {});
  ~OtherUser();  // finish and end, unless it already ended
  OtherUser(const OtherUser&) = delete;
  OtherUser& operator=(const OtherUser&) = delete;

  const std::vector<int>& reported() const { return reported_; }
  void finish();  // runs `finish` in the process and waits for its end
  void kill();    // SIGKILL, and waits for its end

 private:
  pid_t pid_ = -1;
  int toChild_ = -1;
  std::vector<int> reported_;
};

}  // namespace connections_test
