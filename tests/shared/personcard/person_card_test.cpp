/*
 * Checks the printed month card of a person at two levels. One group of tests lays the card out
 * from records and results filled by hand, so that the way values overlay the row names can be
 * compared character by character. The other group runs the whole path on a sample database: the
 * person is brought into the engine's work areas, the month is computed, and the card is laid out
 * and printed through the report channel. Results and card are shared members, so a test can
 * compare the computed month with the printed one.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/os/cp1251.h"
#include "shared/engine/data_record.h"
#include "shared/fixtures/sample_company.h"
#include "shared/payroll_io/compute_person_month.h"
#include "shared/personcard/person_card.h"
#include "shared/print/print_fixture.h"
#include "shared/print/report_test.h"
#include "shared/record_io/person_io.h"
#include "shared/record_io/settings_io.h"
#include "shared/text/fixed_format.h"

namespace personcard_test {
namespace {

using namespace cp1251::literals;
using print_test::readFile;
using records::PayItemList;

// The cell of a card line: column 1 accruals, 2 compensations, 3 deductions.
std::string cell(const std::string& line, int column) {
  // The cells cover 0..24, 28..52 and 55..79, which leaves gaps of 3 and 2 characters and fills
  // the 80 of a line. Columns count from 1.
  const std::size_t from[] = {0, 28, 55};
  return line.substr(from[column - 1], 25);
}

// Records built here, without a database, for the overlay rules.
class CardLayout : public ::testing::Test {
 protected:
  // The number at the end of each name lets a comparison show both which row was taken and how
  // much of its name a value has covered.
  CardLayout() {
    person.setPersonalNumber(42);
    person.setFirstName("Ivan");
    person.setPaymentCode(3);
    for (int line = 1; line <= 24; ++line) {
      payItems.setName(PayItemList::Accruals, line, "Accrual line " + std::to_string(line));
      payItems.setName(PayItemList::Compensations, line, "Compens. " + std::to_string(line));
      payItems.setName(PayItemList::Deductions, line, "Deduction " + std::to_string(line));
    }
  }
  // The amounts come from `results` just as the test set them, so a test must fill records and
  // results before this call.
  personcard::PersonCard layOut() {
    return personcard::LayOutPersonCard(person, month, payItems, results, dates::Period::OfMonth(5, 2026));
  }

  // The images must stay declared before the records: members are initialised in declaration
  // order, and each record is built on its image.
  records::RecordImage personImage{}, monthImage{};
  records::PayItemTablesImage payItemImage{};
  records::PersonRecord person{personImage};
  records::PersonMonthRecord month{monthImage};
  records::PayItemTables payItems{payItemImage};
  payroll::MonthResults results;
};

TEST_F(CardLayout, TitleRuleAndWidths) {
  const personcard::PersonCard card = layOut();
  for (const std::string& line : card) EXPECT_EQ(line.size(), 80u);
  EXPECT_EQ(card[0].substr(0, 16), "No   42 Ivan    ");
  EXPECT_EQ(card[0].substr(56), std::string(" май        2026г /код 3"_cp));
  // 40 dashes, 12 characters of heading and 28 dashes make up the 80.
  EXPECT_EQ(card[1], std::string(40, '-') + std::string(" дни -- сума"_cp) + std::string(28, '-'));
}

TEST_F(CardLayout, EnteredValuesDaysAndPercentagesOverlayTheNames) {
  // Item 3 (accrual row 10): by days with leave; item 4 (row 11): an amount;
  // item 5 (row 12): a percentage of the worked salary.
  payItems.setCalcMethod(3, records::CalcMethod::ByDaysWithLeave);
  // Two lines head the card, so row r stands at card[r + 1]: item 3, in accrual row 10, is read
  // back from card[11].
  month.setAccrualValue(3, 850.0);
  results.accrualItemAmount[3] = 812.5;
  payItems.setCalcMethod(4, records::CalcMethod::Amount);
  month.setAccrualValue(4, 99.0);
  payItems.setCalcMethod(5, records::CalcMethod::PercentOfWorkedSalary);
  month.setAccrualValue(5, 4.8);
  // Compensation row 2 with its days; the bonus percentage.
  person.setCompensationAmount(2, 123.45);
  person.setCompensationDays(2, 7);
  person.setBonusPercent(12.5f);
  results.percentBonus = 60.0;
  // Deduction row 1 as a percentage of the social base; row 24 is the tax.
  payItems.setCalcMethod(29, records::CalcMethod::PercentOfSocialBase);
  month.setDeductionValue(1, 8.38);
  // 167.60 is 8.38 % of 2000, but the layout takes it from the results and needs no base here.
  results.deductionItemAmount[1] = 167.6;
  results.incomeTax = 12345678.9;  // F10.2 has no room for it

  const personcard::PersonCard card = layOut();
  // Nine characters of the name remain, then six for the entered value and ten for the amount.
  EXPECT_EQ(cell(card[11], 1), "Accrual l850.00    812.50");
  EXPECT_EQ(cell(card[12], 1), "Accrual line 11      0.00");  // method 1: the whole name
  EXPECT_EQ(cell(card[13], 1), "Accrual l 4.800      0.00");
  EXPECT_EQ(cell(card[3], 2), "Compens. 2    7    123.45");
  EXPECT_EQ(cell(card[7], 1), "Accrual12.50 %      60.00");
  EXPECT_EQ(cell(card[2], 3), "Deduction 8.380    167.60");
  // 12345678.90 needs eleven characters, so the ten of the field are filled with asterisks.
  EXPECT_EQ(cell(card[25], 3), "Deduction 24   **********");
}

TEST_F(CardLayout, FixedRowsOfTheFirstAndSecondColumn) {
  person.setMonthlySalary(1500.0);
  person.setHours(160.0f);
  person.setSecondHours(8.5f);
  person.setDayCount(1, 21);
  person.setDayCount(2, 1);
  person.setDayCount(3, 0);
  results.grossPay = 1750.25;
  results.netPay = 1400.1;
  const personcard::PersonCard card = layOut();
  EXPECT_EQ(cell(card[2], 1), "Accrual line 1    1500.00");
  // Both kinds of hours are added: 160 + 8.5 = 168.5.
  EXPECT_EQ(cell(card[3], 1), "Accrual line 2  168.5    ");
  EXPECT_EQ(cell(card[4], 1), "Accrual line 3  21       ");
  EXPECT_EQ(cell(card[5], 1), "Accrual line 4   1       ");
  EXPECT_EQ(cell(card[24], 1), "Accrual line 23          ");
  EXPECT_EQ(cell(card[16], 2), "Compens. 15    ----------");
  EXPECT_EQ(cell(card[17], 2), "Compens. 16       1750.25");
  EXPECT_EQ(cell(card[22], 2), "Compens. 21          0.00");
  EXPECT_EQ(cell(card[23], 2), "Compens. 22    ==========");
  EXPECT_EQ(cell(card[25], 2), "Compens. 24       1400.10");
  EXPECT_EQ(card[2].substr(25, 3), "   ");
  EXPECT_EQ(card[2].substr(53, 2), "  ");
}

class PersonCardTest : public print_test::SampleCompanyReportTest {
 protected:
  void SetUp() override { open(fixtures::SampleCompany(3, 2026)); }

  // A positive key reads that person first, 0 takes the person already in the work areas, and a
  // negative key does the same without printing.
  engine::Status build(int key) { return personcard::BuildPersonCard(key, engine, settings, results, channel, card); }

  personcard::PersonCard card;
};

TEST_F(PersonCardTest, CardOfAFixturePersonAgainstTheGoldenFile) {
  ASSERT_TRUE(build(2).ok());
  print_test::expectGolden(report(), "person_card.kwy");
  EXPECT_EQ(card[0].substr(0, 7), "No    2");
  EXPECT_NE(card[0].find("Мария"_cp), std::string::npos);
  EXPECT_NE(card[0].find(" март       2026г /код 1"_cp), std::string::npos);
  // The printed lines are the card's lines behind a blank, after the set-up
  // line of width code 10.
  std::string expected = "      \x12\x12\x12 \r\n";
  for (const std::string& line : card) expected += " " + line + "\r\n";
  EXPECT_EQ(report(), expected);
  ASSERT_EQ(viewer.starts().size(), 1u);
  EXPECT_EQ(viewer.starts()[0], "1|" + dir.file("PRN03.kwy") + "|" + std::to_string(expected.size()));
  // The card computed the month: net pay and tax of the results are on it.
  EXPECT_GT(results.netPay, 0.0);
  // The last ten characters of the 25 in a cell are the amount.
  EXPECT_EQ(cell(card[25], 2).substr(15), text::formatF(10, 2, results.netPay));
}

TEST_F(PersonCardTest, KeyZeroUsesTheWorkAreasAndANegativeKeyDoesNotPrint) {
  const records::SettingsRecords s(settings);
  // Must come before the builds below, which read no person themselves.
  ASSERT_TRUE(record_io::ReadPerson(engine, s.parameters, 3).ok());
  ASSERT_TRUE(build(-1).ok());
  EXPECT_EQ(card[0].substr(0, 7), "No    3");
  EXPECT_FALSE(std::filesystem::exists(dir.file("PRN03.kwy")));
  EXPECT_TRUE(viewer.starts().empty());

  ASSERT_TRUE(build(0).ok());
  EXPECT_EQ(card[0].substr(0, 7), "No    3");
  EXPECT_EQ(viewer.starts().size(), 1u);
}

TEST_F(PersonCardTest, MissingOrWrongRecordsGiveOneAndPrintNothing) {
  EXPECT_TRUE(build(500).refused());  // no such person
  // With no month record offset the "month record" of 5 is the person itself.
  records::SettingsRecords(settings).parameters.setMonthRecordOffset(0);
  // Person 5 exists, so this refusal comes from the month record and not from the person as above.
  EXPECT_TRUE(build(5).refused());
  EXPECT_FALSE(std::filesystem::exists(dir.file("PRN03.kwy")));
  EXPECT_TRUE(viewer.starts().empty());
}

TEST_F(PersonCardTest, AFailingReportChannelGivesTwoAndLeavesThePrinterError) {
  // The folder does not exist, so the report file cannot be created. The outcome is a failure with
  // a cause, unlike the refusals for wrong records.
  channel.setFolder(dir.file("missing"));
  const engine::Status built = build(1);
  EXPECT_TRUE(built.failed());
  EXPECT_EQ(built.cause(), print::kPrinterError);
  EXPECT_FALSE(channel.isSetUp());
  EXPECT_TRUE(viewer.starts().empty());
}

}  // namespace
}  // namespace personcard_test
