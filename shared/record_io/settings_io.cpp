/*
 * Moves the settings images between memory and the open period database. Each public function
 * picks an image, its length and a record number, and two private templates do the direct transfer
 * and turn its I/O status into an engine status. The record numbers are worked out from the
 * engine's header on each call, so the header must already describe the right database. The load
 * and the write of all five stop at the first failure and undo nothing.
 */
#include "shared/record_io/settings_io.h"

#include "platform/os/io_status.h"

namespace record_io {

namespace {

// One template serves images of different sizes. `length` must not exceed N: the span is built
// from the bare pointer, so a larger value would let the transfer run past the array.
template <std::size_t N>
engine::Status readRecord(engine::RecordEngine& engine, int record, std::array<std::uint8_t, N>& image,
                          std::size_t length) {
  const int status = engine.ReadDirect(record, std::span<std::uint8_t>(image.data(), length));
  if (status == os::kIoOk) return engine::Status::Done();
  return engine.failure(status, engine::Status::kRefused);
}

// Image bytes from `length` on are not sent; of the parameters image, for example, only the first
// 350 bytes go to disk.
template <std::size_t N>
engine::Status writeRecord(engine::RecordEngine& engine, int record, const std::array<std::uint8_t, N>& image,
                           std::size_t length) {
  const int status = engine.WriteDirect(record, std::span<const std::uint8_t>(image.data(), length));
  if (status == os::kIoOk) return engine::Status::Done();
  return engine.failure(status, engine::Status::kRefused);
}

}  // namespace

// Three header fields are enough to place all five records. Nothing is cached, so a changed header
// takes effect at the next call.
records::SettingsRecordNumbers SettingsRecordNumbersOf(const engine::PeriodHeader& header) {
  return records::SettingsRecordNumbersOf(header.get(engine::hdr::fzOffset), header.get(engine::hdr::companyRecordNo),
                                          header.get(engine::hdr::settingsAnchor));
}

// The object is built on the first call and lives until the process ends, so the reference stays
// valid. Later reads and writes through it are not synchronised.
records::SettingsImages& processSettings() {
  static records::SettingsImages settings;
  return settings;
}

engine::Status LoadSettingsRecords(engine::RecordEngine& engine, records::SettingsImages& s) {
  const records::SettingsRecordNumbers at = SettingsRecordNumbersOf(engine.header());
  if (auto read = readRecord(engine, at.payItemTables, s.payItemTables, records::PayItemTables::kLength); !read.ok())
    return read;
  if (auto read = readRecord(engine, at.parameters, s.parameters, records::ParametersRecord::kLength); !read.ok())
    return read;
  if (auto read = readRecord(engine, at.taxTable, s.taxTable, records::TaxTable::kLength); !read.ok()) return read;
  if (auto read = readRecord(engine, at.companyData, s.companyData, records::CompanyDataRecord::kLength); !read.ok())
    return read;
  // The last read's status is the result of the whole load, since the four before it have already
  // succeeded here.
  return readRecord(engine, at.bankTable, s.bankTable, records::BankTable::kLength);
}

engine::Status WritePayItemTables(engine::RecordEngine& engine, const records::SettingsImages& s) {
  return writeRecord(engine, SettingsRecordNumbersOf(engine.header()).payItemTables, s.payItemTables,
                     records::PayItemTables::kLength);
}

engine::Status WriteParametersRecord(engine::RecordEngine& engine, const records::SettingsImages& s) {
  return writeRecord(engine, SettingsRecordNumbersOf(engine.header()).parameters, s.parameters,
                     records::ParametersRecord::kLength);
}

engine::Status WriteBankTable(engine::RecordEngine& engine, const records::SettingsImages& s) {
  return writeRecord(engine, SettingsRecordNumbersOf(engine.header()).bankTable, s.bankTable,
                     records::BankTable::kLength);
}

engine::Status WriteTaxTable(engine::RecordEngine& engine, const records::SettingsImages& s) {
  return writeRecord(engine, SettingsRecordNumbersOf(engine.header()).taxTable, s.taxTable, records::TaxTable::kLength);
}

engine::Status WriteCompanyDataRecord(engine::RecordEngine& engine, const records::SettingsImages& s) {
  return writeRecord(engine, SettingsRecordNumbersOf(engine.header()).companyData, s.companyData,
                     records::CompanyDataRecord::kLength);
}

engine::Status WriteSettingsRecords(engine::RecordEngine& engine, const records::SettingsImages& s) {
  // The five writers share one signature, so they can be listed as function pointers. If the tax
  // table fails, the pay-item tables and parameters are already new on disk, while the company
  // data and bank table have not been attempted.
  for (auto write : {WritePayItemTables, WriteParametersRecord, WriteTaxTable, WriteCompanyDataRecord, WriteBankTable})
    if (engine::Status written = write(engine, s); !written.ok()) return written;
  return engine::Status::Done();
}

}  // namespace record_io
