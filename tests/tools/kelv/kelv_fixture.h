// The check-and-repair program run in-process on a sample company as user 1,
// through the scripted kit with the resources of the source tree; message
// boxes are answered from a queue and recorded. Databases are damaged and
// read back byte by byte, apart from the engine, so that the engine's own
// view of a file is never the measure of what the repair did to it.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "platform/kit/kit.h"
#include "platform/kit/script_view.h"
#include "platform/os/cp1251.h"
#include "platform/os/io_status.h"
#include "shared/connections/system_lock_file.h"
#include "shared/engine/address_block.h"
#include "shared/engine/check_database.h"
#include "shared/engine/data_record.h"
#include "shared/engine/db_layout.h"
#include "shared/engine/key_bitmap.h"
#include "shared/fixtures/sample_company.h"
#include "shared/progress_window/progress_window.h"
#include "support/kit_program_test.h"
#include "support/message_recorder.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"
#include "support/whole_file.h"
#include "tools/kelv/repair_run.h"
#include "tools/kelv/run_kelv.h"

namespace kelv_test {

using namespace cp1251::literals;
namespace hdr = engine::hdr;

inline constexpr int kOurSlot = 1;
inline constexpr const char* kDatabase = "vr4-05.26";
inline constexpr const char* kWorkingCopy = "kelv05.26";

using testing_support::readFile;

inline std::set<std::string> filesIn(const std::string& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.insert(entry.path().filename());
  return names;
}

using testing_support::ScopedEnv;

// A database file as bytes: read, damaged in place and written back.
class DatabaseImage {
 public:
  explicit DatabaseImage(std::string path) : path_(std::move(path)), bytes_(readFile(path_)) {}

  engine::PeriodHeader header() const {
    engine::PeriodHeader h;
    std::copy_n(bytes_.begin(), engine::kBlockSize, h.bytes.begin());
    return h;
  }
  engine::DbLayout layout() const { return engine::readLayout(header()); }
  // The record at file record `record` (from 1).
  engine::Block record(int record) const {
    engine::Block b{};
    std::copy_n(bytes_.begin() + offset(record), engine::kBlockSize, b.begin());
    return b;
  }
  void putRecord(int record, const engine::Block& b) { std::copy(b.begin(), b.end(), bytes_.begin() + offset(record)); }
  void putHeaderWord(engine::Int16Field field, int value) {
    engine::PeriodHeader h = header();
    h.put(field, value);
    putRecord(1, h.bytes);
  }
  void putHeaderWord(engine::Int16Array array, int i, int value) {
    engine::PeriodHeader h = header();
    h.put(array, i, value);
    putRecord(1, h.bytes);
  }

  int addressEntry(int n) const {
    const engine::AddressPosition p = engine::addressPosition(n, layout().minKey);
    return engine::getAddressEntry(record(layout().atOffset + p.block), p.entryIndex);
  }
  void setAddressEntry(int n, int value) {
    const engine::AddressPosition p = engine::addressPosition(n, layout().minKey);
    engine::Block b = record(layout().atOffset + p.block);
    engine::putAddressEntry(b, p.entryIndex, value);
    putRecord(layout().atOffset + p.block, b);
  }
  // The record of number n in its slot, changed by `change`.
  template <typename Change>
  void changeRecord(int n, Change change) {
    const int fileRecord = layout().dataSlotRecord(addressEntry(n));
    engine::Block b = record(fileRecord);
    change(b);
    putRecord(fileRecord, b);
  }
  void setBit(int k, int n, bool on) {
    const engine::BitPosition p = engine::bitPosition(n, layout().minKey);
    const int page = layout().bitmapPageRecord(k, p.page);
    engine::Block b = record(page);
    engine::putBit(b, p.bit, on);
    putRecord(page, b);
  }
  void putBitCount(int k, int page, int count) {
    engine::Block b = record(layout().bitmapPageRecord(k, page));
    engine::putBitCount(b, count);
    putRecord(layout().bitmapPageRecord(k, page), b);
  }

  void save() const { std::ofstream(path_, std::ios::binary | std::ios::trunc) << bytes_; }
  const std::string& bytes() const { return bytes_; }

 private:
  static std::size_t offset(int record) { return static_cast<std::size_t>(record - 1) * engine::kBlockSize; }
  std::string path_;
  std::string bytes_;
};

// Every data record of a file by its number, as its slots hold them.
inline std::map<int, engine::Block> RecordsBySlot(const std::string& path) {
  const DatabaseImage image(path);
  const engine::DbLayout l = image.layout();
  std::map<int, engine::Block> records;
  for (int s = 1; s <= image.header().get(hdr::slotsUsed); ++s) {
    const engine::Block b = image.record(l.dataSlotRecord(s));
    records[engine::recordNumber(b)] = b;
  }
  return records;
}

// The names of every key value (page 0, bytes 0..19).
inline std::vector<std::string> KeyNames(const std::string& path) {
  const DatabaseImage image(path);
  const engine::DbLayout l = image.layout();
  std::vector<std::string> names;
  for (int k = 1; k <= l.bitmapKeys; ++k)
    names.push_back(engine::getText(image.record(l.bitmapPageRecord(k, 0)), 0, engine::kKeyNameWidth));
  return names;
}

// The file records from the message blocks up to the first data slot: the
// engine's texts and the settings records.
inline std::string MessagesAndSettings(const std::string& path) {
  const DatabaseImage image(path);
  const engine::DbLayout l = image.layout();
  const auto from = static_cast<std::size_t>(l.messageBase - 1) * engine::kBlockSize;
  const auto to = static_cast<std::size_t>(l.rdOffset) * engine::kBlockSize;
  return image.bytes().substr(from, to - from);
}

inline std::string UserTable(const std::string& path) { return readFile(path).substr(512, 640); }

class KelvTest : public testing_support::KitProgramTest {
 protected:
  // The sample company of May 2026 as the current database named in vr4.tmp.
  void Build(const fixtures::FixtureDatabase& fixture = fixtures::SampleCompany(5, 2026)) {
    ASSERT_EQ(fixtures::BuildDatabase(dir.path(), fixture), 0);
    ASSERT_EQ(connections::WriteSystemLockFile(dir.file("vr4.tmp"), fixture.layout.databaseName), os::kIoOk);
  }
  int run(std::vector<std::string> arguments = {kDatabase, "01"}) { return kelv::RunCheckAndRepair(repair, arguments); }
  std::string database() const { return dir.file(kDatabase); }
  std::string field(int id) { return kit::model().dialog(progress_window::kDialog)->control(id)->text; }

  testing_support::MessageRecorder boxes;
  records::SettingsImages settings{};
  kelv::RepairRun repair{engine, settings};
};

}  // namespace kelv_test
