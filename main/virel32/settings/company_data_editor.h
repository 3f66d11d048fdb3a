// The company data editor: the firm's BULSTAT, revenue-agency office, place,
// postal code, telephones, e-mail, name, address, representative, position
// and authorised person, which the declaration files, the bank files and the
// database information read. A BULSTAT that fails its check digit is pointed
// out, and saved only when the user says so.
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
// Whether the stored BULSTAT fails its check (JudgeEmployerNumber: Wrong;
// a blank one and the exempt "9999999999" do not).
bool CompanyBulstatIsWrong(const records::CompanyDataRecord& record);
// The question before such a BULSTAT is saved.
std::string WrongBulstatQuestion(const records::CompanyDataRecord& record);

void EditCompanyData(MainProgram& p, int callerDialog);

}  // namespace virel32
