// The rows of the pay-slip set-up: the three lists of 24 named lines, the pay
// item each row carries, and what the editor shows of a row and stores back
// into the pay-item tables when an edit is applied.
#pragma once

#include <array>
#include <string>

#include "shared/records/pay_item_tables.h"

namespace virel32 {

inline constexpr int kAccrualList = 1;
inline constexpr int kCompensationList = 2;
inline constexpr int kDeductionList = 3;
inline constexpr int kPaySlipRows = 24;

// The pay item (1..51) that row 1..24 of list 1..3 carries; 0 when the row
// carries none: accrual rows 1-8 and 23-24, compensation rows 12-24 and
// deduction row 24. Only rows with an item can be edited.
int PaySlipRowItem(int list, int row);

// The editable values of a row as the parameter pane shows them.
struct PaySlipRowValues {
  std::string name;     // 15 characters
  int methodEntry = 1;  // entry of the method combo box: method + 1
  bool keepForNextMonth = false;
  std::array<bool, records::kTargets> targets{};
};

PaySlipRowValues PaySlipRowShown(const records::PayItemTables& tables, int list, int row);

// Stores the values of a row that carries an item: the name without its
// trailing blanks, padded to 15; the method (entry - 1, an entry outside the
// combo box keeps the stored one), except that the six compensation rows
// (items 16..21) always get method 1; the carry-over flag; the five targets
// (accrual targets for lists 1 and 2, deduction targets for list 3). A row
// without an item is left as it is.
void ApplyPaySlipRow(records::PayItemTables& tables, int list, int row, const PaySlipRowValues& values);

}  // namespace virel32
