// The demo firm as a payroll clerk sees it: every value of each person's pay
// slip stands beside a name, the lines the reports print are named, each
// current person's days add up to the month's working days, the tax table
// reads in the income-tax editor's fields, and the company data pass their
// checks.
#include <gtest/gtest.h>

#include <algorithm>

#include "main/virel32/settings/tax_table_editor.h"
#include "platform/os/cp1251.h"
#include "shared/dates/period.h"
#include "shared/dialogs/message_dialogs.h"
#include "shared/ids/check_digits.h"
#include "shared/payroll_io/compute_person_month.h"
#include "shared/personcard/person_card.h"
#include "shared/record_io/person_io.h"
#include "shared/record_io/settings_io.h"
#include "shared/text/field.h"
#include "support/message_hook.h"
#include "support/open_as_main_program.h"
#include "support/temp_dir.h"
#include "tools/demodata/demo_company.h"
#include "work/wz32/bank_files.h"

namespace {

using namespace cp1251::literals;
using records::PayItemList;

// An empty text and one of nothing but padding both count as blank, which suits names kept in
// fields of fixed width.
bool blank(std::string_view text) { return text::trimRight(text).empty(); }

// Each test gets its own database, built from the demo data in a temporary directory and opened as
// the main program does, with the settings already loaded. The tests walk through the persons of
// the fixture and read their records back through the engine.
class DemoCompany : public ::testing::Test {
 protected:
  void SetUp() override {
    // Hooked before anything else runs, so that a message box gets the answer Ok instead of
    // holding up the test.
    testing_support::hookMessageBoxes(
        [](std::string_view, std::string_view, kit::Buttons, kit::Icon, int) { return kit::Answer::Ok; });
    fixture = demodata::DemoCompany(12, 2026);
    ASSERT_EQ(fixtures::BuildDatabase(dir.path(), fixture), 0);
    ASSERT_TRUE(testing_support::OpenAsMainProgram(db, dir.path(), "vr4-12.26 ").ok());
    ASSERT_TRUE(record_io::LoadSettingsRecords(db, settings).ok());
  }
  void TearDown() override {
    // The database is ended while its directory still exists, since the members are destroyed
    // after TearDown.
    db.EndP().ignore();
    // The hook outlives the test object, so an empty one is put back for the tests that follow.
    testing_support::hookMessageBoxes({});
  }
  // Declared before the engine and therefore destroyed after it.
  testing_support::TempDir dir;
  fixtures::FixtureDatabase fixture;
  engine::RecordEngine db;
  records::SettingsImages settings{};
};

TEST_F(DemoCompany, EveryValueOfAPaySlipHasItsNameAndTheDaysAddUp) {
  const records::SettingsRecords v(settings);
  const int workDays = db.header().get(engine::hdr::workDays);
  EXPECT_EQ(workDays, 20);  // December 2026: 23 weekdays less the holidays of 24, 25 and (for the 26th) 28 December
  int current = 0;
  for (const auto& person : fixture.persons) {
    SCOPED_TRACE(person.linom);
    // Reading comes first: the computation and the two areas below work on the person last read
    // into the engine.
    ASSERT_TRUE(record_io::ReadPerson(db, v.parameters, person.linom).ok());
    payroll::MonthResults results;
    payroll_io::ComputePersonMonth(db, settings, results);
    const records::PersonRecord p = record_io::PersonArea(db);
    const personcard::PersonCard card =
        personcard::LayOutPersonCard(p, record_io::PersonMonthArea(db), v.payItemTables, results, db.period());
    // Card lines are counted from 1 and the array from 0, hence line - 1. The check begins at the
    // third line.
    for (int line = 3; line <= personcard::kCardLines; ++line) {
      const std::string& l = card[static_cast<std::size_t>(line - 1)];
      // Three cells to a line, each 25 characters wide: 15 for the name and 10 for the value. The
      // last begins at 55, so a line shorter than 70 characters would make substr throw.
      for (std::size_t column : {0u, 28u, 55u}) {
        const std::string_view cell = std::string_view(l).substr(column, 25);
        const std::string_view value = cell.substr(15, 10);
        // Rows of dashes or equals signs in the value's place are ruling, not amounts, and need no
        // name.
        if (blank(value) || value.find_first_not_of("-=") == std::string_view::npos) continue;
        // The name has to show within the first seven characters of the cell.
        EXPECT_FALSE(blank(cell.substr(0, 7)))
            << "line " << line << ": \"" << cp1251::toUtf8(std::string(cell)) << "\"";
      }
    }
    // The slip of a person who has left is still checked for names, but he has no full month whose
    // days could add up.
    if (p.leftFlag() != 0) continue;
    ++current;
    // Day counts 1, 2 and 4 together must fill the month, here 20 days; a demo person whose days
    // are changed needs the others adjusted.
    EXPECT_EQ(p.dayCount(1) + p.dayCount(2) + p.dayCount(4), workDays);
    EXPECT_GT(results.netPay, 0.0);
    // A negative tax code: no computed tax.
    if (p.taxCode() >= 0) {
      EXPECT_GT(results.incomeTax, 0.0);
    }
    EXPECT_EQ(p.minimumInsurableIncome(), 620.20);
  }
  EXPECT_EQ(current, 11);
}

TEST_F(DemoCompany, TheLinesTheReportsPrintAreNamedForWhatTheyHold) {
  const records::PayItemTables t(settings.payItemTables);
  for (int line = 1; line <= 22; ++line) EXPECT_FALSE(blank(t.name(PayItemList::Accruals, line))) << line;
  for (int line : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 16, 18, 19, 20, 21, 23, 24})
    EXPECT_FALSE(blank(t.name(PayItemList::Compensations, line))) << line;
  for (int line = 1; line <= 24; ++line) EXPECT_FALSE(blank(t.name(PayItemList::Deductions, line))) << line;
  // Compared without trimming: this name is 15 characters long, while the others may end in
  // padding.
  EXPECT_EQ(t.name(PayItemList::Compensations, 16), "БРУТНО ВЪЗНАГР."_cp.str());
  EXPECT_EQ(text::trimRight(t.name(PayItemList::Compensations, 23)), "ОБЩО УДРЪЖКИ"_cp.str());
  EXPECT_EQ(text::trimRight(t.name(PayItemList::Compensations, 24)), "ЗА ПОЛУЧАВАНЕ"_cp.str());
  EXPECT_EQ(text::trimRight(t.name(PayItemList::Deductions, 24)), "Данък ДДФЛ"_cp.str());
  EXPECT_EQ(text::trimRight(t.name(PayItemList::Accruals, 8)), "Платен отпуск"_cp.str());
  // The rows of the parameters point at the compensation rows so named.
  const records::ParametersRecord p(settings.parameters);
  // The parameters hold row numbers and the table holds names, so moving a compensation row means
  // changing both.
  EXPECT_EQ(text::trimRight(t.name(PayItemList::Compensations, p.employerSickRow())), "Болн.работод."_cp.str());
  EXPECT_EQ(text::trimRight(t.name(PayItemList::Compensations, p.sickLeaveRow())), "Болнични НОИ"_cp.str());
  EXPECT_EQ(text::trimRight(t.name(PayItemList::Compensations, p.maternityRow())), "Майчинство"_cp.str());
}

TEST_F(DemoCompany, TheTaxTableReadsInTheEditorAndTheCompanyDataCheck) {
  const records::TaxTable tax(settings.taxTable);
  // A field number is the column's base plus the row, 1 to 15. An asterisk in the text counts as a
  // value the editor cannot show.
  for (int field : {virel32::kTaxUpperBoundField, virel32::kTaxBaseField, virel32::kTaxRateField})
    for (int row = 1; row <= 15; ++row)
      EXPECT_EQ(virel32::TaxTableFieldText(field + row, tax).find('*'), std::string::npos) << field + row;
  for (int row = 1; row <= 15; ++row)
    EXPECT_EQ(virel32::TaxLowerBoundText(row, tax).find('*'), std::string::npos) << row;
  const records::CompanyDataRecord c(settings.companyData);
  // The check takes the first ten characters of the field, and a result of 0 means that they pass.
  EXPECT_EQ(ids::CheckBulstat(c.text(records::company_field::bulstat).substr(0, 10)).result, 0);
  EXPECT_EQ(text::trimRight(c.text(records::company_field::firmName)), "\"Изток\" ООД"_cp.str());
}

// Every current person's salary is formed and his declaration made, with
// the values the insurance program derives: none is marked ready without
// them, and none is left out of the reports.
TEST_F(DemoCompany, EveryCurrentPersonIsFormedAndReadyWithHisDeclarationData) {
  const records::SettingsRecords v(settings);
  int ready = 0;
  for (const auto& person : fixture.persons) {
    SCOPED_TRACE(person.linom);
    ASSERT_TRUE(record_io::ReadPerson(db, v.parameters, person.linom).ok());
    const records::PersonRecord p = record_io::PersonArea(db);
    const records::PersonMonthRecord m = record_io::PersonMonthArea(db);
    if (p.leftFlag() != 0) {
      // A person who has left must not be active for insurance, and the declaration values are not
      // asked of him.
      EXPECT_EQ(p.insuranceActiveWord(), 0);
      continue;
    }
    EXPECT_EQ(p.salaryActiveWord(), 1);
    // Fatal on purpose: without this word the values checked below would have no meaning.
    ASSERT_EQ(p.insuranceActiveWord(), 1);
    ++ready;
    EXPECT_EQ(p.statusMark(), records::status_mark::kDeclarationConfirmed);
    EXPECT_GT(m.socialInsurableIncome(), 0.0);
    EXPECT_GT(m.healthInsurableIncome(), 0.0);
    EXPECT_GT(p.insuredDays(1), 0);
    EXPECT_GT(p.workedHoursTotal(), 0.0);
    EXPECT_GT(p.declaredTaxableIncome(), 0.0);
  }
  // The same 11 as the current persons counted in the pay slip test, so a person added to the demo
  // changes both numbers.
  EXPECT_EQ(ready, 11);
}

// Each bank of the demo has a file layout, and persons paid there.
TEST_F(DemoCompany, EveryBankHasAFileLayoutAndPayments) {
  const records::SettingsRecords v(settings);
  int banks = 0;
  for (int bank = 1; bank <= 8; ++bank) {
    // A blank name marks an unused place among the eight, which needs neither layout nor payments.
    if (blank(v.bankTable.bankName(bank))) continue;
    ++banks;
    EXPECT_TRUE(wz32::BankLayoutOf(text::trimRight(v.bankTable.layoutCode(bank)))) << bank;
    EXPECT_FALSE(blank(v.bankTable.exportFileName(bank))) << bank;
    int paid = 0;
    for (const auto& person : fixture.persons) {
      const records::ConstPersonRecord p(person.person);
      // Counts a person when he points at this bank, has an account and has not left. It reads the
      // fixture's own records, so no person has to be loaded into the engine.
      paid += p.bankIndex() == bank && !blank(p.bankAccount()) && p.leftFlag() == 0 ? 1 : 0;
    }
    EXPECT_GT(paid, 0) << bank;
  }
  EXPECT_EQ(banks, 3);
}

// A month before 2026 is kept in leva: its database's data version, the
// limits and the amounts.
TEST(DemoCompanyInLeva, AMonthBefore2026IsInLeva) {
  // This test stands outside the fixture class because it needs another month, so it sets and
  // removes the hook itself.
  testing_support::hookMessageBoxes(
      [](std::string_view, std::string_view, kit::Buttons, kit::Icon, int) { return kit::Answer::Ok; });
  testing_support::TempDir dir;
  ASSERT_EQ(fixtures::BuildDatabase(dir.path(), demodata::DemoCompany(12, 2025)), 0);
  engine::RecordEngine db;
  ASSERT_TRUE(testing_support::OpenAsMainProgram(db, dir.path(), "vr4-12.25 ").ok());
  EXPECT_EQ(db.period().currencyIndex(), dates::kCurrencyBgn);
  records::SettingsImages settings{};
  ASSERT_TRUE(record_io::LoadSettingsRecords(db, settings).ok());
  const records::SettingsRecords v(settings);
  EXPECT_EQ(v.parameters.disabilityReliefAmount(), 660.0f);
  // Half of the minimum 1077.00 checked below.
  EXPECT_EQ(v.parameters.halfMinimumIncome(), 538.5f);
  ASSERT_TRUE(record_io::ReadPerson(db, v.parameters, 1).ok());
  EXPECT_EQ(record_io::PersonArea(db).minimumInsurableIncome(), 1077.0);
  EXPECT_EQ(record_io::PersonArea(db).maximumInsurableIncome(), 4130.0);
  // 2150.00 * 1.95583 = 4205.0345, to the cent 4205.03.
  EXPECT_EQ(record_io::PersonArea(db).monthlySalary(), 4205.03);  // 2150.00 euro
  ASSERT_TRUE(record_io::ReadPerson(db, v.parameters, 11).ok());
  // Person 11 is paid exactly the minimum, so his salary must follow the limit of the month and
  // not a converted euro amount.
  EXPECT_EQ(record_io::PersonArea(db).monthlySalary(), 1077.0);
  db.EndP().ignore();
  testing_support::hookMessageBoxes({});

  // The other side of the border: for January 2026 the data already carry the euro version.
  // Building them in memory is enough to see it.
  const fixtures::FixtureDatabase euro = demodata::DemoCompany(1, 2026);
  EXPECT_EQ(euro.layout.project, dates::kEuroDataVersion);
}

}  // namespace
