// The company data editor: the firm's BULSTAT, revenue-agency office, place,
// postal code, telephones, e-mail, name, address, representative, position
// and authorised person, which the declaration files, the bank files and the
// database information read. A BULSTAT that fails its check digit is only
// pointed out; it does not stop the save.
#pragma once

#include <string>

#include "main/virel32/main_program.h"
#include "shared/records/company_data_record.h"

namespace virel32 {

inline constexpr int kCompanyDataDialog = 56001;
inline constexpr int kCompanyDataRows = 11;
inline constexpr int kCompanyDataLabel = 56020;  // + row
inline constexpr int kCompanyDataEdit = 56100;   // + row
inline constexpr int kCompanyBulstatWarning = 56032;

// The stored text of row 1..11 as its edit field shows it: as many
// characters as the row takes.
std::string CompanyDataEditText(int row, const records::CompanyDataRecord& record);
// Stores what was typed into row 1..11: its first characters up to what the
// row takes, blank-padded to the field's stored width.
void TakeCompanyData(int row, const std::string& typed, records::CompanyDataRecord& record);
// Whether the first 10 characters of the stored BULSTAT fail their check.
bool CompanyBulstatIsWrong(const records::CompanyDataRecord& record);

void EditCompanyData(MainProgram& p, int callerDialog);

}  // namespace virel32
