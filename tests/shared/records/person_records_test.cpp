#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/os/cp1251.h"
#include "shared/records/person_month_record.h"
#include "shared/records/person_record.h"

namespace {

using namespace cp1251::literals;
using records::PersonMonthRecord;
using records::PersonRecord;
using records::RecordImage;

// Bytes that never form a NaN or infinity in any real4 or real8 field, so that
// reading a field and writing it back must reproduce the bytes exactly.
RecordImage Patterned(int seed) {
  RecordImage image{};
  for (std::size_t i = 0; i < image.size(); ++i) image[i] = static_cast<std::uint8_t>((i * 37 + seed) & 0x7F);
  return image;
}

TEST(PersonRecord, EveryFieldWrittenBackAsReadLeavesTheImageByteExact) {
  const RecordImage original = Patterned(11);
  RecordImage image = original;
  PersonRecord p(image);
  p.setRecordClass(p.recordClass());
  p.setLinom(p.linom());
  for (int i = 1; i <= 6; ++i) p.setKeyWord(i, p.keyWord(i));
  p.setStatusMark(std::string(p.statusMark()));
  p.setU1ime(std::string(p.u1ime()));
  p.setU2ime(std::string(p.u2ime()));
  p.setProfe(std::string(p.profe()));
  p.setEgn(std::string(p.egn()));
  p.setPkod(std::string(p.pkod()));
  p.setOblast(std::string(p.oblast()));
  p.setTown(std::string(p.town()));
  p.setStreet(std::string(p.street()));
  p.setBankAccount(std::string(p.bankAccount()));
  p.setSalaryActiveWord(p.salaryActiveWord());
  p.setLeftFlag(p.leftFlag());
  p.setInsuredTypeChoice(p.insuredTypeChoice());
  p.setInsuredTypeChangedWord(p.insuredTypeChangedWord());
  p.setInsuranceActiveWord(p.insuranceActiveWord());
  p.setPaymentCode(p.paymentCode());
  p.setTaxCode(p.taxCode());
  p.setDeletionGuardWord(p.deletionGuardWord());
  p.setDisabledFlag(p.disabledFlag());
  p.setOutsideDecl6Flag(p.outsideDecl6Flag());
  for (int j = 1; j <= 9; ++j) p.setDayCount(j, p.dayCount(j));
  p.setEmployerSickDaysYear(p.employerSickDaysYear());
  p.setInsuranceSavedWord(p.insuranceSavedWord());
  p.setInsuredType(p.insuredType());
  p.setWorkTimeCode1(p.workTimeCode1());
  for (int i = 1; i <= 5; ++i) {
    p.setStartDay(i, p.startDay(i));
    p.setStopDay(i, p.stopDay(i));
    p.setInsuredDays(i, p.insuredDays(i));
  }
  p.setSixthDayWord(p.sixthDayWord());
  p.setTerminationCodes(std::string(p.terminationCodes()));
  p.setBankIndex(p.bankIndex());
  p.setActivityCode(p.activityCode());
  p.setProfessionGroup(p.professionGroup());
  p.setSecondInsuredTypeWord(p.secondInsuredTypeWord());
  p.setWorkTimeCode2(p.workTimeCode2());
  p.setFirstStartDayCopy(p.firstStartDayCopy());
  p.setFirstStopDayCopy(p.firstStopDayCopy());
  p.setOldLayoutWord(p.oldLayoutWord());
  p.setBonusPercent(static_cast<float>(p.bonusPercent()));
  for (std::size_t off = 268; off <= 316; off += 4) p.setRate(off, static_cast<float>(p.rate(off)));
  p.setRate(records::rate::zop25l, static_cast<float>(p.zop25l()));
  p.setSecondHours(static_cast<float>(p.secondHours()));
  p.setHours(static_cast<float>(p.hours()));
  p.setMaternityHealthIncome(static_cast<float>(p.maternityHealthIncome()));
  p.setBenefitCalculationBase(static_cast<float>(p.benefitCalculationBase()));
  p.setVoluntaryPensionContributions(static_cast<float>(p.voluntaryPensionContributions()));
  p.setVoluntaryHealthContributions(static_cast<float>(p.voluntaryHealthContributions()));
  p.setDeclaredNetPay(static_cast<float>(p.declaredNetPay()));
  p.setDeclaredTaxableIncome(static_cast<float>(p.declaredTaxableIncome()));
  p.setDeclaredMonthlyTax(static_cast<float>(p.declaredMonthlyTax()));
  p.setDeclaredGrossPay(static_cast<float>(p.declaredGrossPay()));
  p.setOvertimeHours(static_cast<float>(p.overtimeHours()));
  p.setWorkedHoursTotal(static_cast<float>(p.workedHoursTotal()));
  p.setEmployerHealthPercentOnHealthOnly(static_cast<float>(p.employerHealthPercentOnHealthOnly()));
  p.setEmployerHealthPercentOnBenefits(static_cast<float>(p.employerHealthPercentOnBenefits()));
  p.setMonthlySalary(p.monthlySalary());
  p.setSecondAmount(p.secondAmount());
  p.setAddedAmountItem2(p.addedAmountItem2());
  p.setAddedAmountItem3(p.addedAmountItem3());
  p.setAddedAmountItem4(p.addedAmountItem4());
  p.setItem1Amount(p.item1Amount());
  for (int m = 1; m <= 6; ++m) p.setCompensationAmount(m, p.compensationAmount(m));
  p.setMinOD(p.MinOD());
  p.setMaxOD(p.MaxOD());
  EXPECT_EQ(original, image);
}

TEST(PersonRecord, FieldsLieAtTheirOffsets) {
  RecordImage image{};
  PersonRecord p(image);
  p.setLinom(-3);
  p.setKeyWord(6, 0x2B2B);
  p.setPaymentCode(2);
  p.setDayCount(9, 7);  // days of compensation row 6 at +196
  p.setCompensationAmount(6, 1.0);
  p.setMaxOD(2.0);
  p.setRate(records::rate::pr_21l, 1.0f);
  EXPECT_EQ(0xFD, image[2]);
  EXPECT_EQ(0xFF, image[3]);
  EXPECT_EQ("++", p.statusMark());
  EXPECT_EQ(2, image[168]);
  EXPECT_EQ(7, image[196]);
  EXPECT_EQ(7, p.compensationDays(6));
  EXPECT_EQ(0x3F, image[495]);  // real8 1.0 ends at +495
  EXPECT_EQ(0x40, image[511]);  // real8 2.0 ends at +511
  EXPECT_EQ(0x3F, image[319]);
  EXPECT_EQ(1.0, p.pr_21l());
}

TEST(PersonRecord, KindAndStatusMarkShareTheKeyWords) {
  RecordImage image{};
  PersonRecord p(image);
  p.setKindKey(records::kindKeyValue(40, records::RecordKind::Departed));
  p.setStatusMark(records::status_mark::kDeparted);
  EXPECT_EQ(45, p.keyWord(1));
  EXPECT_EQ('@', image[14]);
  EXPECT_EQ(' ', image[15]);
  EXPECT_EQ(0x2040, p.keyWord(6));  // the mark read as a key value: outside every bitmap range
  p.setStatusMark(records::status_mark::kNotConfirmed);
  EXPECT_EQ("  ", p.statusMark());
}

TEST(PersonRecord, FamilyNameIsSplitAcrossTwoFields) {
  RecordImage image{};
  PersonRecord p(image);
  const std::string fifteen = "Христодуловская"_cp;  // 15 bytes in code page 1251
  ASSERT_EQ(15u, fifteen.size());
  p.setFamilyName(fifteen);
  EXPECT_EQ(fifteen.substr(0, 11) + " ", p.u3ime());
  EXPECT_EQ(fifteen.substr(11), p.familyNameTail());
  EXPECT_EQ(fifteen, p.familyName());

  p.setFamilyName("Petrov");
  EXPECT_EQ("Petrov      ", p.u3ime());
  EXPECT_EQ("    ", p.familyNameTail());
  EXPECT_EQ("Petrov         ", p.familyName());

  p.setFamilyName("Petrovaaaaaaaaaaaaaa");  // cut to 15
  EXPECT_EQ("Petrovaaaaaaaaa", p.familyName());
  EXPECT_EQ(' ', static_cast<char>(image[51]));
}

TEST(PersonRecord, TailNeverWrittenReadsAsBlanks) {
  RecordImage image{};
  PersonRecord p(image);
  p.putText(records::person_field::familyName, "Ivanov");
  EXPECT_EQ(0, image[368]);
  EXPECT_EQ("Ivanov         ", p.familyName());
}

template <class View>
concept SetsLinom = requires(View v) {
  v.setLinom(1);
};
template <class View>
concept PutsWords = requires(View v) {
  v.putInt16(0, 1);
};
template <class View>
concept SetsIncomeCode = requires(View v) {
  v.setIncomeCode("");
};

// A read-only view is made from const bytes, reads them where they lie (a
// later change shows through) and offers no setter.
TEST(PersonRecord, ReadOnlyViewReadsTheBytesInPlace) {
  static_assert(SetsLinom<PersonRecord> && !SetsLinom<records::ConstPersonRecord>);
  static_assert(PutsWords<PersonRecord> && !PutsWords<records::ConstPersonRecord>);
  static_assert(SetsIncomeCode<PersonMonthRecord> && !SetsIncomeCode<records::ConstPersonMonthRecord>);
  static_assert(!std::is_constructible_v<PersonRecord, const RecordImage&>);
  RecordImage image{};
  const RecordImage& stored = image;
  const records::ConstPersonRecord view(stored);
  PersonRecord p(image);
  p.setLinom(12);
  p.setU1ime("Иван"_cp);
  p.setU2ime("Петров"_cp);
  p.setFamilyName("Христодуловская"_cp);
  p.setProfe("шлосер"_cp);
  EXPECT_EQ(12, view.linom());
  EXPECT_EQ(p.familyName(), view.familyName());
  EXPECT_EQ("Иван        Петров      Христодулов шлосер      "_cp.str(), view.namesAndPosition());
  const records::ConstPersonRecord fromMutable = p;
  EXPECT_EQ(view.image().data(), fromMutable.image().data());

  RecordImage monthImage{};
  PersonMonthRecord(monthImage).setIncomeCode("000");
  EXPECT_EQ("000   ", records::ConstPersonMonthRecord(std::as_const(monthImage)).incomeCode());
}

TEST(PersonMonthRecord, EnteredValuesAndBasesLieAtTheirOffsets) {
  RecordImage image{};
  PersonMonthRecord m(image);
  m.setAccrualValue(2, -1.0);        // +16
  m.setAccrualValue(15, -1.0);       // +120
  m.setItemValue(22, -1.0);          // +128
  m.setItemValue(28, -1.0);          // +176..183, just before deduction row 1
  m.setDeductionValue(1, -1.0);      // +184
  m.setDeductionValue(23, -1.0);     // +360..367
  m.setEmployerSickYearTotal(-1.0);  // +368
  m.setCappedInsurableSum(-1.0);     // +424
  for (std::size_t off : {16u, 120u, 128u, 176u, 184u, 360u, 368u, 424u}) {
    EXPECT_EQ(0xBF, image[off + 7]) << off;
    EXPECT_EQ(0xF0, image[off + 6]) << off;
  }
  EXPECT_EQ(0, image[175]);  // item 27 untouched
  EXPECT_EQ(-1.0, m.enteredValue(28));
  EXPECT_EQ(-1.0, m.enteredValue(51));
  EXPECT_EQ(0.0, m.enteredValue(1));
  EXPECT_EQ(0.0, m.enteredValue(16));
  const RecordImage before = image;
  m.setEnteredValue(21, 5.0);  // kept in the person record: nothing here changes
  EXPECT_EQ(before, image);
  m.setIncomeCode("000");
  EXPECT_EQ("000   ", m.incomeCode());
  EXPECT_EQ(0, image[438]);
}

TEST(PersonMonthRecord, ForeignerFlagIsKeyWordSix) {
  RecordImage image{};
  PersonMonthRecord m(image);
  m.setForeignerFlag(1);
  EXPECT_EQ(1, image[14]);
  EXPECT_EQ(1, m.keyWord(6));
  m.setKindKey(records::kindKeyValue(40, records::RecordKind::PersonMonth));
  EXPECT_EQ(41, m.keyWord(1));
}

TEST(PersonMonthRecord, EveryFieldWrittenBackAsReadLeavesTheImageByteExact) {
  const RecordImage original = Patterned(5);
  RecordImage image = original;
  PersonMonthRecord m(image);
  m.setRecordClass(m.recordClass());
  m.setRecordNumber(m.recordNumber());
  for (int i = 1; i <= 6; ++i) m.setKeyWord(i, m.keyWord(i));
  for (int k = 1; k <= 51; ++k) m.setEnteredValue(k, m.enteredValue(k));
  m.setEmployerSickYearTotal(m.employerSickYearTotal());
  m.setIncapacityBenefitsSum(m.incapacityBenefitsSum());
  m.setSocialExpensesSum(m.socialExpensesSum());
  m.setSocialInsurableIncome(m.socialInsurableIncome());
  m.setHealthInsurableIncome(m.healthInsurableIncome());
  m.setHealthOnlyAndBenefitsSum(m.healthOnlyAndBenefitsSum());
  m.setHalfMinimumBase(m.halfMinimumBase());
  m.setCappedInsurableSum(m.cappedInsurableSum());
  m.setIncomeCode(std::string(m.incomeCode()));
  EXPECT_EQ(original, image);
}

}  // namespace
