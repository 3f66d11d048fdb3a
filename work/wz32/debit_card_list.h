// What the debit-card export writes for each payment to one bank: a line of
// the printed payment list and a line of the work list "BANKI.LST", from
// which the bank's own file is made (bank_files.h); and the extra payees a
// bank may have beside the persons, read from "<layout code>.adi".
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shared/records/person_record.h"
#include "shared/text/fixed_format.h"
#include "shared/text/outgoing_text.h"

namespace wz32 {

inline constexpr std::size_t kWorkListLineWidth = 182;
inline constexpr int kPaymentListThreshold = 60;
// Every text reaches the work list, and through it each bank's layout, as
// text::MakeOutgoingText makes it safe: without the separators of the
// separated layouts (";" of ba07, TAB of ba05) and without line breaks.
inline constexpr text::OutgoingLayout kBankTextLayout{0, ';'};

// `PaymentKindWord`s, 8 characters.
std::string AdvanceKindWord();
std::string NetPayKindWord();
std::string ExtraPayeeKindWord();

// One payment: a person, or an extra payee of the bank.
struct Payment {
  int linom = 0;
  std::string firstName, middleName, familyName;  // 11 (12 for a person), 12, 12
  std::string egn;                                // 10
  std::string account;                            // 22
  double amount = 0;
};

Payment PaymentOf(const records::PersonRecord& person, double amount);

// What every work-list line of one run carries beside the payment.
struct WorkListRun {
  int bank = 0;                  // 1..7
  std::string bulstat;           // company_field::bulstat, 20
  std::string firmAccount;       // the bank's `firmAccount`, 22
  std::string kindWord;          // `PaymentKindWord`, 8
  std::string period;            // "MM.YY", 5
  std::string firmFullName;      // company_field::firmName, 40
  std::string currency = "BGN";  // the database's currency code, 3
};

// `BankWorkListRecord`: 182 characters, its texts made safe.
std::string WorkListLine(const WorkListRun& run, int row, const Payment& payment);
// The same made in `line`, whose buffer is kept from line to line.
void PutWorkListLine(text::FixedLine& line, const WorkListRun& run, int row, const Payment& payment);

// Whether a line read back is a work-list line: 182 characters, none of
// them a control character or ";".
bool WorkListLineIsWellFormed(std::string_view line);

// The printed list.
std::vector<std::string> PaymentListHeading(std::string_view bankName, std::string_view monthTitle,
                                            std::string_view firmName40, std::string_view amountKind);
void PutPaymentListLine(text::FixedLine& line, int row, const Payment& payment);
// The total in figures and in words, in the database's currency (the
// currency index of dates::Period).
std::vector<std::string> PaymentListClosing(double total, int currency);

// The amount-kind texts of the dialog and the list, 20 characters.
std::string AdvanceKindText();
std::string NetPayKindText();

// The extra-payees file of a layout code: the code without its trailing
// blanks and ".adi"; none for a code that is blank or would name a file
// outside the working folder.
std::optional<std::string> ExtraPayeesFileName(std::string_view layoutCode);

// One line of an extra-payees file; nothing when the line cannot be read
// (its number or its amount is no number), which ends the reading.
std::optional<Payment> ReadExtraPayee(std::string_view line);

}  // namespace wz32
