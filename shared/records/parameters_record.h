// `ParametersRecord`: further numeric parameters of the month (350 bytes in
// one file record).
#pragma once

#include "shared/records/record_image.h"

namespace records {

using ParametersImage = RecordImage;

// The layout of the parameters record (350 bytes). Bytes 18..23, 52..127 and
// 344..345 are carried with the record and read by no program.
namespace parameters_field {
using namespace layout;
// Offsets are positions in the stored record, so moving a field changes how existing databases are
// read. The nine int16 fields from here fill bytes 0..17.
inline constexpr FieldLayout highRateFlag = int16("highRateFlag", 0);
inline constexpr FieldLayout benefitFactorsFlag = int16("benefitFactorsFlag", 2);
inline constexpr FieldLayout maternityRow = int16("maternityRow", 4);
inline constexpr FieldLayout pregnancyRow = int16("pregnancyRow", 6);
inline constexpr FieldLayout wholeUnitsFlag = int16("wholeUnitsFlag", 8);
inline constexpr FieldLayout advanceFirstFlag = int16("advanceFirstFlag", 10);
inline constexpr FieldLayout sickLeaveRow = int16("sickLeaveRow", 12);
inline constexpr FieldLayout indicator31Flag = int16("indicator31Flag", 14);
inline constexpr FieldLayout employerSickRow = int16("employerSickRow", 16);
// Both ends belong to the range: 1..500 holds 500 numbers. A start above the end means an empty
// range, which CheckRecordNumberRanges accepts.
inline constexpr FieldLayout personNumberStart = int16("personNumberStart", 24);
inline constexpr FieldLayout personNumberEnd = int16("personNumberEnd", 26);
// Signed, so month records may lie below the persons as well as above them. With offset 1000,
// person 120 has his month record at 1120.
inline constexpr FieldLayout monthRecordOffset = int16("monthRecordOffset", 28);
inline constexpr FieldLayout mainActivityRow = int16("mainActivityRow", 30);
// Five real4 fields of 4 bytes follow one another from here to byte 51.
inline constexpr FieldLayout overtimePercent = real4("overtimePercent", 32);
inline constexpr FieldLayout holidayOvertimePercent = real4("holidayOvertimePercent", 36);
inline constexpr FieldLayout halfMinimumIncome = real4("halfMinimumIncome", 40);
inline constexpr FieldLayout disabilityReliefAmount = real4("disabilityReliefAmount", 44);
inline constexpr FieldLayout employerSickPercent = real4("employerSickPercent", 48);
// Twelve names of 10 bytes fill bytes 128..247, so the year texts begin at 248.
inline constexpr FieldLayout monthNames = texts("monthNames", 128, 10, 12);  // months 1..12
// Sixteen texts of 6 bytes fill bytes 248..343 and cover the years 2014 to 2029.
inline constexpr FieldLayout yearTexts = texts("yearTexts", 248, 6, 16);     // element i: the year 2013 + i
inline constexpr FieldLayout periodYearIndex = int16("periodYearIndex", 346);
// The last field: bytes 348 and 349 complete the 350 bytes of kLength.
inline constexpr FieldLayout periodMonth = int16("periodMonth", 348);

// Listed in offset order. The byte ranges that no field names have no entry, so the table does not
// cover the record without gaps.
inline constexpr FieldLayout kLayout[] = {highRateFlag,
                                          benefitFactorsFlag,
                                          maternityRow,
                                          pregnancyRow,
                                          wholeUnitsFlag,
                                          advanceFirstFlag,
                                          sickLeaveRow,
                                          indicator31Flag,
                                          employerSickRow,
                                          personNumberStart,
                                          personNumberEnd,
                                          monthRecordOffset,
                                          mainActivityRow,
                                          overtimePercent,
                                          holidayOvertimePercent,
                                          halfMinimumIncome,
                                          disabilityReliefAmount,
                                          employerSickPercent,
                                          monthNames,
                                          yearTexts,
                                          periodYearIndex,
                                          periodMonth};
}  // namespace parameters_field

// The parameters record read-only: every field by name, no setter.
class ConstParametersRecord : public ConstImageView<kFileRecordBytes> {
 public:
  using ConstImageView::ConstImageView;

  // The settings load and write transfer exactly this many bytes. A field added beyond byte 349
  // would be neither read nor saved unless this grows too.
  static constexpr std::size_t kLength = 350;
  // Elements count from 1, so year y is element y - kFirstYear + 1: 2024 gives 11.
  static constexpr int kFirstYear = 2014;  // yearTexts element 1
  // Taken from the layout, so a change of the count there carries over to this constant.
  static constexpr int kYearTexts = parameters_field::yearTexts.count;

  // The flags are plain int16 numbers here, not bool, and no getter checks the stored value.
  std::int16_t highRateFlag() const { return getInt16(parameters_field::highRateFlag); }
  std::int16_t benefitFactorsFlag() const { return getInt16(parameters_field::benefitFactorsFlag); }
  std::int16_t maternityRow() const { return getInt16(parameters_field::maternityRow); }
  std::int16_t pregnancyRow() const { return getInt16(parameters_field::pregnancyRow); }
  std::int16_t wholeUnitsFlag() const { return getInt16(parameters_field::wholeUnitsFlag); }
  std::int16_t advanceFirstFlag() const { return getInt16(parameters_field::advanceFirstFlag); }
  std::int16_t sickLeaveRow() const { return getInt16(parameters_field::sickLeaveRow); }
  std::int16_t indicator31Flag() const { return getInt16(parameters_field::indicator31Flag); }
  std::int16_t employerSickRow() const { return getInt16(parameters_field::employerSickRow); }
  std::int16_t personNumberStart() const { return getInt16(parameters_field::personNumberStart); }
  std::int16_t personNumberEnd() const { return getInt16(parameters_field::personNumberEnd); }
  std::int16_t monthRecordOffset() const { return getInt16(parameters_field::monthRecordOffset); }
  std::int16_t mainActivityRow() const { return getInt16(parameters_field::mainActivityRow); }
  // The stored value has single precision; returning double adds no digits. A stored 0.1 comes
  // back as about 0.1000000015, so comparing it with the double 0.1 fails.
  double overtimePercent() const { return getReal4(parameters_field::overtimePercent); }
  double holidayOvertimePercent() const { return getReal4(parameters_field::holidayOvertimePercent); }
  double halfMinimumIncome() const { return getReal4(parameters_field::halfMinimumIncome); }
  double disabilityReliefAmount() const { return getReal4(parameters_field::disabilityReliefAmount); }
  double employerSickPercent() const { return getReal4(parameters_field::employerSickPercent); }

  // Months count from 1. A name shorter than its 10 bytes is stored with trailing blanks.
  std::string_view monthName(int month) const { return getText(parameters_field::monthNames, month); }
  // Element i is the year 2013 + i.
  std::string_view yearText(int i) const { return getText(parameters_field::yearTexts, i); }
  std::int16_t periodYearIndex() const { return getInt16(parameters_field::periodYearIndex); }
  std::int16_t periodMonth() const { return getInt16(parameters_field::periodMonth); }
};

// The parameters record to change: the getters above and a setter for each field.
class ParametersRecord : public MutableView<ConstParametersRecord> {
 public:
  using MutableView::MutableView;

  // The setters change the image in memory only; the database changes when WriteParametersRecord
  // sends it.
  void setHighRateFlag(std::int16_t v) { putInt16(parameters_field::highRateFlag, v); }
  void setBenefitFactorsFlag(std::int16_t v) { putInt16(parameters_field::benefitFactorsFlag, v); }
  void setMaternityRow(std::int16_t v) { putInt16(parameters_field::maternityRow, v); }
  void setPregnancyRow(std::int16_t v) { putInt16(parameters_field::pregnancyRow, v); }
  void setWholeUnitsFlag(std::int16_t v) { putInt16(parameters_field::wholeUnitsFlag, v); }
  void setAdvanceFirstFlag(std::int16_t v) { putInt16(parameters_field::advanceFirstFlag, v); }
  void setSickLeaveRow(std::int16_t v) { putInt16(parameters_field::sickLeaveRow, v); }
  void setIndicator31Flag(std::int16_t v) { putInt16(parameters_field::indicator31Flag, v); }
  void setEmployerSickRow(std::int16_t v) { putInt16(parameters_field::employerSickRow, v); }
  // This field, the range end and the month offset depend on one another, yet each setter takes
  // its value unchecked. Set all three first, then run CheckRecordNumberRanges before writing,
  // since a half-changed set may fail although the final one is good.
  void setPersonNumberStart(std::int16_t v) { putInt16(parameters_field::personNumberStart, v); }
  void setPersonNumberEnd(std::int16_t v) { putInt16(parameters_field::personNumberEnd, v); }
  void setMonthRecordOffset(std::int16_t v) { putInt16(parameters_field::monthRecordOffset, v); }
  void setMainActivityRow(std::int16_t v) { putInt16(parameters_field::mainActivityRow, v); }
  // The parameter is float, so a double is rounded to single precision at the call, before it is
  // stored.
  void setOvertimePercent(float v) { putReal4(parameters_field::overtimePercent, v); }
  void setHolidayOvertimePercent(float v) { putReal4(parameters_field::holidayOvertimePercent, v); }
  void setHalfMinimumIncome(float v) { putReal4(parameters_field::halfMinimumIncome, v); }
  void setDisabilityReliefAmount(float v) { putReal4(parameters_field::disabilityReliefAmount, v); }
  void setEmployerSickPercent(float v) { putReal4(parameters_field::employerSickPercent, v); }
  void setMonthName(int month, std::string_view t) { putText(parameters_field::monthNames, month, t); }
  void setYearText(int i, std::string_view t) { putText(parameters_field::yearTexts, i, t); }
  void setPeriodYearIndex(std::int16_t v) { putInt16(parameters_field::periodYearIndex, v); }
  void setPeriodMonth(std::int16_t v) { putInt16(parameters_field::periodMonth, v); }
};

// Whether the numbers that new persons and their month records get fit the
// database. A person's month record lies at personal number +
// `monthRecordOffset`, so the two ranges must lie within MinKey..MaxKey and
// must not share a number; a writer of the parameters refuses settings that
// fail here.
enum class RecordRangeCheck {
  // Also the answer for an empty range, whatever the offset and the key limits are.
  Ok = 0,
  // The conditions are tested in the order of these codes and the first that fails is returned, so
  // settings with several faults show only the lowest code. A start of 0 is refused even if MinKey
  // is 0.
  PersonRangeOutsideKeys = 1,  // personNumberStart..personNumberEnd not within MinKey..MaxKey (or not positive)
  // Testing the two ends is enough, because the offset shifts every number equally. Persons 1..500
  // with offset 1000 need a MaxKey of at least 1500.
  MonthRangeOutsideKeys = 2,   // the same numbers + monthRecordOffset not within MinKey..MaxKey
  // Returned when the offset, taken without its sign, is at most end - start. For persons 1..500,
  // offset 499 puts the month record of person 1 at 500, a personal number; 500 is the smallest
  // positive offset that passes, giving 501..1000. Offset 0 fails for every range that is not
  // empty.
  RangesOverlap = 3,           // a month record number is also a personal number
};

// Takes plain numbers, so values can be tested before they are put into a record.
RecordRangeCheck CheckRecordNumberRanges(int personNumberStart, int personNumberEnd, int monthRecordOffset, int minKey,
                                         int maxKey);
// Passes the record's own start, end and offset to the overload above, so both give the same
// answer for the same settings.
RecordRangeCheck CheckRecordNumberRanges(const ParametersRecord& parameters, int minKey, int maxKey);

}  // namespace records
