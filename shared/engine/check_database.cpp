/*
 * Compares the structures of a database file with one another and appends one text to a list for
 * each disagreement. The header gives the layout, then the data slots are read into two maps by
 * record number, and those maps are the reference for judging the address entries and the key
 * bitmaps. The slots must therefore be walked before either of them. A block that cannot be read
 * is reported and skipped, so one bad block does not end the check; a failed open, an unreadable
 * header or an invalid layout does. The file is only read.
 */
#include "shared/engine/check_database.h"

#include <map>
#include <set>

#include "platform/os/io_status.h"
#include "platform/os/share_file.h"
#include "shared/engine/address_block.h"
#include "shared/engine/data_record.h"
#include "shared/engine/db_layout.h"
#include "shared/engine/key_bitmap.h"
#include "shared/engine/period_header.h"

namespace engine {

namespace {

std::string say(const std::string& what, long long a) { return what + " " + std::to_string(a); }
// Two values are joined by a slash: class 9 in slot 7 gives "slot holds a record of class 7 / 9".
std::string say(const std::string& what, long long a, long long b) {
  return what + " " + std::to_string(a) + " / " + std::to_string(b);
}

// The open file and what every check reads from it.
struct Checked {
  os::RecordFile& file;
  const PeriodHeader& h;
  const DbLayout& l;
  std::vector<std::string>& problems;

  // False for a short read as well as for an error, so a block cut off by the end of the file
  // counts as unreadable.
  bool read(int record, Block& b) const { return file.read(record, b.data(), kBlockSize) == os::kIoOk; }
};

// What the slots hold: the slot and the key words of every record number.
struct SlotContents {
  std::map<int, int> slotOfNumber;
  std::map<int, std::array<int, kKeyWords>> keysOfNumber;
};

void checkCounts(const Checked& c) {
  const PeriodHeader& h = c.h;
  if (!h.sumMatches()) c.problems.push_back("header sum does not match");
  const int records = h.get(hdr::Records);
  const int slotsUsed = h.get(hdr::slotsUsed);
  if (records != slotsUsed) c.problems.push_back(say("Records / slotsUsed differ:", records, slotsUsed));
  if (h.get(hdr::highWaterSlot) < slotsUsed)
    c.problems.push_back(say("highWaterSlot below slotsUsed:", h.get(hdr::highWaterSlot), slotsUsed));
}

// Builds both maps from slots 1..slotsUsed. A record of a wrong class is reported but still
// entered; one whose number is out of range is left out, which lets later code use n - MinKey as
// an index without checking it.
SlotContents checkSlots(const Checked& c) {
  const DbLayout& l = c.l;
  const int slotsUsed = c.h.get(hdr::slotsUsed);
  SlotContents found;
  int lastNumber = 0;
  Block b{};
  for (int s = 1; s <= slotsUsed; ++s) {
    if (!c.read(l.dataSlotRecord(s), b)) {
      c.problems.push_back(say("cannot read slot", s));
      continue;
    }
    const int cls = recordClass(b), n = recordNumber(b);
    if (cls < 1 || cls > l.buffers) c.problems.push_back(say("slot holds a record of class", s, cls));
    if (!l.inKeyRange(n)) {
      c.problems.push_back(say("slot holds a record number out of range", s, n));
      continue;
    }
    if (found.slotOfNumber.count(n)) c.problems.push_back(say("record number in two slots", n, s));
    // With a number in two slots the later slot wins, here and for the key words, so an address
    // entry naming the earlier slot is reported as well.
    found.slotOfNumber[n] = s;
    for (int i = 1; i <= kKeyWords; ++i) found.keysOfNumber[n][static_cast<std::size_t>(i - 1)] = keyWord(b, i);
    // Stays 0 when there are no slots, and also when the last one is unreadable or its number is
    // out of range; a nonzero lastSlotRecord is then reported too.
    if (s == slotsUsed) lastNumber = n;
  }
  if (c.h.get(hdr::lastSlotRecord) != lastNumber)
    c.problems.push_back(say("lastSlotRecord / number in the last slot:", c.h.get(hdr::lastSlotRecord), lastNumber));
  return found;
}

void checkAddressEntries(const Checked& c, const std::map<int, int>& slotOfNumber, CheckOptions options) {
  const DbLayout& l = c.l;
  int entries = 0;
  Block b{};
  for (int g = 0; g < l.addressBlocks(); ++g) {
    if (!c.read(l.atOffset + g, b)) {
      c.problems.push_back(say("cannot read address block", g));
      continue;
    }
    for (int e = 1; e <= kEntriesPerBlock; ++e) {
      // Entries run on from block to block: entry 1 of block 0 belongs to MinKey, entry 1 of block
      // 1 to MinKey + kEntriesPerBlock. The last block may reach past MaxKey, and that tail is not
      // examined.
      const int n = l.minKey + kEntriesPerBlock * g + e - 1;
      if (n > l.maxKey) break;
      const int v = getAddressEntry(b, e);
      // A reserved number has no record yet, so it is not counted among the entries compared with
      // Records below.
      if (v == kReservedEntry) {
        if (options.closed) c.problems.push_back(say("number still reserved", n));
        if (slotOfNumber.count(n)) c.problems.push_back(say("reserved number has a record", n));
        continue;
      }
      if (v == 0) {
        if (slotOfNumber.count(n)) c.problems.push_back(say("record has no address entry", n));
        continue;
      }
      ++entries;
      // Catches an entry whose record lies in another slot and an entry whose number was found in
      // no slot. Both still count as entries.
      auto it = slotOfNumber.find(n);
      if (it == slotOfNumber.end() || it->second != v)
        c.problems.push_back(say("address entry does not name the record's slot", n, v));
    }
  }
  const int records = c.h.get(hdr::Records);
  if (entries != records) c.problems.push_back(say("address entries / Records:", entries, records));
}

// The expected bits of every key value, from the records: one row of
// MinKey..MaxKey flags per key value 0..bitmapKeys.
std::vector<std::uint8_t> expectedKeyBits(const DbLayout& l,
                                          const std::map<int, std::array<int, kKeyWords>>& keysOfNumber) {
  // The flag of key k for number n is at k * range + n - MinKey: with numbers 1..1000, key 2 of
  // record 5 is at 2004. Row 0 stays empty so that k needs no shift. A key that a record carries
  // in two words sets the same flag once.
  const int range = l.maxKey - l.minKey + 1;
  std::vector<std::uint8_t> expected(static_cast<std::size_t>(l.bitmapKeys + 1) * static_cast<std::size_t>(range), 0);
  for (const auto& [n, keys] : keysOfNumber)
    for (int k : keys)
      if (k >= 1 && k <= l.bitmapKeys)
        expected[static_cast<std::size_t>(k) * static_cast<std::size_t>(range) +
                 static_cast<std::size_t>(n - l.minKey)] = 1;
  return expected;
}

// One key value's pages against the records that carry it; `want` is its row
// of expected bits.
void checkKeyBitmap(const Checked& c, int k, const std::uint8_t* want) {
  const DbLayout& l = c.l;
  const int range = l.maxKey - l.minKey + 1;
  int total = 0, storedTotal = 0;
  Block b{};
  for (int p = 0; p < l.pagesPerKey; ++p) {
    if (!c.read(l.bitmapPageRecord(k, p), b)) {
      c.problems.push_back(say("cannot read bitmap page of key", k, p));
      continue;
    }
    int bits = 0;
    for (int w = 0; w < kBitmapWords; ++w) {
      const int word = getBitmapWord(b, w);
      bool wantAny = false;
      // Index, counted from MinKey, of the number that bit 0 of this word stands for. On page 0,
      // word 2 starts at 32, so its bit 3 belongs to MinKey + 35.
      const int firstBit = p * kBitsPerPage + w * 16;
      for (int i = 0; i < 16 && !wantAny; ++i) wantAny = firstBit + i < range && want[firstBit + i] != 0;
      // A word with no bit set and none expected can add neither a problem nor a count.
      if (word == 0 && !wantAny) continue;
      for (int i = 0; i < 16; ++i) {
        const int index = firstBit + i;
        // Unsigned, so that bit 15 is tested like the others even when the word reads as negative.
        const bool set = (static_cast<unsigned>(word) >> i) & 1U;
        // The range test comes first because past MaxKey the index would run into the row of the
        // next key. A bit set there is reported as one without a record.
        const bool carries = index < range && want[index] != 0;
        bits += set ? 1 : 0;
        if (set != carries)
          c.problems.push_back(say(set ? "bit set for a record without the key, key/number"
                                       : "bit missing for a record with the key, key/number",
                                   k, l.minKey + index));
      }
    }
    total += bits;
    // Page 0 stores the total of the key, not its own count, so it can be compared only after all
    // pages are read. An unreadable page adds nothing to the total, which can bring a second
    // report.
    if (p == 0) {
      storedTotal = getBitCount(b);
    } else if (getBitCount(b) != bits) {
      c.problems.push_back(say("page count differs from its bits, key/page", k, p));
    }
  }
  if (storedTotal != total) c.problems.push_back(say("total count of key differs from its bits", k, storedTotal));
}

void checkKeyBitmaps(const Checked& c, const std::map<int, std::array<int, kKeyWords>>& keysOfNumber) {
  const DbLayout& l = c.l;
  const int range = l.maxKey - l.minKey + 1;
  const std::vector<std::uint8_t> expected = expectedKeyBits(l, keysOfNumber);
  // Each key value gets a pointer to its own row, starting with row 1.
  for (int k = 1; k <= l.bitmapKeys; ++k)
    checkKeyBitmap(c, k, expected.data() + static_cast<std::size_t>(k) * static_cast<std::size_t>(range));
}

// No user left behind: no registered slot, nobody on line, no record lock.
void checkNobodyConnected(const Checked& c) {
  const PeriodHeader& h = c.h;
  for (int s = 1; s <= kUserSlots; ++s)
    if (h.get(hdr::SlotState, s) != 0) c.problems.push_back(say("user slot still registered", s));
  if (h.get(hdr::usersOnLine) != 0) c.problems.push_back(say("usersOnLine", h.get(hdr::usersOnLine)));
  for (int i = 1; i <= kLockEntries; ++i)
    if (h.get(hdr::lockRecord, i) != 0) c.problems.push_back(say("record lock left", h.get(hdr::lockRecord, i)));
}

}  // namespace

std::vector<std::string> checkDatabase(const std::string& path, CheckOptions options) {
  std::vector<std::string> problems;
  os::RecordFile file;
  // Other programs may keep the file open; what they write during the check can show up as
  // disagreements.
  if (int status = file.open(path, kBlockSize, os::OpenStatus::Old, os::Sharing::DenyNone); status != os::kIoOk) {
    problems.push_back(say("cannot open the file, status", status));
    return problems;
  }
  PeriodHeader h;
  if (file.read(1, h.bytes.data(), kBlockSize) != os::kIoOk) {
    problems.push_back("cannot read the header");
    return problems;
  }
  std::uint64_t bytes = 0;
  file.file().size(bytes);
  // The layout is judged against the real file size too, and no later check runs without a valid
  // one, since all record positions come from it.
  const DbLayout l = readLayout(h, static_cast<std::int64_t>(bytes));
  if (!l.valid) {
    problems.push_back("structural header values are not valid");
    return problems;
  }
  const Checked c{file, h, l, problems};
  checkCounts(c);
  const SlotContents slots = checkSlots(c);
  checkAddressEntries(c, slots.slotOfNumber, options);
  checkKeyBitmaps(c, slots.keysOfNumber);
  if (options.closed) checkNobodyConnected(c);
  return problems;
}

}  // namespace engine
