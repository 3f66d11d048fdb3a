// The person month record: class 2, record number = personal number +
// `monthRecordOffset`; the month's entered pay-item values and the bases
// derived from them.
#pragma once

#include "shared/records/record_image.h"

namespace records {

class PersonMonthRecord : public ImageView<kFileRecordBytes> {
 public:
  using ImageView::ImageView;

  static constexpr std::int16_t kClass = 2;
  static constexpr int kDeductionRows = 23;

  std::int16_t recordClass() const { return getInt16(0); }
  void setRecordClass(std::int16_t v) { putInt16(0, v); }
  std::int16_t recordNumber() const { return getInt16(2); }
  void setRecordNumber(std::int16_t v) { putInt16(2, v); }
  std::int16_t keyWord(int i) const { return getInt16(keyWordOffset(i)); }
  void setKeyWord(int i, std::int16_t v) { putInt16(keyWordOffset(i), v); }
  // Key word 1: K + 1.
  std::int16_t kindKey() const { return keyWord(1); }
  void setKindKey(std::int16_t v) { setKeyWord(1, v); }
  // Key word 6: 1 when the person's EGN field holds a foreigner's number (LNCH).
  std::int16_t foreignerFlag() const { return keyWord(6); }
  void setForeignerFlag(std::int16_t v) { setKeyWord(6, v); }

  // Entered values. Accrual items k = 2..15, items k = 22..28, deduction rows
  // r = 1..23 (item 28 + r).
  static constexpr std::size_t accrualValueOffset(int k) {
    assert(k >= 2 && k <= 15);
    return 16 + 8 * static_cast<std::size_t>(k - 2);
  }
  static constexpr std::size_t itemValueOffset(int k) {
    assert(k >= 22 && k <= 28);
    return 128 + 8 * static_cast<std::size_t>(k - 22);
  }
  static constexpr std::size_t deductionValueOffset(int r) {
    assert(r >= 1 && r <= kDeductionRows);
    return 184 + 8 * static_cast<std::size_t>(r - 1);
  }
  // Offset of the entered value of pay item k, or 0 for items whose value is
  // not kept here (item 1 and the compensation rows 16..21 live in the person).
  static constexpr std::size_t enteredValueOffset(int k) {
    if (k >= 2 && k <= 15) return accrualValueOffset(k);
    if (k >= 22 && k <= 28) return itemValueOffset(k);
    if (k >= 29 && k <= 51) return deductionValueOffset(k - 28);
    return 0;
  }

  double accrualValue(int k) const { return getReal8(accrualValueOffset(k)); }
  void setAccrualValue(int k, double v) { putReal8(accrualValueOffset(k), v); }
  double itemValue(int k) const { return getReal8(itemValueOffset(k)); }
  void setItemValue(int k, double v) { putReal8(itemValueOffset(k), v); }
  double deductionValue(int r) const { return getReal8(deductionValueOffset(r)); }
  void setDeductionValue(int r, double v) { putReal8(deductionValueOffset(r), v); }
  // Any item 1..51; items kept elsewhere read as 0 and are not written.
  double enteredValue(int k) const {
    const std::size_t off = enteredValueOffset(k);
    return off == 0 ? 0.0 : getReal8(off);
  }
  void setEnteredValue(int k, double v) {
    if (const std::size_t off = enteredValueOffset(k); off != 0) putReal8(off, v);
  }

  double employerSickYearTotal() const { return getReal8(368); }
  void setEmployerSickYearTotal(double v) { putReal8(368, v); }
  double incapacityBenefitsSum() const { return getReal8(376); }
  void setIncapacityBenefitsSum(double v) { putReal8(376, v); }
  double socialExpensesSum() const { return getReal8(384); }
  void setSocialExpensesSum(double v) { putReal8(384, v); }
  double socialInsurableIncome() const { return getReal8(392); }
  void setSocialInsurableIncome(double v) { putReal8(392, v); }
  double healthInsurableIncome() const { return getReal8(400); }
  void setHealthInsurableIncome(double v) { putReal8(400, v); }
  // healthOnlySum + incapacityBenefitsSum of the month.
  double healthOnlyAndBenefitsSum() const { return getReal8(408); }
  void setHealthOnlyAndBenefitsSum(double v) { putReal8(408, v); }
  double halfMinimumBase() const { return getReal8(416); }
  void setHalfMinimumBase(double v) { putReal8(416, v); }
  double cappedInsurableSum() const { return getReal8(424); }
  void setCappedInsurableSum(double v) { putReal8(424, v); }
  // "Код на доход"; a new record has "000" and three blanks.
  std::string_view incomeCode() const { return getText(432, 6); }
  void setIncomeCode(std::string_view t) { putText(432, 6, t); }
};

}  // namespace records
