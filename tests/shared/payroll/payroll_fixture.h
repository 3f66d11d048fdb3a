// A company set up the way most of our customers have it, and one person on
// staff, both as raw record images that a test then changes field by field.
#pragma once

#include "shared/payroll/compute_person_month.h"
#include "shared/records/settings_records.h"

namespace payroll_test {

using namespace records;
using namespace payroll;

// Deduction rows of the standard set-up.
inline constexpr int kHealthRow = 1;          // method 8, target 1
inline constexpr int kSocialRow = 2;          // method 9, target 1
inline constexpr int kPensionRow = 3;         // method 8, target 1
inline constexpr int kAdvanceRow = 4;         // method 1, no target
inline constexpr int kChildrenRow = 5;        // method 1, target 4
inline constexpr int kArticle19Row = 6;       // method 1, target 5
inline constexpr int kCorrectionRow = 7;      // method 1, target 3
inline constexpr int kInsurableCutRow = 8;    // method 1, target 2
inline constexpr int kTaxablePercentRow = 9;  // method 10, no target

struct Fixture {
  RecordImage personImage{};
  RecordImage monthImage{};
  SettingsImages settingsImages;
  PersonRecord person{personImage};
  PersonMonthRecord month{monthImage};
  SettingsRecords settings{settingsImages};
  PeriodFields period{.workDays = 21,
                      .healthContributionRow = kHealthRow,
                      .socialContributionRow = kSocialRow,
                      .pensionContributionRow = kPensionRow,
                      .openYear = 2025};
  Edition edition = Edition::mesk;

  Fixture() {
    SetUpCompany();
    SetUpPerson();
  }

  PersonMonthInput Input() {
    return {person, month, settings.payItemTables, settings.parameters, settings.taxTable, period, edition};
  }
  MonthResults Compute() {
    MonthResults r;
    ComputePersonMonth(Input(), r);
    return r;
  }

  void Item(int k, CalcMethod method, std::initializer_list<int> targets) {
    settings.payItemTables.setCalcMethod(k, method);
    for (int j : targets) settings.payItemTables.setAccrualTarget(k, j, 1);
  }
  void Row(int r, CalcMethod method, std::initializer_list<int> targets) {
    settings.payItemTables.setCalcMethod(28 + r, method);
    for (int j : targets) settings.payItemTables.setDeductionTarget(r, j, 1);
  }

  void SetUpCompany() {
    Item(2, CalcMethod::Amount, {1, 2});  // piece-rate pay ("Нормени")
    Item(3, CalcMethod::PercentOfWorkedSalary, {1, 2});
    Item(4, CalcMethod::ByDaysWorked, {1, 2});
    Item(5, CalcMethod::ByDaysWithLeave, {1, 2});
    Item(6, CalcMethod::Amount, {1, 3});     // social expenses
    Item(7, CalcMethod::Amount, {1, 2, 3});  // insurable social expenses
    Item(8, CalcMethod::Amount, {5});        // health insurance only
    Item(9, CalcMethod::PerDayWorked, {1, 2});
    Item(10, CalcMethod::PercentOfSocialBase, {1, 2});
    Item(16, CalcMethod::Automatic, {1, 4});  // compensation row 1: sickness paid by the employer
    Item(17, CalcMethod::Automatic, {4});     // compensation row 2: sickness paid by the institute
    Item(22, CalcMethod::Amount, {1, 2});     // paid leave
    Item(23, CalcMethod::ByDaysWithLeave, {1, 2});
    Item(24, CalcMethod::ByDaysWithBenefits, {1, 2});
    Item(25, CalcMethod::Amount, {1, 2});  // computed, counted nowhere
    Item(26, CalcMethod::Amount, {});
    Row(kHealthRow, CalcMethod::PercentOfHealthBase, {1});
    Row(kSocialRow, CalcMethod::PercentOfSocialBase, {1});
    Row(kPensionRow, CalcMethod::PercentOfHealthBase, {1});
    Row(kAdvanceRow, CalcMethod::Amount, {});
    Row(kChildrenRow, CalcMethod::Amount, {4});
    Row(kArticle19Row, CalcMethod::Amount, {5});
    Row(kCorrectionRow, CalcMethod::Amount, {3});
    Row(kInsurableCutRow, CalcMethod::Amount, {2});
    Row(kTaxablePercentRow, CalcMethod::PercentOfTaxableSum, {});

    ParametersRecord& p = settings.parameters;
    p.setHighRateFlag(1);
    p.setEmployerSickRow(1);
    p.setHalfMinimumIncome(538.50f);
    p.setEmployerSickPercent(70.0f);

    // Flat 10 %: bracket 1 ends at 0.00, bracket 2 reaches above every amount.
    TaxTable& t = settings.taxTable;
    t.setBracketRate(2, 10.0f);
    for (int j = 3; j <= 16; ++j) t.setBracketBound(j, 999999999.00);
  }

  void SetUpPerson() {
    person.setRecordClass(PersonRecord::kClass);
    person.setPersonalNumber(1);
    person.setPaymentCode(1);
    person.setTaxCode(0);
    person.setMonthlySalary(2100.00);
    person.setDayCount(1, 21);
    person.setMinimumInsurableIncome(1077.00);
    person.setMaximumInsurableIncome(4130.00);
    person.setRate(person_field::employerPensionRate, 8.22f);
    person.setRate(person_field::universalFundRate, 2.8f);
    person.setRate(person_field::guaranteeFundRate, 0.1f);
    person.setRate(person_field::employerHealthRate, 4.8f);
    person.setRate(person_field::unemploymentRate, 0.6f);
    person.setRate(person_field::illnessRate, 2.1f);
    person.setRate(person_field::accidentRate, 0.4f);
    month.setRecordClass(PersonMonthRecord::kClass);
    month.setDeductionValue(kHealthRow, 3.2);
    month.setDeductionValue(kSocialRow, 8.38);
    month.setDeductionValue(kPensionRow, 2.2);
  }
};

}  // namespace payroll_test
