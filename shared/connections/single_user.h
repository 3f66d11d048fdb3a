// The guard of the single-user activities of the main program.
#pragma once

#include "shared/engine/record_engine.h"

namespace connections {

// In one lock cycle: the users whose main programs live are counted
// (CountLivingUsers: a program that has ended, however it ended, is not a
// user) and the header's usersOnLine is set to that count; when this user is
// the only one, the StateWord becomes "SYS " (whoever set it resets it to
// "O.K." when done). Alone: this user is the only one; Refused: others are
// connected ("Тази дейност е достъпна, когато е включен само един потребител"
// shown) or the lock failed.
enum class [[nodiscard]] SingleUser{Alone, Refused};
SingleUser RequireSingleUser(engine::RecordEngine& engine);

}  // namespace connections
