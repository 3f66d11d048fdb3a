// The period database header: record 1 of the file, 512 bytes, followed on
// disk by the user table (16 rows of 20 int16 words at file bytes 512..1151).
//
// The header is kept as its raw image; fields are named offsets into it and
// are read and written through the byte codec of byte_image.h, so
// reserved bytes and anything this program does not know survive every write.
//
//   off  width        field
//   0    char 10      dbName            the file's own name plus one blank
//   10   int16        RdOffset          data slot s lies in record RdOffset + s
//   12   int16        Buffers           record classes 1..Buffers
//   14   int16        blockStride       file records per 512-byte engine block
//   16   int16        BytesPerRecord    record length ("Bytes/Rd"), 512
//   18   int16        bitmapKeys        key values 1..bitmapKeys have bitmap pages
//   20   int16        Groups            key values 1..Groups have names
//   22   int16        SecKeys           key words per data record ("Sec.Keys"), 6
//   26   int16        Classes           key classes, at most 32
//   28   int16        lastMessageBlock  message blocks 0..this
//   32   int16        MinKey            lowest record number
//   34   int16        MaxKey            highest record number
//   38   int16        PagesPerKey       bitmap pages per key value ("Pages/at")
//   40   int16 x 32   classFirstKey
//   104  int16 x 32   classLastKey
//   168  int16        atOffset          first address block
//   170  int16        bitmapBase        first key bitmap page
//   172  int16        messageBase       first message block
//   174  int16        fzOffset          first record of the application area
//   176  int16        appAreaEnd        first record after it
//   182  int16        companyRecordNo
//   184  int16        settingsAnchor
//   186  int16        BaseVer           format version x 10 ("BaseVer.")
//   188  int16        monthDays
//   190  int16        workDays
//   192  int16        userSlots         16
//   194  int16        Project           data version x 100
//   196  byte 20      firmName          each byte stored plus 128
//   218  int16        headerSum         wrapping sum of bytes 0..217
//   220  char 4       StateWord         "O.K.", "WRIT" or "SYS "
//   224  int16        Records
//   226  int16        lastSlotRecord    record number in slot slotsUsed
//   228  int16        slotsUsed
//   230  int16        highWaterSlot
//   236  int16        lastOpenerSlot
//   238  int16        usersOnLine
//   240  int16 x 16   SlotState         0 free, 1 open, 2 written
//   272  int16 x 16   addressCacheValid
//   304  int16 x 20   lockRecord
//   344  int16 x 20   lockOwner
//   384  int16 x 16   slotSpareA
//   416  int16 x 16   slotSpareB
//   448  int16        healthContributionRow
//   450  int16        socialContributionRow
//   452  int16        pensionContributionRow
//   454  int16        socialExpensesRow
//   24, 30, 36, 178, 180, 216, 232, 234, 456..511 reserved
//
// Bytes 222..223 are the second half of StateWord; no separate word lives there.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "shared/engine/byte_image.h"

namespace engine {

struct Int16Field {
  std::size_t offset;
};
// `count` int16 words, numbered 1..count.
struct Int16Array {
  std::size_t offset;
  int count;
};
struct TextField {
  std::size_t offset;
  std::size_t width;
};

namespace hdr {
inline constexpr TextField dbName{0, 10};
inline constexpr Int16Field RdOffset{10};
inline constexpr Int16Field Buffers{12};
inline constexpr Int16Field blockStride{14};
inline constexpr Int16Field BytesPerRecord{16};
inline constexpr Int16Field bitmapKeys{18};
inline constexpr Int16Field Groups{20};
inline constexpr Int16Field SecKeys{22};
inline constexpr Int16Field Classes{26};
inline constexpr Int16Field lastMessageBlock{28};
inline constexpr Int16Field MinKey{32};
inline constexpr Int16Field MaxKey{34};
inline constexpr Int16Field PagesPerKey{38};
inline constexpr Int16Array classFirstKey{40, 32};
inline constexpr Int16Array classLastKey{104, 32};
inline constexpr Int16Field atOffset{168};
inline constexpr Int16Field bitmapBase{170};
inline constexpr Int16Field messageBase{172};
inline constexpr Int16Field fzOffset{174};
inline constexpr Int16Field appAreaEnd{176};
inline constexpr Int16Field companyRecordNo{182};
inline constexpr Int16Field settingsAnchor{184};
inline constexpr Int16Field BaseVer{186};
inline constexpr Int16Field monthDays{188};
inline constexpr Int16Field workDays{190};
inline constexpr Int16Field userSlots{192};
inline constexpr Int16Field Project{194};
inline constexpr TextField firmName{196, 20};
inline constexpr Int16Field headerSum{218};
inline constexpr TextField StateWord{220, 4};
inline constexpr Int16Field Records{224};
inline constexpr Int16Field lastSlotRecord{226};
inline constexpr Int16Field slotsUsed{228};
inline constexpr Int16Field highWaterSlot{230};
inline constexpr Int16Field lastOpenerSlot{236};
inline constexpr Int16Field usersOnLine{238};
inline constexpr Int16Array SlotState{240, 16};
inline constexpr Int16Array addressCacheValid{272, 16};
inline constexpr Int16Array lockRecord{304, 20};
inline constexpr Int16Array lockOwner{344, 20};
inline constexpr Int16Array slotSpareA{384, 16};
inline constexpr Int16Array slotSpareB{416, 16};
inline constexpr Int16Field healthContributionRow{448};
inline constexpr Int16Field socialContributionRow{450};
inline constexpr Int16Field pensionContributionRow{452};
inline constexpr Int16Field socialExpensesRow{454};

// The bytes covered by headerSum.
inline constexpr std::size_t kSummedBytes = 218;
}  // namespace hdr

inline constexpr int kUserSlots = 16;
inline constexpr int kUserRowWords = 20;
inline constexpr std::size_t kUserTableSize = kUserSlots * kUserRowWords * 2;  // 640
inline constexpr int kLockEntries = 20;

inline constexpr std::string_view kStateOk = "O.K.";
inline constexpr std::string_view kStateWritten = "WRIT";
inline constexpr std::string_view kStateSingleUser = "SYS ";

// The 512-byte header image with named access.
class PeriodHeader {
 public:
  Block bytes{};

  int get(Int16Field f) const { return codec::getInt16(bytes, f.offset); }
  void put(Int16Field f, int v) { codec::putInt16(bytes, f.offset, v); }
  // Words of an array are numbered from 1; an index outside 1..count reads 0
  // and is not written.
  int get(Int16Array a, int i) const {
    return inRange(a, i) ? getInt16(bytes, a.offset + 2 * static_cast<std::size_t>(i - 1)) : 0;
  }
  void put(Int16Array a, int i, int v) {
    if (inRange(a, i)) putInt16(bytes, a.offset + 2 * static_cast<std::size_t>(i - 1), v);
  }
  std::string get(TextField f) const { return std::string(codec::getText(bytes, f.offset, f.width)); }
  void put(TextField f, std::string_view text) { codec::putText(bytes, f.offset, f.width, text); }

  // The 16-bit wrapping sum of the unsigned bytes 0..217, as a signed word.
  std::int16_t computeSum() const;
  // True when the stored headerSum matches computeSum() as a 16-bit pattern.
  bool sumMatches() const;
  void storeSum() { put(hdr::headerSum, computeSum()); }

 private:
  static bool inRange(Int16Array a, int i) { return i >= 1 && i <= a.count; }
};

inline std::int16_t PeriodHeader::computeSum() const {
  std::uint16_t sum = 0;
  for (std::size_t i = 0; i < hdr::kSummedBytes; ++i) sum = static_cast<std::uint16_t>(sum + bytes[i]);
  return static_cast<std::int16_t>(sum);
}

inline bool PeriodHeader::sumMatches() const {
  return static_cast<std::uint16_t>(get(hdr::headerSum)) == static_cast<std::uint16_t>(computeSum());
}

}  // namespace engine
