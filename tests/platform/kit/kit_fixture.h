// A small set of dialogs, a menu and accelerators, loaded into the kit with
// the scripted view installed.
#pragma once

#include <gtest/gtest.h>

#include "platform/kit/kit.h"
#include "platform/kit/script_view.h"

namespace kit {

extern const char* const kFixtureResources;

class KitTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  ScriptView view;
};

}  // namespace kit
