// The copy centre's rules without a window: the command line, the Cyrillic
// conversion, the moves of the progress bar and the file dialogs' requests.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/os/cp1251.h"
#include "tools/tx32/arguments.h"
#include "tools/tx32/byte_copy.h"
#include "tools/tx32/file_dialogs.h"

namespace {

using namespace cp1251::literals;
using tx32::CopyRequest;

// One command line and what must be read from it. The three flags count only when `valid` is true;
// in the refused cases they are fillers that are not compared.
struct ArgumentCase {
  std::vector<std::string> arguments;
  bool valid;
  bool askInput, askOutput, convert;
};

// No arguments at all means ask for everything and convert. A switch must be exactly two
// characters long: "/x" and "-o" are accepted without effect, while "/" and "/ox" spoil the whole
// line. /c asks for the output as /o does and converts besides. One name, four arguments or an
// empty name are refused.
TEST(CopyArguments, EachFormOfTheCommandLine) {
  const ArgumentCase cases[] = {
      {{}, true, true, true, true},
      {{"a.txt", "b.txt"}, true, false, false, false},
      {{"a.txt", "b.txt", "/i"}, true, true, false, false},
      {{"a.txt", "b.txt", "/I"}, true, true, false, false},
      {{"a.txt", "b.txt", "/o"}, true, false, true, false},
      {{"a.txt", "b.txt", "/O"}, true, false, true, false},
      {{"a.txt", "b.txt", "/c"}, true, false, true, true},
      {{"a.txt", "b.txt", "/C"}, true, false, true, true},
      {{"a.txt", "b.txt", "/x"}, true, false, false, false},
      {{"a.txt", "b.txt", "-o"}, true, false, false, false},
      {{"a.txt", "b.txt", "/ox"}, false, false, false, false},
      {{"a.txt", "b.txt", "/"}, false, false, false, false},
      {{"a.txt"}, false, false, false, false},
      {{"a.txt", "b.txt", "/o", "x"}, false, false, false, false},
      {{"", "b.txt"}, false, false, false, false},
  };
  for (const ArgumentCase& c : cases) {
    std::string line;
    // The brackets keep empty arguments visible: an empty name followed by b.txt is shown as
    // [][b.txt].
    for (const auto& a : c.arguments) line += "[" + a + "]";
    SCOPED_TRACE(line);
    const std::optional<CopyRequest> r = tx32::ReadCopyArguments(c.arguments, "/data");
    ASSERT_EQ(r.has_value(), c.valid);
    // A refused line has no request to look into, so the flags are compared only past this point.
    if (!r) continue;
    EXPECT_EQ(r->askInput, c.askInput);
    EXPECT_EQ(r->askOutput, c.askOutput);
    EXPECT_EQ(r->convert, c.convert);
  }
}

// Only a bare name gets the folder put before it. "out/bank.txt" has a folder part already and is
// left relative, and full paths stay as given. Without arguments the input stays empty and does
// not turn into the folder's own path.
TEST(CopyArguments, NamesWithoutAFolderLieInTheWorkingFolder) {
  const auto plain = tx32::ReadCopyArguments({"slr.lst", "out/bank.txt"}, "/data/firm");
  ASSERT_TRUE(plain);
  EXPECT_EQ(plain->input, "/data/firm/slr.lst");
  EXPECT_EQ(plain->output, "out/bank.txt");
  const auto full = tx32::ReadCopyArguments({"/tmp/a.txt", "/tmp/b.txt"}, "/data");
  ASSERT_TRUE(full);
  EXPECT_EQ(full->input, "/tmp/a.txt");
  EXPECT_EQ(full->output, "/tmp/b.txt");
  EXPECT_TRUE(tx32::ReadCopyArguments({}, "/data")->input.empty());
}

TEST(CopyArguments, SameFileIgnoresLetterCase) {
  EXPECT_TRUE(tx32::SameFile("/data/a.txt", "/data/A.TXT"));
  EXPECT_TRUE(tx32::SameFile("/data/файл.txt", "/data/ФАЙЛ.TXT"));
  EXPECT_FALSE(tx32::SameFile("/data/a.txt", "/data/b.txt"));
  // Two names of one existing file.
  EXPECT_TRUE(tx32::SameFile("/", "/tmp/.."));
}

TEST(DosToWindows, EveryByte) {
  for (int b = 0; b < 256; ++b) {
    const int expected = b >= 0x80 && b <= 0xBF ? b + 0x40 : b;
    EXPECT_EQ(tx32::DosToWindows(static_cast<unsigned char>(b)), expected) << b;
  }
  // The same rule with its results written out, so that the check does not rest on the loop's
  // formula alone. 0x80..0x9F land on 0xC0..0xDF, the capitals of Windows-1251, and 0xA0..0xBF on
  // 0xE0..0xFF, its small letters.
  EXPECT_EQ(tx32::DosToWindows(0x80), 0xC0);
  EXPECT_EQ(tx32::DosToWindows(0x9F), 0xDF);
  EXPECT_EQ(tx32::DosToWindows(0xAF), 0xEF);
  EXPECT_EQ(tx32::DosToWindows(0xBF), 0xFF);
  for (int same : {0x41, 0x7F, 0xC0, 0xFF}) EXPECT_EQ(tx32::DosToWindows(static_cast<unsigned char>(same)), same);
}

// The bytes (from 1) at which the bar moves, with its positions.
std::vector<std::pair<int, int>> moves(std::uint64_t size) {
  // byteDone() is called once for every byte and tells whether the bar moved with it; the position
  // is read only then.
  tx32::CopyProgress progress(size);
  std::vector<std::pair<int, int>> out;
  for (std::uint64_t byte = 1; byte <= size; ++byte)
    if (progress.byteDone()) out.emplace_back(static_cast<int>(byte), progress.percent());
  return out;
}

// The step is the size divided by 100 without remainder, and the bar moves once in step + 1 bytes.
// For 250 bytes that is every third byte, 1, 4, 7 up to 250, which makes 84 moves and leaves the
// bar at 84.
TEST(CopyProgress, MovesAtTheFirstByteThenEveryStepPlusOne) {
  const auto of250 = moves(250);  // a step of 2 bytes
  ASSERT_EQ(of250.size(), 84u);
  EXPECT_EQ(of250[0], std::make_pair(1, 1));
  EXPECT_EQ(of250[1], std::make_pair(4, 2));
  EXPECT_EQ(of250[2], std::make_pair(7, 3));
  EXPECT_EQ(of250.back(), std::make_pair(250, 84));

  const auto of50 = moves(50);  // a step of 0: every byte
  ASSERT_EQ(of50.size(), 50u);
  EXPECT_EQ(of50.back(), std::make_pair(50, 50));

  // Here the step is 1000, so the bar moves every 1001 bytes and makes its 100th move at byte
  // 99100. As step + 1 is greater than a hundredth of the size, the moves cannot outnumber 100.
  const auto of100000 = moves(100000);  // never past 100
  EXPECT_EQ(of100000.back().second, 100);
  EXPECT_TRUE(moves(0).empty());
}

TEST(FileDialogs, OpenTitleAndFilterByTheProposedName) {
  const auto proposed = tx32::OpenRequest("/data/slr.lst", "/data");
  EXPECT_EQ(proposed.title, "Избери файл \"/data/slr.lst\""_cp.str());
  EXPECT_EQ(proposed.folder, "/data");
  EXPECT_TRUE(proposed.mustExist);
  EXPECT_FALSE(proposed.save);
  ASSERT_EQ(proposed.filters.size(), 9u);
  EXPECT_EQ(proposed.filters[1].pattern, "prn??");
  EXPECT_EQ(proposed.filters[7].pattern, "*.??#");
  EXPECT_EQ(proposed.filters[8].description, "\" ; \" delimited  *.csv Files");
  EXPECT_EQ(tx32::OpenRequest("", "/data").title, "Изберете файл"_cp.str());
  // A name of a single character is treated like no name: the title is the general one.
  EXPECT_EQ(tx32::OpenRequest("a", "/data").title, "Изберете файл"_cp.str());

  // An ending is recognised in all small or all capital letters only, so "a.Txt" falls to 4, the
  // index for everything else. Indexes count from 1: 9 is the last of the nine filters, the one
  // for *.csv.
  const std::pair<const char*, int> byEnding[] = {{"a.txt", 1},      {"a.TXT", 1},      {"a.Txt", 4},
                                                  {"w40526.lzh", 3}, {"W40526.LZH", 3}, {"list.csv", 9},
                                                  {"LIST.CSV", 9},   {"slr.lst", 4},    {"", 4}};
  for (const auto& [name, index] : byEnding) EXPECT_EQ(tx32::OpenRequest(name, "/").filterIndex, index) << name;
}

TEST(FileDialogs, SaveTitleFilterAndExtension) {
  const auto bank = tx32::SaveRequest("/data/bank.txt", "/data");
  EXPECT_EQ(bank.title, "Запиши \"/data/bank.txt\" като..."_cp.str());
  EXPECT_TRUE(bank.save);
  EXPECT_TRUE(bank.confirmOverwrite);
  EXPECT_EQ(bank.defaultExtension, "txt");
  EXPECT_EQ(bank.name, "/data/bank.txt");
  ASSERT_EQ(bank.filters.size(), 4u);
  EXPECT_EQ(bank.filters[1].description, "Text for MS Excel");
  // The save dialog has a shorter list, so the same ending may have another index than when
  // opening: .csv is 4 here and 9 there. 4 also serves endings that are not recognised, such as
  // .lst.
  const std::pair<const char*, int> byEnding[] = {{"a.txt", 1}, {"a.XLS", 2}, {"a.xls", 2},
                                                  {"a.lzh", 3}, {"a.csv", 4}, {"slr.lst", 4}};
  for (const auto& [name, index] : byEnding) EXPECT_EQ(tx32::SaveRequest(name, "/").filterIndex, index) << name;
}

}  // namespace
