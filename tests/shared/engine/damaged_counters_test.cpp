// Header counters outside their bounds: refused with the format code at the
// open and at every later lock enter, and nothing of the file is written.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "engine_fixture.h"
#include "platform/os/cp1251.h"
#include "support/whole_file.h"

namespace engine_test {
namespace {

using namespace engine;
using namespace cp1251::literals;
using testing_support::readFile;

// One way to spoil the header: a label for failure messages and the change that patchHeader
// applies to the file.
struct DamagedCounter {
  const char* what;
  std::function<void(PeriodHeader&)> change;
};

// The fixture's database holds records 1..9000 and, below, two records.
const DamagedCounter kDamaged[] = {
    {"slotsUsed -1", [](PeriodHeader& h) { h.put(hdr::slotsUsed, -1); }},
    {"slotsUsed -3", [](PeriodHeader& h) { h.put(hdr::slotsUsed, -3); }},
    {"slotsUsed -10", [](PeriodHeader& h) { h.put(hdr::slotsUsed, -10); }},
    {"slotsUsed above the numbers", [](PeriodHeader& h) { h.put(hdr::slotsUsed, 9001); }},
    {"Records -1", [](PeriodHeader& h) { h.put(hdr::Records, -1); }},
    {"Records above the numbers", [](PeriodHeader& h) { h.put(hdr::Records, 9001); }},
    {"highWaterSlot -2", [](PeriodHeader& h) { h.put(hdr::highWaterSlot, -2); }},
    {"lastSlotRecord -5", [](PeriodHeader& h) { h.put(hdr::lastSlotRecord, -5); }},
    {"lastSlotRecord above MaxKey", [](PeriodHeader& h) { h.put(hdr::lastSlotRecord, 9001); }},
    {"pages per key below the numbers", [](PeriodHeader& h) { h.put(hdr::PagesPerKey, 2); }},
    {"MinKey 0", [](PeriodHeader& h) { h.put(hdr::MinKey, 0); }},
};

const std::string kFormatText = " Файлът не е във формат "_cp.str() + "\r\n" + "   M o r v a s k  8.xx  ";

// Leaves a closed file with records 10 and 20 in it, so each test opens it itself and the right
// counter values are known.
class DamagedCounters : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(f.created, 0);
    ASSERT_TRUE(f.engine.Defin(f.options).ok());
    ASSERT_EQ(f.write(10, 1, {1}), 0);
    ASSERT_EQ(f.write(20, 1, {2}), 0);
    ASSERT_TRUE(f.engine.EndP().ok());
  }
  EngineFixture f;
};

TEST_F(DamagedCounters, RefusedAtTheOpen) {
  // The undamaged bytes, written back after each case so that damages do not add up.
  const std::string sound = readFile(f.path);
  for (const DamagedCounter& c : kDamaged) {
    patchHeader(f.path, c.change);
    const std::string damaged = readFile(f.path);
    // Emptied first, so the count of one box below belongs to this open alone.
    f.messages.shown.clear();
    EXPECT_TRUE(f.engine.Defin(f.options).refused()) << c.what;
    EXPECT_FALSE(f.engine.isOpen()) << c.what;
    ASSERT_EQ(f.messages.shown.size(), 1u) << c.what;
    EXPECT_EQ(f.messages.shown[0].text, kFormatText) << c.what;
    // Compared inside EXPECT_TRUE so that a failure does not print two whole database files.
    EXPECT_TRUE(readFile(f.path) == damaged) << c.what << ": nothing written";
    // A refused open must not leave a lock file behind either.
    EXPECT_FALSE(os::fileExists(f.dir.file("vr4-0526.lck"))) << c.what;
    // The temporary stream is closed at the end of the statement, so the bytes are in the file
    // before the next case patches it.
    std::ofstream(f.path, std::ios::binary | std::ios::trunc) << sound;
  }
  // The repair program opens every one of them.
  std::ofstream(f.path, std::ios::binary | std::ios::trunc) << sound;
  patchHeader(f.path, [](PeriodHeader& h) { h.put(hdr::slotsUsed, -3); });
  // The program id is the one option that changes, so it alone decides that the same damage which
  // was refused above is now let through.
  f.options.programId = "KELV  ";
  EXPECT_TRUE(f.engine.Defin(f.options).ok());
}

// A counter damaged while the connection is open: every operation that enters
// the lock is refused before it decides anything on it.
TEST_F(DamagedCounters, RefusedAtEveryLockEnter) {
  // Each operation is brought to one form, 0 for success. NextK reports a number instead of an
  // outcome, so its 0, no number found, is turned into 1.
  const std::function<int(EngineFixture&)> operations[] = {
      [](EngineFixture& e) { return e.write(30, 1, {3}); },
      [](EngineFixture& e) { return e.write(10, 1, {4}); },
      [](EngineFixture& e) { return e.engine.Delete(10).outcome(); },
      [](EngineFixture& e) { return e.engine.BusyK(40).outcome(); },
      [](EngineFixture& e) { return e.engine.NextK(0, 100, 1).number == 0 ? 1 : 0; },
      [](EngineFixture& e) { return e.engine.LockR(10, engine::kTryRecordOnce).outcome(); },
  };
  for (const DamagedCounter& c : kDamaged) {
    // Opened while the header is still sound; the damage comes afterwards, so the refusal has to
    // come from a header looked at again on entering the lock.
    ASSERT_TRUE(f.engine.Defin(f.options).ok()) << c.what;
    patchHeader(f.path, c.change);
    const std::string damaged = readFile(f.path);
    for (const auto& operation : operations) {
      f.messages.shown.clear();
      EXPECT_NE(operation(f), 0) << c.what;
      ASSERT_FALSE(f.messages.shown.empty()) << c.what;
      // The last box is checked, as an operation may show more than one.
      EXPECT_EQ(f.messages.shown.back().text, kFormatText) << c.what;
      EXPECT_TRUE(readFile(f.path) == damaged) << c.what << ": nothing written";
      // A refusal must give the lock back; held, it would block the next operation in the list.
      EXPECT_TRUE(lockIsFree(f.dir.file("vr4-0526.lck"))) << c.what;
    }
    // Put right by hand, the file serves again.
    patchHeader(f.path, [](PeriodHeader& h) {
      // Sets all the counters the cases touch, whichever was damaged: two records in two slots, 20
      // the number written last, three pages for numbers up to 9000.
      h.put(hdr::slotsUsed, 2);
      h.put(hdr::Records, 2);
      h.put(hdr::highWaterSlot, 2);
      h.put(hdr::lastSlotRecord, 20);
      h.put(hdr::PagesPerKey, 3);
      h.put(hdr::MinKey, 1);
    });
    // Done on the connection that was refused before, without opening again. Record 10 already
    // exists, so writing it leaves the counts at two for the next case.
    EXPECT_EQ(f.write(10, 1, {1}), 0) << c.what;
    ASSERT_TRUE(f.engine.EndP().ok()) << c.what;
  }
}

}  // namespace
}  // namespace engine_test
