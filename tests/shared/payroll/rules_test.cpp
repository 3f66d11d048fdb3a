// The computation's rules that are not a single person's figures: what it
// takes from earlier calls, rows that name nothing, no working days, the
// parts of the set-up that count nowhere, the month record's share, and the
// editions for older data years.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "payroll_fixture.h"
#include "shared/payroll/rate.h"
#include "shared/payroll/round2.h"

namespace payroll_test {
namespace {

// A result object that has already held another person's figures must come out equal to a fresh
// one, so the computation may not read what the last call left in it, nor leave an amount of its
// own unset.
TEST(ComputePersonMonth, ResultsDoNotDependOnThePersonComputedBefore) {
  auto setUpX = [](Fixture& f) {
    f.month.setAccrualValue(10, 10.0);  // 10 % of the social base: not known yet when accruals are computed
    f.month.setAccrualValue(3, 5.0);
  };
  Fixture x;
  setUpX(x);
  MonthResults fresh;
  ComputePersonMonth(x.Input(), fresh);
  // Item 10 reads the person's own social base of a first pass: 2100.00 + 5 %
  // of it (item 3) = 2205.00; 10 % of it = 220.50; the base then grows by it.
  EXPECT_EQ(220.50, fresh.accrualItemAmount[10]);
  EXPECT_EQ(2425.50, fresh.socialInsurableIncome);

  // The 9000.00 salary lies far above the 4130.00 maximum, and the benefits and relief fill
  // further results, so sums left over from this person would be large enough to show.
  Fixture high;  // large insurable incomes and reliefs
  high.person.setMonthlySalary(9000.00);
  high.person.setCompensationAmount(2, 500.00);
  high.month.setDeductionValue(kArticle19Row, 100.00);
  // A salary of 300.00 is under the 1077.00 minimum, which takes the computation through the
  // opposite branch from the person above.
  Fixture low;  // raised to the minimum, tax code -1
  low.person.setMonthlySalary(300.00);
  low.person.setTaxCode(-1);

  for (Fixture* before : {&high, &low}) {
    MonthResults r;
    ComputePersonMonth(before->Input(), r);
    // Only r is carried over. The person and month images are built anew because the computation
    // also writes into the month record, and a reused image would mix two causes of a difference.
    Fixture again;
    setUpX(again);
    ComputePersonMonth(again.Input(), r);
    EXPECT_EQ(fresh, r);
    // The two bases go into the month record and not into MonthResults, so comparing r alone would
    // miss a leftover in them.
    EXPECT_EQ(x.monthImage, again.monthImage);
  }
}

// The standard set-up names compensation row 1 as the employer's. Here the setting names no row,
// while days and an amount are still entered in row 1.
TEST(ComputePersonMonth, EmployerSickRowOutsideTheSixRowsIsNoRow) {
  for (int row : {0, 7, -1}) {
    SCOPED_TRACE(row);
    Fixture f;
    f.settings.parameters.setEmployerSickRow(static_cast<std::int16_t>(row));
    // The 14 days worked give a basic pay of 2100.00 / 21 x 14 = 1400.00. With 4 days of leave
    // that makes 18, and the 2 sickness days bring it to 20.
    f.person.setDayCount(1, 14);
    f.person.setDayCount(2, 4);
    f.person.setCompensationDays(1, 2);
    f.person.setCompensationAmount(1, 140.00);
    f.month.setItemValue(22, 420.00);
    f.month.setAccrualValue(5, 210.00);  // by days with leave
    const MonthResults r = f.Compute();
    EXPECT_EQ(18, r.daysWithLeave);     // the sickness days no longer count
    EXPECT_EQ(20, r.daysWithBenefits);  // rows 1 to 5 always do
    // 210.00 / 21 x 18 = 180.00. If the 2 sickness days still counted as leave, the item would
    // come to 200.00.
    EXPECT_EQ(180.00, r.accrualItemAmount[5]);
    EXPECT_EQ(2000.00, r.grossPay);              // 1400 + 420 + 180: the row is no pay
    EXPECT_EQ(140.00, r.incapacityBenefitsSum);  // its targets still apply
  }
}

// The three period fields only tell which deduction rows are reported as the personal
// contributions. A number that names no row must leave those results at 0 and change nothing in
// what is deducted.
TEST(ComputePersonMonth, ContributionRowsOutsideTheDeductionRowsAreNone) {
  Fixture plain;
  const MonthResults expected = plain.Compute();
  for (int row : {0, 24, -3}) {
    SCOPED_TRACE(row);
    Fixture f;
    f.period.healthContributionRow = row;
    f.period.socialContributionRow = row;
    f.period.pensionContributionRow = row;
    const MonthResults r = f.Compute();
    EXPECT_EQ(0, r.personalHealth);
    EXPECT_EQ(0, r.personalSocial);
    EXPECT_EQ(0, r.personalPension);
    // 3.2 % of 2100.00, from the health row's own method and value, which do not depend on the
    // period field.
    EXPECT_EQ(67.20, r.deductionItemAmount[1]);  // the rows themselves are still deducted
    EXPECT_EQ(expected.netPay, r.netPay);
  }
}

// With no working days a daily rate would mean dividing by zero, so everything prorated has to
// come out as 0 while plain amounts are still paid.
TEST(ComputePersonMonth, NoWorkingDaysProratesNothing) {
  Fixture f;
  f.period.workDays = 0;
  // Days remain entered, these 5 and the 21 of the standard person, so the zeros below come from
  // workDays and not from an empty record.
  f.person.setDayCount(3, 5);
  f.person.setBonusPercent(10.0f);
  f.person.setItem1Amount(500.00);
  f.month.setAccrualValue(4, 300.00);  // by days worked
  f.month.setAccrualValue(9, 12.50);   // per day worked
  f.month.setAccrualValue(2, 200.00);  // an amount
  const MonthResults r = f.Compute();
  EXPECT_EQ(0, r.basicPay);
  EXPECT_EQ(0, r.percentBonus);
  EXPECT_EQ(0, r.daysWorked);
  EXPECT_EQ(0, r.accrualItemAmount[4]);
  EXPECT_EQ(0, r.accrualItemAmount[9]);
  EXPECT_EQ(0, f.month.halfMinimumBase());
  // 500.00 of item 1 and 200.00 of item 2, the two amounts that need no daily rate.
  EXPECT_EQ(700.00, r.grossPay);
  EXPECT_EQ(700.00, r.socialInsurableIncome);  // no minimum for no days
  // An infinity or NaN from a division by zero would carry through the later sums to the net pay,
  // so checking the end of the chain covers the steps before it.
  EXPECT_TRUE(std::isfinite(r.netPay));
  EXPECT_EQ(700.00 - r.deductionsTotal, r.netPay);
}

TEST(ComputePersonMonth, PartsOfTheSetUpThatCountNowhere) {
  Fixture plain;
  const MonthResults base = plain.Compute();

  Fixture f;
  f.month.setItemValue(25, 77.00);  // targets 1 and 2 set, added to no sum
  f.month.setItemValue(26, 33.00);
  f.month.setDeductionValue(kInsurableCutRow, 100.00);  // target 2: summed, cuts nothing
  const MonthResults r = f.Compute();
  EXPECT_EQ(77.00, r.compensationItemAmount[25]);
  EXPECT_EQ(33.00, r.compensationItemAmount[26]);
  EXPECT_EQ(0, r.extraAccrualsTotal);
  EXPECT_EQ(base.grossPay, r.grossPay);
  EXPECT_EQ(base.insurableSum, r.insurableSum);
  EXPECT_EQ(base.socialInsurableIncome, r.socialInsurableIncome);
  EXPECT_EQ(base.healthInsurableIncome, r.healthInsurableIncome);
  EXPECT_EQ(base.taxableSum, r.taxableSum);
  EXPECT_EQ(base.incomeTax, r.incomeTax);
  EXPECT_EQ(100.00, r.deductionItemAmount[kInsurableCutRow]);
  // The total is summed with the extra row among the others, which may round differently in the
  // last bits than adding 100.00 afterwards; hence the tolerance.
  EXPECT_NEAR(base.deductionsTotal + 100.00, r.deductionsTotal, 1e-9);
}

TEST(ComputePersonMonth, PercentOfTaxableDeductionSeesTheSumBeforeDeductions) {
  Fixture f;
  f.month.setDeductionValue(kTaxablePercentRow, 1.0);
  const MonthResults r = f.Compute();
  EXPECT_EQ(21.00, r.deductionItemAmount[kTaxablePercentRow]);  // 1 % of 2100, not of 1810.62
  // 10 % of 1810.62, which is 2100.00 less the contributions 67.20 + 175.98 + 46.20. The 21.00
  // does not lower it because its row has no target.
  EXPECT_EQ(181.06, r.incomeTax);
  EXPECT_EQ(491.44, r.deductionsTotal);  // 289.38 + 21.00 + 181.06
}

TEST(ComputePersonMonth, WritesOnlyTheTwoBasesOfTheMonthRecord) {
  Fixture f;
  // Bytes 16 to 367 keep the standard values. The rest get a pattern that varies with the
  // position, so that a stray write, even of zeros, is likely to show.
  for (std::size_t i = 0; i < f.monthImage.size(); ++i)
    if (i < 16 || i >= 368) f.monthImage[i] = static_cast<std::uint8_t>(0x55 ^ i);
  // 5 days of 20 give a half minimum base of 538.50 / 20 x 5 = 134.625, rounded to 134.63. The
  // lowered maximum below makes the capped sum 2000.00.
  f.period.workDays = 20;
  f.person.setDayCount(3, 5);
  f.person.setMaximumInsurableIncome(2000.00);
  // The expected image has to be copied before Compute. The two setters then write the allowed
  // changes into the copy, and the comparison covers every other byte of the record.
  RecordImage expected = f.monthImage;
  PersonMonthRecord(expected).setHalfMinimumBase(134.63);
  PersonMonthRecord(expected).setCappedInsurableSum(2000.00);
  const RecordImage personBefore = f.personImage;
  const SettingsImages settingsBefore = f.settingsImages;
  f.Compute();
  EXPECT_EQ(expected, f.monthImage);
  EXPECT_EQ(personBefore, f.personImage);
  EXPECT_EQ(settingsBefore.payItemTables, f.settingsImages.payItemTables);
  EXPECT_EQ(settingsBefore.parameters, f.settingsImages.parameters);
}

// An own employer rate is used for benefits as it stands. Without one, the outsideDecl6 flag
// brings in the year's full rate, or 0.6 of it when the high rate flag is off; without that flag
// too, the rate is 0.
TEST(ComputePersonMonth, HealthRates) {
  struct Case {
    int year;
    std::int16_t outsideDecl6;
    float zoPr;
    std::int16_t highRate;
    float healthRate;
    float benefitsRate;
  } cases[] = {
      {2025, 0, 4.8f, 1, 8.0f, 4.8f}, {2025, 1, 4.8f, 0, 8.0f, 4.8f},  // own rate wins
      {2025, 1, 0.0f, 1, 8.0f, 8.0f}, {2025, 1, 0.0f, 0, 8.0f, 4.8f},  // 8 x 0.6
      {2025, 0, 0.0f, 0, 8.0f, 0.0f}, {2008, 1, 0.0f, 1, 6.0f, 6.0f}, {2008, 1, 0.0f, 0, 6.0f, 3.6f},
  };
  for (const Case& c : cases) {
    Fixture f;
    f.period.openYear = c.year;
    f.person.setOutsideDecl6Flag(c.outsideDecl6);
    f.person.setRate(person_field::employerHealthRate, c.zoPr);
    f.settings.parameters.setHighRateFlag(c.highRate);
    // Benefits of 140.00 make the amount visible: 4.8 % gives 6.72, 8 % gives 11.20 and 3.6 %
    // gives 5.04.
    f.person.setCompensationAmount(2, 140.00);
    const MonthResults r = f.Compute();
    // The rates are float products such as 8 x 0.6, which need not equal the literal bit for bit,
    // so they are compared with a tolerance of a few units in the last place.
    EXPECT_FLOAT_EQ(c.healthRate, r.healthRate) << c.year;
    EXPECT_FLOAT_EQ(c.benefitsRate, r.benefitsHealthRate) << c.year << " " << c.outsideDecl6 << " " << c.highRate;
    EXPECT_EQ(payroll::PercentOf(c.benefitsRate, payroll::kContributionRateDecimals, 140.00), r.healthOnBenefits);
  }
}

TEST(Editions, EachDataYearHasItsEdition) {
  EXPECT_EQ(Edition::mesk, EditionForDataYear(2026));
  EXPECT_EQ(Edition::mesk, EditionForDataYear(2021));
  EXPECT_EQ(Edition::ME20, EditionForDataYear(2020));
  EXPECT_EQ(Edition::ME20, EditionForDataYear(2019));
  EXPECT_EQ(Edition::ME18, EditionForDataYear(2018));
  EXPECT_EQ(Edition::ME18, EditionForDataYear(2017));
  EXPECT_EQ(Edition::ME16, EditionForDataYear(2016));
  EXPECT_EQ(Edition::ME16, EditionForDataYear(2015));
  EXPECT_EQ(Edition::ME14, EditionForDataYear(2014));
}

// The same person through the editions; each row names what its edition
// computes differently.
TEST(Editions, OlderEditionsComputeWithTheRulesOfTheirYears) {
  auto benefitsOverMaximum = [](Fixture& f) {  // 2800 insurable, 500 benefits, maximum 3000
    f.period.workDays = 20;
    f.person.setMonthlySalary(2800.00);
    f.person.setDayCount(1, 20);
    f.person.setMaximumInsurableIncome(3000.00);
    f.person.setCompensationAmount(2, 500.00);
  };
  auto noMaximum = [](Fixture& f) {
    f.person.setMaximumInsurableIncome(0);
    f.person.setCompensationAmount(2, 140.00);
  };
  auto disabledWithReliefs = [](Fixture& f) {
    f.person.setDisabledFlag(1);
    f.settings.parameters.setDisabilityReliefAmount(400.00f);
    f.month.setDeductionValue(kChildrenRow, 50.00);
    f.month.setDeductionValue(kArticle19Row, 150.00);
  };
  auto socialExpenses = [](Fixture& f) {
    f.person.setRate(person_field::socialExpensesEmployerRate, 2.0f);
    f.month.setAccrualValue(6, 100.00);
    f.month.setAccrualValue(7, 50.00);
  };

  struct Case {
    const char* name;
    Edition edition;
    // Set apart from the edition on purpose: pairs such as ME20 with 2026 or ME16 with 2017 show
    // that these rules follow the edition and not the year.
    int year;
    std::function<void(Fixture&)> setup;
    std::function<void(const MonthResults&, const Fixture&)> check;
  } cases[] = {
      {"ME20 cuts by the benefits", Edition::ME20, 2020, benefitsOverMaximum,
       [](const MonthResults& r, const Fixture&) {
         // The benefits first lower the maximum, 3000.00 - 500.00 = 2500.00, and the 2800.00 is
         // then cut to that.
         EXPECT_EQ(2500.00, r.socialInsurableIncome);
         EXPECT_EQ(2500.00, r.healthInsurableIncome);
       }},
      {"ME20 lets a cut income go below 0", Edition::ME20, 2020, noMaximum,
       [](const MonthResults& r, const Fixture&) {
         // The same step with a maximum of 0: 0 - 140.00, with no lower limit applied.
         EXPECT_EQ(-140.00, r.socialInsurableIncome);
         EXPECT_EQ(-140.00, r.healthInsurableIncome);
         EXPECT_EQ(-11.51, r.pensionContribution);  // 8.2200003 x -140 = -1150.8000
       }},
      {"mesk stops a cut income at 0", Edition::mesk, 2020, noMaximum,
       [](const MonthResults& r, const Fixture&) {
         EXPECT_EQ(0, r.socialInsurableIncome);
         EXPECT_EQ(0, r.healthInsurableIncome);
       }},
      {"ME20 keeps 660.00 in 2026", Edition::ME20, 2026, disabledWithReliefs,
       [](const MonthResults& r, const Fixture&) { EXPECT_EQ(660.00, r.disabilityRelief); }},
      {"ME18 does not cut by the benefits", Edition::ME18, 2018, benefitsOverMaximum,
       [](const MonthResults& r, const Fixture& f) {
         EXPECT_EQ(2800.00, r.socialInsurableIncome);
         EXPECT_EQ(2800.00, r.healthInsurableIncome);
         EXPECT_EQ(2800.00, f.month.cappedInsurableSum());
       }},
      {"ME18 adds social expenses from 2017", Edition::ME18, 2018, socialExpenses,
       [](const MonthResults& r, const Fixture&) {
         // 2100.00 + 50.00 through target 2 of item 7, then the 150.00 that items 6 and 7 bring
         // through target 3. Being part of the base, the expenses bear no separate contribution.
         EXPECT_EQ(2300.00, r.socialInsurableIncome);
         EXPECT_EQ(0, r.socialExpensesContribution);
       }},
      {"ME16 takes ten half minimums as the maximum", Edition::ME16, 2016, noMaximum,
       [](const MonthResults& r, const Fixture& f) {
         EXPECT_EQ(2100.00, r.socialInsurableIncome);  // under 10 x 538.50
         EXPECT_EQ(2100.00, r.healthInsurableIncome);  // and no cut by the 140.00 benefits
         EXPECT_EQ(2100.00, f.month.cappedInsurableSum());
       }},
      {"ME14 caps at ten half minimums", Edition::ME14, 2014,
       [&](Fixture& f) {
         noMaximum(f);
         f.person.setMonthlySalary(6000.00);
       },
       [](const MonthResults& r, const Fixture& f) {
         // 10 x 538.50, from the company's half minimum; the person's own maximum of 0 plays no
         // part.
         EXPECT_EQ(5385.00, r.socialInsurableIncome);
         EXPECT_EQ(5385.00, f.month.cappedInsurableSum());
       }},
      {"ME16 knows no relief deductions", Edition::ME16, 2016, disabledWithReliefs,
       [](const MonthResults& r, const Fixture&) {
         EXPECT_EQ(0, r.childrenRelief);
         EXPECT_EQ(0, r.article19Relief);
         EXPECT_EQ(660.00, r.disabilityRelief);
         // 2100.00 - 289.38 - 660.00. The two relief rows are deducted from pay but leave the
         // taxable sum alone.
         EXPECT_NEAR(1150.62, r.taxableSum, 1e-9);
         EXPECT_EQ(115.06, r.incomeTax);
         EXPECT_EQ(604.44, r.deductionsTotal);  // 289.38 + 50 + 150, nothing taken back, + 115.06
       }},
      {"ME16 has no 2017 rule", Edition::ME16, 2017, socialExpenses,
       [](const MonthResults& r, const Fixture&) {
         EXPECT_EQ(2150.00, r.socialInsurableIncome);
         // 2 % of the 150.00 social expenses, which here stay outside the base; the health amount
         // below is 4.8 % of the same sum.
         EXPECT_EQ(3.00, r.socialExpensesContribution);
         EXPECT_EQ(7.20, r.healthOnSocialExpenses);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fixture f;
    f.edition = c.edition;
    f.period.openYear = c.year;
    c.setup(f);
    const MonthResults r = f.Compute();
    // Checks run after Compute because some of them read the capped sum that it writes into the
    // fixture's month record.
    c.check(r, f);
  }
}

}  // namespace
}  // namespace payroll_test
