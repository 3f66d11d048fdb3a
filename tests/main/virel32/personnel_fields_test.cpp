// The rules of the personnel register's fields: what a typed text changes,
// what the fields show, the check-digit warning and the checks of a save.
#include "main/virel32/personnel/personnel_fields.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/os/cp1251.h"
#include "shared/fixtures/sample_company.h"

namespace virel32_test {
namespace {

using namespace cp1251::literals;
using namespace virel32;

// Tests of the field rules without any dialog or database: typed texts go in through take, and
// shown reads back what the user would see, both working on the same pair of records. The
// constructor prepares person 13 with month record 10013 and then sets a first name and the group,
// shop and account keys. With these the person already passes PersonIsCorrect, so a test can break
// a single rule and know which one was refused.
class PersonnelFields : public ::testing::Test {
 protected:
  PersonnelFields() {
    virel32::SetUpNewPerson(13, 10013, 131, person, month);
    person.setFirstName("Иван"_cp);
    person.setGroupKey(1);
    person.setShopKey(41);
    person.setAccountKey(81);
  }
  // Builds the texts of all fields afresh on each call, so it shows the records as they are now. A
  // field that is missing from the list gives "no field", which cannot be mistaken for a field
  // shown empty.
  std::string shown(int field) const {
    for (const auto& f : virel32::PersonFieldTexts(13, person, month))
      if (f.field == field) return f.text;
    return "no field";
  }
  // True means that the field is one TakePersonField handles, not that the value was accepted: a
  // refused text such as "10a0" also returns true and leaves the stored value alone.
  void take(int field, std::string_view typed) { EXPECT_TRUE(TakePersonField(field, typed, person, month)) << field; }

  // The images must stay declared before the records, because members are initialised in this
  // order and each record is a view bound to its image.
  records::RecordImage personImage{}, monthImage{};
  records::PersonRecord person{personImage};
  records::PersonMonthRecord month{monthImage};
};

TEST_F(PersonnelFields, ANewPersonStartsBlankWithItsNumbersAndDefaults) {
  records::RecordImage p{}, m{};
  // A pattern that is neither zero nor blank, so a field that SetUpNewPerson forgets to set does
  // not pass by luck as 0 or as spaces.
  p.fill(0x55);
  m.fill(0x55);
  records::PersonRecord fresh(p);
  records::PersonMonthRecord freshMonth(m);
  virel32::SetUpNewPerson(13, 10013, 131, fresh, freshMonth);
  EXPECT_EQ(fresh.recordClass(), 1);
  EXPECT_EQ(fresh.personalNumber(), 13);
  EXPECT_EQ(fresh.kindKey(), 131);
  EXPECT_EQ(fresh.groupKey(), 0);
  EXPECT_EQ(fresh.firstName(), std::string(12, ' '));
  EXPECT_EQ(fresh.fullFamilyName(), std::string(15, ' '));
  EXPECT_EQ(fresh.identityNumber(), std::string(10, ' '));
  EXPECT_EQ(fresh.bankAccount(), std::string(22, ' '));
  EXPECT_EQ(fresh.postalCode(), "0000");
  EXPECT_EQ(fresh.statusMark(), "  ");
  EXPECT_EQ(fresh.paymentCode(), 1);
  EXPECT_EQ(fresh.salaryActiveWord(), 0);
  EXPECT_EQ(fresh.maximumInsurableIncome(), 0.0);
  EXPECT_EQ(freshMonth.recordClass(), 2);
  EXPECT_EQ(freshMonth.recordNumber(), 10013);
  // The month record gets the kind next to the person's: 131 was passed in, 132 is stored here.
  EXPECT_EQ(freshMonth.kindKey(), 132);
  EXPECT_EQ(freshMonth.incomeCode(), "000   ");
  EXPECT_EQ(freshMonth.deductionValue(1), 0.0);
}

TEST_F(PersonnelFields, TypedTextsAreTakenOrLeaveTheStoredValue) {
  // The rows build on each other, as all of them change the same records. The row with "150"
  // expects "12.500" because the row before it stored that value, so moving or removing a row
  // changes what later rows must show.
  const struct {
    int field;
    const char* typed;
    const char* shows;  // the field as shown afterwards: a text not taken shows
                        // the value before
  } cases[] = {
      {kEgnField, "7503141234", "7503141234"},
      {kFirstNameField, "Александрина-Мария", "Александрина"},  // 12 characters
      {kPostalCodeField, "1000", "1000"},
      {kPostalCodeField, "10a0", "1000"},  // not a number: the stored code stays
      {kPaymentCodeField, "2", "2"},
      {kPaymentCodeField, "3", "2"},  // only 1 and 2
      {kPaymentCodeField, "x", "2"},
      {kTaxCodeField, "-1", "-1"},
      {kTaxCodeField, "10", "10"},
      {kActivityCodeField, "471", "0471"},
      {kActivityCodeField, "4a", "0471"},
      {kProfessionGroupField, "5", "5"},
      {kEmployerPensionField, "12.5", "12.500"},
      {kEmployerPensionField, "150", "12.500"},  // above 99: not taken
      {kEmployerPensionField, "-1", "12.500"},
      {kEmployerPensionField, "99", "99.000"},
      {kPersonalHealthField, "3,2", " 3.200"},  // a comma is a decimal point
      {kIncomeCodeField, "123 45 67", "123 45"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    // The conversion matters for the lengths: in cp1251 a Cyrillic letter is one byte, so the 12
    // characters of "Александрина" fill 12 bytes, where UTF-8 would need 24.
    take(c.field, cp1251::fromUtf8(c.typed));
    EXPECT_EQ(shown(c.field), cp1251::fromUtf8(c.shows));
  }
  EXPECT_FALSE(TakePersonField(kBankCombo, "1", person,
                               month));  // the bank is taken at the save
  EXPECT_FALSE(TakePersonField(kGroupField, "1", person, month));
}

TEST_F(PersonnelFields, TheFamilyNameIsSplitAfterItsEleventhCharacter) {
  // Thirteen letters: the first eleven go to familyName, which is twelve wide and so ends in a
  // blank, and "ва" goes to the four-character tail. Eleven and four make the fifteen characters
  // of the full name.
  take(kFamilyNameField, "Константинова"_cp);
  EXPECT_EQ(person.familyName(), "Константино "_cp.str());
  EXPECT_EQ(person.familyNameTail(), "ва  "_cp.str());
  EXPECT_EQ(shown(kFamilyNameField), "Константинова"_cp.str());
  // A short name must also blank the tail, or the "ва" of the name before would stay attached to
  // it.
  take(kFamilyNameField, "Илиев"_cp);
  EXPECT_EQ(person.familyNameTail(), "    ");
}

TEST_F(PersonnelFields, IncomeLimitsKeepMinimumNotAboveMaximum) {
  take(kMaxIncomeField, "3000");
  take(kMinIncomeField, "5000");  // above the maximum: the maximum follows
  EXPECT_EQ(person.minimumInsurableIncome(), 5000.0);
  EXPECT_EQ(person.maximumInsurableIncome(), 5000.0);
  // Lowering the minimum to 2000 leaves the maximum at 5000; the 1000 that follows is then below
  // the minimum and pulls it down as well.
  take(kMinIncomeField, "2000");
  take(kMaxIncomeField, "1000");  // below the minimum: the minimum follows
  EXPECT_EQ(person.minimumInsurableIncome(), 1000.0);
  EXPECT_EQ(person.maximumInsurableIncome(), 1000.0);
  take(kMaxIncomeField, "-5");  // negative: ignored
  take(kMinIncomeField, "abc");
  EXPECT_EQ(person.maximumInsurableIncome(), 1000.0);
  EXPECT_EQ(shown(kMinIncomeField), "  1000.00");
}

TEST_F(PersonnelFields, PercentagesGoToTheirRowsOfBothColumns) {
  const struct {
    int field;
    const records::FieldLayout& rate;
  } cases[] = {{kEmployerPensionField, records::person_field::employerPensionRate},
               {kProfessionalFundField, records::person_field::professionalFundRate},
               {kUniversalFundField, records::person_field::universalFundRate},
               {kTeachersFundField, records::person_field::teachersFundRate},
               {kEmployerHealthField, records::person_field::employerHealthRate},
               {kIllnessField, records::person_field::illnessRate},
               {kAccidentField, records::person_field::accidentRate},
               {kUnemploymentField, records::person_field::unemploymentRate},
               {kGuaranteeFundField, records::person_field::guaranteeFundRate},
               {kEmployerSocialExpensesField, records::person_field::socialExpensesEmployerRate},
               {kPersonalPensionField, records::person_field::personalPensionRate},
               {kPersonalUniversalFundField, records::person_field::personalUniversalFundRate},
               {kPersonalHealthField, records::person_field::personalHealthRate},
               {kPersonalSocialExpensesField, records::person_field::socialExpensesPersonalRate}};
  // Each field gets a value of its own, 1 to 14. A percentage written to another row would leave
  // the expected row at its old value and fail the comparison.
  float v = 1.0f;
  for (const auto& c : cases) {
    take(c.field, std::to_string(v));
    EXPECT_FLOAT_EQ(static_cast<float>(person.rate(c.rate)), v) << c.field;
    v += 1.0f;
  }
}

TEST_F(PersonnelFields, TheCheckDigitWarningShowsTheNumberAsItShouldBe) {
  const std::string egn = fixtures::PersonalNumber(1975, 3, 14, 123);
  std::string wrong = egn;
  // Changes only the tenth digit, the check digit, and turns 9 into 0 so that it stays one digit.
  // The nine digits before it are intact, so the warning has to give back exactly the correct
  // number.
  wrong[9] = wrong[9] == '9' ? '0' : static_cast<char>(wrong[9] + 1);
  const std::string lnch = fixtures::ForeignerNumber("100000123");
  std::string wrongLnch = lnch;
  wrongLnch[9] = wrongLnch[9] == '9' ? '0' : static_cast<char>(wrongLnch[9] + 1);
  // An empty warning means the number is right. For "1000001231" the weights of a foreigner's
  // number give 21 + 7 + 2*3 + 3 = 37, and 37 modulo 10 is 7, hence the expected ending 7.
  const struct {
    std::string typed;
    bool foreigner;
    std::string warning;
  } cases[] = {
      {egn, false, ""},
      {wrong, false, "Грешка - "_cp.str() + egn},
      {lnch, true, ""},
      {wrongLnch, true, "Грешка - "_cp.str() + lnch},
      {"1000001231", true, "Грешка - 1000001237"_cp.str()},
      {"75031A1234", false, "Грешка - 75031A1234"_cp.str()},  // unreadable: as typed
      {"", false, ""},                                        // ten blanks read as ten zeros
  };
  for (const auto& c : cases) EXPECT_EQ(virel32::CheckDigitWarning(c.typed, c.foreigner), c.warning) << c.typed;
}

TEST_F(PersonnelFields, ASaveNeedsKeysAFirstNameAndSoundLimits) {
  // The untouched person must pass first; otherwise the refusals below would prove nothing about
  // the single faults.
  EXPECT_TRUE(virel32::PersonIsCorrect(person));
  const std::function<void(records::PersonRecord&)> faults[] = {
      [](records::PersonRecord& p) { p.setGroupKey(0); },
      [](records::PersonRecord& p) { p.setShopKey(-1); },
      [](records::PersonRecord& p) { p.setAccountKey(0); },
      [](records::PersonRecord& p) { p.setFirstName(""); },
      [](records::PersonRecord& p) { p.setRate(records::person_field::employerPensionRate, -0.5f); },
      [](records::PersonRecord& p) {
        p.setMinimumInsurableIncome(10);
        p.setMaximumInsurableIncome(5);
      },
  };
  for (std::size_t i = 0; i < std::size(faults); ++i) {
    // Each fault works on a fresh copy. On a shared image the zero group key of the first fault
    // would remain and make all later checks fail for the wrong reason.
    records::RecordImage copy = personImage;
    records::PersonRecord p(copy);
    faults[i](p);
    EXPECT_FALSE(virel32::PersonIsCorrect(p)) << i;
  }
}

TEST_F(PersonnelFields, ASaveSetsTheBankThePersonalRowsAndTheMarks) {
  // The header decides in which row of the month a personal percentage lands. Health goes to row
  // 3, pension to the social contribution row 1, the universal fund to the pension contribution
  // row 2 and social expenses to row 4. The four numbers differ, so a mixed-up pair is noticed.
  engine::PeriodHeader header;
  header.put(engine::hdr::healthContributionRow, 3);
  header.put(engine::hdr::socialContributionRow, 1);
  header.put(engine::hdr::pensionContributionRow, 2);
  header.put(engine::hdr::socialExpensesRow, 4);
  take(kPersonalHealthField, "3.2");
  take(kPersonalPensionField, "9.78");
  take(kPersonalUniversalFundField, "2.2");
  take(kPersonalSocialExpensesField, "0.5");
  virel32::PrepareSave(2, header, person, month);
  EXPECT_EQ(person.bankIndex(), 0);  // no account, no bank
  // The percentages pass through single precision, so the expected value is widened from 3.2f; the
  // double 3.2 is a different number and would not compare equal.
  EXPECT_EQ(month.deductionValue(3), static_cast<double>(3.2f));
  EXPECT_EQ(month.deductionValue(1), static_cast<double>(9.78f));
  EXPECT_EQ(month.deductionValue(2), static_cast<double>(2.2f));
  EXPECT_EQ(month.deductionValue(4), static_cast<double>(0.5f));
  // With an account present, the same call now keeps the chosen bank 2 that it dropped before.
  take(kBankAccountField, "BG80UNCR70001520987654");
  virel32::PrepareSave(2, header, person, month);
  EXPECT_EQ(person.bankIndex(), 2);

  // The marks are set first, so that the checks below see them being cleared and not merely being
  // zero from the start.
  person.setSalaryActiveWord(1);
  person.setInsuranceActiveWord(1);
  person.setStatusMark("++");
  person.setLeftFlag(1);
  virel32::MarkSaved(131, person);
  EXPECT_EQ(person.salaryActiveWord(), 0);
  EXPECT_EQ(person.insuranceActiveWord(), 0);
  EXPECT_EQ(person.kindKey(), 136);
  EXPECT_EQ(person.statusMark(), "@ ");
  // The kind is worked out from the 131 passed in and not from the stored 136, so taking the flag
  // back restores the ordinary kind.
  person.setLeftFlag(0);
  virel32::MarkSaved(131, person);
  EXPECT_EQ(person.kindKey(), 131);
  EXPECT_EQ(person.statusMark(), "  ");
}

}  // namespace
}  // namespace virel32_test
