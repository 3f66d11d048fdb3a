// Salary formation as the user reaches it: the main program, a real process
// driven by a script file, starts the real tilo from its program folder; the
// same script drives both. What tilo saved is read back from the file.
#include <filesystem>
#include <fstream>

#include "main/virel32/menu_commands.h"
#include "platform/os/io_status.h"
#include "shared/connections/system_lock_file.h"
#include "shared/engine/check_database.h"
#include "shared/payroll_io/compute_person_month.h"
#include "shared/picklist/pick_list.h"
#include "support/kit_script.h"
#include "support/scripted_programs.h"
#include "tilo_fixture.h"

namespace tilo_test {
namespace {

using testing_support::KitScript;

class TiloProcess : public TiloTest {};

TEST_F(TiloProcess, TheMainProgramStartsTiloWhichSavesTheDaysAndAnItemOfAPerson) {
  testing_support::ScriptedPrograms programs(dir.path(), {{"virel32", VIREL32_PROGRAM}, {"tilo", TILO_PROGRAM}});
  ASSERT_EQ(connections::WriteSystemLockFile(dir.file("vr4.tmp"), kDatabase), os::kIoOk);

  // Person 3 (third in the list): 10 days for item 1, night work (item 5)
  // 200.00, saved.
  constexpr int kNightWorkAmount = tilo::kAmountField + 5;
  programs.script(ChosenFromTheMainProgram(virel32::kSalariesCommand, "tilo", 3)
                      .expectField(tilo::kInactiveLine, "Записът не е активен!")
                      .focus(tilo::kItem1DaysField)
                      .type(tilo::kItem1DaysField, "10")
                      .key("Enter")
                      .expectField(tilo::kItem1AmountField, "    590.91")
                      .focus(kNightWorkAmount)
                      .type(kNightWorkAmount, "200")
                      .key("Enter")
                      .expectField(tilo::kNetPayField, "    326.54")
                      .key("F3")
                      .expectField(tilo::kInactiveLine, "")
                      .expectField(tilo::kUnsavedLine, "")
                      .key("Ctrl+E"));
  ASSERT_NO_FATAL_FAILURE(programs.runMainProgramThrough("tilo", "vr4-03.26"));

  Stored s = stored(3);
  EXPECT_TRUE(locks.empty());
  records::PersonRecord person(s.person);
  records::PersonMonthRecord month(s.month);
  EXPECT_EQ(person.dayCount(2), 10);
  EXPECT_DOUBLE_EQ(person.item1Amount(), 590.91);
  EXPECT_DOUBLE_EQ(month.accrualValue(5), 200.0);
  EXPECT_EQ(person.salaryActiveWord(), 1);
  EXPECT_EQ(person.insuranceActiveWord(), 0);
  EXPECT_EQ(person.statusMark(), "+ ");

  // Net pay of March 2026 (22 working days) from the stored records, by hand:
  //   item 1 = 1300.00 / 22 x 10 = 590.909 -> 590.91; no days worked, so no
  //   basic pay; gross = 590.91 + 200.00 = 790.91, all of it insurable
  //   (the minimum for 10 days, 1077.00 / 22 x 10 = 489.55, is below it).
  //   Personal contributions: 6.58 % -> 52.04, 2.2 % -> 17.40,
  //   3.2 % -> 25.31, social expenses 1.4 % of nothing -> 0.
  //   Taxable 790.91 - 52.04 - 17.40 - 25.31 = 696.16; tax 10 % -> 69.62.
  //   Deductions 52.04 + 17.40 + 25.31 + 300.00 advance + 69.62 = 464.37.
  //   Net pay 790.91 - 464.37 = 326.54.
  engine::RecordEngine reader;
  records::SettingsImages readerSettings{};
  payroll::MonthResults readerResults;
  reader.setWorkFolder(dir.path());
  ASSERT_TRUE(reader.Defin({.databaseName = kDatabase, .userSlot = 9}).ok());
  ASSERT_TRUE(record_io::LoadSettingsRecords(reader, readerSettings).ok());
  ASSERT_TRUE(record_io::ReadPerson(reader, records::SettingsRecords(readerSettings).parameters, 3).ok());
  payroll_io::ComputePersonMonth(reader, readerSettings, readerResults);
  reader.EndP().ignore();
  EXPECT_DOUBLE_EQ(readerResults.grossPay, 790.91);
  EXPECT_DOUBLE_EQ(readerResults.incomeTax, 69.62);
  EXPECT_DOUBLE_EQ(readerResults.netPay, 326.54);
}

}  // namespace
}  // namespace tilo_test
