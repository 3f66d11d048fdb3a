/*
 * Plays a second user in a child process, which hands its slot and the result of its work to the
 * test and then waits. Told to finish, it frees its locks, closes the database and gives up the
 * slot, in that order.
 */
#include "other_user.h"

#include "shared/connections/user_slots.h"
#include "shared/dialogs/message_dialogs.h"
#include "support/message_hook.h"

namespace virel32_test {

OtherUser::OtherUser(const std::string& folder, const std::string& databaseName,
                     const std::function<int(engine::RecordEngine&)>& work)
    : process_([&](testing_support::ForkedUser::Line& test) {
        testing_support::hookMessageBoxes(
            [](std::string_view, std::string_view, kit::Buttons, kit::Icon, int) { return kit::Answer::Ok; });
        engine::RecordEngine e;
        connections::UserConnection connection;
        e.setWorkFolder(folder);
        e.setProgramId("Vr32  ");
        e.setDatabaseName(databaseName);
        // These values are reported even when connecting fails, and a slot of 0 reads as not
        // connected.
        int slot = 0, result = -1;
        if (connections::AcquireUserSlot(e, connection) == 0 && e.Defin() == 0) {
          slot = e.userSlot();
          if (work) result = work(e);
        }
        test.report({slot, result});
        if (test.awaitFinish()) {
          if (work) e.LockR(0, -1).ignore();
          e.EndP().ignore();
          connections::ReleaseUserSlot(connection);
        }
        return 0;
      }) {}

OtherUser::~OtherUser() { leave(); }

}  // namespace virel32_test
