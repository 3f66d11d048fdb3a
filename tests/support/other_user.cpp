/*
 * Runs engine work in child processes that open the same database as the test. The two classes
 * hand ForkedUser a function that opens, works, reports numbers over the line and then waits, so
 * the parent can look at the database while the child still holds it. Only after the word to
 * finish does the child close and turn the outcome into its exit code. runAsOtherUser has no such
 * pause: it opens, works and closes in one go.
 */
#include "support/other_user.h"

#include "shared/connections/user_slots.h"
#include "shared/dialogs/message_dialogs.h"
#include "support/message_hook.h"

namespace testing_support {

OtherUser::OtherUser(const std::string& folder, const std::string& databaseName,
                     const std::function<int(engine::RecordEngine&)>& work)
    : process_([&](ForkedUser::Line& test) {
        // Each box is answered with Ok at once, so that a report of the engine does not wait for a
        // user.
        hookMessageBoxes(
            [](std::string_view, std::string_view, kit::Buttons, kit::Icon, int) { return kit::Answer::Ok; });
        engine::RecordEngine e;
        connections::UserConnection connection;
        e.setWorkFolder(folder);
        int slot = 0, result = -1;
        engine::OpenOptions open{.databaseName = databaseName, .programId = "Vr32  ", .reporter = hookedReporter()};
        // The slot is taken before Defin. If either fails, the report stays {0, -1}, which the
        // parent reads as not connected.
        if (connections::AcquireUserSlot(e, open, connection) == connections::SlotTaking::Taken && e.Defin(open).ok()) {
          slot = e.userSlot();
          if (work) result = work(e);
        }
        test.report({slot, result});
        bool ok = false;
        if (test.awaitFinish()) {
          if (work) e.LockR(0, engine::kUnlockAllRecords).ignore();
          // EndP stands left of the slot test so that it is also called for a user that never
          // connected; that user still exits with 1.
          ok = e.EndP().ok() && slot > 0;
          connections::ReleaseUserSlot(connection);
        }
        return ok ? 0 : 1;
      }) {}

OtherProgram::OtherProgram(const std::string& folder, const std::string& databaseName, int slot,
                           const std::function<bool(engine::RecordEngine&)>& work)
    : process_([&](ForkedUser::Line& test) {
        hookMessageBoxes(
            [](std::string_view, std::string_view, kit::Buttons, kit::Icon, int) { return kit::Answer::Ok; });
        engine::RecordEngine e;
        e.setWorkFolder(folder);
        const bool worked =
            e.Defin({.databaseName = databaseName, .userSlot = slot, .reporter = hookedReporter()}).ok() && work(e);
        test.report({worked ? 1 : 0});
        bool ok = false;
        // `worked` is tested last: a program whose work failed still drops its locks and closes
        // before it exits with 1.
        if (test.awaitFinish()) ok = e.LockR(0, engine::kUnlockAllRecords).ok() && e.EndP().ok() && worked;
        return ok ? 0 : 1;
      }) {}

int runAsOtherUser(const std::string& folder, const std::string& databaseName, int slot,
                   const std::function<bool(engine::RecordEngine&)>& work) {
  return runInChild([&] {
    engine::RecordEngine other;
    other.setWorkFolder(folder);
    bool ok =
        other.Defin({.databaseName = databaseName, .userSlot = slot, .reporter = hookedReporter()}).ok() && work(other);
    // With `&& ok` on the right, EndP runs even when opening or the work failed.
    ok = other.EndP().ok() && ok;
    return ok ? 0 : 1;
  });
}

}  // namespace testing_support
