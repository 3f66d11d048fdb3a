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

// The layout of the person record (512 bytes). Bytes that no row names are
// written by no program and stay as the record was created. Stored names are
// those of the personnel dialog's form fields.
namespace person_field {
using namespace layout;
// Record class, record number and the six key words.
inline constexpr FieldLayout recordClass = int16("recordClass", 0);                 // 1
inline constexpr FieldLayout personalNumber = int16("personalNumber", 2, "linom");  // = record number
inline constexpr FieldLayout kindKey = int16("kindKey", 4);                         // key word 1: RecordKind
inline constexpr FieldLayout groupKey = int16("groupKey", 6, "lgrup");              // key word 2: key class 1
inline constexpr FieldLayout shopKey = int16("shopKey", 8, "lceh");                 // key word 3: key class 2
inline constexpr FieldLayout accountKey = int16("accountKey", 10, "lsmet");         // key word 4: key class 3
inline constexpr FieldLayout keyWord5 = int16("keyWord5", 12);                      // 0
inline constexpr FieldLayout statusMark = text("statusMark", 14, 2);                // key word 6: status_mark
// Identity and address.
inline constexpr FieldLayout firstName = text("firstName", 16, 12, "u1ime");
inline constexpr FieldLayout middleName = text("middleName", 28, 12, "u2ime");
inline constexpr FieldLayout familyName = text("familyName", 40, 12, "u3ime");  // characters 1-11 and a blank
inline constexpr FieldLayout position = text("position", 52, 12, "profe");
inline constexpr FieldLayout identityNumber = text("identityNumber", 64, 10, "egn");  // EGN or LNCH
inline constexpr FieldLayout postalCode = text("postalCode", 74, 4, "pkod");
inline constexpr FieldLayout region = text("region", 78, 14, "oblast");
inline constexpr FieldLayout town = text("town", 92, 14, "town");
inline constexpr FieldLayout street = text("street", 106, 30, "Street");
inline constexpr FieldLayout bankAccount = text("bankAccount", 136, 22);
// Activity words and codes.
inline constexpr FieldLayout salaryActiveWord = int16("salaryActiveWord", 158);
inline constexpr FieldLayout leftFlag = int16("leftFlag", 160);
inline constexpr FieldLayout insuredTypeChoice = int16("insuredTypeChoice", 162);
inline constexpr FieldLayout insuredTypeChangedWord = int16("insuredTypeChangedWord", 164);
inline constexpr FieldLayout insuranceActiveWord = int16("insuranceActiveWord", 166);
inline constexpr FieldLayout paymentCode = int16("paymentCode", 168);
inline constexpr FieldLayout taxCode = int16("taxCode", 170);
inline constexpr FieldLayout deletionGuardWord = int16("deletionGuardWord", 174);
inline constexpr FieldLayout disabledFlag = int16("disabledFlag", 176);
inline constexpr FieldLayout outsideDecl6Flag = int16("outsideDecl6Flag", 178);
// Salary data: days worked, paid-leave days, half-minimum days, then the days
// of compensation rows 1..6.
inline constexpr FieldLayout dayCounts = int16s("dayCounts", 180, 9);
inline constexpr FieldLayout rebuildClearedWord = int16("rebuildClearedWord", 198);
inline constexpr FieldLayout employerSickDaysYear = int16("employerSickDaysYear", 200);
// Insurance data.
inline constexpr FieldLayout insuranceSavedWord = int16("insuranceSavedWord", 202);
inline constexpr FieldLayout insuredType = int16("insuredType", 204);
inline constexpr FieldLayout workTimeCode1 = int16("workTimeCode1", 206);
inline constexpr FieldLayout startDays = int16s("startDays", 208, 5);
inline constexpr FieldLayout stopDays = int16s("stopDays", 218, 5);
inline constexpr FieldLayout insuredDays = int16s("insuredDays", 228, 5);
inline constexpr FieldLayout sixthDayWord = int16("sixthDayWord", 238);
inline constexpr FieldLayout terminationCodes = text("terminationCodes", 240, 6);
inline constexpr FieldLayout bankIndex = int16("bankIndex", 246);
inline constexpr FieldLayout activityCode = int16("activityCode", 248);
inline constexpr FieldLayout professionGroup = int16("professionGroup", 250);
inline constexpr FieldLayout secondInsuredTypeWord = int16("secondInsuredTypeWord", 252);
inline constexpr FieldLayout workTimeCode2 = int16("workTimeCode2", 254);
inline constexpr FieldLayout firstStartDayCopy = int16("firstStartDayCopy", 256);
inline constexpr FieldLayout firstStopDayCopy = int16("firstStopDayCopy", 258);
inline constexpr FieldLayout oldLayoutWord = int16("oldLayoutWord", 260);
inline constexpr FieldLayout bonusPercent = real4("bonusPercent", 264);
// Contribution percentages, employer's and personal.
inline constexpr FieldLayout employerPensionRate = real4("employerPensionRate", 268, "SoPr");
inline constexpr FieldLayout professionalFundRate = real4("professionalFundRate", 272, "VtPen");
inline constexpr FieldLayout universalFundRate = real4("universalFundRate", 276, "TrPen");
inline constexpr FieldLayout teachersFundRate = real4("teachersFundRate", 280, "Daskal");
inline constexpr FieldLayout personalUniversalFundRate = real4("personalUniversalFundRate", 284, "pr_26l");
inline constexpr FieldLayout guaranteeFundRate = real4("guaranteeFundRate", 288, "GVRS");
inline constexpr FieldLayout employerHealthRate = real4("employerHealthRate", 292, "ZoPr");
inline constexpr FieldLayout unemploymentRate = real4("unemploymentRate", 296, "PkbPr");
inline constexpr FieldLayout illnessRate = real4("illnessRate", 300, "ObZab");
inline constexpr FieldLayout accidentRate = real4("accidentRate", 304, "TrZlo");
inline constexpr FieldLayout socialExpensesEmployerRate = real4("socialExpensesEmployerRate", 308);
inline constexpr FieldLayout socialExpensesPersonalRate = real4("socialExpensesPersonalRate", 312);
inline constexpr FieldLayout personalPensionRate = real4("personalPensionRate", 316, "pr_21l");
inline constexpr FieldLayout secondHours = real4("secondHours", 328);
inline constexpr FieldLayout hours = real4("hours", 332);
// Declaration values of the insurance program, by indicator.
inline constexpr FieldLayout maternityHealthIncome = real4("maternityHealthIncome", 340);                  // 17.1
inline constexpr FieldLayout benefitCalculationBase = real4("benefitCalculationBase", 344);                // 17.2
inline constexpr FieldLayout voluntaryPensionContributions = real4("voluntaryPensionContributions", 348);  // 32
inline constexpr FieldLayout voluntaryHealthContributions = real4("voluntaryHealthContributions", 352);    // 33
inline constexpr FieldLayout declaredNetPay = real4("declaredNetPay", 356);                                // 34
inline constexpr FieldLayout declaredTaxableIncome = real4("declaredTaxableIncome", 360);                  // 31
inline constexpr FieldLayout declaredMonthlyTax = real4("declaredMonthlyTax", 364);                        // 31А
inline constexpr FieldLayout familyNameTail = text("familyNameTail", 368, 4);    // characters 12-15
inline constexpr FieldLayout declaredGrossPay = real4("declaredGrossPay", 372);  // 29
inline constexpr FieldLayout overtimeHours = real4("overtimeHours", 376);        // 16.8
inline constexpr FieldLayout workedHoursTotal = real4("workedHoursTotal", 380);  // 16.7
inline constexpr FieldLayout employerHealthPercentOnHealthOnly = real4("employerHealthPercentOnHealthOnly", 384);  // 28
inline constexpr FieldLayout personalHealthRate = real4("personalHealthRate", 388, "zop25l");
inline constexpr FieldLayout employerHealthPercentOnBenefits = real4("employerHealthPercentOnBenefits", 392);  // 18
// Amounts.
inline constexpr FieldLayout monthlySalary = real8("monthlySalary", 400);
inline constexpr FieldLayout secondAmount = real8("secondAmount", 408);
inline constexpr FieldLayout addedAmountItem2 = real8("addedAmountItem2", 416);
inline constexpr FieldLayout addedAmountItem4 = real8("addedAmountItem4", 424);
inline constexpr FieldLayout addedAmountItem3 = real8("addedAmountItem3", 432);
inline constexpr FieldLayout item1Amount = real8("item1Amount", 440);
inline constexpr FieldLayout compensationAmounts = real8s("compensationAmounts", 448, 6);  // items 16..21
inline constexpr FieldLayout minimumInsurableIncome = real8("minimumInsurableIncome", 496, "MinOD");
inline constexpr FieldLayout maximumInsurableIncome = real8("maximumInsurableIncome", 504, "MaxOD");

inline constexpr FieldLayout kLayout[] = {recordClass,
                                          personalNumber,
                                          kindKey,
                                          groupKey,
                                          shopKey,
                                          accountKey,
                                          keyWord5,
                                          statusMark,
                                          firstName,
                                          middleName,
                                          familyName,
                                          position,
                                          identityNumber,
                                          postalCode,
                                          region,
                                          town,
                                          street,
                                          bankAccount,
                                          salaryActiveWord,
                                          leftFlag,
                                          insuredTypeChoice,
                                          insuredTypeChangedWord,
                                          insuranceActiveWord,
                                          paymentCode,
                                          taxCode,
                                          deletionGuardWord,
                                          disabledFlag,
                                          outsideDecl6Flag,
                                          dayCounts,
                                          rebuildClearedWord,
                                          employerSickDaysYear,
                                          insuranceSavedWord,
                                          insuredType,
                                          workTimeCode1,
                                          startDays,
                                          stopDays,
                                          insuredDays,
                                          sixthDayWord,
                                          terminationCodes,
                                          bankIndex,
                                          activityCode,
                                          professionGroup,
                                          secondInsuredTypeWord,
                                          workTimeCode2,
                                          firstStartDayCopy,
                                          firstStopDayCopy,
                                          oldLayoutWord,
                                          bonusPercent,
                                          employerPensionRate,
                                          professionalFundRate,
                                          universalFundRate,
                                          teachersFundRate,
                                          personalUniversalFundRate,
                                          guaranteeFundRate,
                                          employerHealthRate,
                                          unemploymentRate,
                                          illnessRate,
                                          accidentRate,
                                          socialExpensesEmployerRate,
                                          socialExpensesPersonalRate,
                                          personalPensionRate,
                                          secondHours,
                                          hours,
                                          maternityHealthIncome,
                                          benefitCalculationBase,
                                          voluntaryPensionContributions,
                                          voluntaryHealthContributions,
                                          declaredNetPay,
                                          declaredTaxableIncome,
                                          declaredMonthlyTax,
                                          familyNameTail,
                                          declaredGrossPay,
                                          overtimeHours,
                                          workedHoursTotal,
                                          employerHealthPercentOnHealthOnly,
                                          personalHealthRate,
                                          employerHealthPercentOnBenefits,
                                          monthlySalary,
                                          secondAmount,
                                          addedAmountItem2,
                                          addedAmountItem4,
                                          addedAmountItem3,
                                          item1Amount,
                                          compensationAmounts,
                                          minimumInsurableIncome,
                                          maximumInsurableIncome};
}  // namespace person_field

// Offsets of the contribution percentages (real4, per cent), by their stored
// names.
namespace rate {
inline constexpr std::size_t SoPr = person_field::employerPensionRate.offset;
inline constexpr std::size_t VtPen = person_field::professionalFundRate.offset;
inline constexpr std::size_t TrPen = person_field::universalFundRate.offset;
inline constexpr std::size_t Daskal = person_field::teachersFundRate.offset;
inline constexpr std::size_t pr_26l = person_field::personalUniversalFundRate.offset;  // personal, universal fund
inline constexpr std::size_t GVRS = person_field::guaranteeFundRate.offset;
inline constexpr std::size_t ZoPr = person_field::employerHealthRate.offset;
inline constexpr std::size_t PkbPr = person_field::unemploymentRate.offset;
inline constexpr std::size_t ObZab = person_field::illnessRate.offset;
inline constexpr std::size_t TrZlo = person_field::accidentRate.offset;
// "% СО за соц.разх", employer and personal.
inline constexpr std::size_t socialExpensesEmployer = person_field::socialExpensesEmployerRate.offset;
inline constexpr std::size_t socialExpensesPersonal = person_field::socialExpensesPersonalRate.offset;
inline constexpr std::size_t pr_21l = person_field::personalPensionRate.offset;  // personal, first pension
inline constexpr std::size_t zop25l = person_field::personalHealthRate.offset;   // personal, health
}  // namespace rate

class PersonRecord : public ImageView<kFileRecordBytes> {
 public:
  using ImageView::ImageView;

  static constexpr std::int16_t kClass = 1;
  static constexpr std::size_t kFamilyNameWidth = 15;

  std::int16_t recordClass() const { return getInt16(person_field::recordClass); }
  void setRecordClass(std::int16_t v) { putInt16(person_field::recordClass, v); }
  std::int16_t linom() const { return getInt16(person_field::personalNumber); }
  void setLinom(std::int16_t v) { putInt16(person_field::personalNumber, v); }

  std::int16_t keyWord(int i) const { return getInt16(keyWordOffset(i)); }
  void setKeyWord(int i, std::int16_t v) { putInt16(keyWordOffset(i), v); }
  std::int16_t kindKey() const { return getInt16(person_field::kindKey); }
  void setKindKey(std::int16_t v) { putInt16(person_field::kindKey, v); }
  std::int16_t groupKey() const { return getInt16(person_field::groupKey); }
  void setGroupKey(std::int16_t v) { putInt16(person_field::groupKey, v); }
  std::int16_t shopKey() const { return getInt16(person_field::shopKey); }
  void setShopKey(std::int16_t v) { putInt16(person_field::shopKey, v); }
  std::int16_t accountKey() const { return getInt16(person_field::accountKey); }
  void setAccountKey(std::int16_t v) { putInt16(person_field::accountKey, v); }
  std::string_view statusMark() const { return getText(person_field::statusMark); }
  void setStatusMark(std::string_view mark) { putText(person_field::statusMark, mark); }

  std::string_view u1ime() const { return getText(person_field::firstName); }
  void setU1ime(std::string_view t) { putText(person_field::firstName, t); }
  std::string_view u2ime() const { return getText(person_field::middleName); }
  void setU2ime(std::string_view t) { putText(person_field::middleName, t); }
  // The family name is split: characters 1-11 and a blank at +40, characters
  // 12-15 at +368. A tail that was never written (zero bytes) reads as blanks.
  std::string familyName() const;
  void setFamilyName(std::string_view name);
  std::string_view u3ime() const { return getText(person_field::familyName); }
  std::string_view familyNameTail() const { return getText(person_field::familyNameTail); }
  std::string_view profe() const { return getText(person_field::position); }
  void setProfe(std::string_view t) { putText(person_field::position, t); }
  std::string_view egn() const { return getText(person_field::identityNumber); }
  void setEgn(std::string_view t) { putText(person_field::identityNumber, t); }
  std::string_view pkod() const { return getText(person_field::postalCode); }
  void setPkod(std::string_view t) { putText(person_field::postalCode, t); }
  std::string_view oblast() const { return getText(person_field::region); }
  void setOblast(std::string_view t) { putText(person_field::region, t); }
  std::string_view town() const { return getText(person_field::town); }
  void setTown(std::string_view t) { putText(person_field::town, t); }
  std::string_view street() const { return getText(person_field::street); }
  void setStreet(std::string_view t) { putText(person_field::street, t); }
  std::string_view bankAccount() const { return getText(person_field::bankAccount); }
  void setBankAccount(std::string_view t) { putText(person_field::bankAccount, t); }

  // Activity words: salary formation's and the insurance program's
  // confirmation of the person for the month.
  std::int16_t salaryActiveWord() const { return getInt16(person_field::salaryActiveWord); }
  void setSalaryActiveWord(std::int16_t v) { putInt16(person_field::salaryActiveWord, v); }
  std::int16_t leftFlag() const { return getInt16(person_field::leftFlag); }
  void setLeftFlag(std::int16_t v) { putInt16(person_field::leftFlag, v); }
  std::int16_t insuredTypeChoice() const { return getInt16(person_field::insuredTypeChoice); }
  void setInsuredTypeChoice(std::int16_t v) { putInt16(person_field::insuredTypeChoice, v); }
  std::int16_t insuredTypeChangedWord() const { return getInt16(person_field::insuredTypeChangedWord); }
  void setInsuredTypeChangedWord(std::int16_t v) { putInt16(person_field::insuredTypeChangedWord, v); }
  std::int16_t insuranceActiveWord() const { return getInt16(person_field::insuranceActiveWord); }
  void setInsuranceActiveWord(std::int16_t v) { putInt16(person_field::insuranceActiveWord, v); }
  std::int16_t paymentCode() const { return getInt16(person_field::paymentCode); }
  void setPaymentCode(std::int16_t v) { putInt16(person_field::paymentCode, v); }
  std::int16_t taxCode() const { return getInt16(person_field::taxCode); }
  void setTaxCode(std::int16_t v) { putInt16(person_field::taxCode, v); }
  // Nonzero forbids deletion; cleared by the rebuild programs.
  std::int16_t deletionGuardWord() const { return getInt16(person_field::deletionGuardWord); }
  void setDeletionGuardWord(std::int16_t v) { putInt16(person_field::deletionGuardWord, v); }
  std::int16_t disabledFlag() const { return getInt16(person_field::disabledFlag); }
  void setDisabledFlag(std::int16_t v) { putInt16(person_field::disabledFlag, v); }
  std::int16_t outsideDecl6Flag() const { return getInt16(person_field::outsideDecl6Flag); }
  void setOutsideDecl6Flag(std::int16_t v) { putInt16(person_field::outsideDecl6Flag, v); }

  // j = 1 days worked, 2 paid-leave days, 3 half-minimum days, 3 + m the days
  // of compensation row m = 1..6.
  static constexpr std::size_t dayCountOffset(int j) { return person_field::dayCounts.at(j); }
  std::int16_t dayCount(int j) const { return getInt16(person_field::dayCounts, j); }
  void setDayCount(int j, std::int16_t v) { putInt16(person_field::dayCounts, j, v); }
  std::int16_t daysWorked() const { return dayCount(1); }
  std::int16_t paidLeaveDays() const { return dayCount(2); }
  std::int16_t halfMinimumDays() const { return dayCount(3); }
  std::int16_t compensationDays(int m) const { return dayCount(3 + m); }
  void setCompensationDays(int m, std::int16_t v) { setDayCount(3 + m, v); }
  // Read by no program; set to 0 by the next-month builder and the repair.
  std::int16_t rebuildClearedWord() const { return getInt16(person_field::rebuildClearedWord); }
  void setRebuildClearedWord(std::int16_t v) { putInt16(person_field::rebuildClearedWord, v); }

  std::int16_t employerSickDaysYear() const { return getInt16(person_field::employerSickDaysYear); }
  void setEmployerSickDaysYear(std::int16_t v) { putInt16(person_field::employerSickDaysYear, v); }
  std::int16_t insuranceSavedWord() const { return getInt16(person_field::insuranceSavedWord); }
  void setInsuranceSavedWord(std::int16_t v) { putInt16(person_field::insuranceSavedWord, v); }
  std::int16_t insuredType() const { return getInt16(person_field::insuredType); }
  void setInsuredType(std::int16_t v) { putInt16(person_field::insuredType, v); }
  std::int16_t workTimeCode1() const { return getInt16(person_field::workTimeCode1); }
  void setWorkTimeCode1(std::int16_t v) { putInt16(person_field::workTimeCode1, v); }
  // i = 1..5 for the three day lists of the declaration.
  std::int16_t startDay(int i) const { return getInt16(person_field::startDays, i); }
  void setStartDay(int i, std::int16_t v) { putInt16(person_field::startDays, i, v); }
  std::int16_t stopDay(int i) const { return getInt16(person_field::stopDays, i); }
  void setStopDay(int i, std::int16_t v) { putInt16(person_field::stopDays, i, v); }
  std::int16_t insuredDays(int i) const { return getInt16(person_field::insuredDays, i); }
  void setInsuredDays(int i, std::int16_t v) { putInt16(person_field::insuredDays, i, v); }
  std::int16_t sixthDayWord() const { return getInt16(person_field::sixthDayWord); }
  void setSixthDayWord(std::int16_t v) { putInt16(person_field::sixthDayWord, v); }
  std::string_view terminationCodes() const { return getText(person_field::terminationCodes); }
  void setTerminationCodes(std::string_view t) { putText(person_field::terminationCodes, t); }
  std::int16_t bankIndex() const { return getInt16(person_field::bankIndex); }
  void setBankIndex(std::int16_t v) { putInt16(person_field::bankIndex, v); }
  std::int16_t activityCode() const { return getInt16(person_field::activityCode); }
  void setActivityCode(std::int16_t v) { putInt16(person_field::activityCode, v); }
  std::int16_t professionGroup() const { return getInt16(person_field::professionGroup); }
  void setProfessionGroup(std::int16_t v) { putInt16(person_field::professionGroup, v); }
  std::int16_t secondInsuredTypeWord() const { return getInt16(person_field::secondInsuredTypeWord); }
  void setSecondInsuredTypeWord(std::int16_t v) { putInt16(person_field::secondInsuredTypeWord, v); }
  std::int16_t workTimeCode2() const { return getInt16(person_field::workTimeCode2); }
  void setWorkTimeCode2(std::int16_t v) { putInt16(person_field::workTimeCode2, v); }
  std::int16_t firstStartDayCopy() const { return getInt16(person_field::firstStartDayCopy); }
  void setFirstStartDayCopy(std::int16_t v) { putInt16(person_field::firstStartDayCopy, v); }
  std::int16_t firstStopDayCopy() const { return getInt16(person_field::firstStopDayCopy); }
  void setFirstStopDayCopy(std::int16_t v) { putInt16(person_field::firstStopDayCopy, v); }
  std::int16_t oldLayoutWord() const { return getInt16(person_field::oldLayoutWord); }
  void setOldLayoutWord(std::int16_t v) { putInt16(person_field::oldLayoutWord, v); }

  double bonusPercent() const { return getReal4(person_field::bonusPercent); }
  void setBonusPercent(float v) { putReal4(person_field::bonusPercent, v); }
  // Contribution percentages by offset (see namespace rate).
  double rate(std::size_t off) const { return getReal4(off); }
  void setRate(std::size_t off, float v) { putReal4(off, v); }
  double SoPr() const { return getReal4(person_field::employerPensionRate); }
  double VtPen() const { return getReal4(person_field::professionalFundRate); }
  double TrPen() const { return getReal4(person_field::universalFundRate); }
  double Daskal() const { return getReal4(person_field::teachersFundRate); }
  double pr_26l() const { return getReal4(person_field::personalUniversalFundRate); }
  double GVRS() const { return getReal4(person_field::guaranteeFundRate); }
  double ZoPr() const { return getReal4(person_field::employerHealthRate); }
  double PkbPr() const { return getReal4(person_field::unemploymentRate); }
  double ObZab() const { return getReal4(person_field::illnessRate); }
  double TrZlo() const { return getReal4(person_field::accidentRate); }
  double socialExpensesEmployerRate() const { return getReal4(person_field::socialExpensesEmployerRate); }
  double socialExpensesPersonalRate() const { return getReal4(person_field::socialExpensesPersonalRate); }
  double pr_21l() const { return getReal4(person_field::personalPensionRate); }
  double zop25l() const { return getReal4(person_field::personalHealthRate); }

  double secondHours() const { return getReal4(person_field::secondHours); }
  void setSecondHours(float v) { putReal4(person_field::secondHours, v); }
  double hours() const { return getReal4(person_field::hours); }
  void setHours(float v) { putReal4(person_field::hours, v); }
  // Declaration values of the insurance program (real4), by indicator.
  double maternityHealthIncome() const { return getReal4(person_field::maternityHealthIncome); }
  void setMaternityHealthIncome(float v) { putReal4(person_field::maternityHealthIncome, v); }
  double benefitCalculationBase() const { return getReal4(person_field::benefitCalculationBase); }
  void setBenefitCalculationBase(float v) { putReal4(person_field::benefitCalculationBase, v); }
  double voluntaryPensionContributions() const { return getReal4(person_field::voluntaryPensionContributions); }
  void setVoluntaryPensionContributions(float v) { putReal4(person_field::voluntaryPensionContributions, v); }
  double voluntaryHealthContributions() const { return getReal4(person_field::voluntaryHealthContributions); }
  void setVoluntaryHealthContributions(float v) { putReal4(person_field::voluntaryHealthContributions, v); }
  double declaredNetPay() const { return getReal4(person_field::declaredNetPay); }
  void setDeclaredNetPay(float v) { putReal4(person_field::declaredNetPay, v); }
  double declaredTaxableIncome() const { return getReal4(person_field::declaredTaxableIncome); }
  void setDeclaredTaxableIncome(float v) { putReal4(person_field::declaredTaxableIncome, v); }
  double declaredMonthlyTax() const { return getReal4(person_field::declaredMonthlyTax); }
  void setDeclaredMonthlyTax(float v) { putReal4(person_field::declaredMonthlyTax, v); }
  double declaredGrossPay() const { return getReal4(person_field::declaredGrossPay); }
  void setDeclaredGrossPay(float v) { putReal4(person_field::declaredGrossPay, v); }
  double overtimeHours() const { return getReal4(person_field::overtimeHours); }
  void setOvertimeHours(float v) { putReal4(person_field::overtimeHours, v); }
  double workedHoursTotal() const { return getReal4(person_field::workedHoursTotal); }
  void setWorkedHoursTotal(float v) { putReal4(person_field::workedHoursTotal, v); }
  double employerHealthPercentOnHealthOnly() const { return getReal4(person_field::employerHealthPercentOnHealthOnly); }
  void setEmployerHealthPercentOnHealthOnly(float v) { putReal4(person_field::employerHealthPercentOnHealthOnly, v); }
  double employerHealthPercentOnBenefits() const { return getReal4(person_field::employerHealthPercentOnBenefits); }
  void setEmployerHealthPercentOnBenefits(float v) { putReal4(person_field::employerHealthPercentOnBenefits, v); }

  double monthlySalary() const { return getReal8(person_field::monthlySalary); }
  void setMonthlySalary(double v) { putReal8(person_field::monthlySalary, v); }
  double secondAmount() const { return getReal8(person_field::secondAmount); }
  void setSecondAmount(double v) { putReal8(person_field::secondAmount, v); }
  // Output-based and added amounts of items 2, 4 and 3.
  double addedAmountItem2() const { return getReal8(person_field::addedAmountItem2); }
  void setAddedAmountItem2(double v) { putReal8(person_field::addedAmountItem2, v); }
  double addedAmountItem4() const { return getReal8(person_field::addedAmountItem4); }
  void setAddedAmountItem4(double v) { putReal8(person_field::addedAmountItem4, v); }
  double addedAmountItem3() const { return getReal8(person_field::addedAmountItem3); }
  void setAddedAmountItem3(double v) { putReal8(person_field::addedAmountItem3, v); }
  double item1Amount() const { return getReal8(person_field::item1Amount); }
  void setItem1Amount(double v) { putReal8(person_field::item1Amount, v); }
  // Compensation row m = 1..6 (item 15 + m).
  static constexpr std::size_t compensationAmountOffset(int m) { return person_field::compensationAmounts.at(m); }
  double compensationAmount(int m) const { return getReal8(person_field::compensationAmounts, m); }
  void setCompensationAmount(int m, double v) { putReal8(person_field::compensationAmounts, m, v); }
  double MinOD() const { return getReal8(person_field::minimumInsurableIncome); }
  void setMinOD(double v) { putReal8(person_field::minimumInsurableIncome, v); }
  double MaxOD() const { return getReal8(person_field::maximumInsurableIncome); }
  void setMaxOD(double v) { putReal8(person_field::maximumInsurableIncome, v); }
};

static_assert(keyWordOffset(1) == person_field::kindKey.offset && keyWordOffset(4) == person_field::accountKey.offset &&
              keyWordOffset(6) == person_field::statusMark.offset);

}  // namespace records
