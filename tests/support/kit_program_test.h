// A program run in-process through the scripted kit: the scripted view
// installed, the resources of the source tree, a data folder of its own and
// the engine the program works with there. After each test the engine is
// closed if the run left it open, and the kit is left as it was found.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/kit/kit.h"
#include "platform/kit/script_view.h"
#include "shared/engine/record_engine.h"
#include "support/temp_dir.h"

namespace testing_support {

class KitProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    kit::installView(&view);
    ::setenv("ZUNTA_RESOURCE_DIR", ZUNTA_RESOURCE_SOURCE, 1);
    engine.setWorkFolder(dir.path());
  }
  void TearDown() override {
    if (engine.isOpen()) engine.EndP().ignore();
    kit::model().reset();
    kit::installView(nullptr);
    ::unsetenv("ZUNTA_RESOURCE_DIR");
  }

  TempDir dir;
  kit::ScriptView view;
  engine::RecordEngine engine;
};

}  // namespace testing_support
