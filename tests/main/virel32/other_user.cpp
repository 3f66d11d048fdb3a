#include "other_user.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "shared/connections/user_slots.h"
#include "shared/dialogs/message_dialogs.h"
#include "support/message_hook.h"
#include "shared/engine/record_engine.h"

namespace virel32_test {

OtherUser::OtherUser(const std::string& folder, const std::string& databaseName) {
  int down[2], up[2];
  if (::pipe2(down, O_CLOEXEC) != 0 || ::pipe2(up, O_CLOEXEC) != 0) return;
  pid_ = ::fork();
  if (pid_ == 0) {
    ::close(down[1]);
    ::close(up[0]);
    testing_support::hookMessageBoxes(
        [](std::string_view, std::string_view, kit::Buttons, kit::Icon, int) { return kit::Answer::Ok; });
    engine::RecordEngine e;
    connections::UserConnection connection;
    e.setWorkFolder(folder);
    e.setProgramId("Vr32  ");
    e.setDatabaseName(databaseName);
    int slot = 0;
    if (connections::AcquireUserSlot(e, connection) == 0 && e.Defin() == 0) slot = e.userSlot();
    (void)!::write(up[1], &slot, sizeof slot);
    char command = 0;
    if (::read(down[0], &command, 1) == 1 && command == 'l') {
      e.EndP();
      connections::ReleaseUserSlot(connection);
    }
    ::_exit(0);
  }
  ::close(down[0]);
  ::close(up[1]);
  toChild_ = down[1];
  if (pid_ > 0 && ::read(up[0], &slot_, sizeof slot_) != sizeof slot_) slot_ = 0;
  ::close(up[0]);
}

void OtherUser::end(char command) {
  if (pid_ <= 0) return;
  if (command == 'k') ::kill(pid_, SIGKILL);
  else (void)!::write(toChild_, &command, 1);
  ::close(toChild_);
  int status = 0;
  ::waitpid(pid_, &status, 0);
  pid_ = -1;
}

void OtherUser::leave() { end('l'); }
void OtherUser::kill() { end('k'); }
OtherUser::~OtherUser() { leave(); }

}  // namespace virel32_test
