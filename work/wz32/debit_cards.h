// The debit-card export ("Извлечения за Деб.Карти"): pays the advance or the
// net pay to the card accounts at one bank after the other. Each pass lists
// the payments with the total in words, keeps them in the work list
// "BANKI.LST" and, when the bank has a file layout and a file name, makes
// the bank's file and offers to copy it there.
#pragma once

#include <string>

#include "shared/records/bank_table.h"
#include "work/wz32/reports_program.h"

namespace wz32 {

inline constexpr int kDebitCardDialog = 58090;
inline constexpr int kDebitCardFirmLine = 56080;
inline constexpr int kBankList = 58122;
inline constexpr int kChosenBank = 58025;
inline constexpr int kAdvanceRadio = 58131;
inline constexpr int kNetPayRadio = 58132;
inline constexpr int kAmountKindList = 58123;
inline constexpr int kChosenAmountKind = 58026;
inline constexpr int kBankFileButton = 56073;
inline constexpr int kDebitCardExit = 8;
// Banks the dialog offers: the first seven of the table.
inline constexpr int kOfferedBanks = 7;

inline constexpr int kAdvancePayment = 1;
inline constexpr int kNetPayPayment = 2;

// What a second user is told while another export holds the work files.
std::string BankFilesBusyText();

// The dialog's window title, 45 characters.
std::string DebitCardTitle();

// Command 53206.
ReportEnd ExportDebitCardPayments(ReportsProgram& program);

}  // namespace wz32
