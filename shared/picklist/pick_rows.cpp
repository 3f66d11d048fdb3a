// The rows of the record list, their search and sort, and the list memory.
#include <algorithm>
#include <span>

#include "shared/engine/data_record.h"
#include "shared/engine/period_header.h"
#include "shared/picklist/pick_list.h"
#include "shared/text/code_page.h"
#include "shared/text/field.h"
#include "shared/text/fixed_format.h"

namespace picklist {

namespace {

// A row is 58 text columns, one blank and a 5-column record number, 64 characters in all.
constexpr std::size_t kTextColumns = 58;
constexpr std::size_t kNumberWidth = 5;
constexpr std::size_t kSortColumns = 15;

}  // namespace

void PickListMemory::clearIfOtherDatabase(engine::RecordEngine& engine) {
  const std::string name = engine.header().get(engine::hdr::dbName);
  if (engine.pickListName() == name) return;
  // The keys are left alone, so a later lookup with the same keys and mode 3 still finds its
  // entry, now at row 1 with record 0.
  for (Entry& e : entries) {
    e.mode = 3;
    e.row = 1;
    e.record = 0;
  }
  ring = 0;
  engine.setPickListName(name);
}

PickListMemory::Entry& PickListMemory::entryFor(int key1, int key2, int key3, int mode) {
  for (Entry& e : entries)
    if (e.key1 == key1 && e.key2 == key2 && e.key3 == key3 && e.mode == mode) return e;
  // Slots are overwritten in turn, even one that was found a moment ago, since a hit does not move
  // the ring. The ring counts from 1: 0 gives 1, and the last position wraps back to 1. The
  // reference returned is to the slot itself, so a later call can put other keys into it.
  ring = ring % static_cast<int>(entries.size()) + 1;
  Entry& e = entries[static_cast<std::size_t>(ring - 1)];
  e = Entry{key1, key2, key3, mode, 1, 0};
  return e;
}

std::string RecordRow(const engine::RecordEngine& engine, int width) {
  int keyWords = engine.header().get(engine::hdr::SecKeys);
  if (keyWords < 0 || keyWords > engine::kKeyWords) keyWords = engine::kKeyWords;
  const std::size_t textStart = engine::kKeyWordsOffset + 2 * static_cast<std::size_t>(keyWords);
  const std::size_t shown = static_cast<std::size_t>(std::clamp(width, 0, kMaxShownWidth));
  // One string, made at its full size once: a list can hold every person.
  std::string row = engine::getText(engine.record(), textStart, shown);
  text::DosToWinCyrillic(row);
  row.resize(kTextColumns + 1 + kNumberWidth, ' ');
  text::putI(std::span<char>(row).subspan(kTextColumns + 1), 1, engine::recordNumber(engine.record()));
  return row;
}

std::string FoldCyrillic(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    const auto b = static_cast<unsigned char>(c);
    // In code page 1251 the small letters а to я are 0xE0 to 0xFF and their capitals lie 0x20
    // lower, so 0xE4 becomes 0xC4. Latin letters keep their case.
    if (b >= 0xE0) c = static_cast<char>(b - 0x20);
  }
  return out;
}

int FindRow(const std::vector<std::string>& rows, std::string_view search, int width, int start, int end, int step) {
  const std::string wanted = FoldCyrillic(text::trimRight(search));
  if (wanted.empty() || step == 0) return 0;
  const std::size_t folded = static_cast<std::size_t>(std::clamp(width, 0, kMaxShownWidth));
  const int count = static_cast<int>(rows.size());
  for (int r = start; step > 0 ? r <= end : r >= end; r += step) {
    if (r < 1 || r > count) break;
    const std::string& row = rows[static_cast<std::size_t>(r - 1)];
    // Only the first `width` columns are folded; the rest is compared as it stands. The min keeps
    // substr from throwing on a shorter row.
    const std::string haystack = FoldCyrillic(row.substr(0, folded)) + row.substr(std::min(folded, row.size()));
    if (haystack.find(wanted) != std::string::npos) return r;
  }
  return 0;
}

// Compares the first 15 columns as unsigned bytes, which puts Cyrillic letters after Latin ones. A
// short row counts as filled with blanks, and rows that compare equal keep their order.
void SortRows(std::vector<std::string>& rows) {
  std::stable_sort(rows.begin(), rows.end(), [](const std::string& a, const std::string& b) {
    for (std::size_t i = 0; i < kSortColumns; ++i) {
      const auto x = static_cast<unsigned char>(i < a.size() ? a[i] : ' ');
      const auto y = static_cast<unsigned char>(i < b.size() ? b[i] : ' ');
      if (x != y) return x < y;
    }
    return false;
  });
}

}  // namespace picklist
