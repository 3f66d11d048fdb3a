/*
 * Works out names and header words for the repair on values in memory, with no file access. The
 * header functions take a header and return a changed copy, so the caller decides when to write
 * it; the person clearing changes the block it is given. RebuiltHeader serves the emptied copy
 * before the reload, FinishedHeader the filled one after it.
 */
#include "tools/kelv/repair_rules.h"

#include <algorithm>

#include "shared/dates/database_name.h"
#include "shared/engine/data_record.h"
#include "shared/records/person_record.h"

namespace kelv {

namespace hdr = engine::hdr;

std::string WorkingCopyName(std::string_view databaseName) {
  return dates::WithNamePrefix(dates::DatabaseFileName(databaseName), "kelv");
}

std::string DatabaseNameOfCopy(std::string_view workingCopyName) {
  return dates::WithNamePrefix(workingCopyName, dates::kDatabaseNamePrefix);
}

bool IsSoundRecord(const engine::Block& record, int n, int buffers, int groups) {
  const int recordClass = engine::recordClass(record);
  const int kind = engine::keyWord(record, 1);
  return recordClass >= 1 && recordClass <= buffers && engine::recordNumber(record) == n && kind >= 1 && kind <= groups;
}

void ClearRepairedPersonFields(engine::Block& person) {
  records::PersonRecord p(person);
  p.setAddedAmountItem2(0.0);
  p.setAddedAmountItem4(0.0);
  p.setAddedAmountItem3(0.0);
  p.setSecondHours(0.0F);
  p.setDeletionGuardWord(0);
  p.setRebuildClearedWord(0);
}

engine::PeriodHeader RebuiltHeader(const engine::PeriodHeader& header, int ownSlot) {
  engine::PeriodHeader h = header;
  h.put(hdr::Records, 0);
  h.put(hdr::lastSlotRecord, 0);
  // Depending on RdOffset, an empty file counts either no slots or those below appAreaEnd: 9 there
  // gives 8 slots, and a highWaterSlot of 5 is then raised to 8.
  const int emptySlots = h.get(hdr::RdOffset) > 0 ? 0 : h.get(hdr::appAreaEnd) - 1;
  h.put(hdr::slotsUsed, emptySlots);
  // The highest slot ever used only grows with the reload; a damaged value
  // below the empty file's slots would stay below the slots in use.
  if (h.get(hdr::highWaterSlot) < emptySlots) h.put(hdr::highWaterSlot, emptySlots);
  // The smaller bound keeps a damaged user count from running past the slot table.
  const int slots = std::min(h.get(hdr::userSlots), engine::kUserSlots);
  for (int s = 1; s <= slots; ++s) {
    h.put(hdr::SlotState, s, 0);
    h.put(hdr::addressCacheValid, s, 0);
    h.put(hdr::slotSpareA, s, 0);
    h.put(hdr::slotSpareB, s, 0);
  }
  // Must follow the loop, which would zero this connection's slot again.
  h.put(hdr::SlotState, ownSlot, 1);
  for (int i = 1; i <= engine::kLockEntries; ++i) {
    h.put(hdr::lockRecord, i, 0);
    h.put(hdr::lockOwner, i, 0);
  }
  h.put(hdr::lastOpenerSlot, ownSlot);
  h.put(hdr::usersOnLine, 1);
  return h;
}

engine::PeriodHeader FinishedHeader(const engine::PeriodHeader& header) {
  engine::PeriodHeader h = header;
  h.put(hdr::StateWord, engine::kStateOk);
  h.put(hdr::dbName, DatabaseNameOfCopy(h.get(hdr::dbName)));
  // Last, so that the sum takes in the new state and name.
  h.storeSum();
  return h;
}

}  // namespace kelv
