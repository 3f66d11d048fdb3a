// `ParametersRecord`: further numeric parameters of the month (350 bytes in
// one file record).
#pragma once

#include "shared/records/record_image.h"

namespace records {

using ParametersImage = RecordImage;

class ParametersRecord : public ImageView<kFileRecordBytes> {
 public:
  using ImageView::ImageView;

  static constexpr std::size_t kLength = 350;
  static constexpr int kFirstYear = 2014;  // yearTexts element 1
  static constexpr int kYearTexts = 16;

  std::int16_t highRateFlag() const { return getInt16(0); }
  void setHighRateFlag(std::int16_t v) { putInt16(0, v); }
  std::int16_t benefitFactorsFlag() const { return getInt16(2); }
  void setBenefitFactorsFlag(std::int16_t v) { putInt16(2, v); }
  std::int16_t maternityRow() const { return getInt16(4); }
  void setMaternityRow(std::int16_t v) { putInt16(4, v); }
  std::int16_t pregnancyRow() const { return getInt16(6); }
  void setPregnancyRow(std::int16_t v) { putInt16(6, v); }
  std::int16_t wholeUnitsFlag() const { return getInt16(8); }
  void setWholeUnitsFlag(std::int16_t v) { putInt16(8, v); }
  std::int16_t advanceFirstFlag() const { return getInt16(10); }
  void setAdvanceFirstFlag(std::int16_t v) { putInt16(10, v); }
  std::int16_t sickLeaveRow() const { return getInt16(12); }
  void setSickLeaveRow(std::int16_t v) { putInt16(12, v); }
  std::int16_t indicator31Flag() const { return getInt16(14); }
  void setIndicator31Flag(std::int16_t v) { putInt16(14, v); }
  std::int16_t employerSickRow() const { return getInt16(16); }
  void setEmployerSickRow(std::int16_t v) { putInt16(16, v); }
  std::int16_t personNumberStart() const { return getInt16(24); }
  void setPersonNumberStart(std::int16_t v) { putInt16(24, v); }
  std::int16_t personNumberEnd() const { return getInt16(26); }
  void setPersonNumberEnd(std::int16_t v) { putInt16(26, v); }
  std::int16_t monthRecordOffset() const { return getInt16(28); }
  void setMonthRecordOffset(std::int16_t v) { putInt16(28, v); }
  std::int16_t mainActivityRow() const { return getInt16(30); }
  void setMainActivityRow(std::int16_t v) { putInt16(30, v); }
  double overtimePercent() const { return getReal4(32); }
  void setOvertimePercent(float v) { putReal4(32, v); }
  double holidayOvertimePercent() const { return getReal4(36); }
  void setHolidayOvertimePercent(float v) { putReal4(36, v); }
  double halfMinimumIncome() const { return getReal4(40); }
  void setHalfMinimumIncome(float v) { putReal4(40, v); }
  double disabilityReliefAmount() const { return getReal4(44); }
  void setDisabilityReliefAmount(float v) { putReal4(44, v); }
  double employerSickPercent() const { return getReal4(48); }
  void setEmployerSickPercent(float v) { putReal4(48, v); }

  static constexpr std::size_t monthNameOffset(int month) {
    assert(month >= 1 && month <= 12);
    return 128 + 10 * static_cast<std::size_t>(month - 1);
  }
  std::string_view monthName(int month) const { return getText(monthNameOffset(month), 10); }
  void setMonthName(int month, std::string_view t) { putText(monthNameOffset(month), 10, t); }
  // Element i is the year 2013 + i.
  static constexpr std::size_t yearTextOffset(int i) {
    assert(i >= 1 && i <= kYearTexts);
    return 248 + 6 * static_cast<std::size_t>(i - 1);
  }
  std::string_view yearText(int i) const { return getText(yearTextOffset(i), 6); }
  void setYearText(int i, std::string_view t) { putText(yearTextOffset(i), 6, t); }
  std::int16_t periodYearIndex() const { return getInt16(346); }
  void setPeriodYearIndex(std::int16_t v) { putInt16(346, v); }
  std::int16_t periodMonth() const { return getInt16(348); }
  void setPeriodMonth(std::int16_t v) { putInt16(348, v); }
};

// Whether the numbers that new persons and their month records get fit the
// database. A person's month record lies at personal number +
// `monthRecordOffset`, so the two ranges must lie within MinKey..MaxKey and
// must not share a number; a writer of the parameters refuses settings that
// fail here.
enum class RecordRangeCheck {
  Ok = 0,
  PersonRangeOutsideKeys = 1,  // personNumberStart..personNumberEnd not within MinKey..MaxKey (or not positive)
  MonthRangeOutsideKeys = 2,   // the same numbers + monthRecordOffset not within MinKey..MaxKey
  RangesOverlap = 3,           // a month record number is also a personal number
};

RecordRangeCheck CheckRecordNumberRanges(int personNumberStart, int personNumberEnd, int monthRecordOffset,
                                         int minKey, int maxKey);
RecordRangeCheck CheckRecordNumberRanges(const ParametersRecord& parameters, int minKey, int maxKey);

}  // namespace records
