// The engine's reports reach the user through the kit reporter: answered here
// by the kit's scripted view.
#include <gtest/gtest.h>

#include "platform/kit/kit.h"
#include "platform/kit/script_view.h"
#include "platform/os/cp1251.h"
#include "shared/dialogs/kit_reporter.h"
#include "shared/engine/engine_fixture.h"

namespace dialogs_test {
namespace {

using namespace engine;
using engine_test::smallDatabase;
using namespace cp1251::literals;

// Two connections share one database. The first sits inside the lock cycle while the second tries
// to open, so the open runs out of attempts and has to ask the user.
TEST(ScriptedKit, RetryQuestionAndLockErrorAreKitMessageBoxes) {
  testing_support::TempDir dir;
  const std::string path = dir.file("vr4-05.26");
  ASSERT_EQ(createPeriodDatabase(path, smallDatabase()), 0);
  kit::ScriptView view;
  kit::installView(&view);
  RecordEngine first, second;
  for (RecordEngine* e : {&first, &second}) {
    e->setWorkFolder(dir.path());
    // Five attempts without a pause, so each round of waiting ends at once.
    e->setLockRetry(5, std::chrono::microseconds(0));
  }
  ASSERT_TRUE(
      first
          .Defin(
              {.databaseName = "vr4-05.26 ", .userSlot = 1, .programId = "MeSk  ", .reporter = &dialogs::kitReporter()})
          .ok());
  ASSERT_TRUE(first.Locks(kOpBusyK, engine::kEnterCycle).ok());
  // The lock file is held by another open: Yes once, then No.
  view.answer(kit::Answer::Yes).answer(kit::Answer::No).answer(kit::Answer::Ok);
  EXPECT_TRUE(
      second
          .Defin(
              {.databaseName = "vr4-05.26 ", .userSlot = 2, .programId = "MeSk  ", .reporter = &dialogs::kitReporter()})
          .refused());
  // An ASSERT, since the lines below index into the list.
  ASSERT_EQ(view.messageBoxes().size(), 3u);
  EXPECT_EQ(view.messageBoxes()[0].request.title, "Locks    ; Err. 0000");
  EXPECT_EQ(view.messageBoxes()[0].request.buttons, kit::Buttons::YesNo);
  EXPECT_EQ(view.messageBoxes()[1].request.title, "Locks    ; Err. 0000");
  EXPECT_EQ(view.messageBoxes()[2].request.title, "Zunta Message");
  EXPECT_EQ(view.messageBoxes()[2].request.text.substr(0, 24), "Err 0082  Defin   MeSk  ");
  EXPECT_EQ(view.remaining(), 0u);
  // The lock is left before the connection is closed.
  ASSERT_TRUE(first.Locks(kOpBusyK, engine::kLeaveCycle).ok());
  EXPECT_TRUE(first.EndP().ok());
  // The view is local to this test, so the kit must drop its pointer before it goes out of scope.
  kit::installView(nullptr);
}

}  // namespace
}  // namespace dialogs_test
