// The person record: class 1, record number = personal number.
#pragma once

#include <string>

#include "shared/records/record_image.h"

namespace records {

// Key word 6 of the person record: which program confirmed the person last.
// Two characters, outside every bitmap range.
namespace status_mark {
// Each mark fills the two bytes of statusMark, so a trailing blank is part of the value.
inline constexpr std::string_view kNotConfirmed = "  ";
inline constexpr std::string_view kDeparted = "@ ";
// Shares its first character with kDeclarationConfirmed. Code that has to tell the two apart must
// compare both characters, because a test for a leading '+' accepts either.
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
// The last argument, where a row has one, is the stored name of the field. The number is a signed
// 16-bit word, so 32767 is the largest it can hold.
inline constexpr FieldLayout personalNumber = int16("personalNumber", 2, "linom");  // = record number
// The six key words take two bytes each from byte 4 on, so word i lies at 4 + 2 (i - 1): word 1 at
// 4, word 4 at 10, word 6 at 14. They can be reached by number through keyWord(i) or by the names
// given here; both ways touch the same bytes.
inline constexpr FieldLayout kindKey = int16("kindKey", 4);                         // key word 1: RecordKind
// Words 2 to 4 carry the person's group, shop and account. The person month record keeps zeros in
// the same places, so these values have to be taken from the person record.
inline constexpr FieldLayout groupKey = int16("groupKey", 6, "lgrup");              // key word 2: key class 1
inline constexpr FieldLayout shopKey = int16("shopKey", 8, "lceh");                 // key word 3: key class 2
inline constexpr FieldLayout accountKey = int16("accountKey", 10, "lsmet");         // key word 4: key class 3
// Has no getter or setter of its own; it is reached as keyWord(5) and setKeyWord(5, v).
inline constexpr FieldLayout keyWord5 = int16("keyWord5", 12);                      // 0
// Text laid over a key word that the generic accessors treat as an integer. The month record uses
// the same word for its foreigner flag, so the meaning of key word 6 depends on the record class.
inline constexpr FieldLayout statusMark = text("statusMark", 14, 2);                // key word 6: status_mark
// Identity and address.
inline constexpr FieldLayout firstName = text("firstName", 16, 12, "u1ime");
// The names and the position must stay adjacent and in this order, since namesAndPosition reads
// them as one piece.
inline constexpr FieldLayout middleName = text("middleName", 28, 12, "u2ime");
// The blank in the twelfth byte (byte 51) keeps the family name apart from the position, which
// starts at byte 52, when the four fields are read as one heading.
inline constexpr FieldLayout familyName = text("familyName", 40, 12, "u3ime");  // characters 1-11 and a blank
inline constexpr FieldLayout position = text("position", 52, 12, "profe");
inline constexpr FieldLayout identityNumber = text("identityNumber", 64, 10, "egn");  // EGN or LNCH
// From here to bankAccount the fields follow each other without a gap: 74 + 4 = 78, 78 + 14 = 92,
// 92 + 14 = 106, 106 + 30 = 136, 136 + 22 = 158. Widening one of them would run into the next and
// change where existing records are read.
inline constexpr FieldLayout postalCode = text("postalCode", 74, 4, "pkod");
inline constexpr FieldLayout region = text("region", 78, 14, "oblast");
inline constexpr FieldLayout town = text("town", 92, 14, "town");
inline constexpr FieldLayout street = text("street", 106, 30, "Street");
inline constexpr FieldLayout bankAccount = text("bankAccount", 136, 22);
// Activity words and codes.
inline constexpr FieldLayout salaryActiveWord = int16("salaryActiveWord", 158);
inline constexpr FieldLayout leftFlag = int16("leftFlag", 160);
// A separate word from insuredType at byte 204 and secondInsuredTypeWord at byte 252. Storing one
// of them leaves the others as they were.
inline constexpr FieldLayout insuredTypeChoice = int16("insuredTypeChoice", 162);
inline constexpr FieldLayout insuredTypeChangedWord = int16("insuredTypeChangedWord", 164);
inline constexpr FieldLayout insuranceActiveWord = int16("insuranceActiveWord", 166);
inline constexpr FieldLayout paymentCode = int16("paymentCode", 168);
inline constexpr FieldLayout taxCode = int16("taxCode", 170);
// Starts at 174 although taxCode ends at 172; bytes 172 and 173 have no row. The offset must not
// be closed up, because it is the position in stored records.
inline constexpr FieldLayout deletionGuardWord = int16("deletionGuardWord", 174);
inline constexpr FieldLayout disabledFlag = int16("disabledFlag", 176);
inline constexpr FieldLayout outsideDecl6Flag = int16("outsideDecl6Flag", 178);
// Salary data: days worked, paid-leave days, half-minimum days, then the days
// of compensation rows 1..6.
inline constexpr FieldLayout dayCounts = int16s("dayCounts", 180, 9);
// Follows directly on the nine day counts, which take 18 bytes from 180 to 197. A tenth count
// would overwrite this word.
inline constexpr FieldLayout rebuildClearedWord = int16("rebuildClearedWord", 198);
inline constexpr FieldLayout employerSickDaysYear = int16("employerSickDaysYear", 200);
// Insurance data.
inline constexpr FieldLayout insuranceSavedWord = int16("insuranceSavedWord", 202);
inline constexpr FieldLayout insuredType = int16("insuredType", 204);
inline constexpr FieldLayout workTimeCode1 = int16("workTimeCode1", 206);
// The three lists run in parallel with five elements each, and the same i is used for all of them.
// For i = 3 the start day is at 208 + 4 = 212, the stop day at 222 and the insured days at 232.
inline constexpr FieldLayout startDays = int16s("startDays", 208, 5);
inline constexpr FieldLayout stopDays = int16s("stopDays", 218, 5);
inline constexpr FieldLayout insuredDays = int16s("insuredDays", 228, 5);
inline constexpr FieldLayout sixthDayWord = int16("sixthDayWord", 238);
// Six characters held as one text field. The setter replaces the field as a whole; there is no
// accessor for a single character.
inline constexpr FieldLayout terminationCodes = text("terminationCodes", 240, 6);
inline constexpr FieldLayout bankIndex = int16("bankIndex", 246);
inline constexpr FieldLayout activityCode = int16("activityCode", 248);
inline constexpr FieldLayout professionGroup = int16("professionGroup", 250);
inline constexpr FieldLayout secondInsuredTypeWord = int16("secondInsuredTypeWord", 252);
inline constexpr FieldLayout workTimeCode2 = int16("workTimeCode2", 254);
// Stored apart from element 1 of startDays. Setting one does not change the other, so code that
// needs them equal has to write both; the same holds for firstStopDayCopy and stopDays.
inline constexpr FieldLayout firstStartDayCopy = int16("firstStartDayCopy", 256);
inline constexpr FieldLayout firstStopDayCopy = int16("firstStopDayCopy", 258);
inline constexpr FieldLayout oldLayoutWord = int16("oldLayoutWord", 260);
// Placed at 264 and not at 262, where oldLayoutWord ends, which leaves bytes 262 and 263 without a
// row. Each real4 field in this layout starts at a multiple of 4 and each real8 field at a
// multiple of 8.
inline constexpr FieldLayout bonusPercent = real4("bonusPercent", 264);
// Contribution percentages, employer's and personal.
inline constexpr FieldLayout employerPensionRate = real4("employerPensionRate", 268, "SoPr");
inline constexpr FieldLayout professionalFundRate = real4("professionalFundRate", 272, "VtPen");
inline constexpr FieldLayout universalFundRate = real4("universalFundRate", 276, "TrPen");
inline constexpr FieldLayout teachersFundRate = real4("teachersFundRate", 280, "Daskal");
// A personal percentage in the middle of the employer's ones. Position in the block therefore does
// not tell who pays; select rates by row name and not by a range of offsets.
inline constexpr FieldLayout personalUniversalFundRate = real4("personalUniversalFundRate", 284, "pr_26l");
inline constexpr FieldLayout guaranteeFundRate = real4("guaranteeFundRate", 288, "GVRS");
inline constexpr FieldLayout employerHealthRate = real4("employerHealthRate", 292, "ZoPr");
inline constexpr FieldLayout unemploymentRate = real4("unemploymentRate", 296, "PkbPr");
inline constexpr FieldLayout illnessRate = real4("illnessRate", 300, "ObZab");
inline constexpr FieldLayout accidentRate = real4("accidentRate", 304, "TrZlo");
// "% СО за соц.разх", employer and personal.
inline constexpr FieldLayout socialExpensesEmployerRate = real4("socialExpensesEmployerRate", 308);
inline constexpr FieldLayout socialExpensesPersonalRate = real4("socialExpensesPersonalRate", 312);
// Last of the thirteen percentages that lie side by side from byte 268 to byte 319. The
// fourteenth, personalHealthRate, is far away at 388, so a loop stepping four bytes at a time from
// 268 would not reach it.
inline constexpr FieldLayout personalPensionRate = real4("personalPensionRate", 316, "pr_21l");
// The second value comes first in storage: secondHours at 328, hours at 332. The two must not be
// swapped to make the table look regular.
inline constexpr FieldLayout secondHours = real4("secondHours", 328);
inline constexpr FieldLayout hours = real4("hours", 332);
// Declaration values of the insurance program, by indicator.
inline constexpr FieldLayout maternityHealthIncome = real4("maternityHealthIncome", 340);                  // 17.1
// The declaration values are not stored in the order of their indicators: 34 is at 356, 31 at 360
// and 29 at 372. Each has to be reached by its name, not by counting from the first.
inline constexpr FieldLayout benefitCalculationBase = real4("benefitCalculationBase", 344);                // 17.2
inline constexpr FieldLayout voluntaryPensionContributions = real4("voluntaryPensionContributions", 348);  // 32
inline constexpr FieldLayout voluntaryHealthContributions = real4("voluntaryHealthContributions", 352);    // 33
inline constexpr FieldLayout declaredNetPay = real4("declaredNetPay", 356);                                // 34
inline constexpr FieldLayout declaredTaxableIncome = real4("declaredTaxableIncome", 360);                  // 31
inline constexpr FieldLayout declaredMonthlyTax = real4("declaredMonthlyTax", 364);                        // 31А
// Four characters between two real4 values, declaredMonthlyTax ending at 367 and declaredGrossPay
// starting at 372. Code that walks this region as a run of numbers would take letters of a name
// for an amount.
inline constexpr FieldLayout familyNameTail = text("familyNameTail", 368, 4);    // characters 12-15
inline constexpr FieldLayout declaredGrossPay = real4("declaredGrossPay", 372);  // 29
inline constexpr FieldLayout overtimeHours = real4("overtimeHours", 376);        // 16.8
inline constexpr FieldLayout workedHoursTotal = real4("workedHoursTotal", 380);  // 16.7
inline constexpr FieldLayout employerHealthPercentOnHealthOnly = real4("employerHealthPercentOnHealthOnly", 384);  // 28
// Lies between the two employer health percentages at 384 and 392. Unlike those two it has no
// setter of its own and is written through setRate.
inline constexpr FieldLayout personalHealthRate = real4("personalHealthRate", 388, "zop25l");
inline constexpr FieldLayout employerHealthPercentOnBenefits = real4("employerHealthPercentOnBenefits", 392);  // 18
// Amounts.
inline constexpr FieldLayout monthlySalary = real8("monthlySalary", 400);
inline constexpr FieldLayout secondAmount = real8("secondAmount", 408);
// The three added amounts are stored in the order item 2, item 4, item 3. An offset computed from
// the item number would exchange items 3 and 4, which is why they are three named fields and not
// an array.
inline constexpr FieldLayout addedAmountItem2 = real8("addedAmountItem2", 416);
inline constexpr FieldLayout addedAmountItem4 = real8("addedAmountItem4", 424);
inline constexpr FieldLayout addedAmountItem3 = real8("addedAmountItem3", 432);
inline constexpr FieldLayout item1Amount = real8("item1Amount", 440);
// Element m is at 448 + 8 (m - 1). Item 18 is row 3, at byte 464; row 6 ends at 495, just before
// minimumInsurableIncome.
inline constexpr FieldLayout compensationAmounts = real8s("compensationAmounts", 448, 6);  // items 16..21
inline constexpr FieldLayout minimumInsurableIncome = real8("minimumInsurableIncome", 496, "MinOD");
// Takes bytes 504 to 511, the last of the 512. The record cannot grow at its end, so a new field
// would have to go where no row lies.
inline constexpr FieldLayout maximumInsurableIncome = real8("maximumInsurableIncome", 504, "MaxOD");

// Holds each row above once, in rising order of offset. Reading down the list shows the places
// without a row: bytes 172-173, 262-263, 320-327, 336-339 and 396-399. A row added above must be
// entered here as well, as the list is written by hand and nothing in this header compares the
// two.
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

// The person record read-only: every field by name, no setter.
class ConstPersonRecord : public ConstImageView<kFileRecordBytes> {
 public:
  using ConstImageView::ConstImageView;

  // The value expected in recordClass. The person month record has the same length and uses 2, so
  // the class word is what tells the two images apart. Neither the constant nor the view writes
  // it; a new record needs setRecordClass(kClass).
  static constexpr std::int16_t kClass = 1;
  // The joined width, 11 characters from familyName and 4 from familyNameTail. It is not the width
  // of the stored familyName field, which is 12 with its blank.
  static constexpr std::size_t kFamilyNameWidth = 15;

  std::int16_t recordClass() const { return getInt16(person_field::recordClass); }
  std::int16_t personalNumber() const { return getInt16(person_field::personalNumber); }

  // i = 1..6. keyWord(2) and groupKey() return the same word; the numbered form suits code that
  // handles the keys alike. For i = 6 the result is the two mark characters taken as one integer,
  // so statusMark() is the getter to use for comparisons.
  std::int16_t keyWord(int i) const { return getInt16(keyWordOffset(i)); }
  std::int16_t kindKey() const { return getInt16(person_field::kindKey); }
  std::int16_t groupKey() const { return getInt16(person_field::groupKey); }
  std::int16_t shopKey() const { return getInt16(person_field::shopKey); }
  std::int16_t accountKey() const { return getInt16(person_field::accountKey); }
  std::string_view statusMark() const { return getText(person_field::statusMark); }

  std::string_view firstName() const { return getText(person_field::firstName); }
  std::string_view middleName() const { return getText(person_field::middleName); }
  // The family name is split: characters 1-11 and a blank in familyName,
  // characters 12-15 in familyNameTail. fullFamilyName joins the 15; a tail
  // that was never written (zero bytes) reads as blanks.
  std::string fullFamilyName() const;
  // Only the first part of the name, with its closing blank. A longer family name appears cut
  // after 11 characters here, so use fullFamilyName where the whole name matters.
  std::string_view familyName() const { return getText(person_field::familyName); }
  // May hold zero bytes in a record where the tail was never set. fullFamilyName turns them into
  // blanks; a caller that uses this view directly has to deal with them itself.
  std::string_view familyNameTail() const { return getText(person_field::familyNameTail); }
  std::string_view position() const { return getText(person_field::position); }
  // The three names and the position as they lie side by side (48
  // characters): the heading of the person's lines.
  std::string_view namesAndPosition() const {
    // Checked when compiling: 16 + 12 = 28, 28 + 12 = 40 and 40 + 12 = 52. If a field were moved
    // or resized, the single read below would take in foreign bytes, and the build stops instead.
    static_assert(person_field::middleName.offset == person_field::firstName.end() &&
                  person_field::familyName.offset == person_field::middleName.end() &&
                  person_field::position.offset == person_field::familyName.end());
    // The length comes from the layout, 64 - 16 = 48, so the tail of a long family name is not
    // part of this text.
    return getText(person_field::firstName.offset, person_field::position.end() - person_field::firstName.offset);
  }
  std::string_view identityNumber() const { return getText(person_field::identityNumber); }
  std::string_view postalCode() const { return getText(person_field::postalCode); }
  std::string_view region() const { return getText(person_field::region); }
  std::string_view town() const { return getText(person_field::town); }
  std::string_view street() const { return getText(person_field::street); }
  std::string_view bankAccount() const { return getText(person_field::bankAccount); }

  // Activity words: salary formation's and the insurance program's
  // confirmation of the person for the month.
  std::int16_t salaryActiveWord() const { return getInt16(person_field::salaryActiveWord); }
  // A flag apart from the "@ " status mark. The setters for the two are independent, so changing
  // one does not bring the other into line.
  std::int16_t leftFlag() const { return getInt16(person_field::leftFlag); }
  std::int16_t insuredTypeChoice() const { return getInt16(person_field::insuredTypeChoice); }
  std::int16_t insuredTypeChangedWord() const { return getInt16(person_field::insuredTypeChangedWord); }
  // The insurance counterpart of salaryActiveWord. They are two words, at 166 and 158, so a person
  // can be confirmed in one program and not in the other.
  std::int16_t insuranceActiveWord() const { return getInt16(person_field::insuranceActiveWord); }
  std::int16_t paymentCode() const { return getInt16(person_field::paymentCode); }
  std::int16_t taxCode() const { return getInt16(person_field::taxCode); }
  // Nonzero forbids deletion; cleared by the rebuild programs.
  std::int16_t deletionGuardWord() const { return getInt16(person_field::deletionGuardWord); }
  std::int16_t disabledFlag() const { return getInt16(person_field::disabledFlag); }
  std::int16_t outsideDecl6Flag() const { return getInt16(person_field::outsideDecl6Flag); }

  // j = 1 days worked, 2 paid-leave days, 3 half-minimum days, 3 + m the days
  // of compensation row m = 1..6.
  static constexpr std::size_t dayCountOffset(int j) { return person_field::dayCounts.at(j); }
  // j = 1..9. The named getters below go through this one, which keeps the numbering of the list
  // in a single place.
  std::int16_t dayCount(int j) const { return getInt16(person_field::dayCounts, j); }
  std::int16_t daysWorked() const { return dayCount(1); }
  std::int16_t paidLeaveDays() const { return dayCount(2); }
  std::int16_t halfMinimumDays() const { return dayCount(3); }
  // m = 1..6. The shift by 3 skips days worked, paid leave and half-minimum days: row 1 is element
  // 4 at byte 186, row 6 is element 9 at byte 196. The amount of the same row needs no shift, see
  // compensationAmount(m).
  std::int16_t compensationDays(int m) const { return dayCount(3 + m); }
  // Read by no program; set to 0 by the next-month builder and the repair.
  std::int16_t rebuildClearedWord() const { return getInt16(person_field::rebuildClearedWord); }

  // A total for the year held as a day count; the matching sum of money, employerSickYearTotal, is
  // kept in the person month record.
  std::int16_t employerSickDaysYear() const { return getInt16(person_field::employerSickDaysYear); }
  std::int16_t insuranceSavedWord() const { return getInt16(person_field::insuranceSavedWord); }
  std::int16_t insuredType() const { return getInt16(person_field::insuredType); }
  std::int16_t workTimeCode1() const { return getInt16(person_field::workTimeCode1); }
  // i = 1..5 for the three day lists of the declaration.
  std::int16_t startDay(int i) const { return getInt16(person_field::startDays, i); }
  // Use the same i as for startDay and insuredDays to stay within one entry of the declaration.
  std::int16_t stopDay(int i) const { return getInt16(person_field::stopDays, i); }
  std::int16_t insuredDays(int i) const { return getInt16(person_field::insuredDays, i); }
  std::int16_t sixthDayWord() const { return getInt16(person_field::sixthDayWord); }
  std::string_view terminationCodes() const { return getText(person_field::terminationCodes); }
  std::int16_t bankIndex() const { return getInt16(person_field::bankIndex); }
  std::int16_t activityCode() const { return getInt16(person_field::activityCode); }
  std::int16_t professionGroup() const { return getInt16(person_field::professionGroup); }
  std::int16_t secondInsuredTypeWord() const { return getInt16(person_field::secondInsuredTypeWord); }
  std::int16_t workTimeCode2() const { return getInt16(person_field::workTimeCode2); }
  // Reads the stored copy, not startDay(1); the two can differ if only one was set.
  std::int16_t firstStartDayCopy() const { return getInt16(person_field::firstStartDayCopy); }
  std::int16_t firstStopDayCopy() const { return getInt16(person_field::firstStopDayCopy); }
  std::int16_t oldLayoutWord() const { return getInt16(person_field::oldLayoutWord); }

  // Returned as double but stored with float precision. A percentage of 12.2 comes back as about
  // 12.1999998, so comparing it for equality with the double 12.2 fails; compare with 12.2f or
  // round first.
  double bonusPercent() const { return getReal4(person_field::bonusPercent); }
  // A contribution percentage given by its row of the layout table, for the
  // code that goes through several of them alike.
  double rate(const FieldLayout& f) const { return getReal4(f); }
  // The same value as rate(person_field::employerPensionRate). The named getters serve code that
  // needs one particular percentage, rate(f) serves loops over a list of rows.
  double employerPensionRate() const { return getReal4(person_field::employerPensionRate); }
  double professionalFundRate() const { return getReal4(person_field::professionalFundRate); }
  double universalFundRate() const { return getReal4(person_field::universalFundRate); }
  double teachersFundRate() const { return getReal4(person_field::teachersFundRate); }
  double personalUniversalFundRate() const { return getReal4(person_field::personalUniversalFundRate); }
  double guaranteeFundRate() const { return getReal4(person_field::guaranteeFundRate); }
  double employerHealthRate() const { return getReal4(person_field::employerHealthRate); }
  double unemploymentRate() const { return getReal4(person_field::unemploymentRate); }
  double illnessRate() const { return getReal4(person_field::illnessRate); }
  double accidentRate() const { return getReal4(person_field::accidentRate); }
  double socialExpensesEmployerRate() const { return getReal4(person_field::socialExpensesEmployerRate); }
  double socialExpensesPersonalRate() const { return getReal4(person_field::socialExpensesPersonalRate); }
  double personalPensionRate() const { return getReal4(person_field::personalPensionRate); }
  // Can be passed to rate(f) like the others although its row lies outside the main block of
  // percentages, because the row carries its own offset.
  double personalHealthRate() const { return getReal4(person_field::personalHealthRate); }

  double secondHours() const { return getReal4(person_field::secondHours); }
  double hours() const { return getReal4(person_field::hours); }
  // Declaration values of the insurance program (real4), by indicator.
  double maternityHealthIncome() const { return getReal4(person_field::maternityHealthIncome); }
  double benefitCalculationBase() const { return getReal4(person_field::benefitCalculationBase); }
  double voluntaryPensionContributions() const { return getReal4(person_field::voluntaryPensionContributions); }
  double voluntaryHealthContributions() const { return getReal4(person_field::voluntaryHealthContributions); }
  // The declared amounts are real4, so large sums lose their last digits: 1234567.89 is kept as
  // 1234567.875. Totals over many persons should be rounded to the stotinka per person before
  // adding.
  double declaredNetPay() const { return getReal4(person_field::declaredNetPay); }
  double declaredTaxableIncome() const { return getReal4(person_field::declaredTaxableIncome); }
  double declaredMonthlyTax() const { return getReal4(person_field::declaredMonthlyTax); }
  double declaredGrossPay() const { return getReal4(person_field::declaredGrossPay); }
  double overtimeHours() const { return getReal4(person_field::overtimeHours); }
  double workedHoursTotal() const { return getReal4(person_field::workedHoursTotal); }
  double employerHealthPercentOnHealthOnly() const { return getReal4(person_field::employerHealthPercentOnHealthOnly); }
  double employerHealthPercentOnBenefits() const { return getReal4(person_field::employerHealthPercentOnBenefits); }

  // From here on the amounts are real8 and pass through getter and setter without the narrowing
  // that the real4 fields have.
  double monthlySalary() const { return getReal8(person_field::monthlySalary); }
  double secondAmount() const { return getReal8(person_field::secondAmount); }
  // Output-based and added amounts of items 2, 4 and 3.
  double addedAmountItem2() const { return getReal8(person_field::addedAmountItem2); }
  double addedAmountItem4() const { return getReal8(person_field::addedAmountItem4); }
  double addedAmountItem3() const { return getReal8(person_field::addedAmountItem3); }
  // Pay item 1 is kept here and not among the entered values of the month record, where
  // enteredValue(1) returns 0.
  double item1Amount() const { return getReal8(person_field::item1Amount); }
  // Compensation row m = 1..6 (item 15 + m).
  static constexpr std::size_t compensationAmountOffset(int m) { return person_field::compensationAmounts.at(m); }
  // m = 1..6 for items 16..21. These amounts exist only in the person record; the month record
  // starts its own item values at item 22, so a loop over all 51 items has to switch records for
  // these rows.
  double compensationAmount(int m) const { return getReal8(person_field::compensationAmounts, m); }
  double minimumInsurableIncome() const { return getReal8(person_field::minimumInsurableIncome); }
  double maximumInsurableIncome() const { return getReal8(person_field::maximumInsurableIncome); }
};

// The person record to change: the getters above and a setter for each field.
class PersonRecord : public MutableView<ConstPersonRecord> {
 public:
  using MutableView::MutableView;

  void setRecordClass(std::int16_t v) { putInt16(person_field::recordClass, v); }
  // Changes the number inside the image only. The month record derives its own number from the
  // personal number, so renumbering a person involves that record too.
  void setPersonalNumber(std::int16_t v) { putInt16(person_field::personalNumber, v); }
  // Writes the same bytes as the named key setters. With i = 6 it replaces both characters of the
  // status mark, so an integer stored there, even 0, leaves a value that is none of the four
  // marks.
  void setKeyWord(int i, std::int16_t v) { putInt16(keyWordOffset(i), v); }
  void setKindKey(std::int16_t v) { putInt16(person_field::kindKey, v); }
  void setGroupKey(std::int16_t v) { putInt16(person_field::groupKey, v); }
  void setShopKey(std::int16_t v) { putInt16(person_field::shopKey, v); }
  void setAccountKey(std::int16_t v) { putInt16(person_field::accountKey, v); }
  // Meant for one of the status_mark constants. The text is not checked here, and any other value
  // would match none of them when read back.
  void setStatusMark(std::string_view mark) { putText(person_field::statusMark, mark); }
  void setFirstName(std::string_view t) { putText(person_field::firstName, t); }
  void setMiddleName(std::string_view t) { putText(person_field::middleName, t); }
  // The only setter for the family name, so that both parts are written together. A name of 18
  // characters keeps its first 15; one of 11 or fewer puts no characters in the tail.
  void setFullFamilyName(std::string_view name);
  void setPosition(std::string_view t) { putText(person_field::position, t); }
  void setIdentityNumber(std::string_view t) { putText(person_field::identityNumber, t); }
  void setPostalCode(std::string_view t) { putText(person_field::postalCode, t); }
  void setRegion(std::string_view t) { putText(person_field::region, t); }
  void setTown(std::string_view t) { putText(person_field::town, t); }
  void setStreet(std::string_view t) { putText(person_field::street, t); }
  void setBankAccount(std::string_view t) { putText(person_field::bankAccount, t); }
  void setSalaryActiveWord(std::int16_t v) { putInt16(person_field::salaryActiveWord, v); }
  void setLeftFlag(std::int16_t v) { putInt16(person_field::leftFlag, v); }
  // Stores the choice alone. insuredType and insuredTypeChangedWord keep their values until their
  // own setters are called.
  void setInsuredTypeChoice(std::int16_t v) { putInt16(person_field::insuredTypeChoice, v); }
  void setInsuredTypeChangedWord(std::int16_t v) { putInt16(person_field::insuredTypeChangedWord, v); }
  void setInsuranceActiveWord(std::int16_t v) { putInt16(person_field::insuranceActiveWord, v); }
  void setPaymentCode(std::int16_t v) { putInt16(person_field::paymentCode, v); }
  void setTaxCode(std::int16_t v) { putInt16(person_field::taxCode, v); }
  void setDeletionGuardWord(std::int16_t v) { putInt16(person_field::deletionGuardWord, v); }
  void setDisabledFlag(std::int16_t v) { putInt16(person_field::disabledFlag, v); }
  void setOutsideDecl6Flag(std::int16_t v) { putInt16(person_field::outsideDecl6Flag, v); }
  // j = 1..9 as for dayCount. Days worked, paid leave and half-minimum days have no setters of
  // their own and are written with j = 1, 2 and 3.
  void setDayCount(int j, std::int16_t v) { putInt16(person_field::dayCounts, j, v); }
  // Uses the same shift as compensationDays, so a row is written where it is later read: m = 2
  // becomes element 5 at byte 188. Changing the shift in one of them alone would mix up the rows.
  void setCompensationDays(int m, std::int16_t v) { setDayCount(3 + m, v); }
  void setRebuildClearedWord(std::int16_t v) { putInt16(person_field::rebuildClearedWord, v); }
  void setEmployerSickDaysYear(std::int16_t v) { putInt16(person_field::employerSickDaysYear, v); }
  void setInsuranceSavedWord(std::int16_t v) { putInt16(person_field::insuranceSavedWord, v); }
  void setInsuredType(std::int16_t v) { putInt16(person_field::insuredType, v); }
  void setWorkTimeCode1(std::int16_t v) { putInt16(person_field::workTimeCode1, v); }
  // Does not touch firstStartDayCopy, even for i = 1.
  void setStartDay(int i, std::int16_t v) { putInt16(person_field::startDays, i, v); }
  void setStopDay(int i, std::int16_t v) { putInt16(person_field::stopDays, i, v); }
  void setInsuredDays(int i, std::int16_t v) { putInt16(person_field::insuredDays, i, v); }
  void setSixthDayWord(std::int16_t v) { putInt16(person_field::sixthDayWord, v); }
  void setTerminationCodes(std::string_view t) { putText(person_field::terminationCodes, t); }
  void setBankIndex(std::int16_t v) { putInt16(person_field::bankIndex, v); }
  void setActivityCode(std::int16_t v) { putInt16(person_field::activityCode, v); }
  void setProfessionGroup(std::int16_t v) { putInt16(person_field::professionGroup, v); }
  void setSecondInsuredTypeWord(std::int16_t v) { putInt16(person_field::secondInsuredTypeWord, v); }
  void setWorkTimeCode2(std::int16_t v) { putInt16(person_field::workTimeCode2, v); }
  void setFirstStartDayCopy(std::int16_t v) { putInt16(person_field::firstStartDayCopy, v); }
  void setFirstStopDayCopy(std::int16_t v) { putInt16(person_field::firstStopDayCopy, v); }
  void setOldLayoutWord(std::int16_t v) { putInt16(person_field::oldLayoutWord, v); }
  // Takes a float, as do the setters of the other real4 fields. A double argument is narrowed at
  // the call, before it reaches the image.
  void setBonusPercent(float v) { putReal4(person_field::bonusPercent, v); }
  // Sole setter for the fourteen contribution percentages. The row must be a real4 one: the
  // function accepts whatever row it is given, and an int16 row such as insuredType would have the
  // two bytes after it overwritten as well.
  void setRate(const FieldLayout& f, float v) { putReal4(f, v); }
  void setSecondHours(float v) { putReal4(person_field::secondHours, v); }
  void setHours(float v) { putReal4(person_field::hours, v); }
  void setMaternityHealthIncome(float v) { putReal4(person_field::maternityHealthIncome, v); }
  void setBenefitCalculationBase(float v) { putReal4(person_field::benefitCalculationBase, v); }
  void setVoluntaryPensionContributions(float v) { putReal4(person_field::voluntaryPensionContributions, v); }
  void setVoluntaryHealthContributions(float v) { putReal4(person_field::voluntaryHealthContributions, v); }
  // Converts nothing but the precision: the sum is stored as given, and the other declared values
  // are not recomputed from it.
  void setDeclaredNetPay(float v) { putReal4(person_field::declaredNetPay, v); }
  void setDeclaredTaxableIncome(float v) { putReal4(person_field::declaredTaxableIncome, v); }
  void setDeclaredMonthlyTax(float v) { putReal4(person_field::declaredMonthlyTax, v); }
  void setDeclaredGrossPay(float v) { putReal4(person_field::declaredGrossPay, v); }
  void setOvertimeHours(float v) { putReal4(person_field::overtimeHours, v); }
  void setWorkedHoursTotal(float v) { putReal4(person_field::workedHoursTotal, v); }
  void setEmployerHealthPercentOnHealthOnly(float v) { putReal4(person_field::employerHealthPercentOnHealthOnly, v); }
  void setEmployerHealthPercentOnBenefits(float v) { putReal4(person_field::employerHealthPercentOnBenefits, v); }
  void setMonthlySalary(double v) { putReal8(person_field::monthlySalary, v); }
  void setSecondAmount(double v) { putReal8(person_field::secondAmount, v); }
  void setAddedAmountItem2(double v) { putReal8(person_field::addedAmountItem2, v); }
  void setAddedAmountItem4(double v) { putReal8(person_field::addedAmountItem4, v); }
  void setAddedAmountItem3(double v) { putReal8(person_field::addedAmountItem3, v); }
  void setItem1Amount(double v) { putReal8(person_field::item1Amount, v); }
  // Takes the row, not the item number: item 21 is m = 6. The days of the row are set separately
  // with setCompensationDays(m, v).
  void setCompensationAmount(int m, double v) { putReal8(person_field::compensationAmounts, m, v); }
  // The lower and upper limits are stored one by one and their order is not compared here, so the
  // caller has to supply a minimum that does not exceed the maximum.
  void setMinimumInsurableIncome(double v) { putReal8(person_field::minimumInsurableIncome, v); }
  void setMaximumInsurableIncome(double v) { putReal8(person_field::maximumInsurableIncome, v); }
};

// keyWordOffset serves both record classes, while person_field states the same positions again as
// rows. The check ties them at bytes 4, 10 and 14; without it, moving a row could make keyWord(i)
// and the named getter read different words with no sign of it.
static_assert(keyWordOffset(1) == person_field::kindKey.offset && keyWordOffset(4) == person_field::accountKey.offset &&
              keyWordOffset(6) == person_field::statusMark.offset);

}  // namespace records
