// The rules of what the next month keeps: the month that follows, the dated
// limits and settings values, and the carry of a person's two records.
#include <gtest/gtest.h>

#include "platform/os/cp1251.h"
#include "tools/brav/build.h"
#include "tools/brav/carry_rules.h"
#include "tools/brav/questions.h"

namespace {

using namespace cp1251::literals;
using dates::Period;
using records::FieldLayout;
namespace pf = records::person_field;
namespace mf = records::month_field;

Period P(int month, int year) { return Period::OfMonth(month, year); }

// A month in a table of cases, of a database in leva or in euro.
struct Month {
  int month, year;
  // Left out of a case it is false, so {1, 2026} is January in leva and {1, 2026, true} the same
  // January in euro.
  bool euro = false;
  Period period() const {
    Period p = P(month, year);
    // The data version alone carries the currency here; month and year stay as they were.
    if (euro) p.setDataVersion(dates::kEuroDataVersion);
    return p;
  }
};

TEST(FollowingMonth, StepsOneMonthAndTurnsTheYearAfterDecember) {
  struct Case {
    Month from;
    Month to;
    const char* name;
  };
  const Case cases[] = {
      {{3, 2026}, {4, 2026}, "vr4-04.26 "},
      {{11, 2025}, {12, 2025}, "vr4-12.25 "},
      {{12, 2025}, {1, 2026}, "vr4-01.26 "},
      {{1, 2026}, {2, 2026}, "vr4-02.26 "},
  };
  for (const Case& c : cases) {
    // December is the case that matters: 12, 2025 must give 1, 2026, so the month wraps to 1 and
    // the year goes up together with it.
    const Period next = c.from.period().next();
    EXPECT_EQ(next.month(), c.to.month);
    EXPECT_EQ(next.year(), c.to.year);
    // The name is compared with its closing blank: "vr4-", two digits of the month, a point, two
    // digits of the year, a blank.
    EXPECT_EQ(next.databaseName(), c.name);
  }
}

// An empty result means that the month brings no new limits. May 2025 and February 2026 stand
// right after a changing month and give nothing, so a change is reported in its own month and not
// in later ones.
TEST(DatedInsurableLimits, OnlyThreeMonthsChangeThem) {
  struct Case {
    Month at;
    bool applies;
    double minimum, maximum;
  };
  // Worked at the fixed rate: 2300.00 * 1.95583 = 4498.409, so 4498.41 in leva; 4130.00 / 1.95583
  // = 2111.635, so 2111.64 in euro. The minimum 620.2000122070312 is 620.2 held in a four-byte
  // real and widened, and an exact comparison with 620.2 would fail.
  const Case cases[] = {
      {{4, 2025}, true, 1077.0, 4130.0},
      {{1, 2026}, true, 1213.0, 4130.0},
      // Given in euro: in leva at the fixed rate, to the cent.
      {{8, 2026}, true, 1213.01, 4498.41},
      {{5, 2025}, false, 0, 0},
      // A database in euro takes them in euro: those given in leva at the
      // fixed rate (1213.00 / 1.95583 = 620.197...), to the cent.
      {{1, 2026, true}, true, 620.2, 2111.64},
      {{4, 2025, true}, true, 550.66, 2111.64},
      {{8, 2026, true}, true, 620.2000122070312, 2300.0},
      {{2, 2026, true}, false, 0, 0},
      {{2, 2026}, false, 0, 0},
      {{8, 2025}, false, 0, 0},
  };
  for (const Case& c : cases) {
    const auto limits = brav::DatedInsurableLimits(c.at.period());
    ASSERT_EQ(limits.has_value(), c.applies) << c.at.month << "/" << c.at.year;
    // The zeros in the rows that do not apply are fillers: the limits of an empty result must not
    // be read, so the case ends here.
    if (!limits) continue;
    EXPECT_EQ(limits->minimum, c.minimum);
    EXPECT_EQ(limits->maximum, c.maximum);
  }
}

TEST(DatedSettingsValues, HalfTheMinimumIncomeAndTheDisabilityReliefByPeriod) {
  struct Case {
    Month at;
    double half;    // 111.0: kept
    double relief;  // 222.0: kept
  };
  // The half follows the minimum of the same month: 1077.00 / 2 = 538.50 in April 2025 and 1213.00
  // / 2 = 606.50 in January 2026. In euro 606.50 / 1.95583 = 310.099, so 310.10, and 660.00 gives
  // 337.45. Those euro amounts have no exact binary form, so the expected values pass through
  // float first, or the exact comparison would fail.
  const Case cases[] = {
      {{1, 2021}, 325.0, 222.0},
      {{12, 2021}, 325.0, 222.0},
      {{3, 2022}, 111.0, 222.0},
      {{4, 2022}, 355.0, 222.0},
      {{7, 2023}, 111.0, 222.0},
      {{8, 2023}, 390.0, 222.0},
      {{6, 2024}, 466.5, 222.0},
      {{3, 2025}, 111.0, 222.0},
      {{4, 2025}, 538.5, 222.0},
      {{1, 2026}, 606.5, 660.0},
      {{2, 2026}, 111.0, 222.0},
      {{7, 2026}, 111.0, 222.0},
      {{8, 2026}, 606.5, 222.0},
      {{1, 2026, true}, static_cast<double>(310.1f), static_cast<double>(337.45f)},
      {{8, 2026, true}, static_cast<double>(310.1f), 222.0},
      {{6, 2024, true}, static_cast<double>(238.52f), 222.0},
      {{12, 2020}, 111.0, 222.0},
      {{1, 2027}, 111.0, 222.0},
  };
  for (const Case& c : cases) {
    // A fresh image for each case, so that a value set by one month cannot pass for a kept one in
    // the next.
    records::ParametersImage image{};
    records::ParametersRecord parameters(image);
    // 111 and 222 are marks that differ from the dated values in the table: finding one afterwards
    // proves that the call left the field alone.
    parameters.setHalfMinimumIncome(111.0f);
    parameters.setDisabilityReliefAmount(222.0f);
    brav::ApplyDatedSettingsValues(parameters, c.at.period());
    EXPECT_EQ(parameters.halfMinimumIncome(), c.half) << c.at.month << "/" << c.at.year;
    EXPECT_EQ(parameters.disabilityReliefAmount(), c.relief) << c.at.month << "/" << c.at.year;
  }
}

// A person in the middle of a month: every field the month fills set.
// The person's real4 words of the month, its real8 amounts (the monthly
// salary to the last compensation row) and the month record's bases.
constexpr const FieldLayout* kPersonReal4[] = {&pf::secondHours, &pf::hours, &pf::overtimeHours, &pf::workedHoursTotal};
// The same lists drive the filling and the checks, so a field added here is both set and expected
// to be cleared. The monthly salary and the second amount are in the list to be filled, but the
// carry keeps them and the check has to pass over them.
constexpr const FieldLayout* kPersonAmounts[] = {&pf::monthlySalary,      &pf::secondAmount,     &pf::addedAmountItem2,
                                                 &pf::addedAmountItem4,   &pf::addedAmountItem3, &pf::item1Amount,
                                                 &pf::compensationAmounts};
constexpr const FieldLayout* kMonthBases[] = {&mf::incapacityBenefitsSum,    &mf::socialExpensesSum,
                                              &mf::socialInsurableIncome,    &mf::healthInsurableIncome,
                                              &mf::healthOnlyAndBenefitsSum, &mf::halfMinimumBase};

// The images stand above the records built on them because members are initialised in the order of
// their declaration.
struct MonthOfWork {
  records::RecordImage personImage{}, monthImage{};
  records::PayItemTablesImage tablesImage{};
  records::PersonRecord person{personImage};
  records::PersonMonthRecord month{monthImage};
  records::PayItemTables items{tablesImage};

  MonthOfWork() {
    person.setStatusMark("++");
    person.setIdentityNumber("8001011234");
    // Fills each two-byte word from the first offset to the last, both included, with 7, so that a
    // cleared word (0) and a kept one (7) can be told apart. The setters for single words come
    // later, or the fill could overwrite their values.
    for (std::size_t off = pf::salaryActiveWord.offset; off <= pf::firstStopDayCopy.offset; off += 2)
      person.putInt16(off, 7);
    person.setEmployerSickDaysYear(10);
    person.setInsuredTypeChoice(97);
    for (const FieldLayout* f : kPersonReal4) person.putReal4(*f, 8.5f);
    for (const FieldLayout* f : kPersonAmounts)
      for (int i = 1; i <= f->count; ++i) person.putReal8(*f, i, 50.0);
    person.setCompensationDays(2, 3);
    // Set after the loop that puts 50.0 in the amounts, so that row 2 has a sum of its own to be
    // recognised in the year's total.
    person.setCompensationAmount(2, 120.25);
    person.setMinimumInsurableIncome(1000.0);
    person.setMaximumInsurableIncome(3750.0);
    // A different value for each item, so that one landing under another item's number would show.
    for (int k = 1; k <= records::kPayItems; ++k) month.setEnteredValue(k, 10.0 * k);
    month.setEmployerSickYearTotal(400.0);
    for (const FieldLayout* f : kMonthBases) month.putReal8(*f, 9.0);
    month.setCappedInsurableSum(33.0);
    // Items 5 and 30 carry the mark that lets their entered values survive into the next month.
    items.setKeepForNextMonth(5, 1);
    items.setKeepForNextMonth(30, 1);
  }
};

TEST(CarryPersonOver, ClearsTheMonthAndKeepsThePerson) {
  MonthOfWork w;
  // The carry changes both records in place. The 2 is the compensation row of the employer's sick
  // pay, and the period is the new month, not the one being closed.
  brav::CarryPersonOver(w.person, w.month, w.items, 2, P(4, 2026));
  const records::PersonRecord& p = w.person;
  EXPECT_EQ(p.statusMark(), "  ");
  EXPECT_EQ(p.identityNumber(), "8001011234");
  for (const FieldLayout* f :
       {&pf::salaryActiveWord, &pf::insuredTypeChangedWord, &pf::insuranceActiveWord, &pf::deletionGuardWord,
        &pf::workTimeCode1, &pf::sixthDayWord, &pf::workTimeCode2, &pf::firstStartDayCopy, &pf::firstStopDayCopy})
    EXPECT_EQ(p.getInt16(*f), 0) << f->name;
  for (int j = 1; j <= 9; ++j) EXPECT_EQ(p.dayCount(j), 0) << j;
  EXPECT_EQ(p.rebuildClearedWord(), 0);
  for (int i = 1; i <= 5; ++i) {
    EXPECT_EQ(p.startDay(i), 0);
    EXPECT_EQ(p.insuredDays(i), 0);
  }
  // Stop days 2 and 4 are not cleared with the others: they still hold the 7 of the fill.
  EXPECT_EQ(p.stopDay(1), 0);
  EXPECT_EQ(p.stopDay(2), 7);
  EXPECT_EQ(p.stopDay(3), 0);
  EXPECT_EQ(p.stopDay(4), 7);
  EXPECT_EQ(p.stopDay(5), 0);
  // Words the month does not own stay.
  for (const FieldLayout* f : {&pf::leftFlag, &pf::paymentCode, &pf::taxCode, &pf::disabledFlag, &pf::outsideDecl6Flag,
                               &pf::insuranceSavedWord, &pf::insuredType, &pf::bankIndex, &pf::secondInsuredTypeWord})
    EXPECT_EQ(p.getInt16(*f), 7) << f->name;
  EXPECT_EQ(p.insuredTypeChoice(), 57);
  for (const FieldLayout* f : kPersonReal4) EXPECT_EQ(p.getReal4(*f), 0.0) << f->name;
  EXPECT_EQ(p.monthlySalary(), 50.0);
  EXPECT_EQ(p.secondAmount(), 50.0);
  for (const FieldLayout* f : kPersonAmounts)
    for (int i = 1; i <= f->count; ++i)
      if (f != &pf::monthlySalary && f != &pf::secondAmount) {
        EXPECT_EQ(p.getReal8(*f, i), 0.0) << f->name << " " << i;
      }
  // Employer's sick pay of row 2 added up before the reset.
  EXPECT_EQ(p.employerSickDaysYear(), 13);
  EXPECT_DOUBLE_EQ(w.month.employerSickYearTotal(), 520.25);
  // April 2026 changes no limit.
  EXPECT_EQ(p.minimumInsurableIncome(), 1000.0);
  EXPECT_EQ(p.maximumInsurableIncome(), 3750.0);

  for (int k = 1; k <= records::kPayItems; ++k) {
    // An offset of 0 means that the record has no place for this item's entered value, so there is
    // nothing to compare.
    if (records::PersonMonthRecord::enteredValueOffset(k) == 0) continue;
    EXPECT_EQ(w.month.enteredValue(k), k == 5 || k == 30 ? 10.0 * k : 0.0) << "item " << k;
  }
  for (const FieldLayout* f : kMonthBases) EXPECT_EQ(w.month.getReal8(*f), 0.0) << f->name;
  EXPECT_EQ(w.month.cappedInsurableSum(), 33.0);
}

// Row 2 again holds 3 days and 120.25, yet both year totals end at 0: in January the restart wins
// over the addition.
TEST(CarryPersonOver, JanuaryRestartsTheYearAndSetsTheNewLimits) {
  MonthOfWork w;
  brav::CarryPersonOver(w.person, w.month, w.items, 2, P(1, 2026));
  EXPECT_EQ(w.person.employerSickDaysYear(), 0);
  EXPECT_EQ(w.month.employerSickYearTotal(), 0.0);
  EXPECT_EQ(w.person.minimumInsurableIncome(), 1213.0);
  EXPECT_EQ(w.person.maximumInsurableIncome(), 4130.0);

  // The minimum is raised but not lowered: 1000.00 became 1213.00 above, while an equal 1213.00
  // and a higher 1500.00 stay.
  MonthOfWork high;
  high.person.setMinimumInsurableIncome(1213.0);  // equal: stays
  brav::CarryPersonOver(high.person, high.month, high.items, 2, P(1, 2026));
  EXPECT_EQ(high.person.minimumInsurableIncome(), 1213.0);
  MonthOfWork higher;
  higher.person.setMinimumInsurableIncome(1500.0);
  brav::CarryPersonOver(higher.person, higher.month, higher.items, 2, P(1, 2026));
  EXPECT_EQ(higher.person.minimumInsurableIncome(), 1500.0);
}

TEST(CarryPersonOver, JanuaryLimitsOfADatabaseInEuroAreInEuro) {
  MonthOfWork w;
  // The 1000.0 of the fill lies above 620.20 and would stay, so a lower start is needed to see the
  // minimum change. The maximum works otherwise: it is replaced even downwards, from 3750.00 to
  // 2111.64.
  w.person.setMinimumInsurableIncome(550.0);
  brav::CarryPersonOver(w.person, w.month, w.items, 2, Month{1, 2026, true}.period());
  EXPECT_EQ(w.person.minimumInsurableIncome(), 620.2);
  EXPECT_EQ(w.person.maximumInsurableIncome(), 2111.64);
}

TEST(CarryPersonOver, MarksAndInsuredTypesByCase) {
  struct Case {
    const char* mark;
    int type;
    int year;
    const char* markAfter;
    int typeAfter;
  };
  // The mark "@ " is kept, while "++" and "+ " turn into two blanks. Types 97 and 98 lose 40 and
  // become 57 and 58 in 2017 and 2026 but not in 2016; another type, such as 12, passes unchanged.
  const Case cases[] = {
      {"@ ", 98, 2026, "@ ", 58}, {"++", 97, 2026, "  ", 57}, {"+ ", 98, 2016, "  ", 98},
      {"  ", 12, 2026, "  ", 12}, {"@ ", 97, 2017, "@ ", 57},
  };
  for (const Case& c : cases) {
    MonthOfWork w;
    w.person.setStatusMark(c.mark);
    w.person.setInsuredTypeChoice(static_cast<std::int16_t>(c.type));
    brav::CarryPersonOver(w.person, w.month, w.items, 2, P(3, c.year));
    EXPECT_EQ(w.person.statusMark(), c.markAfter) << c.mark;
    EXPECT_EQ(w.person.insuredTypeChoice(), c.typeAfter) << c.type << " in " << c.year;
  }
}

TEST(CarryPersonOver, ARowOutsideTheCompensationRowsAddsNothing) {
  // Such a row must be neither read nor added; the year's totals keep their starting 10 and
  // 400.00.
  for (int row : {0, 7, -1}) {
    MonthOfWork w;
    brav::CarryPersonOver(w.person, w.month, w.items, row, P(4, 2026));
    EXPECT_EQ(w.person.employerSickDaysYear(), 10) << row;
    EXPECT_EQ(w.month.employerSickYearTotal(), 400.0) << row;
  }
}

TEST(BuilderTexts, TheQuestionsAndTheProgressLines) {
  EXPECT_EQ(brav::MonthQuestionText(P(3, 2026), P(4, 2026)),
            " От данните за 03, 2026 г. ще изградя файл за 04, 2026 г.\r\r Потвърждавате ли изграждане ?"_cp.str());
  EXPECT_EQ(brav::MonthQuestionText(P(12, 2025), P(1, 2026)),
            " От данните за 12, 2025 г. ще изградя файл за 01, 2026 г.\r\r Потвърждавате ли изграждане ?"_cp.str());
  EXPECT_EQ(brav::TargetExistsText(P(4, 2026)), " Съществува файл за 04, 2026 г.\r\r Да го припокрия ли ?"_cp.str());
  // The size is in bytes, and cp1251 uses one byte for a letter, so the same text in UTF-8 would
  // be longer.
  EXPECT_EQ(brav::BuildingText().size(), 56u);
  EXPECT_EQ(brav::BuiltText(), "\rИзграждането е успешно."_cp.str());
}

}  // namespace
