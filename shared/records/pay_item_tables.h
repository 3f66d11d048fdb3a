// `PayItemTables`: names, carry-over flags, calculation methods and targets of
// the pay items k = 1..51 (accruals 1-15, compensations 16-28, deductions
// 29-51; deduction row r = k - 28). One 1944-byte block over four file
// records; the fourth holds only its first 408 bytes.
#pragma once

#include <string_view>

#include "shared/records/record_image.h"

namespace records {

inline constexpr int kPayItems = 51;
inline constexpr int kTargets = 5;

// `CalcMethod`: how an item's entered value becomes its amount.
enum class CalcMethod : std::int16_t {
  Automatic = 0,
  Amount = 1,
  ByDaysWorked = 2,
  ByDaysWithLeave = 3,
  ByDaysWithBenefits = 4,
  PercentOfWorkedSalary = 5,
  FactorOfWorkedSalary = 6,
  PerDayWorked = 7,
  PercentOfHealthBase = 8,
  PercentOfSocialBase = 9,
  PercentOfTaxableSum = 10,
  PercentOfBenefits = 11,
  PercentOfSocialExpenses = 12,
};
inline constexpr int kCalcMethods = 13;

// The 40-character texts under which the set-up editor offers each method,
// code page 1251.
std::string_view CalcMethodText(int code);

// The three lists of 24 named lines and the line that carries an item.
enum class PayItemList { Accruals, Compensations, Deductions };
struct PayItemLine {
  PayItemList list;
  int line;  // 1..24
};
// REQUIRES: 1 <= k <= 51.
PayItemLine LineOfPayItem(int k);

// The layout of the pay-item tables (1944 bytes over four file records).
namespace pay_item_field {
using namespace layout;
inline constexpr FieldLayout accrualNames = texts("accrualNames", 0, 15, 24);
inline constexpr FieldLayout compensationNames = texts("compensationNames", 360, 15, 24);
inline constexpr FieldLayout deductionNames = texts("deductionNames", 720, 15, 24);
inline constexpr FieldLayout spareNames = texts("spareNames", 1080, 15, 10);           // used by no computation
inline constexpr FieldLayout keepForNextMonth = int16s("keepForNextMonth", 1230, 51);  // element k: item k
inline constexpr FieldLayout calcMethod = int16s("calcMethod", 1332, 51);              // element k: item k
// Element (k, j) is number (k - 1) + 28 (j - 1) + 1: item k = 1..28 adds to sum j.
inline constexpr FieldLayout accrualTargets = int16s("accrualTargets", 1434, 28 * 5);
// Element (r, j) is number (r - 1) + 23 (j - 1) + 1: deduction row r acts on target j.
inline constexpr FieldLayout deductionTargets = int16s("deductionTargets", 1714, 23 * 5);

inline constexpr FieldLayout kLayout[] = {accrualNames,     compensationNames, deductionNames, spareNames,
                                          keepForNextMonth, calcMethod,        accrualTargets, deductionTargets};
}  // namespace pay_item_field

using PayItemTablesImage = BlockImage<4>;

// The pay-item tables read-only: every field by name, no setter.
class ConstPayItemTables : public ConstImageView<4 * kFileRecordBytes> {
 public:
  using ConstImageView::ConstImageView;

  static constexpr std::size_t kLength = 1944;
  static constexpr std::size_t kNameWidth = pay_item_field::accrualNames.width;
  static constexpr int kLines = pay_item_field::accrualNames.count;
  static constexpr int kSpareNames = pay_item_field::spareNames.count;

  static constexpr std::size_t nameOffset(PayItemList list, int line) {
    const FieldLayout& names = list == PayItemList::Accruals        ? pay_item_field::accrualNames
                               : list == PayItemList::Compensations ? pay_item_field::compensationNames
                                                                    : pay_item_field::deductionNames;
    return names.at(line);
  }
  std::string_view name(PayItemList list, int line) const { return getText(nameOffset(list, line), kNameWidth); }
  std::string_view payItemName(int k) const {
    const PayItemLine at = LineOfPayItem(k);
    return name(at.list, at.line);
  }
  static constexpr std::size_t spareNameOffset(int i) { return pay_item_field::spareNames.at(i); }
  std::string_view spareName(int i) const { return getText(spareNameOffset(i), kNameWidth); }

  static constexpr std::size_t keepForNextMonthOffset(int k) { return pay_item_field::keepForNextMonth.at(k); }
  std::int16_t keepForNextMonth(int k) const { return getInt16(keepForNextMonthOffset(k)); }

  static constexpr std::size_t calcMethodOffset(int k) { return pay_item_field::calcMethod.at(k); }
  std::int16_t calcMethod(int k) const { return getInt16(calcMethodOffset(k)); }

  // Element (k, j), k = 1..28 changing first: 1 = item k adds to sum j.
  static constexpr std::size_t accrualTargetOffset(int k, int j) {
    assert(k >= 1 && k <= 28 && j >= 1 && j <= kTargets);
    return pay_item_field::accrualTargets.at((k - 1) + 28 * (j - 1) + 1);
  }
  std::int16_t accrualTarget(int k, int j) const { return getInt16(accrualTargetOffset(k, j)); }

  // Element (r, j), r = 1..23 changing first: 1 = deduction row r acts on target j.
  static constexpr std::size_t deductionTargetOffset(int r, int j) {
    assert(r >= 1 && r <= 23 && j >= 1 && j <= kTargets);
    return pay_item_field::deductionTargets.at((r - 1) + 23 * (j - 1) + 1);
  }
  std::int16_t deductionTarget(int r, int j) const { return getInt16(deductionTargetOffset(r, j)); }
};

// The pay-item tables to change: the getters above and a setter for each field.
class PayItemTables : public MutableView<ConstPayItemTables> {
 public:
  using MutableView::MutableView;

  void setName(PayItemList list, int line, std::string_view t) { putText(nameOffset(list, line), kNameWidth, t); }
  void setSpareName(int i, std::string_view t) { putText(spareNameOffset(i), kNameWidth, t); }
  void setKeepForNextMonth(int k, std::int16_t v) { putInt16(keepForNextMonthOffset(k), v); }
  void setCalcMethod(int k, std::int16_t v) { putInt16(calcMethodOffset(k), v); }
  void setCalcMethod(int k, CalcMethod m) { setCalcMethod(k, static_cast<std::int16_t>(m)); }
  void setAccrualTarget(int k, int j, std::int16_t v) { putInt16(accrualTargetOffset(k, j), v); }
  void setDeductionTarget(int r, int j, std::int16_t v) { putInt16(deductionTargetOffset(r, j), v); }
};

}  // namespace records
