// The rules of the reports that need no window: the cells of a pay line by
// its method, the page of the payroll sheet, the month title, the paging of
// the list reports and the entries of the choosers.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <fstream>

#include "platform/os/cp1251.h"
#include "shared/fixtures/sample_company.h"
#include "shared/records/person_month_record.h"
#include "shared/records/person_record.h"
#include "shared/text/field.h"
#include "support/file_layouts.h"
#include "support/hostile_texts.h"
#include "support/message_recorder.h"
#include "support/temp_dir.h"
#include "support/whole_file.h"
#include "work/wz32/bank_files.h"
#include "work/wz32/debit_card_list.h"
#include "work/wz32/dispatch.h"
#include "work/wz32/pay_lists.h"
#include "work/wz32/payroll_sheet.h"
#include "work/wz32/person_lists.h"
#include "work/wz32/report_frame.h"
#include "work/wz32/report_scope.h"

namespace {

using namespace cp1251::literals;
using namespace wz32;

// A cell's form follows from the method: the amount alone for 0, 1 and an unknown method,
// quantity, slash and amount for 2, 3, 6 and 7, and a percent sign in place of the slash for 5, 9
// and 12. In this table the count form changes the quantity for methods 2 and 3, which then lose
// their decimals.
TEST(PayItemCell, ByMethodInTheAccrualAndTheCountForm) {
  struct Case {
    int method;
    bool countForm;
    double quantity, amount;
    std::string cell;
  };
  // Each expected cell is 18 characters: 7 for the quantity, one for the sign and 10 for the
  // amount, so the cells line up in columns. In count form 2.9 becomes 2 and -2.9 becomes -2;
  // rounding down would give -3 and fail. A quantity too wide for its 7 places, such as 1e300, is
  // replaced by asterisks and leaves the amount where it was.
  const Case cases[] = {
      {0, false, 5.0, 0.0, "              0.00"},    {1, true, 5.0, 1234.5, "           1234.50"},
      {2, false, 2.9, 57.27, "   2.90/     57.27"},  {2, true, 2.9, 57.27, "      2/     57.27"},  // cut toward zero
      {3, true, -2.9, -57.27, "     -2/    -57.27"}, {7, false, 21.0, 210.0, "  21.00/    210.00"},
      {5, false, 4.2, 117.6, "  4.200%    117.60"},  {9, true, 6.58, 92.12, "  6.580%     92.12"},
      {12, true, 1.4, 0.0, "  1.400%      0.00"},    {6, true, 1.5, 300.0, "  1.500/    300.00"},
      {13, true, 1.0, 10.0, "             10.00"},  // no such method: the amount alone
      {2, true, 1e300, 1.0, "*******/      1.00"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PayItemCell(c.method, c.countForm, c.quantity, c.amount), c.cell)
        << "method " << c.method << (c.countForm ? " count" : " accrual");
}

// Returns a copy of the person's image, so a test may change it without touching the fixture.
records::RecordImage samplePerson(int linom) {
  for (const fixtures::FixturePerson& p : fixtures::SampleCompany(3, 2026).persons)
    if (p.linom == linom) return p.person;
  // An unknown number gives a value-initialised image, not a failure, so a mistyped number shows
  // up only in the expectations of the test that asked for it.
  return {};
}

TEST(SheetColumn, EmployerSocialPercentInSinglePrecisionAndTheSignatureByBankAccount) {
  // The record classes are views over an image: the setters below write through to it, and the
  // image must outlive the view.
  records::RecordImage personImage = samplePerson(1);  // with a bank account
  records::RecordImage monthImage{};
  records::PersonRecord person(personImage);
  person.setRate(records::person_field::teachersFundRate, 0.1f);
  person.setRate(records::person_field::professionalFundRate, 3.3f);
  payroll::MonthResults r;
  r.employerRateB = 10.1f;
  r.teachersFundContribution = 4.5;
  r.employerSocialTotal = 600.25;
  const SheetColumn c = CopySheetColumn(person, records::PersonMonthRecord(monthImage), r);
  // The percent is compared exactly, so the expected value is added up in float and in the order
  // the sheet uses. Adding in double, or in another order, may round the last bit differently and
  // fail the comparison.
  float expected = 0.1f;
  expected += 10.1f;
  expected += 2.8f;
  expected += 3.3f;
  EXPECT_EQ(c.employerSocialPercent, expected);
  // The amount is the employer's total plus the teachers' fund contribution: 600.25 + 4.5 =
  // 604.75.
  EXPECT_DOUBLE_EQ(c.employerSocialAmount, 604.75);
  EXPECT_EQ(c.signature, "   по  с м е т к а"_cp.str());

  // Without a bank account the column gets a dotted line to sign on. Both signature texts are 18
  // characters, the width of one sheet column.
  records::RecordImage withoutBank = samplePerson(3);
  EXPECT_EQ(CopySheetColumn(records::PersonRecord(withoutBank), records::PersonMonthRecord(monthImage), r).signature,
            "     .............");
}

// The lines of a page as the sheet hands them on, one at a time.
std::vector<std::string> sheetPage(const std::vector<SheetColumn>& columns, const records::PayItemTables& items,
                                   std::string_view heading) {
  // Each line is copied into a string as it arrives, because the view may point into the buffer
  // that is used again for the next line. Returning true asks for the following line.
  std::vector<std::string> lines;
  text::FixedLine buffer;
  EXPECT_TRUE(SheetPageLines(columns, items, heading, buffer, [&](std::string_view line) {
    lines.emplace_back(line);
    return true;
  }));
  return lines;
}

// A row is one blank, a label of 22 characters and 18 for each person: 1 + 22 + 6 x 18 = 131. A
// change to the cell width therefore moves this total, the rule under the heading and the foot
// together.
TEST(SheetPage, SixColumnsMakeLinesOf131AndFewerColumnsFewerCells) {
  const records::SettingsImages settings = fixtures::SampleSettings(3, 2026);
  records::SettingsImages copy = settings;
  const records::SettingsRecords views(copy);
  SheetColumn column;
  column.signature = "     .............";
  // The heading is padded to 28 by the caller, since the page puts it between the two slashes as
  // it stands.
  const std::string heading = text::padRight("        Демо Търговия ООД"_cp, 28);

  const std::vector<std::string> six = sheetPage(std::vector<SheetColumn>(6, column), views.payItemTables, heading);
  ASSERT_EQ(six.size(), 81u);  // 4 heading lines, 75 rows, two empty lines and the foot
  EXPECT_EQ(six[1], std::string(20, ' ') + "Р А З П Л А Щ А Т Е Л Н А   В Е Д О М О С Т"_cp.str());
  EXPECT_EQ(six[2], std::string(100, ' ') + "/" + heading + "/");
  EXPECT_EQ(six[3], " " + std::string(130, '='));
  // From the fifth line on, a line is either a spacer (one blank, nothing, or the same rule as
  // under the heading) or exactly 131 characters. The failing line is turned into UTF-8 so that
  // the message can be read.
  for (std::size_t i = 4; i < six.size(); ++i) {
    const std::string& line = six[i];
    const bool spacer = line == " " || line.empty() || line == six[3];
    EXPECT_TRUE(spacer || line.size() == 131u) << "line " << i << ": \"" << cp1251::toUtf8(line) << "\"";
  }
  // The label of the foot is 14 characters and 9 blanks, which is the 23 that stand before the
  // first column in a row, so each signature falls under its own person.
  std::string foot = " П О Д П И С :"_cp.str() + std::string(9, ' ');
  for (int i = 0; i < 6; ++i) foot += "     .............";
  EXPECT_EQ(six.back(), foot);

  // With one person the row is not filled up to the full width: 1 + 22 + 18 = 41 characters.
  const std::vector<std::string> one = sheetPage({column}, views.payItemTables, heading);
  EXPECT_EQ(one[4].size(), 1u + 22 + 18);

  // A line refused ends the page there.
  int handed = 0;
  text::FixedLine buffer;
  EXPECT_FALSE(SheetPageLines(std::vector<SheetColumn>(2, column), views.payItemTables, heading, buffer,
                              [&](std::string_view) { return ++handed < 3; }));
  EXPECT_EQ(handed, 3);
}

TEST(MonthTitle, ThePeriodOrTheMonthAfterIt) {
  records::SettingsImages settings = fixtures::SampleSettings(3, 2026);
  records::ParametersRecord parameters(settings.parameters);
  // The month is padded to 10 characters and the year to 6, so the closing word stands at the same
  // place whatever the month's length.
  auto title = [](const char* month, const char* year) {
    return text::padRight(cp1251::fromUtf8(month), 10) + " " + text::padRight(year, 6) + "година."_cp.str();
  };
  EXPECT_EQ(MonthTitle(parameters, false), title("март", "2026"));
  EXPECT_EQ(MonthTitle(parameters, true), title("април", "2026"));
  // December is the case where the following month also moves the year: 12 of 2026 becomes January
  // 2027.
  parameters.setPeriodMonth(12);
  EXPECT_EQ(MonthTitle(parameters, false), title("декември", "2026"));
  EXPECT_EQ(MonthTitle(parameters, true), title("януари", "2027"));
  // Past the table of year texts (2029) the year is written from the year.
  parameters.setPeriodYearIndex(records::ParametersRecord::kYearTexts);
  EXPECT_EQ(MonthTitle(parameters, false), title("декември", "2029"));
  EXPECT_EQ(MonthTitle(parameters, true), title("януари", "2030"));
  // The year is kept as an index counted from 2013, so 2031 is index 18. In May the following
  // month stays in the same year, which shows that the step to the next year depends on the month.
  parameters.setPeriodYearIndex(2031 - 2013);
  parameters.setPeriodMonth(5);
  EXPECT_EQ(MonthTitle(parameters, false), title("май", "2031"));
  EXPECT_EQ(MonthTitle(parameters, true), title("юни", "2031"));
  // A month outside the table: blanks, never a read beyond it.
  parameters.setPeriodMonth(0);
  // Month 0 leaves the 10 places of the name blank, while the year is still written.
  EXPECT_EQ(MonthTitle(parameters, false), title("", "2031"));
}

TEST(ListPaging, ThresholdLess15LinesAPageAndTheFirstPersonOpensTheFirst) {
  struct Case {
    int threshold, persons;
    std::vector<int> opening;  // persons (from 1) that open a page
  };
  // A page holds the threshold less 15 lines. With 20 that is 5, so of 12 persons numbers 1, 6 and
  // 11 open a page. The pairs 50 and 51, and 45 and 46, stand on both sides of the limit: a page
  // that is exactly full does not start another one.
  const Case cases[] = {
      {65, 1, {1}},         {65, 50, {1}},     {65, 51, {1, 51}}, {65, 101, {1, 51, 101}},
      {60, 45, {1}},                            // the debit-card list: 45 payments a page
      {60, 46, {1, 46}},    {70, 56, {1, 56}},  // the net-sums list: 55 lines a page
      {20, 12, {1, 6, 11}},
  };
  for (const Case& c : cases) {
    ListPaging paging(c.threshold);
    std::vector<int> opening;
    for (int person = 1; person <= c.persons; ++person) {
      // The order of calls is part of the contract: ask whether the line opens a page, take the
      // page code, report the page as started, and only then add the row. The code is read before
      // pageStarted, since it tells the first page from the later ones.
      if (paging.lineOpensPage()) {
        EXPECT_EQ(paging.pageCode(), opening.empty() ? print::ChannelCode::FirstPage : print::ChannelCode::NextPage);
        opening.push_back(person);
        paging.pageStarted();
      }
      // addRow returns the running number of the person over the whole list, so it does not start
      // again from 1 on a new page.
      EXPECT_EQ(paging.addRow(1.25), person);
    }
    EXPECT_EQ(opening, c.opening) << "T " << c.threshold << ", " << c.persons << " persons";
    // The total also runs across the pages. The sum 1.25 is exact in binary, so repeated adding
    // brings no rounding into the comparison.
    EXPECT_DOUBLE_EQ(paging.total(), 1.25 * c.persons);
  }
}

TEST(Choosers, TheScopeOptionsAndThePayLines) {
  const std::vector<std::string> options = ScopeOptions();
  ASSERT_EQ(options.size(), 4u);
  for (const std::string& option : options) EXPECT_EQ(option.size(), 32u);

  records::SettingsImages settings = fixtures::SampleSettings(3, 2026);
  const records::SettingsRecords views(settings);
  const std::vector<std::string> accruals = ListItemEntries(kAccrualLines, views.payItemTables);
  ASSERT_EQ(accruals.size(), 21u);
  EXPECT_EQ(accruals[0], text::padRight("% Добавка"_cp, 15));  // accrual line 6
  EXPECT_EQ(accruals[16], text::padRight("Наем"_cp, 15));      // line 22
  EXPECT_EQ(accruals[17], "Основна ЗАПЛАТА"_cp.str());
  EXPECT_EQ(accruals[20], "Осиг.сума за ЗО"_cp.str());
  const std::vector<std::string> deductions = ListItemEntries(kDeductionLines, views.payItemTables);
  ASSERT_EQ(deductions.size(), 24u);
  EXPECT_EQ(deductions[23], text::padRight("Всичко удръжки"_cp, 15));

  // Each row holds the number asked for, the list and the entry chosen. Numbers are held within 1
  // and the length of the list: 0 and -3 give 1, 22 gives 21 among the accruals, and 30 gives 24
  // among the deductions.
  const int preselected[][3] = {{0, kAccrualLines, 1},   {-3, kDeductionLines, 1},  {7, kAccrualLines, 7},
                                {22, kAccrualLines, 21}, {24, kDeductionLines, 24}, {30, kDeductionLines, 24}};
  for (const auto& c : preselected) EXPECT_EQ(PreselectedListEntry(c[0], c[1]), c[2]) << c[0];
}

TEST(ListItemValue, EveryEntryOfBothLists) {
  records::RecordImage image = samplePerson(1);
  records::PersonRecord person(image);
  payroll::MonthResults r;
  // Each amount gets a value of its own, so an entry that reads the neighbouring item gives a
  // visibly wrong number.
  for (std::size_t k = 2; k <= 15; ++k) r.accrualItemAmount[k] = 100.0 + static_cast<double>(k);
  for (std::size_t row = 1; row <= 23; ++row) r.deductionItemAmount[row] = 200.0 + static_cast<double>(row);
  r.percentBonus = 1;
  r.basicPay = 2;
  r.grossPay = 19;
  r.socialInsurableIncome = 20;
  r.healthInsurableIncome = 21;
  r.incomeTax = 24;
  // Accrual entries 4 to 17 are two ahead of their items: entry 4 reads item 2 (102) and entry 17
  // reads item 15 (115). Entries 3 and 18 give 4200, which nothing here puts into the month's
  // results. Entry 22 lies past the end of the list and gives 0.
  const std::pair<int, double> accruals[] = {{1, 1},     {2, 2},   {3, 4200}, {4, 102}, {17, 115},
                                             {18, 4200}, {19, 19}, {20, 20},  {21, 21}, {22, 0}};
  for (const auto& [entry, value] : accruals)
    EXPECT_EQ(ListItemValue(kAccrualLines, entry, person, r), value) << "accrual entry " << entry;
  // A deduction entry has the number of its row, so 1 gives 201 and 23 gives 223. Entry 25 is past
  // the end and gives 0 as well.
  const std::pair<int, double> deductions[] = {{1, 201}, {23, 223}, {24, 24}, {25, 0}};
  for (const auto& [entry, value] : deductions)
    EXPECT_EQ(ListItemValue(kDeductionLines, entry, person, r), value) << "deduction entry " << entry;
}

TEST(PersonLines, TheWidthsOfEachListLine) {
  records::RecordImage withBank = samplePerson(1), withoutBank = samplePerson(3);
  // The number is set through a temporary view, and p3, made afterwards over the same image, sees
  // it.
  records::PersonRecord(withoutBank).setPersonalNumber(3);
  const records::PersonRecord p1(withBank), p3(withoutBank);
  EXPECT_EQ(NetSumsComment(p1), "BG80UNCR70001520987654");
  // The dots take the 22 characters of an account number, so the line keeps its width without one.
  EXPECT_EQ(NetSumsComment(p3), ". . . . . . . . . . . ");
  // One buffer serves the three lines and is cleared before each reuse, so that no text of the
  // previous list is left in front of the next.
  text::FixedLine line;
  EXPECT_EQ(PayListLineTail(line, p3, -12.5).str(),
            "     3 "_cp.str() + text::padRight("Георги"_cp, 12) + text::padRight("Димитров"_cp, 12) +
                text::padRight("Стоянов"_cp, 12) + " " + std::string(p3.identityNumber()) + "      -12.50");
  // The names are cut or padded to 11 here but to 12 in the pay list above, and the two dotted
  // cells after the amount are left to be filled in by hand.
  EXPECT_EQ(AdvanceLineTail(line.clear(), p3, 300).str(),
            "      3 "_cp.str() + text::padRight("Георги"_cp, 11) + text::padRight("Димитров"_cp, 11) +
                text::padRight("Стоянов"_cp, 11) + "    300.00!...........!...........");
  EXPECT_EQ(PersonnelLineTail(line.clear(), p3).size(), 7u + 1 + 48 + 10 + 8);

  records::SettingsImages settings = fixtures::SampleSettings(3, 2026);
  records::ParametersRecord parameters(settings.parameters);
  records::RecordImage monthImage{};
  records::PersonMonthRecord month(monthImage);
  // The first deduction counts as the advance only while the flag is set; without it the same
  // 250.00 gives 0.
  month.setDeductionValue(1, 250.0);
  EXPECT_EQ(AdvanceOf(parameters, month), 0.0);
  parameters.setAdvanceFirstFlag(1);
  EXPECT_EQ(AdvanceOf(parameters, month), 250.0);
}

// One payment of 1234567.89 to a payee with a family name of 12 characters.
std::string bigWorkListLine() {
  WorkListRun run{3, "831641791", "BG18STSA93000012345678", NetPayKindWord(), "03.26", "Firm Ltd"};
  Payment payment{123,          "Firstnameabc",           "Middlenameab", "Familynameab",
                  "7503141235", "BG80UNCR70001520987654", 1234567.89};
  return WorkListLine(run, 7, payment);
}

TEST(BankFiles, LayoutCodesAmountsAndNames) {
  EXPECT_EQ(BankLayoutOf("ba04"), BankLayout::Ba04);
  EXPECT_EQ(BankLayoutOf("BA08"), BankLayout::Ba08);
  // A code is taken in all small or all capital letters. Mixed case, an unknown number and blanks
  // give no layout, so callers must test the result before using it.
  for (const char* none : {"Ba04", "bA05", "ba09", "ba0 ", "    "}) EXPECT_FALSE(BankLayoutOf(none)) << none;

  // The bank layouts are cut out of a finished work-list line, not out of the payment, so the
  // line's exact width is checked before anything else.
  const std::string line = bigWorkListLine();
  ASSERT_EQ(line.size(), kWorkListLineWidth);
  BankFileRun run;
  run.firmFullName = "Firm Ltd";
  // The amount: its last 13 characters in ba07 and ba04, 14 in ba05, the
  // whole of it moved left in ba08.
  EXPECT_NE(BankFileLine(BankLayout::Ba07, line, run).find(";   1234567.89;"), std::string::npos);
  EXPECT_EQ(BankFileLine(BankLayout::Ba04, line, run).substr(30, 13), "   1234567.89");
  EXPECT_NE(BankFileLine(BankLayout::Ba05, line, run).find("\t    1234567.89\t"), std::string::npos);
  // The work-list line carries the period as 03.26, and ba08 writes the year out in four digits.
  EXPECT_NE(BankFileLine(BankLayout::Ba08, line, run).find("1234567.89     заплата за месец 03.2026"_cp.str()),
            std::string::npos);
  // The family name: 10 characters in ba07 and ba08, 11 in ba05 and ba06,
  // 12 in ba04.
  EXPECT_NE(BankFileLine(BankLayout::Ba08, line, run).find("Familyname  1234567.89"), std::string::npos);
  EXPECT_NE(BankFileLine(BankLayout::Ba07, line, run).find("Familyname;SOMBBGSF"), std::string::npos);
  EXPECT_NE(BankFileLine(BankLayout::Ba05, line, run).find("Familynamea\t"), std::string::npos);
  EXPECT_NE(BankFileLine(BankLayout::Ba06, line, run).find("FamilynameaUNCR7000"), std::string::npos);
  EXPECT_NE(BankFileLine(BankLayout::Ba04, line, run).find("Familynameab"), std::string::npos);

  run.payments = 123;
  run.total = 10.5;
  run.todayStamp = "20260307";
  // In the ba08 header the number of payments is right-aligned in 8 places and followed by two
  // blanks. The header comes back as an optional, because ba04 has none.
  EXPECT_EQ(BankFileHeader(BankLayout::Ba08, run)->substr(30 + 16), std::string(5, ' ') + "123  ");
  EXPECT_FALSE(BankFileHeader(BankLayout::Ba04, run));
  run.todayDay = 7;
  run.todayMonth = 3;
  run.todayYear2 = 26;
  // Day, month and year enter the name in two digits each: 7, 3 and 26 give 070326.
  EXPECT_EQ(Ba04FileName(run), "O070326P.DP0");
}

// Every hostile text, and every byte of the code page, in every text of a
// payment and of the run: one work-list line of 182 characters, and one line
// of each bank's layout, without a sign of the code page.
TEST(BankFiles, EveryHostileTextGivesOneWellFormedLineInEveryLayout) {
  std::vector<std::string> texts = testing_support::HostileTexts();
  for (const std::string& name : testing_support::EveryByteNames(12)) texts.push_back(name);
  for (const std::string& hostile : texts) {
    // The hostile text goes into the fields of the run and the payment at once, so an overlong or
    // odd text in one field would push the others out of place.
    WorkListRun run{3, hostile, hostile, NetPayKindWord(), "03.26", hostile};
    const Payment payment{123, hostile, hostile, hostile, hostile, hostile, 1234.5};
    const std::string line = WorkListLine(run, 7, payment);
    EXPECT_TRUE(WorkListLineIsWellFormed(line)) << cp1251::toUtf8(hostile);
    EXPECT_EQ(testing_support::CheckWorkList(line + "\r\n", 1), "") << cp1251::toUtf8(hostile);
    BankFileRun file;
    file.firmAccount = file.firmFullName = file.bulstat = hostile;
    file.todayStamp = "20260307";
    file.todayText = "07.03.2026";
    file.payments = 1;
    for (const char* code : {"ba04", "ba05", "ba06", "ba07", "ba08"}) {
      const BankLayout layout = *BankLayoutOf(code);
      std::string bankFile;
      // A layout without a header adds nothing to the file. The last argument of the form check
      // tells a header line (true) from a payment line (false).
      if (const auto header = BankFileHeader(layout, file)) {
        EXPECT_TRUE(BankFileLineIsWellFormed(layout, *header, true)) << code << " " << cp1251::toUtf8(hostile);
        bankFile += *header + "\r\n";
      }
      const std::string bankLine = BankFileLine(layout, line, file);
      EXPECT_TRUE(BankFileLineIsWellFormed(layout, bankLine, false)) << code << " " << cp1251::toUtf8(hostile);
      bankFile += bankLine + "\r\n";
      EXPECT_EQ(testing_support::CheckBankFile(code, bankFile, 1), "") << code << " " << cp1251::toUtf8(hostile);
    }
  }
}

// Each text whose code page the files must tell, in the payee's names and
// the firm's: the work list and every bank's layout are those of its plain
// text (no sign kept raw or read as a DOS letter, a DOS name in 1251 letters).
TEST(BankFiles, EachTextIsFiledAsItsPlainText) {
  // Joins the work-list line and the five bank files into one string, so a single comparison of
  // the stored and the plain text covers them all.
  auto files = [](const std::string& text) {
    const WorkListRun run{3, "831641791", "BG80UNCR70001520123456", NetPayKindWord(), "03.26", text};
    const Payment payment{123, text, text, text, "7501020018", "BG11UBBS80021012345678", 1234.5};
    const std::string line = WorkListLine(run, 7, payment);
    BankFileRun file;
    file.firmAccount = run.firmAccount;
    file.bulstat = run.bulstat;
    file.firmFullName = text;
    file.todayStamp = "20260307";
    file.todayText = "07.03.2026";
    file.payments = 1;
    std::string out = line + "\r\n";
    for (const char* code : {"ba04", "ba05", "ba06", "ba07", "ba08"}) {
      const BankLayout layout = *BankLayoutOf(code);
      std::string bankFile;
      if (const auto header = BankFileHeader(layout, file)) bankFile += *header + "\r\n";
      bankFile += BankFileLine(layout, line, file) + "\r\n";
      EXPECT_EQ(testing_support::CheckBankFile(code, bankFile, 1), "") << code << " " << cp1251::toUtf8(text);
      out += bankFile;
    }
    return out;
  };
  for (const testing_support::FiledText& t : testing_support::CodePageTexts())
    EXPECT_EQ(files(t.stored), files(t.filed)) << cp1251::toUtf8(t.filed);
}

// The bank file made from a work list of 40 payments under a file-size limit
// that cuts it short (as a full disk would), in a forked child: the old bank
// file stays, the user is told the file's name and the system's reason.
TEST(BankFiles, AWriteFailingPartWayKeepsTheOldBankFileAndSaysWhy) {
  testing_support::TempDir dir;
  {
    // The inner block closes the stream, so the 40 lines are on disk before the child reads them.
    std::ofstream workList(dir.file(kWorkListFile), std::ios::binary);
    for (int row = 1; row <= 40; ++row) workList << bigWorkListLine() << "\r\n";
  }
  std::ofstream(dir.file(kBankFile), std::ios::binary) << "the bank file of the last export\r\n";
  // Runs in the child only. Each exit code from 10 to 14 names the step that failed, and
  // std::_Exit leaves without running the destructors of the child's copies.
  const auto failing = [&] {
    testing_support::MessageRecorder boxes;
    engine::RecordEngine engine;
    os::HeldOutgoingFile bankFile;
    if (!bankFile.hold(dir.file(kBankFile)).ok()) std::_Exit(10);
    // Passing the file-size limit raises SIGXFSZ, which ends the process by default. When it is
    // ignored, the write fails with an error instead, and that is the path under test.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    // Only the soft limit is lowered. It is set after both files exist, so it affects just what
    // the child writes from here on.
    const rlimit small{4000, limit.rlim_max};
    ::setrlimit(RLIMIT_FSIZE, &small);
    BankFileRun run;
    run.firmFullName = "\"Изток\" ООД"_cp;
    std::string exportName = "bank.txt";
    engine::Status failure;
    if (MakeBankFile(engine, dir.path(), "ba06", run, exportName, bankFile, failure) != BankFileOutcome::NotWritten)
      std::_Exit(11);
    if (testing_support::readFile(dir.file(kBankFile)) != "the bank file of the last export\r\n") std::_Exit(12);
    if (boxes.shown.size() != 1u ||
        boxes.shown[0].text != "Файлът SLR.LST НЕ е записан:\r\nфайлът надхвърля разрешения размер"_cp.str())
      std::_Exit(13);
    // The folder must still hold exactly two entries, the work list and the old bank file, so no
    // half-written file may be left beside them.
    std::_Exit(std::distance(std::filesystem::directory_iterator(dir.path()), {}) == 2 ? 0 : 14);
  };
  EXPECT_EXIT(failing(), ::testing::ExitedWithCode(0), "");
}

TEST(ExtraPayees, TheFileNameAndTheLines) {
  // Trailing blanks of the bank code are dropped before the extension is added. A blank code, or
  // one containing a slash or made of dots, gives no name, so the code cannot lead to another
  // folder.
  EXPECT_EQ(ExtraPayeesFileName("ba04"), "ba04.adi");
  EXPECT_EQ(ExtraPayeesFileName("UB  "), "UB.adi");
  for (const char* refused : {"    ", "../x", "a/b ", "..  "}) EXPECT_FALSE(ExtraPayeesFileName(refused)) << refused;

  const std::string names = "  12 Firstname11 Middlename12 Familyname12 7503141235 BG80UNCR70001520987654 ";
  struct Case {
    std::string amount;
    std::optional<double> value;
  };
  // An amount without a decimal point is read as hundredths, so 12345 is 123.45. A blank or
  // missing amount is 0, while a decimal comma makes the whole line refused.
  const Case cases[] = {{"    125.50", 125.5}, {"125.5     ", 125.5},        {"     12345", 123.45},
                        {"          ", 0.0},   {"  12,50   ", std::nullopt}, {"", 0.0}};
  for (const Case& c : cases) {
    const std::optional<Payment> p = ReadExtraPayee(names + c.amount);
    ASSERT_EQ(p.has_value(), c.value.has_value()) << "\"" << c.amount << "\"";
    if (!p) continue;
    EXPECT_DOUBLE_EQ(p->amount, *c.value) << "\"" << c.amount << "\"";
    EXPECT_EQ(p->linom, 12);
    EXPECT_EQ(p->firstName, "Firstname11");
    EXPECT_EQ(p->familyName, "Familyname12");
    EXPECT_EQ(p->account, "BG80UNCR70001520987654");
  }
  // Putting letters in place of the first four characters, the person's number, makes the line
  // refused although its amount is good.
  EXPECT_FALSE(ReadExtraPayee("  xx" + names.substr(4) + "     10.00"));
}

TEST(PeriodFirmText, MonthYearAndFirmIn34Characters) {
  // The 34 characters are 11 for the period and its dash, 20 for the firm padded by the caller,
  // and 3 for the closing dash.
  const std::string text = PeriodFirmText(dates::Period::OfMonth(3, 2026), text::padRight("Демо Търговия ООД"_cp, 20));
  EXPECT_EQ(text, "03.2026г.- Демо Търговия ООД    - "_cp.str());
  EXPECT_EQ(text.size(), 34u);
}

}  // namespace
