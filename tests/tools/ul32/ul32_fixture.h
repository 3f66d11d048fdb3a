// The archive centre run in-process in a working folder of its own, with the
// real archiver linked into a program folder of its own.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/kit/kit.h"
#include "platform/kit/script_view.h"
#include "support/in_folder.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"
#include "support/whole_file.h"
#include "tools/ul32/run_ul32.h"
#include "tools/ul32/window.h"

namespace ul32_test {

using testing_support::readFile;
using testing_support::writeFile;

// A database as the archive centre sees it: bytes, every value among them.
inline std::string databaseBytes(int seed) {
  std::string bytes;
  for (int i = 0; i < 5000; ++i) bytes.push_back(static_cast<char>((i * 7 + seed * 13 + i / 256) & 0xFF));
  return bytes;
}

using testing_support::InFolder;
using testing_support::ScopedEnv;

class ArchiveCentreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    kit::model().reset();
    kit::installView(view.get());
    std::filesystem::create_symlink(LHA_PROGRAM, programDir.file("lha"));
  }
  void TearDown() override {
    kit::installView(nullptr);
    kit::model().reset();
  }

  // One run in the working folder; the script ends it with "Exit".
  int run(const std::vector<std::string>& arguments) {
    view->button(ul32::kExitButton);
    InFolder here(dir.path());
    return ul32::RunArchiveCentre(arguments);
  }
  // A fresh view and model for the next run of one test.
  void fresh() {
    kit::installView(nullptr);
    view = std::make_unique<kit::ScriptView>();
    kit::model().reset();
    kit::installView(view.get());
  }
  std::string field(int id) const {
    const kit::Control* c = kit::model().findControl(ul32::kCentreDialog, id);
    return c ? c->text : "?";
  }
  std::string status() const { return field(ul32::kStatusField); }
  int bar() const {
    const kit::Control* c = kit::model().findControl(ul32::kCentreDialog, ul32::kProgressBar);
    return c ? c->value : -1;
  }
  std::vector<std::string> folderContents() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }

  // The program points TMPDIR at its working folder; the next test gets it back.
  ScopedEnv temporaryFolder{"TMPDIR", std::filesystem::temp_directory_path().string()};
  testing_support::TempDir dir, programDir, userFolder;
  ScopedEnv resources{"ZUNTA_RESOURCE_DIR", UL32_RESOURCE_DIR};
  ScopedEnv programs{"ZUNTA_PROGRAM_DIR", programDir.path()};
  std::unique_ptr<kit::ScriptView> view = std::make_unique<kit::ScriptView>();
};

}  // namespace ul32_test
