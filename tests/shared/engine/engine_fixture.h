// A fresh period database in a scratch folder, an engine connected to it, and
// a recorder of every message box the engine shows.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "platform/os/cp1251.h"
#include "platform/os/file_name.h"
#include "platform/os/io_status.h"
#include "platform/os/share_file.h"
#include "shared/dialogs/message_dialogs.h"
#include "shared/engine/data_record.h"
#include "shared/engine/new_database.h"
#include "shared/engine/record_engine.h"
#include "support/message_hook.h"
#include "support/message_recorder.h"
#include "support/temp_dir.h"

namespace engine_test {

using testing_support::MessageRecorder;
using testing_support::ShownBox;

// Raw access to the file, beside the engine.
inline engine::Block readRecord(const std::string& path, int record) {
  engine::Block b{};
  os::RecordFile f;
  f.open(path, engine::kBlockSize, os::OpenStatus::Old, os::Sharing::DenyNone);
  f.read(record, b.data(), b.size());
  return b;
}

inline void writeRecord(const std::string& path, int record, const engine::Block& b) {
  os::RecordFile f;
  f.open(path, engine::kBlockSize, os::OpenStatus::Old, os::Sharing::DenyNone);
  f.write(record, b.data(), b.size());
}

inline engine::PeriodHeader readHeader(const std::string& path) {
  engine::PeriodHeader h;
  h.bytes = readRecord(path, 1);
  return h;
}

// Changes the header in the file; with resum the header sum follows the change.
template <typename Change>
void patchHeader(const std::string& path, Change change, bool resum = true) {
  engine::PeriodHeader h = readHeader(path);
  change(h);
  if (resum) h.storeSum();
  writeRecord(path, 1, h.bytes);
}

// True when no process holds the lock of the lock file at `path`; a
// connection keeps the file between its cycles without holding anything.
inline bool lockIsFree(const std::string& path) {
  os::ShareFile f;
  const int status = f.open(path, os::OpenStatus::Old, os::Sharing::DenyReadWrite, os::Links::Refuse);
  return status == os::kIoOk || status == os::kIoNotFound;
}

inline engine::NewDatabase smallDatabase() {
  using namespace cp1251::literals;
  engine::NewDatabase d;
  d.databaseName = "vr4-05.26";
  d.minKey = 1;
  d.maxKey = 9000;  // three bitmap pages, 36 address blocks
  d.bitmapKeys = 20;
  d.groups = 12;
  d.keyClasses = {{1, 5}, {6, 10}, {11, 15}, {16, 18}, {19, 20}};
  d.keyNames = {{1, "Администрация"_cp}, {2, "Цех 2"_cp}};
  return d;
}

class EngineFixture {
 public:
  explicit EngineFixture(const engine::NewDatabase& layout = smallDatabase(), int slot = 1) {
    path = dir.file(layout.databaseName);
    created = engine::createPeriodDatabase(path, layout);
    engine.setWorkFolder(dir.path());
    engine.setLockRetry(200, std::chrono::microseconds(100));
    options = {.databaseName = layout.databaseName + " ",
               .userSlot = slot,
               .programId = "Vr32  ",
               .reporter = testing_support::hookedReporter()};
  }
  ~EngineFixture() {
    if (engine.isOpen()) engine.EndP().ignore();
  }

  // Prepares a record of class c in its work area and writes it.
  int write(int n, int c, std::vector<int> keys = {}, std::string payload = {}) {
    engine::Block& area = engine.area(static_cast<std::size_t>(c));
    area.fill(' ');
    engine::setRecordClass(area, c);
    engine::setRecordNumber(area, n);
    for (int i = 1; i <= engine::kKeyWords; ++i)
      engine::setKeyWord(area, i, i <= static_cast<int>(keys.size()) ? keys[static_cast<std::size_t>(i - 1)] : 0);
    engine::putText(area, engine::kPayloadOffset, payload.size(), payload);
    return engine.Writ(n, c).outcome();
  }

  testing_support::TempDir dir;
  std::string path;
  int created = -1;
  MessageRecorder messages;
  engine::OpenOptions options;  // what the tests' opens are given
  engine::RecordEngine engine;
};

// An engine of another user, made inside that user's process, connected to
// the fixture's database as `slot`; every message box it shows is recorded
// (title|text) and answered with `answer`.
struct OtherUser {
  OtherUser(const EngineFixture& f, int slot, kit::Answer answer = kit::Answer::Yes, const char* programId = "TiLo  ") {
    testing_support::hookMessageBoxes(
        [this, answer](std::string_view text, std::string_view title, kit::Buttons, kit::Icon, int) {
          boxes.push_back(std::string(title) + "|" + std::string(text));
          return answer;
        });
    engine.setWorkFolder(f.dir.path());
    options = {.databaseName = f.options.databaseName,
               .userSlot = slot,
               .programId = programId,
               .reporter = testing_support::hookedReporter()};
  }
  // Record n of class 1 with key word 1 and a payload.
  engine::Status write(int n, int keyValue, const std::string& payload) {
    engine::Block& area = engine.area(1);
    area.fill(' ');
    engine::setRecordClass(area, 1);
    engine::setRecordNumber(area, n);
    engine::setKeyWord(area, 1, keyValue);
    engine::putText(area, engine::kPayloadOffset, payload.size(), payload);
    return engine.Writ(n, 1);
  }
  engine::OpenOptions options;
  engine::RecordEngine engine;
  std::vector<std::string> boxes;
};

}  // namespace engine_test
