// A settings editor's hold on its record in memory, from the open to the
// end: only the single user opens it, and an end without a save leaves the
// record in memory as the disk has it.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "shared/engine/record_engine.h"
#include "shared/records/settings_records.h"

namespace virel32 {

class SettingsEditSession {
 public:
  enum class Opening {
    // Read from disk at the open (a refused read is told and opens nothing);
    // an end without a save puts back the copy of the open.
    ReadFromDisk,
    // Edited as it stands in memory; an end without a save reads it back
    // from disk, or puts back the copy of the open when the read is refused.
    AsInMemory,
  };

  // The record `which` of the period's settings records, kept in `image`,
  // whose first `length` bytes are the record on disk. When the editor may
  // not open, the reason has been shown and `callerDialog` is selected again.
  SettingsEditSession(engine::RecordEngine& e, int callerDialog, int records::SettingsRecordNumbers::*which,
                      std::span<std::uint8_t> image, std::size_t length, Opening opening = Opening::ReadFromDisk);
  // The end: the record goes back unless a save kept the edits.
  ~SettingsEditSession();
  SettingsEditSession(const SettingsEditSession&) = delete;
  SettingsEditSession& operator=(const SettingsEditSession&) = delete;

  bool opened() const { return opened_; }

  // The record in memory, or `edited` (an image of the same size), differs
  // from the one at the open.
  bool changed() const;
  bool changed(std::span<const std::uint8_t> edited) const;

  // The record as it stands counts as the one opened: for an editor that
  // corrects the record as it opens.
  void takeAsOpened();

  // Runs the editor's save; once one succeeds the end keeps the edits.
  bool save(const std::function<bool()>& write);

 private:
  int recordOnDisk() const;

  engine::RecordEngine& engine_;
  int records::SettingsRecordNumbers::*which_;
  std::span<std::uint8_t> image_;
  std::size_t length_;
  Opening opening_;
  std::vector<std::uint8_t> atOpen_;
  bool opened_ = false;
  bool saved_ = false;
};

}  // namespace virel32
