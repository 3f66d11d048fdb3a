// The person month record: class 2, record number = personal number +
// `monthRecordOffset`; the month's entered pay-item values and the bases
// derived from them.
#pragma once

#include "shared/records/record_image.h"

namespace records {

// The layout of the person month record (512 bytes; bytes from +438 on are
// written by no program).
namespace month_field {
using namespace layout;
inline constexpr FieldLayout recordClass = int16("recordClass", 0);        // 2
inline constexpr FieldLayout recordNumber = int16("recordNumber", 2);      // personal number + monthRecordOffset
inline constexpr FieldLayout kindKey = int16("kindKey", 4);                // key word 1: K + 1
inline constexpr FieldLayout zeroKeyWords = int16s("zeroKeyWords", 6, 4);  // key words 2-5: 0
inline constexpr FieldLayout foreignerFlag = int16("foreignerFlag", 14);   // key word 6
// Entered values: accrual items 2..15, items 22..28, deduction rows 1..23
// (items 29..51).
inline constexpr FieldLayout accrualValues = real8s("accrualValues", 16, 14);
inline constexpr FieldLayout itemValues = real8s("itemValues", 128, 7);
inline constexpr FieldLayout deductionValues = real8s("deductionValues", 184, 23);
inline constexpr FieldLayout employerSickYearTotal = real8("employerSickYearTotal", 368);
inline constexpr FieldLayout incapacityBenefitsSum = real8("incapacityBenefitsSum", 376);
inline constexpr FieldLayout socialExpensesSum = real8("socialExpensesSum", 384);
inline constexpr FieldLayout socialInsurableIncome = real8("socialInsurableIncome", 392);
inline constexpr FieldLayout healthInsurableIncome = real8("healthInsurableIncome", 400);
inline constexpr FieldLayout healthOnlyAndBenefitsSum = real8("healthOnlyAndBenefitsSum", 408);
inline constexpr FieldLayout halfMinimumBase = real8("halfMinimumBase", 416);
inline constexpr FieldLayout cappedInsurableSum = real8("cappedInsurableSum", 424);
inline constexpr FieldLayout incomeCode = text("incomeCode", 432, 6);  // "Код на доход"

inline constexpr FieldLayout kLayout[] = {recordClass,
                                          recordNumber,
                                          kindKey,
                                          zeroKeyWords,
                                          foreignerFlag,
                                          accrualValues,
                                          itemValues,
                                          deductionValues,
                                          employerSickYearTotal,
                                          incapacityBenefitsSum,
                                          socialExpensesSum,
                                          socialInsurableIncome,
                                          healthInsurableIncome,
                                          healthOnlyAndBenefitsSum,
                                          halfMinimumBase,
                                          cappedInsurableSum,
                                          incomeCode};
}  // namespace month_field

// The person month record read-only: every field by name, no setter.
class ConstPersonMonthRecord : public ConstImageView<kFileRecordBytes> {
 public:
  using ConstImageView::ConstImageView;

  static constexpr std::int16_t kClass = 2;
  static constexpr int kDeductionRows = month_field::deductionValues.count;

  std::int16_t recordClass() const { return getInt16(month_field::recordClass); }
  std::int16_t recordNumber() const { return getInt16(month_field::recordNumber); }
  std::int16_t keyWord(int i) const { return getInt16(keyWordOffset(i)); }
  // Key word 1: K + 1.
  std::int16_t kindKey() const { return getInt16(month_field::kindKey); }
  // Key word 6: 1 when the person's EGN field holds a foreigner's number (LNCH).
  std::int16_t foreignerFlag() const { return getInt16(month_field::foreignerFlag); }

  // Entered values. Accrual items k = 2..15, items k = 22..28, deduction rows
  // r = 1..23 (item 28 + r).
  static constexpr std::size_t accrualValueOffset(int k) { return month_field::accrualValues.at(k - 1); }
  static constexpr std::size_t itemValueOffset(int k) { return month_field::itemValues.at(k - 21); }
  static constexpr std::size_t deductionValueOffset(int r) { return month_field::deductionValues.at(r); }
  // Offset of the entered value of pay item k, or 0 for items whose value is
  // not kept here (item 1 and the compensation rows 16..21 live in the person).
  static constexpr std::size_t enteredValueOffset(int k) {
    if (k >= 2 && k <= 15) return accrualValueOffset(k);
    if (k >= 22 && k <= 28) return itemValueOffset(k);
    if (k >= 29 && k <= 51) return deductionValueOffset(k - 28);
    return 0;
  }

  double accrualValue(int k) const { return getReal8(accrualValueOffset(k)); }
  double itemValue(int k) const { return getReal8(itemValueOffset(k)); }
  double deductionValue(int r) const { return getReal8(deductionValueOffset(r)); }
  // Any item 1..51; items kept elsewhere read as 0 and are not written.
  double enteredValue(int k) const {
    const std::size_t off = enteredValueOffset(k);
    return off == 0 ? 0.0 : getReal8(off);
  }

  double employerSickYearTotal() const { return getReal8(month_field::employerSickYearTotal); }
  double incapacityBenefitsSum() const { return getReal8(month_field::incapacityBenefitsSum); }
  double socialExpensesSum() const { return getReal8(month_field::socialExpensesSum); }
  double socialInsurableIncome() const { return getReal8(month_field::socialInsurableIncome); }
  double healthInsurableIncome() const { return getReal8(month_field::healthInsurableIncome); }
  // healthOnlySum + incapacityBenefitsSum of the month.
  double healthOnlyAndBenefitsSum() const { return getReal8(month_field::healthOnlyAndBenefitsSum); }
  double halfMinimumBase() const { return getReal8(month_field::halfMinimumBase); }
  double cappedInsurableSum() const { return getReal8(month_field::cappedInsurableSum); }
  // "Код на доход"; a new record has "000" and three blanks.
  std::string_view incomeCode() const { return getText(month_field::incomeCode); }
};

// The person month record to change: the getters above and a setter for each field.
class PersonMonthRecord : public MutableView<ConstPersonMonthRecord> {
 public:
  using MutableView::MutableView;

  void setRecordClass(std::int16_t v) { putInt16(month_field::recordClass, v); }
  void setRecordNumber(std::int16_t v) { putInt16(month_field::recordNumber, v); }
  void setKeyWord(int i, std::int16_t v) { putInt16(keyWordOffset(i), v); }
  void setKindKey(std::int16_t v) { putInt16(month_field::kindKey, v); }
  void setForeignerFlag(std::int16_t v) { putInt16(month_field::foreignerFlag, v); }
  void setAccrualValue(int k, double v) { putReal8(accrualValueOffset(k), v); }
  void setItemValue(int k, double v) { putReal8(itemValueOffset(k), v); }
  void setDeductionValue(int r, double v) { putReal8(deductionValueOffset(r), v); }
  void setEnteredValue(int k, double v) {
    if (const std::size_t off = enteredValueOffset(k); off != 0) putReal8(off, v);
  }
  void setEmployerSickYearTotal(double v) { putReal8(month_field::employerSickYearTotal, v); }
  void setIncapacityBenefitsSum(double v) { putReal8(month_field::incapacityBenefitsSum, v); }
  void setSocialExpensesSum(double v) { putReal8(month_field::socialExpensesSum, v); }
  void setSocialInsurableIncome(double v) { putReal8(month_field::socialInsurableIncome, v); }
  void setHealthInsurableIncome(double v) { putReal8(month_field::healthInsurableIncome, v); }
  void setHealthOnlyAndBenefitsSum(double v) { putReal8(month_field::healthOnlyAndBenefitsSum, v); }
  void setHalfMinimumBase(double v) { putReal8(month_field::halfMinimumBase, v); }
  void setCappedInsurableSum(double v) { putReal8(month_field::cappedInsurableSum, v); }
  void setIncomeCode(std::string_view t) { putText(month_field::incomeCode, t); }
};

}  // namespace records
