// The archive centre's rules without a window: the command line, the result
// texts and the moves of the progress bar.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/os/cp1251.h"
#include "tools/ul32/arguments.h"
#include "tools/ul32/byte_copy.h"
#include "tools/ul32/window.h"

namespace {

using namespace cp1251::literals;
using ul32::Operation;

// ReadArchiveArguments returns an optional: a filled one for an accepted command line, an empty
// one for a refusal. The switch letter may be in either case, the database comes before the
// archive, and both names are handed back as typed.
TEST(ArchiveArguments, TheOperationAndTwoPlainNames) {
  const auto archive = ul32::ReadArchiveArguments({"/s", "vr4-05.26", "w40526.lzh"});
  ASSERT_TRUE(archive);
  EXPECT_EQ(archive->operation, Operation::Archive);
  EXPECT_EQ(archive->database, "vr4-05.26");
  EXPECT_EQ(archive->archive, "w40526.lzh");
  EXPECT_EQ(ul32::ReadArchiveArguments({"/S", "vr4-05.26", "w40526.lzh"})->operation, Operation::Archive);
  EXPECT_EQ(ul32::ReadArchiveArguments({"/r", "vr4-11.24", "w41124.lzh"})->operation, Operation::Restore);
  // An archive name may hold a blank and needs no .lzh ending.
  EXPECT_EQ(ul32::ReadArchiveArguments({"/R", "vr4-11.24", "any name"})->operation, Operation::Restore);

  const std::vector<std::vector<std::string>> refused = {
      {"/x", "vr4-05.26", "w40526.lzh"},
      {"/ss", "vr4-05.26", "w40526.lzh"},
      {"s", "vr4-05.26", "w40526.lzh"},
      {"/s", "vr4-05.26"},
      {"/s", "vr4-05.26", "w40526.lzh", "more"},
      // Names the archiver would take for options, or that lead out of the
      // working folder.
      {"/s", "-d", "w40526.lzh"},
      {"/s", "vr4-05.26", "-w=/etc"},
      {"/r", "../vr4-05.26", "w40526.lzh"},
      {"/r", "vr4-05.26", "/tmp/w40526.lzh"},
      {"/s", "..", "w40526.lzh"},
      {"/s", "", "w40526.lzh"},
      // The same file twice, or one of the program's own files.
      {"/s", "vr4-05.26", "VR4-05.26"},
      {"/s", "vr4-05.26", "lzh.old"},
      {"/r", "base.old", "w40526.lzh"},
      {"/r", "vr4-05.26", "tmp.lzh"},
  };
  // Each argument goes into brackets for the failure message, so an empty one shows as [] and a
  // missing one can be told from it.
  for (const auto& arguments : refused) {
    std::string line;
    for (const auto& a : arguments) line += "[" + a + "]";
    EXPECT_FALSE(ul32::ReadArchiveArguments(arguments)) << line;
  }
}

TEST(ArchiveResults, SixtyFourCharactersEach) {
  // The _cp literal turns the text into code page 1251, where a Cyrillic letter is one byte. That
  // is why 30 and 24 count characters here; in UTF-8 the same cut would fall inside the text.
  EXPECT_EQ(ul32::ResultText(ul32::Result::BadArguments).substr(0, 30), " Невалидни входни аргументи !?"_cp.str());
  EXPECT_EQ(ul32::ResultText(ul32::Result::Done).substr(0, 24), " Процедурата е успешна !"_cp.str());
  // The whole text is measured here, trailing blanks included, while the two checks above compare
  // only its beginning.
  for (int r = 2; r <= 7; ++r) EXPECT_EQ(ul32::ResultText(static_cast<ul32::Result>(r)).size(), 64u) << r;
  EXPECT_EQ(ul32::ReadingText().size(), 19u);
  EXPECT_EQ(ul32::WritingText().size(), 17u);
}

// byteDone() is called once per byte and returns true when the bar has to move. With a step of 2
// the moves come at bytes 1, 4 and 7, so three bytes apart and not two.
TEST(ArchiveCopyProgress, MovesAtTheFirstByteThenEveryStepPlusOne) {
  ul32::CopyProgress progress(250);  // a step of 2 bytes
  std::vector<int> at;
  for (int byte = 1; byte <= 250; ++byte)
    if (progress.byteDone()) at.push_back(byte);
  ASSERT_GE(at.size(), 3u);
  EXPECT_EQ(at[0], 1);
  EXPECT_EQ(at[1], 4);
  EXPECT_EQ(at[2], 7);
  // With only 30 bytes the bar moves at each one, which fits a step of 0 plus one. percent() then
  // ends at 30, so it follows the number of moves and does not reach 100 for a small file.
  ul32::CopyProgress small(30);
  for (int byte = 1; byte <= 30; ++byte) EXPECT_TRUE(small.byteDone());
  EXPECT_EQ(small.percent(), 30);
}

}  // namespace
