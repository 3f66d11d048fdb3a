// The editor of the banks that pay salaries by debit card: name, the firm's
// account, the code of the bank-file layout and the name of the file, for
// banks 1..7 (bank 8 is kept as it is).
#pragma once

#include <string>
#include <string_view>

#include "main/virel32/main_program.h"
#include "shared/records/bank_table.h"

namespace virel32 {

inline constexpr int kBankDialog = 58010;
inline constexpr int kBankGrid = 58100;
inline constexpr int kBankNote = 56565;
inline constexpr int kBankRows = 7;
inline constexpr int kBankColumns = 4;

// The text of cell (column, row) from the table.
std::string BankCellText(int column, int row, const records::BankTable& table);
// Stores the text of a cell, cut or padded to its column's width; false,
// storing nothing, for a file name longer than its column: cut, it would
// name another file.
bool TakeBankCell(int column, int row, const std::string& typed, records::BankTable& table);
// The refusal of such a file name.
std::string LongBankFileNameText(std::string_view typed);

void EditBanks(MainProgram& p, int callerDialog);

}  // namespace virel32
