// The reports of one card or one line for each person, in-process on the
// sample company: the payslips three a page, the advance sheet and the
// personnel list of every current person, the net sums and the lists of one
// pay line with their totals, their pages and the scopes that change them.
#include <filesystem>

#include "shared/records/parameters_record.h"
#include "shared/records/settings_records.h"
#include "shared/text/field.h"
#include "shared/text/fixed_format.h"
#include "tools/demodata/demo_company.h"
#include "wz32_fixture.h"

namespace wz32_test {
namespace {

using namespace wz32;

std::function<std::string(const kit::Model&)> dialogInFront(int dialog) {
  return [dialog](const kit::Model& m) -> std::string {
    return m.activeDialog() == dialog ? std::string() : "dialog " + std::to_string(m.activeDialog()) + " in front";
  };
}

// The personal numbers of a list report's lines: the I4 row number, then
// the personal number in `width` characters.
std::vector<int> listedPersons(const std::vector<std::string>& lines, std::size_t width) {
  std::vector<int> persons;
  for (const std::string& line : lines) {
    if (line.size() < 5 + width || line[0] != ' ') continue;
    long long row = 0, linom = 0;
    if (text::readI(line.substr(1, 4), 4, row) == text::Parsed::NotANumber || row <= 0) continue;
    if (text::readI(line.substr(5, width), static_cast<int>(width), linom) == text::Parsed::NotANumber || linom <= 0)
      continue;
    persons.push_back(static_cast<int>(linom));
  }
  return persons;
}

// The personal numbers of the payslips, from the first line of each card.
std::vector<int> slipPersons(const std::vector<std::string>& lines) {
  std::vector<int> persons;
  for (const std::string& line : lines)
    if (line.rfind(" No", 0) == 0 && line.size() > 8) persons.push_back(std::stoi(line.substr(3, 5)));
  return persons;
}

TEST_F(Wz32Test, PayslipsThreeCardsAPageWithoutPageHeaders) {
  print_test::ViewerStandIn viewer;
  view.menu(kPayslipsCommand);
  scope(1).expect("the chooser again", dialogInFront(kScopeDialog)).button(2).button(kExitButton);
  EXPECT_EQ(run(), 0);
  const std::string file = report();
  EXPECT_EQ(viewer.starts().size(), 1u);
  const std::vector<std::string> all = lines(file);
  EXPECT_EQ(slipPersons(all), (std::vector<int>{1, 2, 3, 5, 6, 7, 8, 9, 10, 11}));
  // Ten cards: four pages, each break a bare one.
  EXPECT_EQ(count(file, "\f"), 3u);
  EXPECT_EQ(count(file, " \f\r\n"), 3u);
  EXPECT_EQ(count(file, "стр."_cp), 0u);
  // A card is 26 lines and three empty ones; the set-up line comes first.
  EXPECT_EQ(all.size(), 1 + 10 * 29 + 3u);
  print_test::expectGolden(file, "payslips_firm.kwy");
}

// The demo firm's month has its salaries formed: the whole firm's payslips
// hold a card for each of its eleven current persons.
class DemoMonth : public Wz32Test {
 protected:
  DemoMonth() { fixture = demodata::DemoCompany(3, 2026); }
};

TEST_F(DemoMonth, TheWholeFirmsPayslipsHoldEveryCurrentPerson) {
  print_test::ViewerStandIn viewer;
  view.menu(kPayslipsCommand);
  scope(1).expect("the chooser again", dialogInFront(kScopeDialog)).button(2).button(kExitButton);
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(slipPersons(lines(report())), (std::vector<int>{1, 2, 3, 5, 6, 7, 8, 9, 10, 11, 12}));
}

TEST_F(Wz32Test, PayslipsOfAShopAndOfAScopeWithoutPersons) {
  print_test::ViewerStandIn viewer;
  view.menu(kPayslipsCommand);
  scope(2);
  keyValue(5).expect("asked again", dialogInFront(kScopeDialog));
  scope(3);
  keyValue(3).button(2).button(kExitButton);
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(viewer.starts().size(), 1u);
  const std::string file = report();
  // Four persons: three cards, a break, one card.
  EXPECT_EQ(slipPersons(lines(file)), (std::vector<int>{5, 6, 7, 11}));
  EXPECT_EQ(count(file, "\f"), 1u);
}

class AdvanceFirst : public Wz32Test {
 protected:
  AdvanceFirst() {
    records::SettingsRecords views(fixture.settings);
    views.parameters.setAdvanceFirstFlag(1);
    for (fixtures::FixturePerson& p : fixture.persons)
      records::PersonMonthRecord(p.month).setDeductionValue(1, p.linom % 3 == 0 ? 0.0 : 100.0 * p.linom + 0.5);
  }
};

TEST_F(Wz32Test, AdvanceSheetWithoutAnAdvanceLineListsEveryCurrentPersonWithNothing) {
  print_test::ViewerStandIn viewer;
  view.menu(kAdvanceSheetCommand);
  scope(1).button(2).button(kExitButton);
  EXPECT_EQ(run(), 0);
  const std::string file = report();
  const std::vector<std::string> all = lines(file);
  // Also person 12, whose salary is not saved; never person 4, who has left.
  EXPECT_EQ(listedPersons(all, 7), (std::vector<int>{1, 2, 3, 5, 6, 7, 8, 9, 10, 11, 12}));
  // Titled with the month after the period.
  EXPECT_NE(file.find(std::string(9, ' ') + "април      2026  година."_cp.str() + std::string(6, ' ') +
                      "        Демо Търговия ООД"_cp.str()),
            std::string::npos);
  EXPECT_EQ(all.back(),
            " ВСИЧКО  за          Демо Търговия ООД   "_cp.str() + "           0.00!...........!...........");
  print_test::expectGolden(file, "advance_sheet_firm.kwy");
}

TEST_F(AdvanceFirst, AdvanceSheetOfAGroupWithTheFirstDeductionLineAsTheAdvance) {
  print_test::ViewerStandIn viewer;
  view.menu(kAdvanceSheetCommand);
  scope(2);
  keyValue(1).button(2).button(kExitButton);
  EXPECT_EQ(run(), 0);
  const std::vector<std::string> all = lines(report());
  EXPECT_EQ(listedPersons(all, 7), (std::vector<int>{1, 2, 8, 12}));
  // The family name in 11 characters, the advance right after it.
  const std::string line2 = "    2      2 "_cp.str() + text::padRight("Мария"_cp, 11) +
                            text::padRight("Иванова"_cp, 11) + "Константино"_cp.str() +
                            "    200.50!...........!...........";
  EXPECT_NE(std::find(all.begin(), all.end(), " " + line2.substr(1)), all.end()) << cp1251::toUtf8(line2);
  EXPECT_EQ(all.back(),
            " ВСИЧКО  за   Група: Администрация       "_cp.str() + "        1101.50!...........!...........");
}

TEST_F(Wz32Test, PersonnelListOfTheFirmAndOfAnAccount) {
  print_test::ViewerStandIn viewer;
  std::string firm;
  view.menu(kPersonnelListCommand);
  scope(1).expect("first list shown", [&](const kit::Model&) {
    firm = report();
    return std::string();
  });
  scope(4);
  keyValue(1).button(2).button(kExitButton);
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(viewer.starts().size(), 2u);
  EXPECT_EQ(listedPersons(lines(firm), 7), (std::vector<int>{1, 2, 3, 5, 6, 7, 8, 9, 10, 11, 12}));
  EXPECT_NE(firm.find("    2      2 "_cp.str() + text::padRight("Мария"_cp, 12) + text::padRight("Иванова"_cp, 12) +
                      "Константино "_cp.str() + "Счетоводител"_cp.str()),
            std::string::npos);
  print_test::expectGolden(firm, "personnel_list_firm.kwy");
  const std::string account = report();
  EXPECT_EQ(listedPersons(lines(account), 7), (std::vector<int>{1, 2, 8, 12}));
  EXPECT_NE(account.find("    март       2026  година.      Сметка: Сметка 604"_cp.str()), std::string::npos);
  EXPECT_EQ(lines(account).back(), " " + std::string(78, '='));
}

// Fifty current persons fill the first page of a list of 50 lines; one more
// opens the second with its own heading block.
class ManyPersons : public Wz32Test {
 protected:
  ManyPersons() { addPersons(52); }  // 11 current sample persons and 40 more: 51
  void addPersons(int last) {
    const fixtures::FixturePerson model = fixture.persons[2];  // person 3, current, without a bank
    for (int linom = 13; linom <= last; ++linom) {
      fixtures::FixturePerson p = model;
      p.linom = linom;
      fixture.persons.push_back(p);
    }
  }
};

TEST_F(ManyPersons, FiftyOnePersonsOpenASecondPage) {
  print_test::ViewerStandIn viewer;
  view.menu(kPersonnelListCommand);
  scope(1).button(2).button(kExitButton);
  EXPECT_EQ(run(), 0);
  const std::string file = report();
  EXPECT_EQ(listedPersons(lines(file), 7).size(), 51u);
  EXPECT_EQ(count(file, "\f"), 1u);
  EXPECT_EQ(count(file, "С П И С Ъ К   на   Л И Ч Н И Я"_cp), 2u);
  // The break comes right after row 50.
  const std::size_t breakAt = file.find(" \f\r\n");
  ASSERT_NE(breakAt, std::string::npos);
  EXPECT_EQ(listedPersons(lines(file.substr(0, breakAt)), 7).size(), 50u);
}

TEST_F(Wz32Test, NetSumsListWithTheBankAccountOrTheDottedLine) {
  print_test::ViewerStandIn viewer;
  view.menu(kNetSumsCommand);
  scope(1).button(2).button(kExitButton);
  EXPECT_EQ(run(), 0);
  const std::string file = report();
  const std::vector<std::string> all = lines(file);
  EXPECT_EQ(listedPersons(all, 6), (std::vector<int>{1, 2, 3, 5, 6, 7, 8, 9, 10, 11}));
  std::size_t withAccount = 0, dotted = 0;
  for (const std::string& line : all) {
    if (line.size() != 1 + 4 + 6 + 1 + 36 + 1 + 10 + 12 + 2 + 22) continue;
    if (line.ends_with("BG80UNCR70001520987654")) ++withAccount;
    if (line.ends_with(". . . . . . . . . . . ")) ++dotted;
  }
  EXPECT_EQ(withAccount, 1u);  // person 1
  EXPECT_EQ(dotted, 6u);       // 3, 5, 6, 7, 9, 11
  EXPECT_EQ(all.back().substr(0, 13 + 43),
            " ВСИЧКО  за  "_cp.str() + std::string(15, ' ') + "        Демо Търговия ООД   "_cp.str());
  print_test::expectGolden(file, "net_sums_firm.kwy");
}

TEST_F(Wz32Test, ListOfTheIncomeTaxAndOfAnAccrualLineThatOnlySomeHave) {
  print_test::ViewerStandIn viewer;
  std::string tax;
  view.menu(kDeductionListCommand).select(kItemList, 24).button(1);
  scope(1).expect("tax list shown", [&](const kit::Model&) {
    tax = report();
    return std::string();
  });
  // Cancelling the scope goes back to the line chooser.
  view.button(2).expect("the line chooser again", dialogInFront(kItemDialog)).button(2).menu(kAccrualListCommand);
  // Accrual entry 7: item 5, which persons 2, 6, 8 and 10 have.
  view.select(kItemList, 7).button(1);
  scope(1).button(2).button(2).button(kExitButton);
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(viewer.starts().size(), 2u);
  EXPECT_NE(tax.find("     СПИСЪК   по   графа  \" Всичко удръжки  \""_cp.str()), std::string::npos);
  print_test::expectGolden(tax, "item_list_tax.kwy");
  const std::vector<std::string> accrual = lines(report());
  EXPECT_EQ(listedPersons(accrual, 6), (std::vector<int>{2, 6, 8, 10}));
  EXPECT_EQ(UserWord(program.engine, kLastDeductionWord), 24);
  EXPECT_EQ(UserWord(program.engine, kLastAccrualWord), 7);
}

TEST_F(Wz32Test, AListOfALineThatIsZeroForEveryonePrintsNothingAndAsksForTheScopeAgain) {
  print_test::ViewerStandIn viewer;
  // Deduction line 9 only person 7 has; the shop of persons 5, 6, 7 and 11
  // lists him, the group of the administration nobody.
  view.menu(kDeductionListCommand).select(kItemList, 9).button(1);
  scope(2);
  keyValue(1).expect("asked again", dialogInFront(kScopeDialog));
  scope(3);
  keyValue(3).button(2).button(2).button(kExitButton);
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(viewer.starts().size(), 1u);
  const std::vector<std::string> all = lines(report());
  EXPECT_EQ(listedPersons(all, 6), (std::vector<int>{7}));
  EXPECT_EQ(all.back().substr(all.back().size() - 15), "          15.00");
}

}  // namespace
}  // namespace wz32_test
