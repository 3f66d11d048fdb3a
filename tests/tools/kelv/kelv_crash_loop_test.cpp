// The crash loop of the engine's tests on a company's database, then the
// check-and-repair program: it keeps every acknowledged record.
#include "kelv_fixture.h"
#include "shared/progress_window/progress_window.h"
#include "support/crash_loop.h"

namespace kelv_test {
namespace {

TEST_F(KelvTest, AfterTwoHundredKilledWritersTheRepairKeepsEveryAcknowledgedRecord) {
  Build();
  const engine::DbLayout l = DatabaseImage(database()).layout();
  ASSERT_GE(l.maxKey - l.minKey, 4000);
  const std::set<int> sample = [&] {
    std::set<int> numbers;
    for (const auto& [n, record] : RecordsBySlot(database())) numbers.insert(n);
    return numbers;
  }();

  engine::RecordEngine checker;
  checker.setWorkFolder(dir.path());
  ASSERT_TRUE(checker.Defin({.databaseName = std::string(kDatabase) + " ", .userSlot = 1, .programId = "Vr32  "}).ok());
  testing_support::CrashLoopOptions options;
  options.folder = dir.path();
  options.databaseName = checker.databaseName();
  options.recordClass = 2;  // month records: the repair keeps them on their own
  options.steadyFirst[0] = l.maxKey - 3000;
  options.steadyFirst[1] = l.maxKey - 2600;
  options.killedFirst = l.maxKey - 2000;
  options.checkEvery = 50;  // the engine's own crash loop checks after every kill
  const testing_support::CrashLoopResult r = testing_support::runCrashLoop(options, checker);
  for (const std::string& p : r.problems) ADD_FAILURE() << p;
  EXPECT_EQ(r.kills, 200);
  ASSERT_TRUE(checker.EndP().ok());
  EXPECT_TRUE(boxes.shown.empty());

  view.button(progress_window::kExitButton);
  EXPECT_EQ(run(), 0);
  for (const auto& b : boxes.shown) ADD_FAILURE() << b.title << ": " << b.text;
  EXPECT_TRUE(engine::checkDatabase(database(), {.closed = true}).empty());

  engine::RecordEngine reader;
  reader.setWorkFolder(dir.path());
  ASSERT_TRUE(reader.Defin({.databaseName = checker.databaseName(), .userSlot = 1, .programId = "Vr32  "}).ok());
  for (const std::string& m : testing_support::missingRecords(r, reader, 2)) ADD_FAILURE() << m;
  for (int n : sample) EXPECT_TRUE(reader.ReadK(n).ok()) << "sample record " << n;
  reader.EndP().ignore();
}

}  // namespace
}  // namespace kelv_test
