/*
 * Gathers the rows of a list one at a time through add and hands them over in list order through
 * finish, behind one interface with two implementations. One holds the rows in a vector. The other
 * writes each row as a fixed-width record to a work file, has the record sort make a second file
 * from it when there is more than one row, and reads the result back. The work files last no
 * longer than their store object.
 */
#include "shared/picklist/row_store.h"

#include <array>
#include <cstdio>

#include "platform/os/io_status.h"
#include "platform/os/share_file.h"
#include "shared/record_sort/sort_record_file.h"

namespace picklist {

namespace {

// The editions sort their rows by the first five characters.
constexpr std::array<int, 5> kSortKey = {5, 4, 3, 2, 1};

// Slot 7 with the prefix "xx" gives xx007.tmp. The remainder keeps the number to three digits, so
// slot 1007 would get the same name.
std::string SlotFileName(const char* prefix, int userSlot) {
  char name[32];
  std::snprintf(name, sizeof name, "%s%03d.tmp", prefix, userSlot % 1000);
  return name;
}

class MemoryRows : public RowStore {
 public:
  bool add(std::string row) override {
    rows_.push_back(std::move(row));
    ++count_;
    return true;
  }
  bool finish(bool sort, std::vector<std::string>& rows) override {
    if (sort && rows_.size() > 1) SortRows(rows_);
    // Replaces whatever the caller's vector held; the work-file form appends to it instead.
    rows = std::move(rows_);
    return true;
  }

 private:
  std::vector<std::string> rows_;
};

class WorkFileRows : public RowStore {
 public:
  explicit WorkFileRows(engine::RecordEngine& engine) : engine_(engine) {
    const int slot = engine.userSlot();
    gathered_ = pathOf(GatheredRowsFile(slot));
    sorted_ = pathOf(SortedRowsFile(slot));
    sortWork_[0] = pathOf(record_sort::FirstWorkFile(slot));
    sortWork_[1] = pathOf(record_sort::SecondWorkFile(slot));
  }
  // Runs on every way out, so a failed open or finish leaves its files to be removed here.
  ~WorkFileRows() override { removeAll(); }

  // A file left by an earlier run of this slot goes first; the new one is
  // created exclusively, so a name put there by someone else is never written
  // through.
  bool open() {
    removeAll();
    return check(file_.open(gathered_, kRowWidth, os::OpenStatus::New, os::Sharing::DenyNone, os::Links::Follow,
                            os::SharedAccess::ofDatabase(engine_.databasePath())));
  }
  bool add(std::string record) override {
    record.resize(kRowWidth, ' ');
    // Records are numbered from 1, and the count goes up only after a good write, so finish reads
    // back exactly the records that were written.
    if (!check(file_.write(count_ + 1, record.data(), kRowWidth))) return false;
    ++count_;
    return true;
  }
  // The editions' list is always sorted, by the first five characters.
  bool finish(bool, std::vector<std::string>& rows) override {
    // Closed first, because the sort and the reading below are given the file by its name.
    if (!check(file_.close())) return false;
    std::string from = gathered_;
    // One row or none needs no sorting, so the gathered file itself is read.
    if (count_ > 1) {
      if (record_sort::SortRecordFile(engine_, gathered_, sorted_, kSortKey, static_cast<int>(kRowWidth)) ==
          record_sort::Sort::Failed)
        return false;
      from = sorted_;
    }
    os::RecordFile in;
    if (!check(in.open(from, kRowWidth, os::OpenStatus::Old, os::Sharing::DenyNone))) return false;
    std::string record(kRowWidth, ' ');
    for (int r = 1; r <= count_; ++r) {
      if (!check(in.read(r, record.data(), kRowWidth))) return false;
      rows.push_back(record);
    }
    return check(in.close());
  }

 private:
  std::string pathOf(const std::string& name) const {
    return engine_.workFolder().empty() ? name : engine_.workFolder() + "/" + name;
  }
  bool check(int status) {
    if (status == os::kIoOk) return true;
    engine_.ReportDbError(engine_.failure(status));
    return false;
  }
  void removeAll() {
    // The file is closed before its name is removed. The results are ignored, since the sort's
    // files need not exist, for instance after a list of one row.
    if (file_.isOpen()) file_.close();
    for (const std::string* path : {&gathered_, &sorted_, &sortWork_[0], &sortWork_[1]}) os::removeFile(*path);
  }

  engine::RecordEngine& engine_;
  std::string gathered_, sorted_;
  std::array<std::string, 2> sortWork_;
  os::RecordFile file_;
};

}  // namespace

std::string GatheredRowsFile(int userSlot) { return SlotFileName("xx", userSlot); }
std::string SortedRowsFile(int userSlot) { return SlotFileName("so1xx", userSlot); }

std::unique_ptr<RowStore> MakeRowStore(ListForm form, engine::RecordEngine& engine) {
  if (form != ListForm::WorkFiles) return std::make_unique<MemoryRows>();
  auto rows = std::make_unique<WorkFileRows>(engine);
  // The failure was reported inside open, and the store destroyed on this return clears up its
  // files.
  if (!rows->open()) return nullptr;
  return rows;
}

}  // namespace picklist
