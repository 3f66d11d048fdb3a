// A calculator as a stand-in program: a script that notes each start in a
// file beside it and then stays open for half a minute, as a calculator the
// user left open does.
#pragma once

#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <thread>

#include "platform/kit/model.h"
#include "platform/kit/script_view.h"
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
  // The script of a user who asks for the calculator three times: F10, then
  // F10 and the menu's `command` while it is open. It starts once.
  kit::ScriptView& askThreeTimes(kit::ScriptView& view, int command) const {
    return view.key("F10")
        .expect("started", startedOnce())
        .key("F10")
        .menu(command)
        .expect("still once", startedOnce());
  }
  // After the program's end: the calculator it started (process `pid`) was
  // started once and ended with the program, reaped.
  void expectStartedOnceAndEnded(std::optional<int> pid) const {
    EXPECT_EQ(starts(), "started\n");
    ASSERT_GT(pid.value_or(-1), 0);
    EXPECT_NE(::kill(*pid, 0), 0);
  }

 private:
  std::string program_;
  std::string starts_;
};

}  // namespace testing_support
