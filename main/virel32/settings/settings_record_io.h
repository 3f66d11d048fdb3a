// Reading and writing one settings record from an editor: a failure is told
// to the user with the engine's message, so an editor never closes as if it
// had saved when the disk refused the write.
#pragma once

#include <cstdint>
#include <span>

#include "shared/engine/record_engine.h"
#include "shared/records/settings_records.h"

namespace virel32 {

using SettingsRecordWriter = engine::Status (*)(engine::RecordEngine&, const records::SettingsImages&);

// What became of the record; NotDone: the reason has been shown.
enum class [[nodiscard]] RecordTransfer{Done, NotDone};

// Writes one record with `write` inside one lock cycle of the database.
RecordTransfer SaveSettingsRecord(engine::RecordEngine& e, int lockOp, SettingsRecordWriter write,
                                  const records::SettingsImages& settings);

// Reads the record at file record `record` into `bytes` (all or nothing):
// NotDone leaves `bytes` as they were.
RecordTransfer ReadSettingsRecord(engine::RecordEngine& e, int record, std::span<std::uint8_t> bytes);

}  // namespace virel32
