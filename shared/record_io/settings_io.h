// Loading and writing the five settings records of the open period database.
// Each record is one direct transfer of its length at its record number (the
// header's fzOffset, companyRecordNo and settingsAnchor): the pay-item tables
// span four file records, the others one. Only the record's own bytes move,
// so the bytes after its length in its last file record stay as they are on
// disk, and every byte of the record that no field names survives a round
// trip through memory.
#pragma once

#include "shared/engine/record_engine.h"
#include "shared/records/settings_records.h"

namespace record_io {

// The record numbers of the five records, from the engine's header image.
records::SettingsRecordNumbers SettingsRecordNumbersOf(const engine::PeriodHeader& header);

// The in-memory copy of this process, which every computation reads.
records::SettingsImages& processSettings();

// Reads the pay-item tables, the parameters, the tax table, the company data
// and the bank table, in this order. 0 all five read; 1 at the first read that
// fails, with its I/O status as the cause: the records read so far keep their
// new contents, the others their old ones. Nothing is shown.
engine::Status LoadSettingsRecords(engine::RecordEngine& engine, records::SettingsImages& settings);

// Each writes its whole record from `settings`. 0 written; 1 failed, with the
// I/O status as the cause. Nothing is shown.
engine::Status WritePayItemTables(engine::RecordEngine& engine, const records::SettingsImages& settings);
engine::Status WriteParametersRecord(engine::RecordEngine& engine, const records::SettingsImages& settings);
engine::Status WriteBankTable(engine::RecordEngine& engine, const records::SettingsImages& settings);
engine::Status WriteTaxTable(engine::RecordEngine& engine, const records::SettingsImages& settings);
engine::Status WriteCompanyDataRecord(engine::RecordEngine& engine, const records::SettingsImages& settings);
// All five, in the order of the load; stops at the first failure.
engine::Status WriteSettingsRecords(engine::RecordEngine& engine, const records::SettingsImages& settings);

}  // namespace record_io
