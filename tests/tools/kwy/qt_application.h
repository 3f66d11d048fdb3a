// One Qt application for a test program of the viewer, made by the first
// test that needs it (offscreen unless a platform is named) and ended after
// the last test, so that the fonts it loaded are released.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <memory>

namespace kwy_test {

class QtApplication : public ::testing::Environment {
 public:
  void TearDown() override { app_.reset(); }
  void ensure() {
    static int argc = 1;
    static char name[] = "kwy_test";
    static char* argv[] = {name, nullptr};
    if (app_) return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    app_ = std::make_unique<QApplication>(argc, argv);
  }

 private:
  std::unique_ptr<QApplication> app_;
};

// Registered with GoogleTest before the tests run, once in a program.
inline QtApplication* const qtApplication =
    static_cast<QtApplication*>(::testing::AddGlobalTestEnvironment(new QtApplication));

inline void ensureApplication() { qtApplication->ensure(); }

}  // namespace kwy_test
