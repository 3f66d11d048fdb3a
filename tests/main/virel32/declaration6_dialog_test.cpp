// The declaration-6 dialog run in-process against the scripted kit on the
// sample company: corrected values, refused input, the file, the printed
// form and the copy offered.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>

#include "main/virel32/archive/copy_centre.h"
#include "main/virel32/declarations/declaration6.h"
#include "main/virel32/declarations/employer_number.h"
#include "main/virel32/menu_commands.h"
#include "platform/kit/kit.h"
#include "platform/os/clock.h"
#include "platform/os/cp1251.h"
#include "platform/os/io_calls.h"
#include "platform/os/io_status.h"
#include "platform/os/system_reason.h"
#include "shared/connections/system_lock_file.h"
#include "shared/dialogs/message_dialogs.h"
#include "shared/fixtures/build_database.h"
#include "shared/record_io/settings_io.h"
#include "shared/records/company_data_record.h"
#include "support/file_layouts.h"
#include "support/golden_file.h"
#include "support/hostile_demo.h"
#include "support/hostile_texts.h"
#include "support/message_recorder.h"
#include "virel32_fixture.h"

namespace virel32_test {
namespace {

using namespace cp1251::literals;

using dialogs::kQuestionDialog;
using namespace virel32;

// The field of a row of block A (kind 5) or block B (kind 8).
int blockA(Declaration6Row row) { return Declaration6Field(kBlockA, row); }
int blockB(Declaration6Row row) { return Declaration6Field(kBlockB, row); }

using testing_support::expectGolden;

class Declaration6Dialog : public Virel32Test {
 public:
  Declaration6Dialog() : record_("KWY_RECORD", programDir.file("viewer.txt")) {
    os::setFixedTime({2026, 6, 3, 10, 0, 0, 3});
    std::filesystem::create_symlink(KWY_RECORDER, programDir.file("KWY.EXE"));
    addStandIn("TX32");
    passSplash();
  }
  ~Declaration6Dialog() override { os::clearFixedTime(); }

  // Moves to a field, types into it and takes it with Enter.
  void enter(int field, const std::string& text) {
    view.focus(field);
    view.type(field, text);
    view.key("Enter");
  }
  void expectShown(int field, const std::string& shown) {
    view.expect("field " + std::to_string(field), [field, shown](const kit::Model& m) -> std::string {
      const kit::Dialog* d = m.dialog(kDeclaration6Dialog);
      if (!d) return "no dialog";
      const std::string text = d->control(field)->text;
      return text == shown ? std::string() : "shows \"" + text + "\"";
    });
  }
  // The dialog opened, the file written, the copy question answered with
  // `answer` (1 the copy, 2 none) and the program left.
  void writeFileAndLeave(int answer) {
    view.menu(kDeclaration6Command);
    view.button(kDeclaration6WriteButton);
    view.button(answer);
    view.button(kDeclaration6ExitButton);
    exitProgram();
    EXPECT_EQ(run(), 0);
  }
  // The file written without a copy, checked against its layout.
  std::string writtenFile() {
    writeFileAndLeave(2);
    const std::string file = readFile(data(kDeclaration6File));
    EXPECT_EQ(testing_support::CheckDeclaration6File(file), "") << cp1251::toUtf8(file);
    return file;
  }

  testing_support::MessageRecorder recorder;

 private:
  ScopedEnv record_;
};

TEST_F(Declaration6Dialog, CorrectedValuesWrittenPrintedAndCopied) {
  view.menu(kDeclaration6Command);
  expectShown(blockA(kSocialInsuranceRow), "   1500.04");
  expectShown(blockB(kWithheldTaxRow), "    744.62");
  expectShown(blockA(kPaymentDateRow), "31.05.2026");
  expectShown(blockA(kPaymentKindRow), "5");
  expectShown(blockB(kPaymentKindRow), "8");
  enter(blockA(kTeachersFundRow), "0.5");
  expectShown(blockA(kTeachersFundRow), "      0.50");
  // Refused: the old values stay.
  enter(blockA(kUniversalFundRow), "10000000");
  expectShown(blockA(kUniversalFundRow), "    419.01");
  enter(blockA(kProfessionalFundRow), "9999999");
  expectShown(blockA(kProfessionalFundRow), "9999999.00");
  enter(blockA(kPaymentKindRow), "7");
  expectShown(blockA(kPaymentKindRow), "5");
  enter(blockA(kPaymentKindRow), "0");
  expectShown(blockA(kPaymentKindRow), "5");
  enter(blockA(kCorrectionCodeRow), "2");
  expectShown(blockA(kCorrectionCodeRow), "0");
  enter(blockA(kCorrectionCodeRow), "1");
  expectShown(blockA(kCorrectionCodeRow), "1");
  enter(blockA(kPaymentDateRow), "3.6.2026");
  expectShown(blockA(kPaymentDateRow), "03.06.2026");
  view.button(kDeclaration6WriteButton);
  view.expect("the copy question", [](const kit::Model& m) {
    return m.activeDialog() == kQuestionDialog ? std::string() : "in front: " + std::to_string(m.activeDialog());
  });
  view.button(1);
  expectShown(blockA(kPaymentDateRow), "03/06/2026");
  view.button(kDeclaration6ExitButton);
  exitProgram();
  EXPECT_EQ(run(), 0);
  expectGolden(readFile(data(kDeclaration6File)), DECLARATION6_GOLDEN_DIR, "nra6_sample.txt");
  expectGolden(readFile(data("PRN01.kwy")), DECLARATION6_GOLDEN_DIR, "nra6_sample_form.kwy");
  EXPECT_EQ(standInArguments("TX32"), "NRA62007.TXT NRA62007_831641791.txt /o\n");
}

// Changes the company data record of the database before the run.
void changeCompanyData(const std::string& folder, const std::function<void(records::SettingsImages&)>& change) {
  engine::RecordEngine e;
  records::SettingsImages s{};
  e.setWorkFolder(folder);
  ASSERT_TRUE(
      e.Defin({.databaseName = std::string(kDatabase) + " ", .userSlot = 16, .reporter = &dialogs::kitReporter()})
          .ok());
  ASSERT_TRUE(record_io::LoadSettingsRecords(e, s).ok());
  change(s);
  ASSERT_TRUE(record_io::WriteCompanyDataRecord(e, s).ok());
  e.EndP().ignore();
}

// A company record never written (a new database: zeros), or one whose
// BULSTAT or firm name is blanks: no file, no form, no copy, and the clerk is
// sent to the company data.
TEST(Declaration6Employer, NamedByTheBulstatAndTheFirmName) {
  const std::string zeros(records::CompanyDataRecord::kLength, '\0');
  EXPECT_FALSE(virel32::NamesTheEmployer(zeros.substr(0, 20), zeros.substr(0, 40)));
  EXPECT_FALSE(virel32::NamesTheEmployer(std::string(20, ' '), "\"Изток\" ООД"_cp));
  EXPECT_FALSE(virel32::NamesTheEmployer("831641791", std::string(40, ' ')));
  EXPECT_FALSE(virel32::NamesTheEmployer("\t\r\n", "\"Изток\" ООД"_cp));
  EXPECT_TRUE(virel32::NamesTheEmployer("831641791", "\"Изток\" ООД"_cp));
  EXPECT_TRUE(virel32::NamesTheEmployer(std::string("8316") + std::string(16, '\0'), "A"));
}

// The employer's number as the declarations judge it: the check digits of
// the identifier rules, digit for digit, and nothing beyond the 10
// characters the files carry.
TEST(EmployerNumber, JudgedByItsCheckDigitDigitForDigit) {
  using virel32::EmployerNumber;
  const std::string nbsp = "\xA0";
  const struct {
    std::string stored;
    EmployerNumber verdict;
  } cases[] = {
      {"831641791", EmployerNumber::Valid},
      {"831641791" + std::string(11, ' '), EmployerNumber::Valid},
      {"831641791" + std::string(11, '\0'), EmployerNumber::Valid},
      {"201512347", EmployerNumber::Valid},
      {"7501020018", EmployerNumber::Valid},  // a sole trader's EGN
      {"831641792", EmployerNumber::Wrong},   // a wrong check digit
      {"7501020019", EmployerNumber::Wrong},
      {"ABCDEFGHI", EmployerNumber::Wrong},
      {"83164179A", EmployerNumber::Wrong},
      {"12345", EmployerNumber::Wrong},  // the check reads the missing digits as zeros and passes it
      {"83164179", EmployerNumber::Wrong},
      {"83164179100", EmployerNumber::Wrong},
      // A valid 13-digit number of a branch: the files carry 10 of it.
      {"8316417910002", EmployerNumber::Wrong},
      {" 831641791", EmployerNumber::Wrong},
      {"8316 41791", EmployerNumber::Wrong},
      {"831641791" + nbsp, EmployerNumber::Wrong},
      {std::string(9, '\xA0'), EmployerNumber::Wrong},
      {"83164179\x91", EmployerNumber::Wrong},
      {"", EmployerNumber::Blank},
      {std::string(20, ' '), EmployerNumber::Blank},
      {std::string(20, '\0'), EmployerNumber::Blank},
      {"9999999999", EmployerNumber::Exempt},
  };
  for (const auto& c : cases) EXPECT_EQ(virel32::JudgeEmployerNumber(c.stored), c.verdict) << cp1251::toUtf8(c.stored);
  // Only a valid number may be filed; the refusal names the company data
  // editor where it is corrected.
  for (const auto& c : cases) {
    const std::optional<std::string> refusal =
        virel32::EmployerRefusal(kDeclaration6File, c.stored, "\"Изток\" ООД"_cp);
    EXPECT_EQ(refusal.has_value(), c.verdict != EmployerNumber::Valid) << cp1251::toUtf8(c.stored);
    if (refusal) {
      EXPECT_NE(cp1251::toUtf8(*refusal).find("\"Някои данни за фирмата\""), std::string::npos);
    }
  }
  EXPECT_EQ(cp1251::toUtf8(virel32::WrongEmployerNumberText("NRA62007.TXT", "831641792           ")),
            "Файлът NRA62007.TXT НЕ е записан: ЕИК по БУЛСТАТ \"831641792\" във фирмените данни е грешен - очакват "
            "се 9 цифри (10 за ЕГН на едноличен търговец) с вярна контролна цифра.\r\n"
            "Поправете го от \"Настройки\" - \"Някои данни за фирмата\".");
}

class Declaration6WithoutEmployer : public Declaration6Dialog {
 protected:
  void expectRefused(const std::function<void(records::SettingsImages&)>& change) {
    expectRefusedWith(change, virel32::NoEmployerText(kDeclaration6File));
  }
  void expectRefusedWith(const std::function<void(records::SettingsImages&)>& change, const std::string& refusal) {
    changeCompanyData(dataDir.path(), change);
    view.menu(kDeclaration6Command);
    view.button(kDeclaration6WriteButton);
    view.button(kDeclaration6ExitButton);
    exitProgram();
    EXPECT_EQ(run(), 0);
    EXPECT_FALSE(std::filesystem::exists(data(kDeclaration6File)));
    EXPECT_FALSE(std::filesystem::exists(data("PRN01.kwy")));
    EXPECT_EQ(standInArguments("TX32"), "");
    ASSERT_EQ(recorder.shown.size(), 1u);
    EXPECT_EQ(recorder.shown[0].text, refusal);
    EXPECT_NE(cp1251::toUtf8(recorder.shown[0].text).find("\"Някои данни за фирмата\""), std::string::npos);
  }
};

TEST_F(Declaration6WithoutEmployer, ABulstatWithAWrongCheckDigit) {
  expectRefusedWith(
      [](records::SettingsImages& s) {
        records::SettingsRecords(s).companyData.setText(records::company_field::bulstat, "831641792");
      },
      virel32::WrongEmployerNumberText(kDeclaration6File, "831641792"));
}

TEST_F(Declaration6WithoutEmployer, ACompanyRecordNeverWritten) {
  expectRefused([](records::SettingsImages& s) { s.companyData.fill(0); });
}

TEST_F(Declaration6WithoutEmployer, ABulstatOfBlanks) {
  expectRefused([](records::SettingsImages& s) {
    records::SettingsRecords(s).companyData.setText(records::company_field::bulstat, std::string(20, ' '));
  });
}

TEST_F(Declaration6WithoutEmployer, AFirmNameOfBlanks) {
  expectRefused([](records::SettingsImages& s) {
    records::SettingsRecords(s).companyData.setText(records::company_field::firmName, std::string(40, ' '));
  });
}

// A BULSTAT shorter than its field, its end never written (zeros): the copy
// is offered as "NRA62007_" and the digits, with its ".txt".
TEST_F(Declaration6Dialog, TheCopyNameCarriesNoZeroBytes) {
  changeCompanyData(dataDir.path(), [](records::SettingsImages& s) {
    std::copy_n("831641791\0\0\0\0\0\0\0\0\0\0", 20, s.companyData.begin());
  });
  writeFileAndLeave(1);  // the copy
  EXPECT_EQ(standInArguments("TX32"), "NRA62007.TXT NRA62007_831641791.txt /o\n");
  EXPECT_EQ(virel32::NoiCopyArguments(2026, std::string("831641791") + std::string(11, '\0'))[1],
            "Empl2021_831641791.txt");
  EXPECT_EQ(virel32::NoiCopyArguments(2026, std::string(20, '\0'))[1], "Empl2021_.txt");
}

// The demo firm's month with hostile names: the file is one well-formed line
// with the firm's name in plain letters (no sign turned into a letter), and
// the name is listed as changed.
TEST_F(Declaration6Dialog, TheDemoFirmWithAHostileNameGivesAWellFormedFile) {
  const fixtures::FixtureDatabase demo = testing_support::HostileDemoCompany(6, 2026);
  ASSERT_EQ(fixtures::BuildDatabase(dataDir.path(), demo), 0);
  ASSERT_EQ(connections::WriteSystemLockFile(data("vr4.tmp"), demo.layout.databaseName + " "), os::kIoOk);
  const std::string file = writtenFile();
  EXPECT_NE(file.find("\"Изток ООД N 1 - Био Продукт ...\""_cp.str()), std::string::npos) << cp1251::toUtf8(file);
  EXPECT_TRUE(testing_support::LettersComeFrom(
      file, testing_support::CyrillicLettersFor(testing_support::HostileDemoFirmName())));
  ASSERT_EQ(recorder.shown.size(), 1u);
  EXPECT_NE(cp1251::toUtf8(recorder.shown[0].text).find("фирма: наименование"), std::string::npos);
}

// A firm name with quotes, "№" and a line break, and a telephone with a
// separator: the file stays one well-formed line, and the clerk is told which
// of the firm's texts were changed for it.
TEST_F(Declaration6Dialog, TheFirmsTextsAreMadeSafeAndListed) {
  {
    engine::RecordEngine e;
    records::SettingsImages s{};
    e.setWorkFolder(dataDir.path());
    ASSERT_TRUE(
        e.Defin({.databaseName = std::string(kDatabase) + " ", .userSlot = 16, .reporter = &dialogs::kitReporter()})
            .ok());
    ASSERT_TRUE(record_io::LoadSettingsRecords(e, s).ok());
    records::SettingsRecords views(s);
    views.companyData.setText(records::company_field::firmName, "„Изток“ № 3\r\nООД"_cp);
    views.companyData.setText(records::company_field::phones, "02,123");
    ASSERT_TRUE(record_io::WriteCompanyDataRecord(e, s).ok());
    e.EndP().ignore();
  }
  const std::string file = writtenFile();
  EXPECT_NE(file.find("\"Изток N 3  ООД\""_cp.str()), std::string::npos) << cp1251::toUtf8(file);
  ASSERT_EQ(recorder.shown.size(), 1u);
  EXPECT_EQ(cp1251::toUtf8(recorder.shown[0].text),
            "Текстове, променени за файла NRA62007.TXT - проверете ги:\r\n  фирма: наименование\r\n"
            "  фирма: телефон");
}

// A firm name kept in the DOS layout and an e-mail and a telephone pasted
// with dashes and no-break spaces: each as it reads (not "ааааа" or "ЦЦ"),
// and each named in the list of changed texts.
TEST_F(Declaration6Dialog, TextsOfEitherCodePageAreFiledAsTheyReadAndListed) {
  changeCompanyData(dataDir.path(), [](records::SettingsImages& s) {
    records::CompanyDataRecord company = records::SettingsRecords(s).companyData;
    company.setText(records::company_field::firmName, testing_support::InDosLayout("\"Изток\" ООД"_cp));
    company.setText(records::company_field::email, "office\x96\x96iztok.bg");
    company.setText(records::company_field::phones,
                    "032\xA0\xA0"
                    "654321");
  });
  const std::string file = writtenFile();
  EXPECT_EQ(file.substr(0, 56), "\"831641791\",\"Изток ООД\",0,\"office--iztok.bg\",\"032654321\""_cp.str())
      << cp1251::toUtf8(file);
  ASSERT_EQ(recorder.shown.size(), 1u);
  EXPECT_EQ(cp1251::toUtf8(recorder.shown[0].text),
            "Текстове, променени за файла NRA62007.TXT - проверете ги:\r\n  фирма: наименование (DOS кирилица)\r\n"
            "  фирма: e-mail\r\n  фирма: телефон");
}

std::function<std::string(const kit::Model&)> focusOn(int field) {
  return [field](const kit::Model& m) -> std::string {
    const kit::Dialog* d = m.dialog(kDeclaration6Dialog);
    return d && d->focus == field ? std::string() : "the focus is on " + std::to_string(d ? d->focus : 0);
  };
}

// The buttons are reached as the fields are: Tab comes to them after the
// last field and Enter presses the one it is on; a click, which moves the
// focus onto the button before it presses, writes the file.
TEST_F(Declaration6Dialog, TabReachesTheButtonsAndAClickOnThemActs) {
  view.menu(kDeclaration6Command);
  view.focus(blockB(kCorrectionCodeRow));
  view.key("Tab");
  view.expect("on the write button", focusOn(kDeclaration6WriteButton));
  view.key("Tab");
  view.expect("on the exit button", focusOn(kDeclaration6ExitButton));
  view.key("Tab");
  view.expect("round to the first field", focusOn(blockA(kSocialInsuranceRow)));
  view.key("Shift+Tab").key("Shift+Tab");
  view.expect("back on the write button", focusOn(kDeclaration6WriteButton));
  view.focus(kDeclaration6WriteButton).button(kDeclaration6WriteButton);
  view.button(2);  // no copy
  view.expect("the focus stays on the button pressed", focusOn(kDeclaration6WriteButton));
  view.key("Tab");
  view.key("Enter");  // on the exit button
  exitProgram();
  EXPECT_EQ(run(), 0);
  EXPECT_TRUE(std::filesystem::exists(data(kDeclaration6File)));
}

TEST_F(Declaration6Dialog, BlockBAllZeroGivesOneBlockAndEscCloses) {
  view.menu(kDeclaration6Command);
  enter(blockB(kWithheldTaxRow), "0");
  expectShown(blockB(kWithheldTaxRow), "      0.00");
  view.button(kDeclaration6WriteButton);
  view.button(2);  // no copy
  view.key("Esc");
  exitProgram();
  EXPECT_EQ(run(), 0);
  const std::string file = readFile(data(kDeclaration6File));
  EXPECT_NE(file.find(",0.00,0.00,,"), std::string::npos);
  EXPECT_EQ(file.find(",8,"), std::string::npos);
  EXPECT_EQ(standInArguments("TX32"), "");
}

TEST_F(Declaration6Dialog, AnUnwritableFileIsReportedNeitherPrintedNorCopied) {
  std::filesystem::create_directory(data(kDeclaration6File));
  view.menu(kDeclaration6Command);
  view.button(kDeclaration6WriteButton);
  expectShown(blockA(kPaymentDateRow), "31/05/2026");
  view.button(kDeclaration6ExitButton);
  exitProgram();
  EXPECT_EQ(run(), 0);
  ASSERT_EQ(recorder.shown.size(), 1u);
  EXPECT_EQ(recorder.shown[0].text,
            "Файлът NRA62007.TXT НЕ е записан (старият файл е запазен):\r\nна мястото на файла има папка"_cp.str());
  EXPECT_FALSE(std::filesystem::exists(data("PRN01.kwy")));
  EXPECT_EQ(standInArguments("TX32"), "");
}

// A disk that fills while the form is printed: the clerk is told so, as the
// reports tell it, and the dialog closes, as after any failure of the print;
// the form is neither shown nor the copy offered.
TEST_F(Declaration6Dialog, AFormThatCannotBeWrittenForAFullDiskSaysSo) {
  view.menu(kDeclaration6Command);
  long before = 0;
  at("the writes of a whole press counted from here", [&] {
    before = os::io::callsMade(os::io::Call::Write);
    return std::string();
  });
  view.button(kDeclaration6WriteButton);
  view.button(2);  // no copy
  // The form is the last thing a press writes: the next press's last write
  // finds the disk full.
  at("the disk fills", [&] {
    const long perPress = os::io::callsMade(os::io::Call::Write) - before;
    os::io::failCall(os::io::callsMade(os::io::Call::Write) + perPress, ENOSPC, os::io::Call::Write);
    return std::string();
  });
  view.button(kDeclaration6WriteButton);
  exitProgram();
  const int result = run();
  os::io::disarm();
  EXPECT_EQ(result, 0);
  ASSERT_EQ(recorder.shown.size(), 1u);
  const std::string& shown = recorder.shown[0].text;
  EXPECT_NE(shown.find("Справката не може да бъде записана"_cp.str()), std::string::npos) << cp1251::toUtf8(shown);
  EXPECT_NE(shown.find(os::SystemReasonText(ENOSPC)), std::string::npos) << cp1251::toUtf8(shown);
  const std::string viewerStarts = readFile(programDir.file("viewer.txt"));
  EXPECT_EQ(std::count(viewerStarts.begin(), viewerStarts.end(), '\n'), 1) << viewerStarts;  // the first press's
  EXPECT_EQ(standInArguments("TX32"), "");
}

}  // namespace
}  // namespace virel32_test
