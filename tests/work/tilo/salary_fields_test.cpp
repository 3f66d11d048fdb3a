/*
 * Sends typed text through take() into TakeSalaryField and checks both the outcome it returns and
 * what it leaves in the person and month records. The fixture builds those records on plain
 * images, so a test can copy an image beforehand and compare it afterwards to show that nothing
 * was stored. Within a test the calls build on one another: days accepted by one call count
 * towards the monthly limit in the next. The last test goes the other way, from records and
 * computed results to the texts that SalaryDisplay hands out.
 */
#include <gtest/gtest.h>

#include <map>

#include "platform/os/cp1251.h"
#include "work/tilo/salary_fields.h"
#include "work/tilo/salary_window.h"

namespace tilo_test {
namespace {

using namespace cp1251::literals;

// A person of 1000.00 with 10 %, a month of 20 working days out of 22, the
// sample's rows: sick leave and the employer's sickness in row 2, maternity
// 3, pregnancy 4.
class SalaryFieldsTest : public ::testing::Test {
 protected:
  SalaryFieldsTest() {
    // The row numbers select the rule for a compensation row's amount: row 2 is paid as sick leave
    // and row 5 as the employer's sickness. Rows 1 and 6 are named nowhere here, so their days set
    // no amount.
    parameters.setSickLeaveRow(2);
    parameters.setEmployerSickRow(5);
    parameters.setMaternityRow(3);
    parameters.setPregnancyRow(4);
    parameters.setEmployerSickPercent(70.0f);
    payItems.setCalcMethod(3, records::CalcMethod::Amount);
    payItems.setCalcMethod(5, records::CalcMethod::PercentOfWorkedSalary);
    payItems.setCalcMethod(6, records::CalcMethod::FactorOfWorkedSalary);
    payItems.setCalcMethod(8, records::CalcMethod::ByDaysWorked);
    payItems.setCalcMethod(33, records::CalcMethod::Amount);
    person.setMonthlySalary(1000.0);
    person.setBonusPercent(10.0f);
    // These ten days enter item 1 and also use up part of the 22 days in every test of the limit.
    person.setDayCount(2, 10);
    rules.workDays = 20;
    rules.daysOfMonth = 22;
    // Gives 50.00 a day in full, 45.00 at 90 % and 40.00 at 80 %.
    rules.rates = tilo::DailyRatesOf(500.0, 20, true);
  }
  tilo::FieldOutcome take(int field, std::string_view text) {
    return tilo::TakeSalaryField(field, text, rules, person, month);
  }
  // Collects the displayed texts by field number. A field that is not displayed has no entry, and
  // each text is copied because the view is only lent for the callback.
  std::map<int, std::string> shown() {
    std::map<int, std::string> out;
    tilo::SalaryDisplay(person, month, payItems, results, shownNumbers,
                        [&](int field, std::string_view text) { out[field] = std::string(text); });
    return out;
  }

  // The order matters: members are initialised as declared, so the images must precede the records
  // built on them, and those records must precede the rules.
  records::RecordImage personImage{}, monthImage{}, parametersImage{};
  records::PayItemTablesImage payItemImage{};
  records::PersonRecord person{personImage};
  records::PersonMonthRecord month{monthImage};
  records::ParametersRecord parameters{parametersImage};
  records::PayItemTables payItems{payItemImage};
  tilo::SalaryRules rules{payItems, parameters};
  payroll::MonthResults results;
  text::ShownNumbers shownNumbers;  // kept from showing to showing, as the form keeps it
};

TEST_F(SalaryFieldsTest, ItemOneFollowsItsDaysTheBaseSalaryAndThePercentage) {
  EXPECT_FALSE(take(tilo::kItem1DaysField, "20").refused);
  EXPECT_EQ(person.dayCount(2), 20);
  // 20 of 20 working days give the whole 1000.00, plus 10 %.
  EXPECT_DOUBLE_EQ(person.item1Amount(), 1100.0);
  EXPECT_FALSE(take(tilo::kPercentageField, "0").refused);
  EXPECT_DOUBLE_EQ(person.item1Amount(), 1000.0);
  EXPECT_FALSE(take(tilo::kBaseSalaryField, "1 234,567").refused);
  EXPECT_DOUBLE_EQ(person.monthlySalary(), 1234.57);
  EXPECT_DOUBLE_EQ(person.item1Amount(), 1234.57);
  // Item 1 typed directly stays as typed until one of the three changes.
  EXPECT_FALSE(take(tilo::kItem1AmountField, "999,994").refused);
  EXPECT_DOUBLE_EQ(person.item1Amount(), 999.99);
}

TEST_F(SalaryFieldsTest, EachFieldStoresInItsPlace) {
  EXPECT_FALSE(take(tilo::kHoursField, "7,25").refused);
  // The half goes up to the next tenth, 7.25 to 7.3. The comparison is in float because 7.3 as a
  // float differs from 7.3 as a double.
  EXPECT_FLOAT_EQ(static_cast<float>(person.hours()), 7.3f);
  EXPECT_FALSE(take(tilo::kFirstDaysField, "12").refused);
  EXPECT_EQ(person.dayCount(1), 12);
  // Compensation rows start at item 16, so item 17 is row 2.
  EXPECT_FALSE(take(tilo::kAmountField + 17, "45,5").refused);  // compensation row 2
  EXPECT_DOUBLE_EQ(person.compensationAmount(2), 45.5);
  // Entered values of items 3 (an amount), 5 (a percentage), 6 (a factor), 33 (a deduction).
  EXPECT_FALSE(take(tilo::kAmountField + 3, "150,555").refused);
  EXPECT_DOUBLE_EQ(month.accrualValue(3), 150.56);
  EXPECT_FALSE(take(tilo::kQuantityField + 5, "4,8005").refused);
  EXPECT_DOUBLE_EQ(month.accrualValue(5), 4.801);
  EXPECT_FALSE(take(tilo::kQuantityField + 6, "1,25").refused);
  EXPECT_DOUBLE_EQ(month.accrualValue(6), 1.25);
  EXPECT_FALSE(take(tilo::kAmountField + 33, "300").refused);
  // Item 33 is stored as deduction 5, an offset of 28.
  EXPECT_DOUBLE_EQ(month.deductionValue(5), 300.0);
  // Fields that store nothing: the quantity of item 1, basic pay, the totals.
  const records::RecordImage personBefore = personImage, monthBefore = monthImage;
  // Text for these fields is accepted and ignored, so only the image comparison below shows that
  // nothing was stored.
  for (int field : {tilo::kQuantityField + 1, tilo::kBasicPayField, tilo::kNetPayField})
    EXPECT_FALSE(take(field, "77").refused) << field;
  EXPECT_EQ(personImage, personBefore);
  EXPECT_EQ(monthImage, monthBefore);
}

TEST_F(SalaryFieldsTest, RefusedValuesChangeNothingAndSayWhy) {
  const records::RecordImage personBefore = personImage, monthBefore = monthImage;
  const std::string amount = " Стойността трябва да е число до 1000000."_cp;
  const std::string hours = " Часовете трябва да са от 0 до 720."_cp;
  const std::string days = " Дните се въвеждат като цяло число от 0 до 99."_cp;
  const std::string item = " Стойността на перото трябва да е "_cp;
  // Most entries sit just outside a limit. A blank inside a number is fine in an amount, as in "1
  // 234,567", but not in a day count, hence "1 2".
  const struct {
    int field;
    const char* text;
    std::string why;
  } refused[] = {
      {tilo::kBaseSalaryField, "abc", amount},
      {tilo::kBaseSalaryField, "1000000,01", amount},
      {tilo::kHoursField, "720,05", hours},
      {tilo::kHoursField, "-1", hours},
      {tilo::kPercentageField, "100", " Процентът трябва да е от 0 до под 100."_cp},
      {tilo::kFirstDaysField, "123", days},
      {tilo::kFirstDaysField, "-3", days},
      {tilo::kQuantityField + 5, "100", item + "от -10 до под 100."_cp.str()},     // type 5
      {tilo::kQuantityField + 6, "10", item + "от -1 до под 10."_cp.str()},        // type 6
      {tilo::kQuantityField + 8, "1000", item + "над -100 и под 1000."_cp.str()},  // type 2
      {tilo::kQuantityField + 16, "1 2", days},
  };
  for (const auto& r : refused) {
    const tilo::FieldOutcome out = take(r.field, r.text);
    EXPECT_TRUE(out.refused) << r.field << " " << r.text;
    EXPECT_EQ(cp1251::toUtf8(out.why), cp1251::toUtf8(r.why)) << r.field << " " << r.text;
  }
  EXPECT_EQ(personImage, personBefore);
  EXPECT_EQ(monthImage, monthBefore);
}

TEST_F(SalaryFieldsTest, TooManyDaysRestoresTheOldCountAndRowSixDoesNotCount) {
  // Set directly in the record, this brings the total to 20 with the fixture's ten days.
  person.setDayCount(1, 10);
  // 10 + 10 + 3 = 23 > 22.
  tilo::FieldOutcome out = take(tilo::kFirstDaysField + 2, "3");
  EXPECT_TRUE(out.refused);
  EXPECT_TRUE(out.tooManyDays);
  EXPECT_EQ(person.dayCount(3), 0);
  // Row 5 (count 8) counts, row 6 (count 9) does not.
  EXPECT_TRUE(take(tilo::kQuantityField + 20, "3").tooManyDays);
  EXPECT_FALSE(take(tilo::kQuantityField + 21, "15").refused);
  EXPECT_EQ(person.compensationDays(6), 15);
  // 20 + 2 = 22 just reaches the limit and passes, which also shows that the refused days were not
  // kept and that row 6's 15 are left out.
  EXPECT_FALSE(take(tilo::kFirstDaysField + 2, "2").refused);
}

TEST_F(SalaryFieldsTest, DaysOfACompensationRowSetItsAmountOnlyWhenTheyChange) {
  EXPECT_FALSE(take(tilo::kQuantityField + 17, "5").refused);  // row 2: sick leave, 80 % of 50.00
  // 5 days x 40.00.
  EXPECT_DOUBLE_EQ(person.compensationAmount(2), 200.0);
  EXPECT_FALSE(take(tilo::kAmountField + 17, "210").refused);
  // The text differs but reads as the stored 5, so the amount typed by hand survives.
  EXPECT_FALSE(take(tilo::kQuantityField + 17, " 5").refused);  // the same count again
  EXPECT_DOUBLE_EQ(person.compensationAmount(2), 210.0);
  EXPECT_FALSE(take(tilo::kQuantityField + 17, "4").refused);
  // A changed count replaces the typed 210 with 4 x 40.00.
  EXPECT_DOUBLE_EQ(person.compensationAmount(2), 160.0);
  EXPECT_FALSE(take(tilo::kQuantityField + 16, "3").refused);  // row 1: no rule
  EXPECT_DOUBLE_EQ(person.compensationAmount(1), 0.0);
}

TEST_F(SalaryFieldsTest, EmployerSicknessWarnsAboveFifteenDaysOfTheYearAndKeepsTheCount) {
  person.setEmployerSickDaysYear(12);
  tilo::FieldOutcome out = take(tilo::kQuantityField + 20, "3");  // row 5
  EXPECT_FALSE(out.refused);
  // 12 + 3 = 15 is still within the limit.
  EXPECT_EQ(out.employerSickDays, std::nullopt);
  out = take(tilo::kQuantityField + 20, "4");
  EXPECT_FALSE(out.refused);
  // The new 4 replaces the earlier 3 before it is added to the year's 12.
  EXPECT_EQ(out.employerSickDays, 16);
  EXPECT_EQ(person.compensationDays(5), 4);
  // 4 x 55.00 x 70 %.
  EXPECT_DOUBLE_EQ(person.compensationAmount(5), 154.0);
  // The warning comes whichever day field changes.
  EXPECT_EQ(take(tilo::kFirstDaysField, "1").employerSickDays, 16);
  // The text is padded with blanks to 80 characters, 38 + 42.
  EXPECT_EQ(tilo::EmployerSickWarningText(16),
            std::string(" Дните от работодателя вече стават  16"_cp) + std::string(42, ' '));
}

TEST_F(SalaryFieldsTest, DisplayOfStoredAndComputedValues) {
  person.setHours(160.0f);
  person.setSecondHours(8.5f);
  person.setDayCount(1, 21);
  person.setCompensationDays(2, 3);
  person.setCompensationAmount(2, 120.0);
  month.setAccrualValue(5, 4.8);
  month.setAccrualValue(6, 1.25);
  month.setAccrualValue(8, 1000.0);
  results.accrualItemAmount[5] = 48.0;
  results.netPay = -12.5;
  results.deductionItemAmount[23] = 7.0;
  std::map<int, std::string> f = shown();
  EXPECT_EQ(f[tilo::kBaseSalaryField], "   1000.00");
  // Both hour values are shown as one sum, 160 + 8.5.
  EXPECT_EQ(f[tilo::kHoursField], " 168.5");
  EXPECT_EQ(f[tilo::kFirstDaysField], "21");
  EXPECT_EQ(f[tilo::kPercentageField], " 10.00");
  EXPECT_EQ(f[tilo::kQuantityField + 5], "  4.80");
  EXPECT_EQ(f[tilo::kAmountField + 5], "     48.00");
  EXPECT_EQ(f[tilo::kQuantityField + 6], " 1.250");
  // 1000.00 needs seven characters and the quantity field has six, so asterisks fill it.
  EXPECT_EQ(f[tilo::kQuantityField + 8], "******");
  EXPECT_EQ(f[tilo::kQuantityField + 17], " 3");
  EXPECT_EQ(f[tilo::kAmountField + 17], "    120.00");
  EXPECT_EQ(f[tilo::kNetPayField], "    -12.50");
  EXPECT_EQ(f[tilo::kAlwaysZeroField], "      0.00");
  EXPECT_EQ(f[tilo::kLastAmountField], "      7.00");
  // Uses count() because f[] would insert the missing field. For the same reason the size below
  // holds only if every lookup above found its entry.
  EXPECT_EQ(f.count(tilo::kQuantityField + 1), 0u);
  EXPECT_EQ(f.size(), 118u);  // every field of the form but the quantity of item 1
}

}  // namespace
}  // namespace tilo_test
