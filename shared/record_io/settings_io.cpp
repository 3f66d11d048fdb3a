#include "shared/record_io/settings_io.h"

#include "platform/os/io_status.h"

namespace record_io {

namespace {

template <std::size_t N>
int readRecord(engine::RecordEngine& engine, int record, std::array<std::uint8_t, N>& image, std::size_t length) {
  const int status = engine.ReadDirect(record, std::span<std::uint8_t>(image.data(), length));
  if (status == os::kIoOk) return 0;
  engine.setResultCode(status);
  return 1;
}

template <std::size_t N>
int writeRecord(engine::RecordEngine& engine, int record, const std::array<std::uint8_t, N>& image,
                std::size_t length) {
  const int status = engine.WriteDirect(record, std::span<const std::uint8_t>(image.data(), length));
  if (status == os::kIoOk) return 0;
  engine.setResultCode(status);
  return 1;
}

}  // namespace

records::SettingsRecordNumbers SettingsRecordNumbersOf(const engine::PeriodHeader& header) {
  return records::SettingsRecordNumbersOf(header.get(engine::hdr::fzOffset), header.get(engine::hdr::companyRecordNo),
                                          header.get(engine::hdr::settingsAnchor));
}

records::SettingsImages& processSettings() {
  static records::SettingsImages settings;
  return settings;
}

int LoadSettingsRecords(engine::RecordEngine& engine, records::SettingsImages& s) {
  const records::SettingsRecordNumbers at = SettingsRecordNumbersOf(engine.header());
  if (readRecord(engine, at.payItemTables, s.payItemTables, records::PayItemTables::kLength) != 0) return 1;
  if (readRecord(engine, at.parameters, s.parameters, records::ParametersRecord::kLength) != 0) return 1;
  if (readRecord(engine, at.taxTable, s.taxTable, records::TaxTable::kLength) != 0) return 1;
  if (readRecord(engine, at.companyData, s.companyData, records::CompanyDataRecord::kLength) != 0) return 1;
  if (readRecord(engine, at.bankTable, s.bankTable, records::BankTable::kLength) != 0) return 1;
  return 0;
}

int WritePayItemTables(engine::RecordEngine& engine, const records::SettingsImages& s) {
  return writeRecord(engine, SettingsRecordNumbersOf(engine.header()).payItemTables, s.payItemTables,
                     records::PayItemTables::kLength);
}

int WriteParametersRecord(engine::RecordEngine& engine, const records::SettingsImages& s) {
  return writeRecord(engine, SettingsRecordNumbersOf(engine.header()).parameters, s.parameters,
                     records::ParametersRecord::kLength);
}

int WriteBankTable(engine::RecordEngine& engine, const records::SettingsImages& s) {
  return writeRecord(engine, SettingsRecordNumbersOf(engine.header()).bankTable, s.bankTable,
                     records::BankTable::kLength);
}

int WriteTaxTable(engine::RecordEngine& engine, const records::SettingsImages& s) {
  return writeRecord(engine, SettingsRecordNumbersOf(engine.header()).taxTable, s.taxTable, records::TaxTable::kLength);
}

int WriteCompanyDataRecord(engine::RecordEngine& engine, const records::SettingsImages& s) {
  return writeRecord(engine, SettingsRecordNumbersOf(engine.header()).companyData, s.companyData,
                     records::CompanyDataRecord::kLength);
}

int WriteSettingsRecords(engine::RecordEngine& engine, const records::SettingsImages& s) {
  if (WritePayItemTables(engine, s) != 0) return 1;
  if (WriteParametersRecord(engine, s) != 0) return 1;
  if (WriteTaxTable(engine, s) != 0) return 1;
  if (WriteCompanyDataRecord(engine, s) != 0) return 1;
  return WriteBankTable(engine, s);
}

}  // namespace record_io
