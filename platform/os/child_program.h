// A program a window starts without waiting and keeps to one copy (the desk
// calculator): it is started whenever no copy this process started still runs
// - a start that failed, or a copy the user has closed, is started once more;
// one that still runs is left alone - and ended with the program that
// started it. No message either way.
#pragma once

#include <optional>
#include <string>
#include <utility>

namespace os {

class ChildProgram {
 public:
  explicit ChildProgram(std::string program) : program(std::move(program)) {}

  // Starts the program unless the copy started last still runs.
  void start();
  // Ends the copy started last when it is our own child and still runs.
  void end() const;

  // The process id of the last start, -1 when it could not start; nullopt
  // before the first start.
  std::optional<int> pid() const { return pid_; }

  // As os::startProgram takes it; tests point it at a stand-in.
  std::string program;

 private:
  std::optional<int> pid_;
};

}  // namespace os
