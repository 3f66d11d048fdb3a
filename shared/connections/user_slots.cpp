/*
 * Gives each running main program a numbered slot, proved by an exclusive open of the slot's file.
 * AcquireUserSlot keeps the first file it can open in the UserConnection and writes the database
 * name into it; the period mark routines need that open file, and ReleaseUserSlot deletes it. Both
 * counts probe slots through SlotFileHeld, which deletes a file nobody holds while asking.
 */
#include "shared/connections/user_slots.h"

#include "platform/os/cp1251.h"
#include "platform/os/file_name.h"
#include "platform/os/io_status.h"
#include "shared/dates/database_name.h"
#include "shared/dialogs/message_dialogs.h"

namespace connections {

using dates::DatabaseNameField;
using dates::IsDatabaseName;

using namespace cp1251::literals;

namespace {

constexpr auto kNoFreeSlot = " Няма свободен User за достъп до системата."_cp;

// Opens slot s's file exclusively on `unit`, creating it when missing; a new
// file is for every account that may open `databasePath`.
int openSlot(const engine::RecordEngine& engine, const std::string& databasePath, int slot, os::RecordFile& unit) {
  return unit.open(SlotFilePath(engine, slot), kSlotRecordLength, os::OpenStatus::Unknown, os::Sharing::DenyReadWrite,
                   os::Links::Refuse, os::SharedAccess::ofDatabase(databasePath));
}

}  // namespace

std::string SlotFileName(int slot) {
  if (slot < 1 || slot > kUserSlotCount) return std::string(6, ' ');
  // Slots 1 to 9 become the digit, 10 to 16 the letters from 'A': slot 10 is 'A' + 0, slot 16 is
  // 'A' + 6 = 'G'.
  const char mark = slot <= 9 ? static_cast<char>('0' + slot) : static_cast<char>('A' + slot - 10);
  return std::string(1, mark) + ".tmp ";
}

std::string SlotFilePath(const engine::RecordEngine& engine, int slot) {
  const std::string name = os::trimmedName(SlotFileName(slot));
  return engine.workFolder().empty() ? name : os::joinPath(engine.workFolder(), name);
}

UserConnection& processConnection() {
  // The static is created at the first call and lives until the process ends, so its slot file
  // stays open between calls.
  static UserConnection connection;
  return connection;
}

SlotTaking AcquireUserSlot(const engine::RecordEngine& engine, engine::OpenOptions& open, UserConnection& connection,
                           int* failure) {
  open.userSlot = 0;
  if (failure) *failure = os::kIoOk;
  // A connection that already holds a slot gives it up first, leaving the file in place, and the
  // search starts again from slot 1.
  if (connection.slotFile.isOpen()) connection.slotFile.close(os::CloseMode::Keep);
  const std::string databasePath = engine.databasePathOf(open.databaseName);
  int systemFailure = os::kIoOk;
  for (int s = 1; s <= kUserSlotCount; ++s) {
    const int opened = openSlot(engine, databasePath, s, connection.slotFile);
    if (opened == os::kIoOk) {
      open.userSlot = s;
      break;
    }
    // A sharing violation only means that the slot is occupied. Any other failure is remembered,
    // the last one winning, but the search goes on, since a later slot may still open.
    if (opened != os::kIoSharingViolation) systemFailure = opened;
  }
  if (open.userSlot == 0) {
    if (failure && systemFailure != os::kIoOk)
      *failure = systemFailure;
    else
      dialogs::ShowMessageLines(1, static_cast<int>(kNoFreeSlot.size()), kNoFreeSlot);
    return SlotTaking::NotTaken;
  }
  open.slotTakenAfresh = true;
  // The slots below were just tried and could not be opened, so only those above can hold
  // leftovers. The open creates a missing file, and the deleting close removes it again at once.
  for (int s = open.userSlot + 1; s <= kUserSlotCount; ++s) {
    os::RecordFile other;
    if (openSlot(engine, databasePath, s, other) == os::kIoOk) other.close(os::CloseMode::Delete);
  }
  const int written = WriteCurrentPeriodMark(connection, open.databaseName);
  if (written != os::kIoOk && failure) *failure = written;
  return written == os::kIoOk ? SlotTaking::Taken : SlotTaking::NotTaken;
}

int SlotFileHeld(const engine::RecordEngine& engine, int slot, bool& held) {
  held = false;
  os::RecordFile other;
  // Old keeps the question from creating the file: a slot without one is reported as not held.
  const int opened = other.open(SlotFilePath(engine, slot), kSlotRecordLength, os::OpenStatus::Old,
                                os::Sharing::DenyReadWrite, os::Links::Refuse);
  if (opened == os::kIoNotFound) return os::kIoOk;
  if (opened == os::kIoSharingViolation) {
    held = true;
    return os::kIoOk;
  }
  if (opened != os::kIoOk) return opened;
  // Nobody holds it: a leftover. One that cannot be removed still counts.
  held = other.close(os::CloseMode::Delete) != os::kIoOk;
  return os::kIoOk;
}

namespace {

// Slot s counts: held by another process, or not to be asked.
bool slotInUse(const engine::RecordEngine& engine, int slot) {
  bool held = false;
  return SlotFileHeld(engine, slot, held) != os::kIoOk || held;
}

}  // namespace

int CountOtherUsers(const engine::RecordEngine& engine, const UserConnection& connection) {
  int count = 0;
  // The own slot is counted without a probe while the connection holds its file. When the
  // connection is closed, that slot is probed like the others.
  for (int s = 1; s <= kUserSlotCount; ++s)
    if ((s == engine.userSlot() && connection.slotFile.isOpen()) || slotInUse(engine, s)) ++count;
  return count;
}

int CountLivingUsers(const engine::RecordEngine& engine) {
  int count = 0;
  // The engine's slot counts here even if this process does not hold its file, because the main
  // program that started it may be the holder.
  for (int s = 1; s <= kUserSlotCount; ++s)
    if (s == engine.userSlot() || slotInUse(engine, s)) ++count;
  return count;
}

void ReleaseUserSlot(UserConnection& connection) {
  // If the deleting close fails, a plain close follows to let the slot go; a file that remains is
  // a leftover for a later probe to delete.
  if (connection.slotFile.isOpen() && connection.slotFile.close(os::CloseMode::Delete) != os::kIoOk)
    connection.slotFile.close(os::CloseMode::Keep);
}

int ReadCurrentPeriodMark(const UserConnection& connection, std::string& name) {
  // Without an open slot file the caller gets ten blanks, which IsDatabaseName rejects.
  name.assign(kSlotRecordLength, ' ');
  if (!connection.slotFile.isOpen()) return os::kIoNotOpen;
  return connection.slotFile.read(1, name.data(), name.size());
}

int WriteCurrentPeriodMark(const UserConnection& connection, std::string_view name) {
  if (!connection.slotFile.isOpen()) return os::kIoNotOpen;
  const std::string mark = DatabaseNameField(name);
  if (!IsDatabaseName(mark)) return os::kIoBadName;
  return connection.slotFile.write(1, mark.data(), mark.size());
}

}  // namespace connections
