// A scratch working folder, an engine whose work folder it is, and a recorder
// of the message boxes shown.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "platform/os/share_file.h"
#include "shared/connections/user_slots.h"
#include "shared/engine/message_dialogs.h"
#include "shared/engine/record_engine.h"
#include "support/temp_dir.h"

namespace connections_test {

struct ShownBox {
  std::string text;
  std::string title;
};

class MessageRecorder {
 public:
  MessageRecorder() {
    engine::setMessageBoxFunction([this](std::string_view text, std::string_view title, kit::Buttons, kit::Icon, int) {
      shown.push_back({std::string(text), std::string(title)});
      return kit::Answer::Ok;
    });
  }
  ~MessageRecorder() { engine::setMessageBoxFunction({}); }
  MessageRecorder(const MessageRecorder&) = delete;
  MessageRecorder& operator=(const MessageRecorder&) = delete;
  std::vector<ShownBox> shown;
};

class ConnectionsFixture {
 public:
  ConnectionsFixture() {
    engine.setWorkFolder(dir.path());
    engine.setLockRetry(200, std::chrono::microseconds(100));
    engine.session.databaseName = "vr4-05.26 ";
  }

  bool exists(const std::string& name) const { return os::fileExists(dir.file(name)); }
  // A slot file left behind by a program that ended without its exit.
  void leaveSlotFile(const std::string& name) {
    os::ShareFile f;
    f.open(dir.file(name), os::OpenStatus::Unknown, os::Sharing::DenyNone);
  }

  testing_support::TempDir dir;
  MessageRecorder messages;
  engine::RecordEngine engine;
  connections::UserConnection connection;
};

}  // namespace connections_test
