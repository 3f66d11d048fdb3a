// What a lock cycle leaves in the header on disk.
#include <gtest/gtest.h>

#include "engine_fixture.h"

namespace engine_test {
namespace {

using namespace engine;

constexpr std::size_t kReservedWord = 232;  // a header word the engine only carries

void plantReservedWord(const std::string& path, int value) {
  patchHeader(path, [value](PeriodHeader& h) { putInt16(h.bytes, kReservedWord, value); }, false);
}

int reservedWordOnDisk(const std::string& path) { return getInt16(readHeader(path).bytes, kReservedWord); }

// Inside a cycle nobody else writes the header, so an image the cycle did not
// change is already on disk and is not written again; a changed image is
// written whole. A leave without an enter before it writes its image as ever.
TEST(LockCycle, TheLeaveWritesTheHeaderWhenTheCycleChangedIt) {
  EngineFixture f;
  ASSERT_EQ(f.engine.Defin(), 0);

  ASSERT_EQ(f.engine.Locks(kOpBusyK, 1), 0);
  plantReservedWord(f.path, 4321);
  ASSERT_EQ(f.engine.Locks(kOpBusyK, 0), 0);
  EXPECT_EQ(reservedWordOnDisk(f.path), 4321) << "an unchanged image is not written";

  ASSERT_EQ(f.engine.Locks(kOpBusyK, 1), 0);
  plantReservedWord(f.path, 1111);
  f.engine.header.put(hdr::SlotState, 5, 1);
  ASSERT_EQ(f.engine.Locks(kOpBusyK, 0), 0);
  PeriodHeader h = readHeader(f.path);
  EXPECT_EQ(h.get(hdr::SlotState, 5), 1);
  EXPECT_EQ(getInt16(h.bytes, kReservedWord), 4321) << "the whole image as the enter read it";

  // A rewrite with unchanged keys by a slot already at 2 changes nothing in
  // the header; the record itself reaches the file.
  ASSERT_EQ(f.write(40, 1, {3}, "first"), 0);
  plantReservedWord(f.path, 2222);
  ASSERT_EQ(f.write(40, 1, {3}, "second"), 0);
  EXPECT_EQ(reservedWordOnDisk(f.path), 2222);
  ASSERT_EQ(f.engine.ReadK(40), 0);
  EXPECT_EQ(getText(f.engine.currentRecord, kPayloadOffset, 6), "second");

  plantReservedWord(f.path, 3333);
  ASSERT_EQ(f.engine.Locks(kOpBusyK, 0), 0);  // the same-mode diagnostic, then the write
  EXPECT_EQ(f.messages.shown.size(), 1u);
  EXPECT_EQ(reservedWordOnDisk(f.path), 2222);
}

}  // namespace
}  // namespace engine_test
