// The five settings records of a period database as every program keeps them
// in memory: the images exactly as read (whole file records, so bytes beyond a
// block's length survive too) and the views over them. Loading and writing is
// one direct transfer of each record's kLength bytes at its record number.
#pragma once

#include "shared/records/bank_table.h"
#include "shared/records/company_data_record.h"
#include "shared/records/parameters_record.h"
#include "shared/records/pay_item_tables.h"
#include "shared/records/tax_table.h"

namespace records {

struct SettingsImages {
  PayItemTablesImage payItemTables{};
  ParametersImage parameters{};
  BankTableImage bankTable{};
  TaxTableImage taxTable{};
  CompanyDataImage companyData{};
};

// Views over one SettingsImages; valid while it lives.
struct SettingsRecords {
  explicit SettingsRecords(SettingsImages& images)
      : payItemTables(images.payItemTables),
        parameters(images.parameters),
        bankTable(images.bankTable),
        taxTable(images.taxTable),
        companyData(images.companyData) {}

  PayItemTables payItemTables;
  ParametersRecord parameters;
  BankTable bankTable;
  TaxTable taxTable;
  CompanyDataRecord companyData;
};

// Record numbers of the five records from the period header's words
// `fzOffset` (+174), `companyRecordNo` (+182) and `settingsAnchor` (+184).
struct SettingsRecordNumbers {
  int payItemTables;
  int parameters;
  int bankTable;
  int taxTable;
  int companyData;
};

inline constexpr SettingsRecordNumbers SettingsRecordNumbersOf(int fzOffset, int companyRecordNo, int settingsAnchor) {
  return {fzOffset, settingsAnchor - 3, settingsAnchor - 2, settingsAnchor - 1, companyRecordNo};
}

}  // namespace records
