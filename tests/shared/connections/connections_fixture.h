// A scratch working folder, an engine whose work folder it is, and a recorder
// of the message boxes shown.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "platform/os/share_file.h"
#include "shared/connections/user_slots.h"
#include "shared/dialogs/message_dialogs.h"
#include "shared/engine/record_engine.h"
#include "support/message_recorder.h"
#include "support/temp_dir.h"

namespace connections_test {

using testing_support::MessageRecorder;
using testing_support::ShownBox;

class ConnectionsFixture {
 public:
  ConnectionsFixture() {
    engine.setWorkFolder(dir.path());
    engine.setLockRetry(200, std::chrono::microseconds(100));
  }

  bool exists(const std::string& name) const { return os::fileExists(dir.file(name)); }
  // A slot file left behind by a program that ended without its exit.
  void leaveSlotFile(const std::string& name) {
    os::ShareFile f;
    f.open(dir.file(name), os::OpenStatus::Unknown, os::Sharing::DenyNone);
  }

  testing_support::TempDir dir;
  MessageRecorder messages;
  engine::OpenOptions options{.databaseName = "vr4-05.26 ", .reporter = testing_support::hookedReporter()};
  engine::RecordEngine engine;
  connections::UserConnection connection;
};

}  // namespace connections_test
