// The structural values of a period database, checked once at open and then
// used for every position the engine computes, so that a damaged or hostile
// header can never steer a transfer outside the engine's buffers or regions.
#pragma once

#include <cstdint>

#include "shared/engine/period_header.h"

namespace engine {

struct DbLayout {
  bool valid = false;
  int rdOffset = 0;
  int buffers = 0;
  int bitmapKeys = 0;
  int groups = 0;
  int classes = 0;
  int lastMessageBlock = -1;
  int minKey = 0;
  int maxKey = -1;
  int pagesPerKey = 0;
  int atOffset = 0;
  int bitmapBase = 0;
  int messageBase = 0;

  int addressBlocks() const;
  // Record number of page p of key value k (k 1..bitmapKeys, p 0..pagesPerKey-1).
  int bitmapPageRecord(int k, int p) const { return bitmapBase + (k - 1) * pagesPerKey + p; }
  int messageBlockRecord(int i) const { return messageBase + i; }
  int dataSlotRecord(int slot) const { return rdOffset + slot; }
  bool inKeyRange(int n) const { return n >= minKey && n <= maxKey; }
  // First record after the engine's own blocks (address, bitmap, message).
  int engineEnd() const;
};

// Reads and checks the structural values: record length 512, one record per
// block, 1..2 record classes, 6 key words, 16 user slots, at most 32 key
// classes, MinKey >= 1, regions in file order (header, address blocks, bitmap
// pages, message blocks, data slots), each large enough for MinKey..MaxKey,
// and - when fileBytes is given - every engine block inside the file.
// Returns the layout with valid = false when any check fails.
DbLayout readLayout(const PeriodHeader& header, std::int64_t fileBytes = -1);

// True when both layouts place every region alike.
bool sameStructure(const DbLayout& a, const DbLayout& b);

// The counters of the data slots inside both of their bounds: slotsUsed and
// Records 0..(MaxKey - MinKey + 1), highWaterSlot 0.., lastSlotRecord 0 or
// MinKey..MaxKey. A counter outside them would steer a new record into the
// engine's blocks or the settings records. (A file cut short is no counter
// fault: its missing slots fail as reads.)
bool countersInRange(const PeriodHeader& header, const DbLayout& layout);

}  // namespace engine
