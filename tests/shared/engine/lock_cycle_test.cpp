// What a lock cycle leaves in the header on disk.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine_fixture.h"
#include "shared/engine/engine_test_access.h"

namespace engine_test {
namespace {

using namespace engine;

constexpr std::size_t kReservedWord = 232;  // a header word the engine only carries

void plantReservedWord(const std::string& path, int value) {
  patchHeader(
      path, [value](PeriodHeader& h) { putInt16(h.bytes, kReservedWord, value); }, false);
}

int reservedWordOnDisk(const std::string& path) { return getInt16(readHeader(path).bytes, kReservedWord); }

// Inside a cycle nobody else writes the header, so an image the cycle did not
// change is already on disk and is not written again; a changed image is
// written whole. A leave without an enter before it writes its image as ever.
TEST(LockCycle, TheLeaveWritesTheHeaderWhenTheCycleChangedIt) {
  EngineFixture f;
  ASSERT_TRUE(f.engine.Defin(f.options).ok());

  ASSERT_TRUE(f.engine.Locks(kOpBusyK, engine::kEnterCycle).ok());
  plantReservedWord(f.path, 4321);
  ASSERT_TRUE(f.engine.Locks(kOpBusyK, engine::kLeaveCycle).ok());
  EXPECT_EQ(reservedWordOnDisk(f.path), 4321) << "an unchanged image is not written";

  ASSERT_TRUE(f.engine.Locks(kOpBusyK, engine::kEnterCycle).ok());
  plantReservedWord(f.path, 1111);
  engine::EngineTestAccess::header(f.engine).put(hdr::SlotState, 5, 1);
  ASSERT_TRUE(f.engine.Locks(kOpBusyK, engine::kLeaveCycle).ok());
  PeriodHeader h = readHeader(f.path);
  EXPECT_EQ(h.get(hdr::SlotState, 5), 1);
  EXPECT_EQ(getInt16(h.bytes, kReservedWord), 4321) << "the whole image as the enter read it";

  // A rewrite with unchanged keys by a slot already at 2 changes nothing in
  // the header; the record itself reaches the file.
  ASSERT_EQ(f.write(40, 1, {3}, "first"), 0);
  plantReservedWord(f.path, 2222);
  ASSERT_EQ(f.write(40, 1, {3}, "second"), 0);
  EXPECT_EQ(reservedWordOnDisk(f.path), 2222);
  ASSERT_TRUE(f.engine.ReadK(40).ok());
  EXPECT_EQ(getText(f.engine.record(), kPayloadOffset, 6), "second");

  plantReservedWord(f.path, 3333);
  ASSERT_TRUE(f.engine.Locks(kOpBusyK, engine::kLeaveCycle).ok());  // the same-mode diagnostic, then the write
  EXPECT_EQ(f.messages.shown.size(), 1u);
  EXPECT_EQ(reservedWordOnDisk(f.path), 2222);
}

// A link planted where the lock file belongs is never followed and never
// waited for: the operation is refused at once with a message that names it.
TEST(LockCycle, ALockFileThatIsALinkIsRefusedWithItsName) {
  for (const bool dangling : {true, false}) {
    EngineFixture f;
    ASSERT_TRUE(f.engine.Defin(f.options).ok());
    f.engine.setLockRetry(kLockAttempts, std::chrono::microseconds(1000));
    const std::string target = f.dir.file("payroll.txt");
    if (!dangling) std::ofstream(target) << "keep";
    const std::string lock = f.dir.file("vr4-0526.lck");
    std::filesystem::remove(lock);  // kept between cycles: replaced by the link
    std::filesystem::create_symlink(target, lock);

    EXPECT_EQ(f.write(40, 1, {3}), 2);
    ASSERT_EQ(f.messages.shown.size(), 1u);
    EXPECT_NE(f.messages.shown[0].text.find(lock), std::string::npos) << f.messages.shown[0].text;
    EXPECT_EQ(std::filesystem::exists(target), !dangling);
    if (!dangling) {
      EXPECT_EQ(std::filesystem::file_size(target), 4u);
    }
    EXPECT_TRUE(std::filesystem::is_symlink(lock));
    EXPECT_TRUE(f.engine.EndP().refused());
    f.messages.shown.clear();

    std::filesystem::remove(lock);
    ASSERT_TRUE(f.engine.EndP().ok());
    std::filesystem::create_symlink(target, lock);
    EXPECT_TRUE(f.engine.Defin(f.options).refused());
    EXPECT_EQ(f.messages.shown.size(), 1u);
    std::filesystem::remove(lock);
  }
}

}  // namespace
}  // namespace engine_test
