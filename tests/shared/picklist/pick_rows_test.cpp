#include <gtest/gtest.h>

#include "platform/os/cp1251.h"
#include "shared/engine/data_record.h"
#include "shared/engine/engine_test_access.h"
#include "shared/engine/period_header.h"
#include "shared/picklist/pick_list.h"
#include "shared/print/print_fixture.h"

namespace picklist_test {
namespace {

using namespace cp1251::literals;
using picklist::FindRow;

TEST(PickRows, RowOfTheCurrentRecord) {
  engine::RecordEngine engine;
  engine::EngineTestAccess::header(engine).put(engine::hdr::SecKeys, 6);
  engine::Block& current = engine::EngineTestAccess::currentRecord(engine);
  engine::setRecordClass(current, 1);
  engine::setRecordNumber(current, 731);
  // DOS Cyrillic "Ив" and a 1251 "ан" after the six key words.
  const std::string text = std::string("\x88\xA2") + "ан"_cp.str() + std::string(60, 'x');
  engine::putText(current, engine::kPayloadOffset, text.size(), text);

  const std::string row = picklist::RecordRow(engine, 10);
  ASSERT_EQ(row.size(), picklist::kRowWidth);
  EXPECT_EQ(row, "Иван"_cp.str() + "xxxxxx" + std::string(48, ' ') + " " + "  731");
  // Widths above 57 show 57 characters; column 58 stays blank.
  const std::string wide = picklist::RecordRow(engine, 60);
  EXPECT_EQ(wide.substr(0, 57), "Иван"_cp.str() + std::string(53, 'x'));
  EXPECT_EQ(wide.substr(57), "    731");
}

TEST(PickRows, SearchFoldsCyrillicOnlyAndFindsRecordNumbers) {
  const std::vector<std::string> rows = {
      "ИВАН ПЕТРОВ"_cp.str() + std::string(47, ' ') + " " + "    7",
      "Ivan Petrov" + std::string(47, ' ') + " " + "   12",
      "мария"_cp.str() + std::string(53, ' ') + " " + "  310",
  };
  struct Case {
    std::string search;
    int start, end, step;
    int found;
  };
  const Case cases[] = {
      {"иван"_cp, 1, 3, 1, 1},                              // small Cyrillic finds capitals
      {"Иван"_cp, 1, 3, 1, 1},   {"ivan", 1, 3, 1, 0},      // Latin keeps its case
      {"Ivan", 1, 3, 1, 2},      {"МАРИЯ"_cp, 1, 3, 1, 3},  // the row's small letters fold as well
      {"  310", 1, 3, 1, 3},                                // the record number takes part
      {"   12   ", 1, 3, 1, 2},                             // trailing blanks do not count
      {"иван"_cp, 2, 3, 1, 0},                              // from the start row on
      {"мария"_cp, 1, 1, -1, 0},                            // backward from row 1: row 1 only
      {"иван"_cp, 3, 1, -1, 1},  {"        ", 1, 3, 1, 0},  // a blank search finds nothing
  };
  for (const Case& c : cases)
    EXPECT_EQ(FindRow(rows, c.search, 56, c.start, c.end, c.step), c.found) << cp1251::toUtf8(c.search);
  // Only the shown width is folded: beyond it a small letter stays small.
  EXPECT_EQ(FindRow(rows, "МАРИЯ"_cp, 3, 1, 3, 1), 0);
}

TEST(PickRows, SortByTheFirstFifteenBytesKeepsTheOrderOfEqualRows) {
  auto row = [](std::string head, std::string tail) { return head + std::string(15 - head.size(), ' ') + tail; };
  std::vector<std::string> rows = {
      row("Петър"_cp, "1"), row("Zeta", "2"),  row("Асен"_cp, "3"),  row("Петър"_cp, "4"),
      row("Асен"_cp, "5"),  row("alpha", "6"), row("Петър"_cp, "7"),
  };
  picklist::SortRows(rows);
  std::string order;
  for (const std::string& r : rows) order += r.substr(15);
  // Latin before Cyrillic (byte order of code page 1251), capitals first.
  EXPECT_EQ(order, "2635147");
}

TEST(PickRows, MemoryRingOfSixteenEntries) {
  picklist::PickListMemory memory;
  for (int i = 1; i <= 16; ++i) memory.entryFor(i, 0, 0, 0).row = i + 100;
  EXPECT_EQ(memory.ring, 16);
  EXPECT_EQ(memory.entryFor(1, 0, 0, 0).row, 101);  // still remembered
  EXPECT_EQ(memory.entryFor(17, 0, 0, 0).row, 1);   // takes the first entry's place
  EXPECT_EQ(memory.ring, 1);
  EXPECT_EQ(memory.entryFor(1, 0, 0, 0).row, 1);  // forgotten; now in entry 2
  EXPECT_EQ(memory.entryFor(16, 0, 0, 0).row, 116);
}

}  // namespace
}  // namespace picklist_test

namespace picklist_test {
namespace {

TEST(PickRows, ArrowKeysHint) {
  print_test::MessageRecorder messages;
  picklist::ShowArrowKeysHint();
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, "Използвайте стрелките за позициониране;  Enter=избор ;  Esc=отказ"_cp.str());
  EXPECT_EQ(messages.shown[0].title, "Zunta Message");
}

}  // namespace
}  // namespace picklist_test
