// User slots: up to 16 users share the working folder. A running main program
// proves its slot by holding the slot's file open exclusively for its whole
// run; a slot file that nobody holds is a leftover of a program that ended
// without its normal exit, and the routines here delete it. The exclusive
// opens of the operating system are the only coordination: no global lock.
//
// Slot s = 1..16 has the file "1.tmp" .. "9.tmp", "A.tmp" .. "G.tmp" in the
// working folder (the engine's work folder). Record 1 of the file (10 bytes)
// is the name of the database that user works on.
#pragma once

#include <string>

#include "platform/os/share_file.h"
#include "shared/engine/record_engine.h"

namespace connections {

inline constexpr int kUserSlotCount = 16;
inline constexpr std::size_t kSlotRecordLength = 10;

// "1.tmp " .. "G.tmp ": the 6-character name of slot s (1..16); blanks for
// any other s.
std::string SlotFileName(int slot);
// The path of slot s's file in the engine's work folder.
std::string SlotFilePath(const engine::RecordEngine& engine, int slot);

// What a main program keeps of its connection besides the engine: the slot
// file it holds open.
struct UserConnection {
  os::RecordFile slotFile;
};

// The connection of this process.
UserConnection& processConnection();

// Takes the first slot whose file opens exclusively, keeps the file open,
// deletes the leftover slot files above it and writes open.databaseName into
// its record 1. The slot's former main program has ended, so the open drops
// the record locks that programs of the slot left when they ended. Taken:
// open.userSlot and open.slotTakenAfresh set. NotTaken: no slot is free
// (" Няма свободен User за достъп до системата." shown) or the write failed
// (also for a databaseName that is not a database name; the slot stays held). The engine gives the folder.
// With `failure` given, a failure of the system (a full disk, no access, a
// link at a slot's name) is not taken for slots in use: no message is shown
// and `failure` gets the I/O status, for the caller to say what happened.
enum class [[nodiscard]] SlotTaking{Taken, NotTaken};
SlotTaking AcquireUserSlot(const engine::RecordEngine& engine, engine::OpenOptions& open, UserConnection& connection,
                           int* failure = nullptr);

// The user slots in use, this user's own included: every slot file that
// another process holds open counts; leftovers are deleted on the way.
int CountOtherUsers(const engine::RecordEngine& engine, const UserConnection& connection);

// Whether a living main program holds slot s's file, asked with an exclusive
// open: a file that nobody holds is a leftover and is deleted on the way.
// kIoOk with `held` set, or the failure of the open (a link at the name is
// not followed).
int SlotFileHeld(const engine::RecordEngine& engine, int slot, bool& held);

// The users whose main programs live: the engine's own slot, held by this
// program or by the main program that started it, and every other slot whose
// file another process holds (or that cannot be asked); leftovers are
// deleted on the way. Taken from the kernel's locks, never from a stored count.
int CountLivingUsers(const engine::RecordEngine& engine);

// The normal exit of a main program: its slot file is closed and deleted.
void ReleaseUserSlot(UserConnection& connection);

// Record 1 of the own slot file, the `CurrentPeriodMark`: the name of the
// database this user works on, 10 characters. Return an os::IoStatus; the
// reader gives the bytes as stored, and the caller checks them with
// IsDatabaseName before it uses them as a name. The writer refuses a name
// that is not a database name (kIoBadName).
int ReadCurrentPeriodMark(const UserConnection& connection, std::string& name);
int WriteCurrentPeriodMark(const UserConnection& connection, std::string_view name);

}  // namespace connections
