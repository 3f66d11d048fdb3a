/*
 * Counts the living users within one engine lock cycle and lets a single-user activity begin when
 * the count is 1. The refusal message comes after the cycle has been left, so the lock is not held
 * while the box waits.
 */
#include "shared/connections/single_user.h"

#include "platform/os/cp1251.h"
#include "shared/connections/user_slots.h"
#include "shared/dialogs/message_dialogs.h"

namespace connections {

using namespace cp1251::literals;

SingleUser RequireSingleUser(engine::RecordEngine& engine) {
  engine::LockCycle cycle(engine, engine::kOpNesi1);
  if (!cycle.entered()) return SingleUser::Refused;
  const int users = CountLivingUsers(engine);
  engine.setUsersOnLine(users);
  if (users == 1) engine.setStateWord(engine::kStateSingleUser);
  if (!cycle.leave().ok()) return SingleUser::Refused;
  if (users == 1) return SingleUser::Alone;
  dialogs::showMessageBox("Тази дейност е достъпна, когато е включен само един потребител"_cp, "Zunta Message",
                          kit::Buttons::Ok, kit::Icon::Information, 1);
  return SingleUser::Refused;
}

}  // namespace connections
