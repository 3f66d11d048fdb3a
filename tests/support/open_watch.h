// A file's opens held at the moment they happen. A forked process watches the
// file (fanotify: the kernel makes every open of it wait for the watcher's
// word), lets the opens before the nth go on at once and the nth only after
// `act` has run. So another program takes the file, or its name comes to
// stand for something else, exactly between two opens of the program under
// test, where a race would otherwise decide.
#pragma once

#include <functional>
#include <string>

#include "support/forked_user.h"

namespace testing_support {

class OpenWatch {
 public:
  // Watches the file `path` names now. `act` runs in the watcher with a
  // descriptor of the file, open for reading and writing, that the watch does
  // not see; what it takes through it (a share-mode lock) stays taken until
  // the watcher finishes.
  OpenWatch(const std::string& path, int nth, std::function<bool(int fd)> act);
  ~OpenWatch() = default;
  OpenWatch(const OpenWatch&) = delete;
  OpenWatch& operator=(const OpenWatch&) = delete;

  // False when the system gives no such watch (it needs CAP_SYS_ADMIN).
  bool watching() const { return process_.reported() == std::vector<int>{1}; }
  // Ends the watch: 0 when the nth open came and `act` succeeded, 1 when
  // `act` failed, 2 when no nth open came.
  [[nodiscard]] int finish() { return process_.finish(); }

 private:
  ForkedUser process_;
};

}  // namespace testing_support
