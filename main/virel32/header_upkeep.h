// The main program's lock cycles on the header: the recount of the connected
// users, the clean-up of leftover reservations and record locks when the user
// is alone, and the end of a single-user state. Each is ok() when done,
// refused() when the lock failed (its message shown), failed() on an I/O
// error (engine code I/O status + 82 reported). Either failure ends the
// program.
#pragma once

#include "main/virel32/main_program.h"
#include "shared/engine/status.h"

namespace virel32 {

// For every slot in use whose slot file no living program holds (a leftover
// file is deleted): a slot that had written turns the StateWord to "WRIT",
// and the slot is freed. usersOnLine becomes the number of slots left in use.
engine::Status RecountUsers(MainProgram& p);

// With exactly one user connected: every reservation in the address blocks
// becomes an empty entry and the record locks of programs that have ended are
// dropped (a work program still running keeps its own). With two or more
// users nothing changes.
engine::Status ClearLeftoversWhenAlone(MainProgram& p);

// The StateWord "SYS " of a finished single-user command becomes "O.K.".
engine::Status EndSingleUserState(MainProgram& p);

}  // namespace virel32
