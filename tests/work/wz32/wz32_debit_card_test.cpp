// The debit-card export in-process on the sample company: the payments to
// one bank after the other with the printed list and its total in words,
// the work list "BANKI.LST", the extra payees of a bank, the bank's file in
// each of its layouts, byte for byte, and the copy to the bank's file name.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <fstream>

#include "platform/os/outgoing_file.h"
#include "shared/dates/period.h"
#include "shared/dialogs/message_dialogs.h"
#include "shared/engine/engine_test_access.h"
#include "shared/record_io/settings_io.h"
#include "shared/records/company_data_record.h"
#include "shared/text/field.h"
#include "shared/text/fixed_format.h"
#include "support/file_layouts.h"
#include "support/forked_user.h"
#include "support/hostile_demo.h"
#include "support/hostile_texts.h"
#include "support/scoped_env.h"
#include "work/wz32/bank_files.h"
#include "work/wz32/debit_cards.h"
#include "wz32_fixture.h"

namespace wz32_test {
namespace {

using namespace wz32;

// Persons 1 and 8 have their accounts at bank 1, persons 2 and 10 at bank 2.
class DebitCards : public Wz32Test {
 protected:
  DebitCards() { setBank(1, "ba05", "ubb.txt"); }

  void setBank(int bank, std::string code, std::string file) {
    records::SettingsRecords views(fixture.settings);
    views.bankTable.setLayoutCode(bank, code);
    views.bankTable.setExportFileName(bank, file);
  }

  // The stored bank table changed by another user between two commands.
  void storeBank(int bank, std::string code, std::string file) {
    ASSERT_EQ(AsOtherUser(dir.path(), 5,
                          [&](engine::RecordEngine& other) {
                            records::SettingsImages s{};
                            if (!record_io::LoadSettingsRecords(other, s).ok()) return false;
                            records::SettingsRecords views(s);
                            views.bankTable.setLayoutCode(bank, code);
                            views.bankTable.setExportFileName(bank, file);
                            return record_io::WriteBankTable(other, s).ok();
                          }),
              0);
  }

  // The user chooses bank `bank` and the file button; the copy question is
  // answered No.
  kit::ScriptView& pass(int bank) { return view.select(kBankList, bank).key("Enter").button(kBankFileButton); }

  std::string workFile(const char* name) const { return print_test::readFile(dir.file(name)); }

  // A pass for `bank` whose list of changed texts is shown, up to the copy
  // question: the work list and the bank file as they stand then; No to the
  // copy, the command and the program left.
  void passWithChangedTexts(int bank, std::string& workList, std::string& bankFile) {
    view.menu(kDebitCardCommand);
    pass(bank).answer(kit::Answer::Ok).expect("copy question", [&](const kit::Model& m) {
      workList = workFile("BANKI.LST");
      bankFile = workFile("SLR.LST");
      return m.activeDialog() == dialogs::kQuestionDialog ? std::string() : "no question";
    });
    view.button(2).button(kDebitCardExit).button(kExitButton);
  }
};

TEST_F(DebitCards, NetPayToOneBankWithItsListWorkListAndBankFile) {
  print_test::ViewerStandIn viewer;
  std::string list, workList, bankFile;
  view.menu(kDebitCardCommand).expect("the dialog as it opens", [](const kit::Model& m) -> std::string {
    const kit::Dialog* d = m.dialog(kDebitCardDialog);
    if (!d) return "no dialog";
    if (d->title != DebitCardTitle()) return "title";
    if (d->control(kBankList)->items.size() != 7u || d->control(kBankList)->selected != 1) return "banks";
    if (d->control(kBankFileButton)->state != kit::Disabled) return "file button enabled";
    if (!d->control(kNetPayRadio)->checked) return "net pay not on";
    if (text::trimRight(d->control(kDebitCardFirmLine)->text) != "Демо Търговия ООД    * 03.2026"_cp.str())
      return "firm line \"" + cp1251::toUtf8(d->control(kDebitCardFirmLine)->text) + "\"";
    return {};
  });
  pass(1)
      .expect("the bank chosen",
              [](const kit::Model& m) -> std::string {
                const kit::Dialog* d = m.dialog(kDebitCardDialog);
                return text::trimRight(d->control(kChosenBank)->text) == "УниКредит Булбанк"_cp.str() ? std::string()
                                                                                                      : "chosen bank";
              })
      .expect("copy question",
              [&](const kit::Model& m) -> std::string {
                list = report();
                workList = workFile("BANKI.LST");
                bankFile = workFile("SLR.LST");
                return m.activeDialog() == dialogs::kQuestionDialog ? std::string() : "no question";
              })
      .button(2)
      .button(kDebitCardExit)
      .button(kExitButton);
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(viewer.starts().size(), 1u);
  print_test::expectGolden(list, "debit_card_list.kwy");
  print_test::expectGolden(workList, "banki_netpay.lst");
  print_test::expectGolden(bankFile, "bank_ba05.lst");
  // The files of the last pass stay.
  EXPECT_EQ(workFile("BANKI.LST"), workList);
  // The database is in euro: so are the words and the work list's currency.
  EXPECT_NE(list.find("Словом:  Десет хиляди петстотин четиридесет и едно EUR и 14 ct."_cp.str()), std::string::npos);
  EXPECT_EQ(workList.substr(53, 3), "EUR");
  EXPECT_EQ(kit::model().dialog(kDebitCardDialog), nullptr);
}

// A bank selected in the list (a click, an arrow key) is the one chosen, the
// row selected as the dialog opens too once it is clicked: its name is shown
// and its file can be made at once, while the focus stays in the list.
TEST_F(DebitCards, TheBankSelectedInTheListIsTheChoice) {
  print_test::ViewerStandIn viewer;
  auto chosen = [](int bank, const std::string& name) {
    return [bank, name](const kit::Model& m) -> std::string {
      const kit::Dialog* d = m.dialog(kDebitCardDialog);
      if (!d) return "no dialog";
      if (d->control(kBankList)->selected != bank) return "row " + std::to_string(d->control(kBankList)->selected);
      if (text::trimRight(d->control(kChosenBank)->text) != name)
        return "chosen \"" + cp1251::toUtf8(d->control(kChosenBank)->text) + "\"";
      if (d->control(kBankFileButton)->state != kit::Enabled) return "the file button is not enabled";
      return d->focus == kBankList ? std::string() : "the focus is on " + std::to_string(d->focus);
    };
  };
  std::string workList;
  view.menu(kDebitCardCommand)
      .select(kBankList, 1)
      .expect("bank 1 chosen", chosen(1, "УниКредит Булбанк"_cp))
      .select(kBankList, 2)
      .expect("bank 2 chosen", chosen(2, "Банка ДСК"_cp))
      .button(kBankFileButton)
      .answer(kit::Answer::Ok)  // bank 2's code names no file layout
      .expect("bank 2 listed", [&](const kit::Model& m) -> std::string {
        workList = workFile("BANKI.LST");
        return m.activeDialog() == kDebitCardDialog ? std::string() : "dialog " + std::to_string(m.activeDialog());
      })
      .button(kDebitCardExit)
      .button(kExitButton);
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(viewer.starts().size(), 1u);
  // Persons 2 and 10, each line opened by the bank's number.
  ASSERT_EQ(count(workList, "\r\n"), 2u);
  EXPECT_EQ(workList.substr(0, 1), "2");
  EXPECT_EQ(workList.substr(workList.find("\r\n") + 2, 1), "2");
}

// The same payments from a database still in leva: leva in words, "BGN" in
// the work list and in the header of the layout that names its currency.
class DebitCardsInLeva : public DebitCards {
 protected:
  DebitCardsInLeva() {
    fixture.layout.project = dates::kEuroDataVersion - 1;
    setBank(1, "ba07", "obshtina.txt");
  }
};

TEST_F(DebitCardsInLeva, WordsWorkListAndBankFileInLeva) {
  print_test::ViewerStandIn viewer;
  std::string list, workList, bankFile;
  view.menu(kDebitCardCommand);
  pass(1).expect("copy question", [&](const kit::Model& m) -> std::string {
    list = report();
    workList = workFile("BANKI.LST");
    bankFile = workFile("SLR.LST");
    return m.activeDialog() == dialogs::kQuestionDialog ? std::string() : "no question";
  });
  view.button(2).button(kDebitCardExit).button(kExitButton);
  EXPECT_EQ(run(), 0);
  EXPECT_NE(list.find("Словом:  Десет хиляди петстотин четиридесет и един лв. и 14 ст."_cp.str()), std::string::npos);
  EXPECT_EQ(workList.substr(53, 3), "BGN");
  EXPECT_NE(bankFile.find(";BGN;"), std::string::npos);
  EXPECT_EQ(bankFile.find("EUR"), std::string::npos);
}

TEST_F(DebitCards, EveryLayoutByteForByte) {
  const std::pair<const char*, const char*> layouts[] = {
      {"ba04", "bank_ba04.lst"}, {"BA06", "bank_ba06.lst"}, {"ba07", "bank_ba07.lst"}, {"BA08", "bank_ba08.lst"}};
  print_test::ViewerStandIn viewer;
  for (const auto& [code, golden] : layouts) {
    storeBank(2, code, "bank.txt");
    std::string bankFile;
    view.menu(kDebitCardCommand);
    pass(2).expect("copy question", [&](const kit::Model&) {
      bankFile = workFile("SLR.LST");
      return std::string();
    });
    view.button(2).button(kDebitCardExit).button(kExitButton);
    ASSERT_EQ(run(), 0);
    print_test::expectGolden(bankFile, golden);
    kit::model().reset();
  }
}

// Deduction line 1 is the advance here; only person 10 of bank 2 asked for
// one, and bank 2 has a layout code that names no layout.
class Advances : public DebitCards {
 protected:
  Advances() {
    for (fixtures::FixturePerson& p : fixture.persons)
      records::PersonMonthRecord(p.month).setDeductionValue(1, p.linom == 10 ? 250.0 : 0.0);
    setBank(2, "UBB ", "x.txt");
    records::SettingsRecords(fixture.settings).payItemTables.setCalcMethod(29, records::CalcMethod::Amount);
  }
};

TEST_F(Advances, TheAdvanceAndABankWithoutPaymentsOrWithoutALayout) {
  // Extra payees are paid the net pay only.
  std::ofstream(dir.file("UBB.adi"), std::ios::binary)
      << "  77 Extra       Payee        Name         6501011234 BG11UBBS80021012345678     125.50\r\n";
  print_test::ViewerStandIn viewer;
  std::string workList;
  view.menu(kDebitCardCommand).check(kAdvanceRadio);
  pass(1).expect("nothing for bank 1", [](const kit::Model& m) -> std::string {
    return m.activeDialog() == kDebitCardDialog ? std::string() : "dialog " + std::to_string(m.activeDialog());
  });
  view.answer(kit::Answer::Ok);
  std::string bankFile = "none";
  pass(2)
      .answer(kit::Answer::Ok)
      .expect("no question for a bank without a layout", [&](const kit::Model& m) -> std::string {
        workList = workFile("BANKI.LST");
        if (std::filesystem::exists(dir.file("SLR.LST"))) bankFile = workFile("SLR.LST");
        return m.activeDialog() == kDebitCardDialog ? std::string() : "dialog " + std::to_string(m.activeDialog());
      });
  view.button(kDebitCardExit).button(kExitButton);
  EXPECT_EQ(run(), 0);
  ASSERT_EQ(view.messageBoxes().size(), 2u);
  EXPECT_EQ(view.messageBoxes()[0].request.text, "Само НУЛЕВИ ДАННИ за избраната банка"_cp.str());
  EXPECT_EQ(view.messageBoxes()[0].request.title, "Zunta message");
  // The bank's code names no layout: the clerk is told, and no bank file
  // holds anything.
  EXPECT_EQ(view.messageBoxes()[1].request.text, NoBankLayoutText("Банка ДСК"_cp, "UBB "));
  EXPECT_EQ(cp1251::toUtf8(view.messageBoxes()[1].request.text),
            "Банката \"Банка ДСК\" няма формат на файл: кодът \"UBB\" не е нито един от ba04 - ba08.\r\n"
            "SLR.LST не е направен. Кодът се въвежда в \"Настройване на банките\".");
  EXPECT_TRUE(bankFile.empty() || bankFile == "none");
  EXPECT_EQ(viewer.starts().size(), 1u);
  ASSERT_EQ(workList.size(), 184u);
  EXPECT_EQ(workList.substr(0, 5), "2   1");
  EXPECT_EQ(workList.substr(37, 16), "          250.00");
  EXPECT_EQ(workList.substr(88, 8), "аванс   "_cp.str());
  EXPECT_FALSE(std::filesystem::exists(dir.file("SLR.LST")));
}

// A bank without a layout code, or without a file name: the list and the
// work list, no bank file, and the clerk is told why. No bank file stands in
// the folder meanwhile: neither an empty one nor that of the pass before.
TEST_F(DebitCards, ABankWithoutALayoutCodeOrAFileNameIsToldAndHasNoBankFile) {
  storeBank(2, "    ", "dsk.txt");
  print_test::ViewerStandIn viewer;
  std::string workList;
  bool bankFileStood = true;
  view.menu(kDebitCardCommand);
  pass(1).expect("the bank file of bank 1", [&](const kit::Model& m) {
    return m.activeDialog() == dialogs::kQuestionDialog && !workFile("SLR.LST").empty() ? std::string()
                                                                                        : "no bank file of bank 1";
  });
  view.button(2);
  pass(2).answer(kit::Answer::Ok).expect("back in the dialog", [&](const kit::Model& m) -> std::string {
    workList = workFile("BANKI.LST");
    bankFileStood = std::filesystem::exists(dir.file("SLR.LST"));
    return m.activeDialog() == kDebitCardDialog ? std::string() : "dialog " + std::to_string(m.activeDialog());
  });
  view.button(kDebitCardExit).button(kExitButton);
  EXPECT_EQ(run(), 0);
  EXPECT_FALSE(bankFileStood);
  EXPECT_EQ(testing_support::CheckWorkList(workList, 2), "");
  EXPECT_EQ(workList.substr(0, 1), "2");
  ASSERT_EQ(view.messageBoxes().size(), 1u);
  EXPECT_EQ(cp1251::toUtf8(view.messageBoxes()[0].request.text),
            "Банката \"Банка ДСК\" няма код на формат на файл (Prg ID).\r\n"
            "SLR.LST не е направен. Кодът се въвежда в \"Настройване на банките\".");
  EXPECT_FALSE(std::filesystem::exists(dir.file("SLR.LST")));
  kit::model().reset();

  storeBank(2, "ba05", "");
  const std::size_t shown = view.messageBoxes().size();
  view.menu(kDebitCardCommand);
  pass(2).answer(kit::Answer::Ok).expect("back in the dialog", [&](const kit::Model&) {
    bankFileStood = std::filesystem::exists(dir.file("SLR.LST"));
    return std::string();
  });
  view.button(kDebitCardExit).button(kExitButton);
  EXPECT_EQ(run(), 0);
  EXPECT_FALSE(bankFileStood);
  ASSERT_EQ(view.messageBoxes().size(), shown + 1);
  EXPECT_EQ(cp1251::toUtf8(view.messageBoxes()[shown].request.text),
            "Банката \"Банка ДСК\" няма име на файл.\r\n"
            "SLR.LST не е направен. Името се въвежда в \"Настройване на банките\".");
}

TEST_F(DebitCards, ExtraPayeesOfTheBankAfterThePersonsForTheNetPayOnly) {
  std::ofstream(dir.file("ba05.adi"), std::ios::binary)
      << "  77 " << text::padRight("Пенка"_cp, 11) << " " << text::padRight("Иванова"_cp, 12) << " "
      << text::padRight("Петрова"_cp, 12) << " 6501011234 BG11UBBS80021012345678     125.5\r\n"
      << "  78 Nobody      Zero         Payee        6501011235 BG11UBBS80021012345679       0.00\r\n"
      << "  79 Implied     Decimals     Payee        6501011236 BG11UBBS80021012345670      12345\r\n"
      << "  xx unreadable: the reading stops here\r\n"
      << "  80 Never       Read         Payee        6501011237 BG11UBBS80021012345671      10.00\r\n";
  print_test::ViewerStandIn viewer;
  std::string workList;
  view.menu(kDebitCardCommand);
  pass(1).expect("question", [&](const kit::Model&) {
    workList = workFile("BANKI.LST");
    return std::string();
  });
  view.button(2).button(kDebitCardExit).button(kExitButton);
  EXPECT_EQ(run(), 0);
  const std::vector<std::string> lines = Wz32Test::lines(workList);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[2].substr(0, 53),
            "1   3" + std::string("6501011234") + "BG11UBBS80021012345678" + "          125.50");
  EXPECT_EQ(lines[2].substr(88, 8), "вноска  "_cp.str());
  EXPECT_EQ(lines[2].substr(101, 5), "   77");
  EXPECT_EQ(lines[3].substr(37, 16), "          123.45");
  EXPECT_EQ(lines[3].size(), 182u);
}

TEST_F(DebitCards, AWorkListThatCannotBeCreatedIsReportedAndEndsTheCommand) {
  std::filesystem::create_directory(dir.file("BANKI.LST"));
  print_test::ViewerStandIn viewer;
  view.menu(kDebitCardCommand)
      .answer(kit::Answer::Ok)
      .expect(
          "back at the window",
          [](const kit::Model& m) { return m.dialog(kDebitCardDialog) == nullptr ? std::string() : "dialog loaded"; })
      .key("End");
  EXPECT_EQ(run(), 0);
  ASSERT_EQ(view.messageBoxes().size(), 1u);
  EXPECT_EQ(view.messageBoxes()[0].request.text,
            "Файлът BANKI.LST НЕ е записан:\r\nна мястото на файла има папка"_cp.str());
  EXPECT_TRUE(viewer.starts().empty());
  EXPECT_FALSE(std::filesystem::exists(dir.file("SLR.LST")));
  EXPECT_EQ(engine::EngineTestAccess::session(program.engine).resultCode, 0);  // shown, so cleared
}

// Persons 1 and 8 of bank 1 and the firm with hostile names: the work list
// and the bank file of the separated layouts stay one well-formed line per
// payment, and the clerk is shown which texts were changed.
class HostileNames : public DebitCards {
 protected:
  HostileNames() {
    const std::vector<std::string> hostile = testing_support::HostileTexts();
    std::size_t next = 0;
    for (fixtures::FixturePerson& p : fixture.persons) {
      if (p.linom != 1 && p.linom != 8) continue;
      records::PersonRecord person(p.person);
      person.setFirstName(hostile[next++]);
      person.setMiddleName(hostile[next++]);
      person.setFullFamilyName(hostile[next++]);
    }
    records::SettingsRecords(fixture.settings).companyData.setText(records::company_field::firmName, hostile[next]);
  }
};

TEST_F(HostileNames, GiveOneWellFormedLinePerPaymentInEachLayout) {
  print_test::ViewerStandIn viewer;
  for (const char* code : {"ba05", "ba07", "ba06"}) {
    storeBank(1, code, "bank.txt");
    std::string workList, bankFile;
    const std::size_t shown = view.messageBoxes().size();
    passWithChangedTexts(1, workList, bankFile);
    ASSERT_EQ(run(), 0);
    EXPECT_EQ(testing_support::CheckWorkList(workList, 2), "") << code;
    EXPECT_EQ(testing_support::CheckBankFile(code, bankFile, 2), "") << code;
    ASSERT_EQ(view.messageBoxes().size(), shown + 1);
    const std::string listed = cp1251::toUtf8(view.messageBoxes()[shown].request.text);
    EXPECT_NE(listed.find("BANKI.LST"), std::string::npos);
    EXPECT_NE(listed.find("фирма: наименование"), std::string::npos) << listed;
    EXPECT_NE(listed.find("No 1 \"Юг\" АД и ': фамилия"), std::string::npos) << listed;
    EXPECT_NE(listed.find("No 8 "), std::string::npos) << listed;
    kit::model().reset();
  }
}

// Persons 1 and 8 of bank 1 with a Latin family name pasted with dashes and
// one kept in the DOS layout, the firm's name in the DOS layout: the work
// list and the bank's file carry them in plain 1251 letters, and the clerk
// is shown each, a DOS one named so.
class CodePageNames : public DebitCards {
 protected:
  CodePageNames() {
    for (fixtures::FixturePerson& p : fixture.persons) {
      if (p.linom == 1) records::PersonRecord(p.person).setFullFamilyName("Smith\x96\x96Jones");
      if (p.linom == 8) records::PersonRecord(p.person).setFullFamilyName(testing_support::InDosLayout("Цанков"_cp));
    }
    records::SettingsRecords(fixture.settings)
        .companyData.setText(records::company_field::firmName, testing_support::InDosLayout("ФИРМА ЕООД"_cp));
  }
};

TEST_F(CodePageNames, AreFiledInPlainLettersAndListed) {
  print_test::ViewerStandIn viewer;
  std::string workList, bankFile;
  passWithChangedTexts(1, workList, bankFile);
  ASSERT_EQ(run(), 0);
  EXPECT_EQ(testing_support::CheckWorkList(workList, 2), "") << cp1251::toUtf8(workList);
  EXPECT_EQ(testing_support::CheckBankFile("ba05", bankFile, 2), "") << cp1251::toUtf8(bankFile);
  for (const std::string& filed : {std::string("Smith--Jone"), "Цанков"_cp.str(), "ФИРМА ЕООД"_cp.str()})
    EXPECT_NE(workList.find(filed), std::string::npos) << cp1251::toUtf8(filed) << "\n" << cp1251::toUtf8(workList);
  EXPECT_NE(bankFile.find("Smith--Jone"), std::string::npos) << cp1251::toUtf8(bankFile);
  EXPECT_NE(bankFile.find("Цанков"_cp.str()), std::string::npos) << cp1251::toUtf8(bankFile);
  ASSERT_EQ(view.messageBoxes().size(), 1u);
  const std::string listed = cp1251::toUtf8(view.messageBoxes()[0].request.text);
  EXPECT_NE(listed.find("фирма: наименование (DOS кирилица)"), std::string::npos) << listed;
  EXPECT_NE(listed.find("No 1 Smith--Jone: фамилия\r\n"), std::string::npos) << listed;
  EXPECT_NE(listed.find("No 8 Цанков: фамилия (DOS кирилица)"), std::string::npos) << listed;
}

// The demo firm's month with hostile names, every bank of it: the work list
// and the bank's file in the bank's layout, one well-formed line for each of
// the bank's two payments, without a sign of the code page, in euro.
class DemoFirm : public DebitCards {
 protected:
  DemoFirm() { fixture = testing_support::HostileDemoCompany(3, 2026); }
};

TEST_F(DemoFirm, EveryBankGivesAWellFormedWorkListAndBankFile) {
  print_test::ViewerStandIn viewer;
  const records::SettingsRecords views(fixture.settings);
  for (int bank = 1; bank <= 3; ++bank) {
    const std::string code(text::trimRight(views.bankTable.layoutCode(bank)));
    ASSERT_TRUE(BankLayoutOf(code)) << bank;
    std::string list, workList, bankFile;
    view.menu(kDebitCardCommand);
    pass(bank).answer(kit::Answer::Ok).expect("copy question", [&](const kit::Model& m) {
      list = report();
      workList = workFile("BANKI.LST");
      bankFile = workFile("SLR.LST");
      return m.activeDialog() == dialogs::kQuestionDialog ? std::string() : "no question";
    });
    view.button(2).button(kDebitCardExit).button(kExitButton);
    ASSERT_EQ(run(), 0);
    EXPECT_EQ(testing_support::CheckWorkList(workList, 2), "") << code << "\n" << cp1251::toUtf8(workList);
    EXPECT_EQ(testing_support::CheckBankFile(code, bankFile, 2), "") << code << "\n" << cp1251::toUtf8(bankFile);
    EXPECT_EQ(workList.substr(53, 3), "EUR");
    EXPECT_NE(list.find(" EUR"), std::string::npos);
    if (code == "ba07") {
      EXPECT_NE(bankFile.find(";EUR;"), std::string::npos);
    }
    kit::model().reset();
  }
}

// Enough extra payees that the work list outgrows a file-size limit under
// which the printed list still fits: the write fails part-way, as on a full
// disk, in a forked child.
TEST_F(DebitCards, AWorkListWriteFailingPartWayIsReportedAndLeavesNoFile) {
  {
    std::ofstream adi(dir.file("ba05.adi"), std::ios::binary);
    for (int n = 1; n <= 30; ++n)
      adi << text::formatI(4, 100 + n) << " Extra       Payee        Name         6501011234 BG11UBBS80021012345678"
          << "     10.00\r\n";
  }
  std::ofstream(dir.file("SLR.LST"), std::ios::binary) << "of the last export";
  print_test::ViewerStandIn viewer;
  rlimit limit{};
  ::getrlimit(RLIMIT_FSIZE, &limit);
  const auto failing = [&] {
    std::signal(SIGXFSZ, SIG_IGN);
    view.menu(kDebitCardCommand);
    view.select(kBankList, 1).key("Enter").expect("the limit", [&](const kit::Model&) {
      const rlimit small{5000, limit.rlim_max};
      ::setrlimit(RLIMIT_FSIZE, &small);
      return std::string();
    });
    view.button(kBankFileButton).answer(kit::Answer::Ok).expect("no limit", [&](const kit::Model& m) {
      ::setrlimit(RLIMIT_FSIZE, &limit);
      return m.dialog(kDebitCardDialog) == nullptr ? std::string() : "the dialog stays";
    });
    view.button(kExitButton);
    if (run() != 0) std::_Exit(10);
    if (view.messageBoxes().size() != 1u ||
        view.messageBoxes()[0].request.text !=
            "Файлът BANKI.LST НЕ е записан:\r\nфайлът надхвърля разрешения размер"_cp.str())
      std::_Exit(11);
    // Neither work file is left: the pass had emptied them, and no file cut
    // short takes their place.
    if (std::filesystem::exists(dir.file("BANKI.LST")) || std::filesystem::exists(dir.file("SLR.LST"))) std::_Exit(12);
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
      if (entry.path().filename().string().find(".~new-") != std::string::npos) std::_Exit(14);
    std::_Exit(0);
  };
  EXPECT_EXIT(failing(), ::testing::ExitedWithCode(0), "");
}

TEST_F(DebitCards, APlantedLinkIsRefusedWithItsNameAndItsTargetStays) {
  std::ofstream(dir.file("target.db"), std::ios::binary) << "not a bank file";
  std::filesystem::create_symlink(dir.file("target.db"), dir.file("SLR.LST"));
  print_test::ViewerStandIn viewer;
  view.menu(kDebitCardCommand).answer(kit::Answer::Ok).key("End");
  EXPECT_EQ(run(), 0);
  ASSERT_EQ(view.messageBoxes().size(), 1u);
  EXPECT_EQ(
      view.messageBoxes()[0].request.text,
      "Файлът SLR.LST НЕ е записан:\r\nимето е връзка (link) към друг файл - програмата не пише през връзки"_cp.str());
  EXPECT_EQ(workFile("target.db"), "not a bank file");
  EXPECT_TRUE(std::filesystem::is_symlink(dir.file("SLR.LST")));
  EXPECT_FALSE(std::filesystem::exists(dir.file("BANKI.LST")));
}

// Another user's export, in a process of its own, holds the work files: this
// user is told so and nothing of the other's files changes.
TEST_F(DebitCards, ASecondUserIsToldThatAnotherPreparesTheBankFiles) {
  testing_support::ForkedUser other([&](testing_support::ForkedUser::Line& test) {
    os::HeldOutgoingFile workList, bankFile;
    const bool held = workList.hold(dir.file("BANKI.LST")).ok() && workList.replace("the other's list\r\n").ok() &&
                      bankFile.hold(dir.file("SLR.LST")).ok();
    test.report({held ? 1 : 0});
    const bool told = test.awaitFinish();
    bankFile.release();
    workList.release();
    return told ? 0 : 3;
  });
  ASSERT_EQ(other.reported(), std::vector<int>{1});
  print_test::ViewerStandIn viewer;
  view.menu(kDebitCardCommand).answer(kit::Answer::Ok).key("End");
  const int result = run();
  const int otherEnded = other.finish();
  EXPECT_EQ(result, 0);
  EXPECT_EQ(otherEnded, 0);
  ASSERT_EQ(view.messageBoxes().size(), 1u);
  EXPECT_EQ(view.messageBoxes()[0].request.text, BankFilesBusyText());
  EXPECT_EQ(cp1251::toUtf8(BankFilesBusyText()),
            "Друг потребител в момента подготвя файловете за банка (BANKI.LST, SLR.LST).\r\n"
            "Опитайте отново по-късно.");
  EXPECT_TRUE(viewer.starts().empty());
  EXPECT_EQ(workFile("BANKI.LST"), "the other's list\r\n");
  // The other export has ended: its empty bank file went with it.
  EXPECT_FALSE(std::filesystem::exists(dir.file("SLR.LST")));
}

// The program folder holds the viewer stand-in and the copy centre's.
class CopyCentre : public DebitCards {
 protected:
  CopyCentre() { std::filesystem::create_symlink(KWY_RECORDER, programDir.file("KWY.EXE")); }
  void copyCentre(int exitCode) {
    const std::string path = programDir.file("TX32");
    std::ofstream(path) << "#!/bin/sh\nfor a in \"$@\"; do echo \"$a\" >> '" << dir.file("copy.txt") << "'; done\nexit "
                        << exitCode << "\n";
    std::filesystem::permissions(path, std::filesystem::perms::owner_all);
  }
  testing_support::TempDir programDir;
};

TEST_F(CopyCentre, YesRunsTheCopyCentreWithTheBankFileAndTheNameOfTodayForBa04) {
  storeBank(1, "ba04", "ignored.txt");
  copyCentre(0);
  print_test::ViewerStandIn viewer;
  testing_support::ScopedEnv folder("ZUNTA_PROGRAM_DIR", programDir.path());
  view.menu(kDebitCardCommand);
  pass(1).button(1).button(kDebitCardExit).button(kExitButton);
  EXPECT_EQ(run(), 0);
  EXPECT_TRUE(view.messageBoxes().empty());
  EXPECT_EQ(print_test::readFile(dir.file("copy.txt")), dir.file("SLR.LST") + "\nO020426P.DP0\n/o\n");
}

TEST_F(CopyCentre, ACopyCentreThatFailsOrIsMissingIsReported) {
  for (const bool installed : {true, false}) {
    if (installed)
      copyCentre(3);
    else
      std::filesystem::remove(programDir.file("TX32"));
    print_test::ViewerStandIn viewer;
    testing_support::ScopedEnv folder("ZUNTA_PROGRAM_DIR", programDir.path());
    view.menu(kDebitCardCommand);
    pass(1).button(1).answer(kit::Answer::Ok).button(kDebitCardExit).button(kExitButton);
    EXPECT_EQ(run(), 0);
    ASSERT_EQ(view.messageBoxes().size(), installed ? 1u : 2u);
    EXPECT_EQ(view.messageBoxes().back().request.text, BankCopyFailure());
    EXPECT_EQ(view.messageBoxes().back().request.title, "Zunta Message   ");
    kit::model().reset();
  }
}

}  // namespace
}  // namespace wz32_test
