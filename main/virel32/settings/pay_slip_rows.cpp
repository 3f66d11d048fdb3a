/*
 * Maps a list and row of the pay-slip set-up to a pay item and moves that row's values between the
 * pay-item tables and PaySlipRowValues. Showing and storing both go through PaySlipRowItem first,
 * and its 0 stops them before any per-item table is touched. Targets live in two tables, so the
 * item number also decides which of them is read or written.
 */
#include "main/virel32/settings/pay_slip_rows.h"

#include <algorithm>

#include "shared/text/field.h"

namespace virel32 {

namespace {

records::PayItemList listOf(int list) {
  switch (list) {
    case kAccrualList: return records::PayItemList::Accruals;
    case kCompensationList: return records::PayItemList::Compensations;
    default: return records::PayItemList::Deductions;
  }
}

// Items from 29 up have their targets in the deduction table, which counts from 1: item 29 is
// deduction 1, item 51 is deduction 23.
constexpr int kFirstDeductionItem = 29;
constexpr int kFirstCompensationRowItem = 16;
constexpr int kLastCompensationRowItem = 21;

bool target(const records::PayItemTables& t, int k, int j) {
  return (k < kFirstDeductionItem ? t.accrualTarget(k, j) : t.deductionTarget(k - 28, j)) == 1;
}

}  // namespace

// Accrual rows 9 to 22 give items 2 to 15, compensation rows 1 to 11 give 16 to 26, deduction rows
// 1 to 23 give 29 to 51.
int PaySlipRowItem(int list, int row) {
  if (row < 1 || row > kPaySlipRows) return 0;
  switch (list) {
    case kAccrualList: return row >= 9 && row <= 22 ? row - 7 : 0;
    case kCompensationList: return row <= 11 ? row + 15 : 0;
    case kDeductionList: return row <= 23 ? row + 28 : 0;
    default: return 0;
  }
}

PaySlipRowValues PaySlipRowShown(const records::PayItemTables& t, int list, int row) {
  PaySlipRowValues v;
  if (list < kAccrualList || list > kDeductionList || row < 1 || row > kPaySlipRows) return v;
  v.name = std::string(t.name(listOf(list), row));
  const int k = PaySlipRowItem(list, row);
  // The name is already filled in here, so a row without an item still shows its name, with
  // defaults for the rest.
  if (k == 0) return v;
  v.methodEntry = t.calcMethod(k) + 1;
  v.keepForNextMonth = t.keepForNextMonth(k) != 0;
  for (int j = 1; j <= records::kTargets; ++j) v.targets[static_cast<std::size_t>(j - 1)] = target(t, k, j);
  return v;
}

void ApplyPaySlipRow(records::PayItemTables& t, int list, int row, const PaySlipRowValues& v) {
  const int k = PaySlipRowItem(list, row);
  if (k == 0) return;
  std::string name(text::trimRight(v.name.substr(0, std::min(v.name.size(), records::PayItemTables::kNameWidth))));
  name.resize(records::PayItemTables::kNameWidth, ' ');
  t.setName(listOf(list), row, name);
  if (k >= kFirstCompensationRowItem && k <= kLastCompensationRowItem)
    t.setCalcMethod(k, records::CalcMethod::Amount);
  else if (v.methodEntry >= 1 && v.methodEntry <= records::kCalcMethods)
    t.setCalcMethod(k, static_cast<std::int16_t>(v.methodEntry - 1));
  t.setKeepForNextMonth(k, v.keepForNextMonth ? 1 : 0);
  for (int j = 1; j <= records::kTargets; ++j) {
    const std::int16_t on = v.targets[static_cast<std::size_t>(j - 1)] ? 1 : 0;
    if (k < kFirstDeductionItem)
      t.setAccrualTarget(k, j, on);
    else
      t.setDeductionTarget(k - 28, j, on);
  }
}

}  // namespace virel32
