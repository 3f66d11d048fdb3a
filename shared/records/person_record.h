// The person record: class 1, record number = personal number (`linom`).
#pragma once

#include <string>

#include "shared/records/record_image.h"

namespace records {

// Key word 6 of the person record: which program confirmed the person last.
// Two characters, outside every bitmap range.
namespace status_mark {
inline constexpr std::string_view kNotConfirmed = "  ";
inline constexpr std::string_view kDeparted = "@ ";
inline constexpr std::string_view kSalaryConfirmed = "+ ";       // salary F3; insurance F4
inline constexpr std::string_view kDeclarationConfirmed = "++";  // insurance F3
}  // namespace status_mark

// Offsets of the contribution percentages (real4, per cent).
namespace rate {
inline constexpr std::size_t SoPr = 268;
inline constexpr std::size_t VtPen = 272;
inline constexpr std::size_t TrPen = 276;
inline constexpr std::size_t Daskal = 280;
inline constexpr std::size_t pr_26l = 284;  // personal, universal fund
inline constexpr std::size_t GVRS = 288;
inline constexpr std::size_t ZoPr = 292;
inline constexpr std::size_t PkbPr = 296;
inline constexpr std::size_t ObZab = 300;
inline constexpr std::size_t TrZlo = 304;
inline constexpr std::size_t socialExpensesEmployer = 308;  // "% СО за соц.разх", employer
inline constexpr std::size_t socialExpensesPersonal = 312;  // "% СО за соц.разх", personal
inline constexpr std::size_t pr_21l = 316;  // personal, first pension
inline constexpr std::size_t zop25l = 388;  // personal, health
}  // namespace rate

class PersonRecord : public ImageView<kFileRecordBytes> {
 public:
  using ImageView::ImageView;

  static constexpr std::int16_t kClass = 1;
  static constexpr std::size_t kFamilyNameWidth = 15;

  std::int16_t recordClass() const { return getInt16(0); }
  void setRecordClass(std::int16_t v) { putInt16(0, v); }
  std::int16_t linom() const { return getInt16(2); }
  void setLinom(std::int16_t v) { putInt16(2, v); }

  std::int16_t keyWord(int i) const { return getInt16(keyWordOffset(i)); }
  void setKeyWord(int i, std::int16_t v) { putInt16(keyWordOffset(i), v); }
  std::int16_t kindKey() const { return keyWord(1); }
  void setKindKey(std::int16_t v) { setKeyWord(1, v); }
  std::int16_t groupKey() const { return keyWord(2); }
  void setGroupKey(std::int16_t v) { setKeyWord(2, v); }
  std::int16_t shopKey() const { return keyWord(3); }
  void setShopKey(std::int16_t v) { setKeyWord(3, v); }
  std::int16_t accountKey() const { return keyWord(4); }
  void setAccountKey(std::int16_t v) { setKeyWord(4, v); }
  std::string_view statusMark() const { return getText(14, 2); }
  void setStatusMark(std::string_view mark) { putText(14, 2, mark); }

  std::string_view u1ime() const { return getText(16, 12); }
  void setU1ime(std::string_view t) { putText(16, 12, t); }
  std::string_view u2ime() const { return getText(28, 12); }
  void setU2ime(std::string_view t) { putText(28, 12, t); }
  // The family name is split: characters 1-11 and a blank at +40, characters
  // 12-15 at +368. A tail that was never written (zero bytes) reads as blanks.
  std::string familyName() const;
  void setFamilyName(std::string_view name);
  std::string_view u3ime() const { return getText(40, 12); }
  std::string_view familyNameTail() const { return getText(368, 4); }
  std::string_view profe() const { return getText(52, 12); }
  void setProfe(std::string_view t) { putText(52, 12, t); }
  std::string_view egn() const { return getText(64, 10); }
  void setEgn(std::string_view t) { putText(64, 10, t); }
  std::string_view pkod() const { return getText(74, 4); }
  void setPkod(std::string_view t) { putText(74, 4, t); }
  std::string_view oblast() const { return getText(78, 14); }
  void setOblast(std::string_view t) { putText(78, 14, t); }
  std::string_view town() const { return getText(92, 14); }
  void setTown(std::string_view t) { putText(92, 14, t); }
  std::string_view street() const { return getText(106, 30); }
  void setStreet(std::string_view t) { putText(106, 30, t); }
  std::string_view bankAccount() const { return getText(136, 22); }
  void setBankAccount(std::string_view t) { putText(136, 22, t); }

  // Activity words: salary formation's and the insurance program's
  // confirmation of the person for the month.
  std::int16_t salaryActiveWord() const { return getInt16(158); }
  void setSalaryActiveWord(std::int16_t v) { putInt16(158, v); }
  std::int16_t leftFlag() const { return getInt16(160); }
  void setLeftFlag(std::int16_t v) { putInt16(160, v); }
  std::int16_t insuredTypeChoice() const { return getInt16(162); }
  void setInsuredTypeChoice(std::int16_t v) { putInt16(162, v); }
  std::int16_t insuredTypeChangedWord() const { return getInt16(164); }
  void setInsuredTypeChangedWord(std::int16_t v) { putInt16(164, v); }
  std::int16_t insuranceActiveWord() const { return getInt16(166); }
  void setInsuranceActiveWord(std::int16_t v) { putInt16(166, v); }
  std::int16_t paymentCode() const { return getInt16(168); }
  void setPaymentCode(std::int16_t v) { putInt16(168, v); }
  std::int16_t taxCode() const { return getInt16(170); }
  void setTaxCode(std::int16_t v) { putInt16(170, v); }
  // Nonzero forbids deletion; cleared by the rebuild programs.
  std::int16_t deletionGuardWord() const { return getInt16(174); }
  void setDeletionGuardWord(std::int16_t v) { putInt16(174, v); }
  std::int16_t disabledFlag() const { return getInt16(176); }
  void setDisabledFlag(std::int16_t v) { putInt16(176, v); }
  std::int16_t outsideDecl6Flag() const { return getInt16(178); }
  void setOutsideDecl6Flag(std::int16_t v) { putInt16(178, v); }

  // j = 1 days worked, 2 paid-leave days, 3 half-minimum days, 3 + m the days
  // of compensation row m = 1..6.
  static constexpr std::size_t dayCountOffset(int j) {
    assert(j >= 1 && j <= 9);
    return 180 + 2 * static_cast<std::size_t>(j - 1);
  }
  std::int16_t dayCount(int j) const { return getInt16(dayCountOffset(j)); }
  void setDayCount(int j, std::int16_t v) { putInt16(dayCountOffset(j), v); }
  std::int16_t daysWorked() const { return dayCount(1); }
  std::int16_t paidLeaveDays() const { return dayCount(2); }
  std::int16_t halfMinimumDays() const { return dayCount(3); }
  std::int16_t compensationDays(int m) const { return dayCount(3 + m); }
  void setCompensationDays(int m, std::int16_t v) { setDayCount(3 + m, v); }
  // Read by no program; set to 0 by the next-month builder and the repair.
  std::int16_t rebuildClearedWord() const { return getInt16(198); }
  void setRebuildClearedWord(std::int16_t v) { putInt16(198, v); }

  std::int16_t employerSickDaysYear() const { return getInt16(200); }
  void setEmployerSickDaysYear(std::int16_t v) { putInt16(200, v); }
  std::int16_t insuranceSavedWord() const { return getInt16(202); }
  void setInsuranceSavedWord(std::int16_t v) { putInt16(202, v); }
  std::int16_t insuredType() const { return getInt16(204); }
  void setInsuredType(std::int16_t v) { putInt16(204, v); }
  std::int16_t workTimeCode1() const { return getInt16(206); }
  void setWorkTimeCode1(std::int16_t v) { putInt16(206, v); }
  // i = 1..5 for the three day lists of the declaration.
  std::int16_t startDay(int i) const { return getInt16(dayListOffset(208, i)); }
  void setStartDay(int i, std::int16_t v) { putInt16(dayListOffset(208, i), v); }
  std::int16_t stopDay(int i) const { return getInt16(dayListOffset(218, i)); }
  void setStopDay(int i, std::int16_t v) { putInt16(dayListOffset(218, i), v); }
  std::int16_t insuredDays(int i) const { return getInt16(dayListOffset(228, i)); }
  void setInsuredDays(int i, std::int16_t v) { putInt16(dayListOffset(228, i), v); }
  std::int16_t sixthDayWord() const { return getInt16(238); }
  void setSixthDayWord(std::int16_t v) { putInt16(238, v); }
  std::string_view terminationCodes() const { return getText(240, 6); }
  void setTerminationCodes(std::string_view t) { putText(240, 6, t); }
  std::int16_t bankIndex() const { return getInt16(246); }
  void setBankIndex(std::int16_t v) { putInt16(246, v); }
  std::int16_t activityCode() const { return getInt16(248); }
  void setActivityCode(std::int16_t v) { putInt16(248, v); }
  std::int16_t professionGroup() const { return getInt16(250); }
  void setProfessionGroup(std::int16_t v) { putInt16(250, v); }
  std::int16_t secondInsuredTypeWord() const { return getInt16(252); }
  void setSecondInsuredTypeWord(std::int16_t v) { putInt16(252, v); }
  std::int16_t workTimeCode2() const { return getInt16(254); }
  void setWorkTimeCode2(std::int16_t v) { putInt16(254, v); }
  std::int16_t firstStartDayCopy() const { return getInt16(256); }
  void setFirstStartDayCopy(std::int16_t v) { putInt16(256, v); }
  std::int16_t firstStopDayCopy() const { return getInt16(258); }
  void setFirstStopDayCopy(std::int16_t v) { putInt16(258, v); }
  std::int16_t oldLayoutWord() const { return getInt16(260); }
  void setOldLayoutWord(std::int16_t v) { putInt16(260, v); }

  double bonusPercent() const { return getReal4(264); }
  void setBonusPercent(float v) { putReal4(264, v); }
  // Contribution percentages by offset (see namespace rate).
  double rate(std::size_t off) const { return getReal4(off); }
  void setRate(std::size_t off, float v) { putReal4(off, v); }
  double SoPr() const { return rate(rate::SoPr); }
  double VtPen() const { return rate(rate::VtPen); }
  double TrPen() const { return rate(rate::TrPen); }
  double Daskal() const { return rate(rate::Daskal); }
  double pr_26l() const { return rate(rate::pr_26l); }
  double GVRS() const { return rate(rate::GVRS); }
  double ZoPr() const { return rate(rate::ZoPr); }
  double PkbPr() const { return rate(rate::PkbPr); }
  double ObZab() const { return rate(rate::ObZab); }
  double TrZlo() const { return rate(rate::TrZlo); }
  double socialExpensesEmployerRate() const { return rate(rate::socialExpensesEmployer); }
  double socialExpensesPersonalRate() const { return rate(rate::socialExpensesPersonal); }
  double pr_21l() const { return rate(rate::pr_21l); }
  double zop25l() const { return rate(rate::zop25l); }

  double secondHours() const { return getReal4(328); }
  void setSecondHours(float v) { putReal4(328, v); }
  double hours() const { return getReal4(332); }
  void setHours(float v) { putReal4(332, v); }
  // Declaration values of the insurance program (real4), by indicator.
  double maternityHealthIncome() const { return getReal4(340); }         // 17.1
  void setMaternityHealthIncome(float v) { putReal4(340, v); }
  double benefitCalculationBase() const { return getReal4(344); }        // 17.2
  void setBenefitCalculationBase(float v) { putReal4(344, v); }
  double voluntaryPensionContributions() const { return getReal4(348); }  // 32
  void setVoluntaryPensionContributions(float v) { putReal4(348, v); }
  double voluntaryHealthContributions() const { return getReal4(352); }   // 33
  void setVoluntaryHealthContributions(float v) { putReal4(352, v); }
  double declaredNetPay() const { return getReal4(356); }                 // 34
  void setDeclaredNetPay(float v) { putReal4(356, v); }
  double declaredTaxableIncome() const { return getReal4(360); }          // 31
  void setDeclaredTaxableIncome(float v) { putReal4(360, v); }
  double declaredMonthlyTax() const { return getReal4(364); }             // 31А
  void setDeclaredMonthlyTax(float v) { putReal4(364, v); }
  double declaredGrossPay() const { return getReal4(372); }               // 29
  void setDeclaredGrossPay(float v) { putReal4(372, v); }
  double overtimeHours() const { return getReal4(376); }                  // 16.8
  void setOvertimeHours(float v) { putReal4(376, v); }
  double workedHoursTotal() const { return getReal4(380); }               // 16.7
  void setWorkedHoursTotal(float v) { putReal4(380, v); }
  double employerHealthPercentOnHealthOnly() const { return getReal4(384); }  // 28
  void setEmployerHealthPercentOnHealthOnly(float v) { putReal4(384, v); }
  double employerHealthPercentOnBenefits() const { return getReal4(392); }    // 18
  void setEmployerHealthPercentOnBenefits(float v) { putReal4(392, v); }

  double monthlySalary() const { return getReal8(400); }
  void setMonthlySalary(double v) { putReal8(400, v); }
  double secondAmount() const { return getReal8(408); }
  void setSecondAmount(double v) { putReal8(408, v); }
  // Output-based and added amounts of items 2, 4 and 3.
  double addedAmountItem2() const { return getReal8(416); }
  void setAddedAmountItem2(double v) { putReal8(416, v); }
  double addedAmountItem4() const { return getReal8(424); }
  void setAddedAmountItem4(double v) { putReal8(424, v); }
  double addedAmountItem3() const { return getReal8(432); }
  void setAddedAmountItem3(double v) { putReal8(432, v); }
  double item1Amount() const { return getReal8(440); }
  void setItem1Amount(double v) { putReal8(440, v); }
  // Compensation row m = 1..6 (item 15 + m).
  static constexpr std::size_t compensationAmountOffset(int m) {
    assert(m >= 1 && m <= 6);
    return 440 + 8 * static_cast<std::size_t>(m);
  }
  double compensationAmount(int m) const { return getReal8(compensationAmountOffset(m)); }
  void setCompensationAmount(int m, double v) { putReal8(compensationAmountOffset(m), v); }
  double MinOD() const { return getReal8(496); }
  void setMinOD(double v) { putReal8(496, v); }
  double MaxOD() const { return getReal8(504); }
  void setMaxOD(double v) { putReal8(504, v); }

 private:
  static constexpr std::size_t dayListOffset(std::size_t base, int i) {
    assert(i >= 1 && i <= 5);
    return base + 2 * static_cast<std::size_t>(i - 1);
  }
};

}  // namespace records
