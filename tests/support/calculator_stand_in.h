// A calculator as a stand-in program: a script that notes each start in a
// file beside it and then stays open for half a minute, as a calculator the
// user left open does.
#pragma once

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

#include "platform/kit/model.h"
#include "support/whole_file.h"

namespace testing_support {

class CalculatorStandIn {
 public:
  explicit CalculatorStandIn(const std::string& folder)
      : program_(folder + "/calculator.sh"), starts_(folder + "/starts.txt") {
    std::ofstream(program_) << "#!/bin/sh\necho started >> '" << starts_ << "'\nexec sleep 30\n";
    std::filesystem::permissions(program_, std::filesystem::perms::owner_all);
  }

  const std::string& program() const { return program_; }
  // A line "started" for each start.
  std::string starts() const { return readFile(starts_); }
  // A check for a script: the calculator has started once. It has to have run
  // its first line before it is asked about again or ended, so the check
  // waits for that line (five seconds at most).
  std::function<std::string(const kit::Model&)> startedOnce() const {
    return [starts = starts_](const kit::Model&) -> std::string {
      for (int i = 0; i < 500 && readFile(starts).empty(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      const std::string lines = readFile(starts);
      return lines == "started\n" ? std::string() : "calculator starts: \"" + lines + "\"";
    };
  }

 private:
  std::string program_;
  std::string starts_;
};

}  // namespace testing_support
