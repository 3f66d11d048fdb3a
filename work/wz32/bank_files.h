// The bank's payment file "SLR.LST", made from the work list "BANKI.LST" in
// the layout of the receiving bank (layout codes ba04 to ba08, all small or
// all capital letters), and its copy under the bank's file name through the
// copy centre. Each layout carries the receiving bank's identifier code.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/os/outgoing_file.h"
#include "shared/text/fixed_format.h"
#include "work/wz32/reports_program.h"

namespace wz32 {

inline constexpr const char* kWorkListFile = "BANKI.LST";
inline constexpr const char* kBankFile = "SLR.LST";

enum class BankLayout { Ba04, Ba05, Ba06, Ba07, Ba08 };

// The layout of a 4-character code; none for any other code.
std::optional<BankLayout> BankLayoutOf(std::string_view layoutCode);

// What the headers of the layouts take from the run.
struct BankFileRun {
  std::string firmAccount;       // the chosen bank's, 22
  std::string firmFullName;      // company_field::firmName, 40
  std::string bulstat;           // company_field::bulstat, 20
  std::string currency = "BGN";  // the database's currency code, 3
  double total = 0;
  int payments = 0;
  std::string todayStamp;  // YYYYMMDD
  std::string todayText;   // DD.MM.YYYY
  int todayDay = 0, todayMonth = 0, todayYear2 = 0;
};

// ba04 names the bank's file by today's date: "O", day, month, two-digit
// year and "P.DP0".
std::string Ba04FileName(const BankFileRun& run);

// The header line of a layout, if it has one. The run's texts go in as the
// work list's do (kBankTextLayout).
std::optional<std::string> BankFileHeader(BankLayout layout, const BankFileRun& run);
// The bank file's line of one work-list line.
std::string BankFileLine(BankLayout layout, std::string_view workListLine, const BankFileRun& run);
// The same made in `line`, whose buffer is kept from line to line.
void PutBankFileLine(text::FixedLine& line, BankLayout layout, std::string_view workListLine, const BankFileRun& run);

// Whether a line of the bank file matches its layout: the separated layouts
// (ba05, ba07) by their count of fields, the fixed ones by their width;
// no control character but the layout's separator.
bool BankFileLineIsWellFormed(BankLayout layout, std::string_view line, bool header);

enum class BankFileOutcome { Written, NoLayout, Failed, NotWritten };

// Makes "SLR.LST" from "BANKI.LST" in `folder` (empty: the working
// directory) and writes it whole through `bankFile`, which the caller holds.
// Failed: the work list could not be opened or read; `failure` holds the
// cause. NotWritten: the file was not written whole, or a line did not match
// its layout; the user has been told and the old file is kept. A ba04 file
// replaces `exportFileName`.
// The work list is read back rather than kept from the pass: the file's
// header carries the pass's total and payment count, which are known only
// when the last person is paid, and reading the lines back keeps memory the
// same whatever the number of persons.
BankFileOutcome MakeBankFile(engine::RecordEngine& engine, const std::string& folder, std::string_view layoutCode,
                             const BankFileRun& run, std::string& exportFileName, os::HeldOutgoingFile& bankFile,
                             engine::Status& failure);

// Asks whether to save the bank file, then runs the copy centre with the
// bank file, the proposed name and "/o", and waits for it; a copy centre
// that cannot be started or that ends with another code than 0 is reported.
void CopyBankFile(int callingDialog, const std::string& bankFilePath, std::string_view exportFileName);

std::string BankCopyFailure();

// What the user is told when the chosen bank's layout code names none of the
// layouts: no bank file is made.
std::string NoBankLayoutText(std::string_view bankName, std::string_view layoutCode);

// What the user is told when the chosen bank has no layout code, or no file
// name: no bank file is made.
std::string NoBankFileText(std::string_view bankName, std::string_view layoutCode);

}  // namespace wz32
