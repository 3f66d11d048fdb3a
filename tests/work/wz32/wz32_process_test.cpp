// The reports program as the user reaches it, as real processes driven by a
// script file: the main program starts the real wz32 from its program
// folder, which prints the payroll sheet of the whole firm into the report
// file of the main program's user slot and hands it to the viewer stand-in;
// and wz32 prints the payslips, then makes a bank's file and hands it to the
// copy centre's stand-in.
#include <algorithm>
#include <filesystem>
#include <fstream>

#include "main/virel32/menu_commands.h"
#include "platform/os/io_status.h"
#include "shared/connections/system_lock_file.h"
#include "shared/dialogs/message_dialogs.h"
#include "shared/engine/check_database.h"
#include "support/kit_script.h"
#include "support/scoped_env.h"
#include "support/scripted_programs.h"
#include "work/wz32/debit_cards.h"
#include "wz32_fixture.h"

namespace wz32_test {
namespace {

using testing_support::KitScript;

class Wz32Process : public Wz32Test {};

TEST_F(Wz32Process, TheMainProgramStartsWz32WhichPrintsThePayrollSheet) {
  testing_support::ScriptedPrograms programs(
      dir.path(), {{"virel32", VIREL32_PROGRAM}, {"wz32", WZ32_PROGRAM}, {"KWY.EXE", KWY_RECORDER}});
  ASSERT_EQ(connections::WriteSystemLockFile(dir.file("vr4.tmp"), kDatabase), os::kIoOk);

  programs.script(KitScript()
                      .program("virel32")
                      .key("Esc")
                      .menu(virel32::kReportsCommand)
                      .key("End")
                      .program("wz32")
                      .expectStatus(3, "Демо Търговия ООД")
                      .expectStatus(4, "Месец март      2026 г.")
                      .button(wz32::kPayrollSheetCommand)
                      .expectDialog(wz32::kScopeDialog)
                      .select(wz32::kScopeList, 1)
                      .button(1)
                      .expectDialog(wz32::kScopeDialog)
                      .button(2)
                      .key("End"));
  testing_support::ScopedEnv record("KWY_RECORD", dir.file("starts.txt"));
  ASSERT_NO_FATAL_FAILURE(programs.runMainProgramThrough("wz32", "vr4-03.26"));

  // The main program took slot 1, so the sheet is PRN01.kwy of the data
  // folder, shown once, whole.
  const std::string file = print_test::readFile(dir.file("PRN01.kwy"));
  EXPECT_EQ(sheetPersons(file), (std::vector<int>{1, 2, 3, 5, 6, 7, 8, 9, 10, 11}));
  std::ifstream starts(dir.file("starts.txt"));
  std::vector<std::string> lines;
  for (std::string line; std::getline(starts, line);) lines.push_back(line);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0],
            "1|" + std::filesystem::canonical(dir.file("PRN01.kwy")).string() + "|" + std::to_string(file.size()));

  // The scope option chosen travels with user 1's row of the user table.
  engine::RecordEngine reader;
  reader.setWorkFolder(dir.path());
  ASSERT_TRUE(reader.Defin({.databaseName = kDatabase, .userSlot = 1}).ok());
  EXPECT_EQ(reader.userWord(14), 1);
  reader.EndP().ignore();
}

// Bank 1 writes its file in the layout ba05.
class Wz32BankProcess : public Wz32Process {
 protected:
  Wz32BankProcess() {
    records::SettingsRecords views(fixture.settings);
    views.bankTable.setLayoutCode(1, "ba05");
    views.bankTable.setExportFileName(1, "ubb.txt");
  }
};

TEST_F(Wz32BankProcess, PayslipsThenTheBankFileCopiedByTheCopyCentre) {
  testing_support::ScriptedPrograms programs(dir.path(), {{"wz32", WZ32_PROGRAM}, {"KWY.EXE", KWY_RECORDER}});
  std::ofstream(programs.program("TX32")) << "#!/bin/sh\nfor a in \"$@\"; do echo \"$a\" >> '" << dir.file("copy.txt")
                                          << "'; done\ncp \"$1\" '" << dir.file("copied.txt") << "'\nexit 0\n";
  std::filesystem::permissions(programs.program("TX32"), std::filesystem::perms::owner_all);
  programs.script(KitScript()
                      .program("wz32")
                      .button(wz32::kPayslipsCommand)
                      .select(wz32::kScopeList, 1)
                      .button(1)
                      .expectDialog(wz32::kScopeDialog)
                      .button(2)
                      .button(wz32::kDebitCardCommand)
                      .expectDialog(wz32::kDebitCardDialog)
                      .expectState(wz32::kBankFileButton, 0)
                      .select(wz32::kBankList, 1)
                      .key("Enter")
                      .expectField(wz32::kChosenBank, "УниКредит Булбанк")
                      .expectFocus(wz32::kBankFileButton)
                      .key("Enter")
                      .expectDialog(dialogs::kQuestionDialog)
                      .button(1)
                      .expectDialog(wz32::kDebitCardDialog)
                      .button(wz32::kDebitCardExit)
                      .key("End"));
  testing_support::ScopedEnv record("KWY_RECORD", dir.file("starts.txt"));
  const int exitCode = programs.runAndWait("wz32", {"vr4-03.26", "03"});
  const std::string log = programs.transcript();
  ASSERT_EQ(exitCode, 0) << log;
  EXPECT_EQ(log.find("scripted run failed"), std::string::npos) << log;
  EXPECT_TRUE(engine::checkDatabase(dir.file("vr4-03.26"), {.closed = true}).empty());

  // The payslips and the payment list were shown; the work list and the
  // bank's file stay in the data folder, and the copy centre got the bank's
  // file with the bank's name for it.
  std::ifstream starts(dir.file("starts.txt"));
  std::size_t shown = 0;
  for (std::string line; std::getline(starts, line);) ++shown;
  EXPECT_EQ(shown, 2u);
  EXPECT_EQ(print_test::readFile(dir.file("copy.txt")), "SLR.LST\nubb.txt\n/o\n");
  const std::string bankFile = print_test::readFile(dir.file("SLR.LST"));
  EXPECT_EQ(print_test::readFile(dir.file("copied.txt")), bankFile);
  EXPECT_EQ(bankFile.substr(0, 9), "RZBB9155\t");
  EXPECT_EQ(std::count(bankFile.begin(), bankFile.end(), '\n'), 3);
  EXPECT_FALSE(print_test::readFile(dir.file("BANKI.LST")).empty());
}

}  // namespace
}  // namespace wz32_test
