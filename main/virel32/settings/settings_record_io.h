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

// Writes one record with `write` inside one lock cycle of the database.
// 0 written; 1 not written, the reason shown.
int SaveSettingsRecord(engine::RecordEngine& e, int lockOp, SettingsRecordWriter write,
                       const records::SettingsImages& settings);

// Reads the record at file record `record` into `bytes` (all or nothing).
// 0 read; 1 not read, the reason shown and `bytes` as they were.
int ReadSettingsRecord(engine::RecordEngine& e, int record, std::span<std::uint8_t> bytes);

}  // namespace virel32
