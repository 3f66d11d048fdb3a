// What the print tests share: a scratch folder for the report files, a
// stand-in viewer that records how it was started, the message boxes shown,
// a fixed clock and golden files.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/os/clock.h"
#include "shared/dialogs/message_dialogs.h"
#include "support/message_recorder.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"
#include "support/whole_file.h"

namespace print_test {

using testing_support::ScopedEnv;

// A program folder that holds only the recording stand-in, under the
// viewer's name.
class ViewerStandIn {
 public:
  explicit ViewerStandIn(bool present = true)
      : programDir_("ZUNTA_PROGRAM_DIR", folder_.path()), record_("KWY_RECORD", folder_.file("starts.txt")) {
    if (present) std::filesystem::create_symlink(KWY_RECORDER, folder_.file("KWY.EXE"));
  }
  // One line per start: "<argument count>|<first argument>|<size of that file>".
  std::vector<std::string> starts() const {
    std::vector<std::string> lines;
    std::ifstream in(folder_.file("starts.txt"));
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

 private:
  testing_support::TempDir folder_;
  ScopedEnv programDir_;
  ScopedEnv record_;
};

using testing_support::MessageRecorder;
using testing_support::ShownBox;

class FixedClock {
 public:
  explicit FixedClock(os::LocalTime t) { os::setFixedTime(t); }
  ~FixedClock() { os::clearFixedTime(); }
  FixedClock(const FixedClock&) = delete;
  FixedClock& operator=(const FixedClock&) = delete;
};

using testing_support::readFile;

// Compares `bytes` with golden/<name>. With ZUNTA_UPDATE_GOLDEN=1 in the
// environment the golden file is written instead (look at it before
// committing it).
inline void expectGolden(const std::string& bytes, const std::string& name) {
  const std::string path = std::string(PRINT_GOLDEN_DIR) + "/" + name;
  if (const char* update = std::getenv("ZUNTA_UPDATE_GOLDEN"); update != nullptr && std::string(update) == "1") {
    std::ofstream(path, std::ios::binary) << bytes;
    return;
  }
  ASSERT_TRUE(std::filesystem::exists(path)) << "no golden file " << path;
  const std::string golden = readFile(path);
  if (golden == bytes) return;
  std::size_t at = 0;
  while (at < golden.size() && at < bytes.size() && golden[at] == bytes[at]) ++at;
  ADD_FAILURE() << name << " differs from its golden file at byte " << at << " (golden " << golden.size()
                << " bytes, written " << bytes.size() << ")";
}

}  // namespace print_test
