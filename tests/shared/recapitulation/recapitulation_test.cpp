/*
 * Prints recapitulations of the sample company and reads the pages back from the report file.
 * SetUp edits the persons' images before the database is built, recap passes the fixture's engine,
 * settings, results, channel and state to PrintRecapitulation, and page splits the written report
 * into lines for cell to cut up. The totals stay in the fixture's state between two recap calls of
 * one test, which the test of adding up without printing relies on.
 */
#include <gtest/gtest.h>

#include "platform/os/cp1251.h"
#include "shared/fixtures/sample_company.h"
#include "shared/payroll_io/compute_person_month.h"
#include "shared/print/print_fixture.h"
#include "shared/print/report_test.h"
#include "shared/recapitulation/recapitulation.h"
#include "shared/record_io/person_io.h"
#include "shared/record_io/settings_io.h"
#include "shared/text/fixed_format.h"

namespace recapitulation_test {
namespace {

using namespace cp1251::literals;
using print_test::readFile;

constexpr int kPersonKind = 131;
constexpr int kProduction = 3, kWorkshop = 43;

// A cell of a printed table line: column 1..3.
std::string cell(const std::string& line, int column) {
  // Columns are 26 wide with one character between them, after a leading character: they start at
  // 1, 28 and 55, and the third ends at 80, the last place of an 81-character line. A line shorter
  // than the start of the column makes substr throw.
  return line.substr(1 + 27 * static_cast<std::size_t>(column - 1), 26);
}

// Text after the last CR LF is dropped, so a line without its line end is missing from the count.
std::vector<std::string> linesOf(const std::string& report) {
  std::vector<std::string> lines;
  std::size_t from = 0;
  for (std::size_t at; (at = report.find("\r\n", from)) != std::string::npos; from = at + 2)
    lines.push_back(report.substr(from, at - from));
  return lines;
}

// The sample company of March 2026 as user 3, with hours and day counts for
// the three persons confirmed by salary formation (1, 2 and 10).
class RecapitulationTest : public print_test::SampleCompanyReportTest {
 protected:
  void SetUp() override {
    fixtures::FixtureDatabase f = fixtures::SampleCompany(3, 2026);
    for (fixtures::FixturePerson& p : f.persons) {
      // The record is a view of the fixture's image, so the setters change what open(f) later
      // writes to the database; edits made after it would not reach the file.
      records::PersonRecord person(p.person);
      if (p.linom == 1 || p.linom == 2) {
        person.setHours(7.5f);
        person.setDayCount(1, 20);
        person.setDayCount(2, 1);
      }
      if (p.linom == 10) {
        person.setCompensationDays(2, 3);
        person.setCompensationAmount(2, 96.5);
      }
    }
    open(f);
  }

  // The three numbers choose whose figures are added: here 131, 131, 131 takes the current
  // persons, 0, 2, 0 the person with record number 2, and 0, 0, 0 the person already in the work
  // areas.
  engine::Status recap(int first, int print, int k1, int k2, int k3) {
    return recapitulation::PrintRecapitulation(first, print, k1, k2, k3, engine, settings, results, channel, state);
  }
  std::vector<std::string> page() const { return linesOf(report()); }

  recapitulation::RecapState state;
};

TEST_F(RecapitulationTest, ScopeOfEveryCurrentPersonAgainstTheGoldenPage) {
  // A full line of 80 dots shows how much of the heading a scope overwrites: 66 dots remain and
  // the 14 characters of the active and current counts follow.
  state.headingLine = std::string(80, '.');
  ASSERT_TRUE(recap(0, 1, kPersonKind, kPersonKind, kPersonKind).ok());
  const std::string report = readFile(dir.file("PRN03.kwy"));
  print_test::expectGolden(report, "scope.kwy");
  const std::vector<std::string> lines = page();
  ASSERT_EQ(lines.size(), 31u);
  // Three of the eleven current persons are active for the salary.
  EXPECT_EQ(lines[1], " " + std::string(66, '.') + "/    3 от   11"_cp.str());
  EXPECT_EQ(lines[2], " " + std::string(80, '-'));
  for (std::size_t i = 3; i < lines.size(); ++i) EXPECT_EQ(lines[i].size(), 81u) << i;
  // Hours added exactly: 7.5 + 7.5 = 15.
  EXPECT_EQ(cell(lines[3], 1), "Часове         "_cp.str() + "         15");
  // Day count row 1 is 20 for each of persons 1 and 2, hence 40.
  EXPECT_EQ(cell(lines[4], 1).substr(15), "         40");
  EXPECT_EQ(cell(lines[13], 1), std::string(26, '-'));
  // Net pay is the sum of the three persons computed one by one.
  double net = 0;
  const records::SettingsRecords views(settings);
  for (int linom : {1, 2, 10}) {
    // ReadPerson fills the work areas from which ComputePersonMonth fills results, so the two must
    // run in this order for each person.
    ASSERT_TRUE(record_io::ReadPerson(engine, views.parameters, linom).ok());
    payroll_io::ComputePersonMonth(engine, settings, results);
    net += results.netPay;
  }
  EXPECT_EQ(cell(lines[30], 3).substr(15), text::formatF(11, 2, net));
  EXPECT_EQ(cell(lines[4], 2).substr(15), "      96.50");  // compensation row 2 of person 10
  EXPECT_EQ(viewer.starts().size(), 1u);
}

TEST_F(RecapitulationTest, AScopeWithoutActivePersonsPrintsZeros) {
  ASSERT_TRUE(recap(0, 1, kPersonKind, kProduction, kWorkshop).ok());
  const std::vector<std::string> lines = page();
  // Position 67 is the leading blank plus the 66 heading characters. Four current persons fall in
  // the scope, none of them active.
  EXPECT_EQ(lines[1].substr(67), "/    0 от    4"_cp.str());
  EXPECT_EQ(cell(lines[30], 3).substr(15), "       0.00");
  EXPECT_EQ(cell(lines[3], 1).substr(15), "          0");
}

TEST_F(RecapitulationTest, ThePersonInTheWorkAreasAsItStandsInMemory) {
  const records::SettingsRecords views(settings);
  ASSERT_TRUE(record_io::ReadPerson(engine, views.parameters, 3).ok());  // not active: taken all the same
  record_io::PersonArea(engine).setItem1Amount(1234.5);                  // an edit not saved
  state.headingLine = std::string(80, '#');
  ASSERT_TRUE(recap(0, 1, 0, 0, 0).ok());
  const std::vector<std::string> lines = page();
  const records::PersonRecord person = record_io::PersonArea(engine);
  EXPECT_EQ(lines[1], " " + std::string(34, ' ') + std::string(person.firstName()) + std::string(person.middleName()) +
                          std::string(person.familyName()) + std::string(person.identityNumber()));
  EXPECT_EQ(cell(lines[16], 1).substr(15), "    1234.50");
  // The person was taken from memory and not found by a scan, so it counts as included but not as
  // visited.
  EXPECT_EQ(state.totals.visited, 0);
  EXPECT_EQ(state.totals.included, 1);
}

TEST_F(RecapitulationTest, ByRecordNumberMissingAndTooWide) {
  state.headingLine = std::string(80, '*');
  ASSERT_TRUE(recap(0, 1, 0, 500, 0).ok());  // no such record: an empty page under the caller's heading
  std::vector<std::string> lines = page();
  EXPECT_EQ(lines[1], " " + std::string(80, '*'));
  EXPECT_EQ(cell(lines[30], 3).substr(15), "       0.00");

  ASSERT_TRUE(recap(0, 0, 0, 2, 0).ok());  // added up, not printed
  EXPECT_EQ(state.totals.included, 1);
  EXPECT_EQ(state.totals.visited, 1);
  // 100000000.00 needs 12 characters and the field has 11, so the amount prints as asterisks.
  state.totals.netPay = 100'000'000.0;
  // With 1 as the first argument the totals are kept: the one person included before becomes two,
  // and the large net pay set above survives.
  ASSERT_TRUE(recap(1, 1, 0, 0, 0).ok());  // adds the work areas again and prints
  lines = page();
  EXPECT_EQ(cell(lines[30], 3).substr(15), std::string(11, '*'));
  EXPECT_EQ(state.totals.included, 2);
}

TEST(RecapTable, CompensationItems27And28HaveNoLine) {
  recapitulation::RecapTotals totals;
  totals.compensationItems[26] = 26.0;
  totals.compensationItems[27] = 27.0;
  totals.compensationItems[28] = 28.0;
  records::PayItemTablesImage image{};
  std::string all;
  for (const std::string& line : recapitulation::RecapTableLines(totals, records::PayItemTables(image))) all += line;
  // Each item holds its own number as its amount, so a value found in the text tells which item
  // was printed.
  EXPECT_NE(all.find("      26.00"), std::string::npos);
  EXPECT_EQ(all.find("27.00"), std::string::npos);
  EXPECT_EQ(all.find("28.00"), std::string::npos);
}

TEST_F(RecapitulationTest, AFailingChannelGivesOne) {
  // Set after SetUp, since open points the channel at the existing folder.
  channel.setFolder(dir.file("missing"));
  const engine::Status recapped = recap(0, 1, kPersonKind, kPersonKind, kPersonKind);
  EXPECT_TRUE(recapped.refused());
  EXPECT_EQ(recapped.cause(), print::kPrinterError);
  EXPECT_TRUE(viewer.starts().empty());
}

}  // namespace
}  // namespace recapitulation_test
