// The NOI declaration file written by the main program's three commands,
// in-process against the scripted kit on the sample company: the file and
// the printed pages byte for byte, persons not ready left out, chosen
// persons and corrections, the copy offered, and the failures.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>

#include "main/virel32/declarations/employer_number.h"
#include "main/virel32/declarations/noi_declaration.h"
#include "main/virel32/menu_commands.h"
#include "platform/kit/kit.h"
#include "platform/os/clock.h"
#include "platform/os/cp1251.h"
#include "platform/os/io_status.h"
#include "platform/os/process.h"
#include "shared/connections/system_lock_file.h"
#include "shared/dialogs/message_dialogs.h"
#include "shared/engine/check_database.h"
#include "shared/fixtures/sample_company.h"
#include "shared/picklist/pick_list.h"
#include "shared/record_io/person_io.h"
#include "shared/record_io/settings_io.h"
#include "shared/text/field.h"
#include "support/file_layouts.h"
#include "support/golden_file.h"
#include "support/hostile_demo.h"
#include "support/hostile_texts.h"
#include "support/kit_script.h"
#include "support/message_recorder.h"
#include "support/scripted_run.h"
#include "virel32_fixture.h"

namespace virel32_test {
namespace {

using namespace cp1251::literals;

using dialogs::kFiveLineDialog;
using dialogs::kQuestionDialog;
using picklist::kRecordList;

using testing_support::expectGolden;
using testing_support::KitScript;

class NoiDeclaration : public Virel32Test {
 public:
  NoiDeclaration() : record_("KWY_RECORD", programDir.file("viewer.txt")) {
    os::setFixedTime({2026, 6, 3, 10, 0, 0, 3});
    std::filesystem::create_symlink(KWY_RECORDER, programDir.file("KWY.EXE"));
    addStandIn("TX32");
    passSplash();
  }
  ~NoiDeclaration() override { os::clearFixedTime(); }

  // Makes a sample database of another month the current one.
  void useMonth(int month, int year) { useDatabase(fixtures::SampleCompany(month, year)); }
  void useDatabase(const fixtures::FixtureDatabase& fixture) {
    database_ = fixture.layout.databaseName;
    ASSERT_EQ(fixtures::BuildDatabase(dataDir.path(), fixture), 0);
    ASSERT_EQ(connections::WriteSystemLockFile(data("vr4.tmp"), database_ + " "), os::kIoOk);
  }

  // Persons 1..12 of the sample: `ready` ones get the insurance program's
  // mark and declaration values, every other one loses it.
  void markReady(const std::vector<int>& ready) {
    engine::RecordEngine e;
    records::SettingsImages s{};
    e.setWorkFolder(dataDir.path());
    ASSERT_TRUE(e.Defin({.databaseName = database_ + " ", .userSlot = 16, .reporter = &dialogs::kitReporter()}).ok());
    ASSERT_TRUE(record_io::LoadSettingsRecords(e, s).ok());
    const records::ParametersRecord parameters = records::SettingsRecords(s).parameters;
    for (int n = 1; n <= 12; ++n) {
      if (!record_io::ReadPerson(e, parameters, n).ok()) continue;
      records::PersonRecord p = record_io::PersonArea(e);
      records::PersonMonthRecord m = record_io::PersonMonthArea(e);
      const bool isReady = std::find(ready.begin(), ready.end(), n) != ready.end();
      p.setInsuranceActiveWord(isReady ? 1 : 0);
      p.setInsuredType(1);
      p.setStartDay(1, 1);
      p.setStopDay(1, 31);
      p.setInsuredDays(1, static_cast<std::int16_t>(18 + n));
      p.setWorkedHoursTotal(static_cast<float>(8 * (18 + n)));
      p.setDeclaredGrossPay(static_cast<float>(1000 + 10 * n));
      p.setTerminationCodes(" 0000 ");
      m.setSocialInsurableIncome(n == 2 ? 0.0 : 1000.0 + 10 * n);
      m.setHealthInsurableIncome(n == 2 ? 0.0 : 1000.0 + 10 * n);
      m.setCappedInsurableSum(1000.0 + 10 * n);
      ASSERT_TRUE(record_io::WritePerson(e, parameters, n).ok());
    }
    e.EndP().ignore();
  }

  // Runs `change` on the sample database through an engine of its own.
  void changeDatabase(const std::function<void(engine::RecordEngine&, const records::ParametersRecord&)>& change) {
    engine::RecordEngine e;
    records::SettingsImages s{};
    e.setWorkFolder(dataDir.path());
    ASSERT_TRUE(e.Defin({.databaseName = database_ + " ", .userSlot = 16, .reporter = &dialogs::kitReporter()}).ok());
    ASSERT_TRUE(record_io::LoadSettingsRecords(e, s).ok());
    change(e, records::SettingsRecords(s).parameters);
    e.EndP().ignore();
  }

  void expectSummary(int so, int zo, int records) {
    const std::string expected = virel32::NoiSummaryText(so, zo, records);
    view.expect("the summary", [expected](const kit::Model& m) -> std::string {
      const kit::Dialog* d = m.dialog(kFiveLineDialog);
      if (!d) return "no summary";
      std::string shown;
      for (int line = 0; line < 5; ++line)
        shown += text::padRight(d->control(dialogs::kFirstNoticeLine + line)->text, 50);
      return shown == expected ? std::string() : "summary \"" + cp1251::toUtf8(shown) + "\"";
    });
    view.button(1);
  }
  void answerCopyQuestion(bool yes) {
    view.expect("the copy question", [](const kit::Model& m) {
      return m.activeDialog() == kQuestionDialog ? std::string() : "in front: " + std::to_string(m.activeDialog());
    });
    if (yes)
      view.button(1);
    else
      view.button(2);
  }
  void choose(int row) { view.select(kRecordList, row).button(1); }
  void chooseNothing() { view.button(2); }
  // The file of every ready person written, `persons` of them in each count
  // of the summary, without a copy, and the program left.
  void declareAllWithoutCopy(int persons) {
    view.menu(virel32::kNoiFileOfAllCommand);
    expectSummary(persons, persons, persons);
    answerCopyQuestion(false);
    exitProgram();
    EXPECT_EQ(run(), 0);
  }
  std::string declaration() const { return readFile(data("empl20xx.txt")); }
  std::string report() const { return readFile(data("PRN01.kwy")); }
  std::vector<std::string> viewerStarts() const {
    std::vector<std::string> out;
    std::ifstream in(programDir.file("viewer.txt"));
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
  }
  std::vector<std::string> boxes() const {
    std::vector<std::string> out;
    for (const auto& b : recorder.shown) out.push_back(cp1251::toUtf8(b.text));
    return out;
  }

  testing_support::MessageRecorder recorder;

 private:
  std::string database_ = kDatabase;
  ScopedEnv record_;
};

TEST_F(NoiDeclaration, AllReadyPersonsWithSummaryPagesAndCopy) {
  markReady({1, 2, 3, 5});
  view.menu(virel32::kNoiFileOfAllCommand);
  expectSummary(3, 3, 4);
  answerCopyQuestion(true);
  exitProgram();
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(boxes(), std::vector<std::string>{});
  expectGolden(declaration(), NOI_GOLDEN_DIR, "empl_all_2026.txt");
  expectGolden(report(), NOI_GOLDEN_DIR, "noi_pages_all.kwy");
  EXPECT_EQ(viewerStarts().size(), 1u);
  EXPECT_EQ(standInArguments("TX32"), "empl20xx.txt Empl2021_831641791.txt /o\n");
  EXPECT_EQ(engine::checkDatabase(databasePath(), {.closed = true}), std::vector<std::string>{});
}

// A company record with a BULSTAT of blanks, or one that is no employer
// number: no file, no summary, no page and no copy, in every mode, and the
// clerk is sent to the company data; the persons are not even offered.
class NoiWithoutEmployer : public NoiDeclaration {
 protected:
  void expectRefused(const std::string& bulstat, const std::string& refusal) {
    markReady({1, 2, 3, 5});
    changeDatabase([&](engine::RecordEngine& e, const records::ParametersRecord&) {
      records::SettingsImages s{};
      ASSERT_TRUE(record_io::LoadSettingsRecords(e, s).ok());
      records::SettingsRecords(s).companyData.setText(records::company_field::bulstat, bulstat);
      ASSERT_TRUE(record_io::WriteCompanyDataRecord(e, s).ok());
    });
    for (const int command :
         {virel32::kNoiFileOfAllCommand, virel32::kNoiFileOfChosenCommand, virel32::kNoiCorrectionFileCommand})
      view.menu(command);
    exitProgram();
    EXPECT_EQ(run(), 0);
    EXPECT_FALSE(std::filesystem::exists(data("empl20xx.txt")));
    EXPECT_TRUE(viewerStarts().empty());
    EXPECT_EQ(standInArguments("TX32"), "");
    EXPECT_EQ(boxes(), std::vector<std::string>(3, cp1251::toUtf8(refusal)));
    EXPECT_NE(cp1251::toUtf8(refusal).find("\"Някои данни за фирмата\""), std::string::npos);
  }
};

TEST_F(NoiWithoutEmployer, ABulstatOfBlanks) {
  expectRefused(std::string(20, ' '), virel32::NoEmployerText("empl20xx.txt"));
}

// Too few digits, which the check digit alone would pass (it reads the
// missing digits as zeros).
TEST_F(NoiWithoutEmployer, ABulstatOfTooFewDigits) {
  expectRefused("12345", virel32::WrongEmployerNumberText("empl20xx.txt", "12345"));
}

TEST_F(NoiDeclaration, ChosenPersonsAndCorrections) {
  markReady({1, 3});
  // Mode 2: person 3 twice, person 2 (not ready) left out without a word.
  view.menu(virel32::kNoiFileOfChosenCommand);
  choose(3);
  choose(3);
  choose(2);
  chooseNothing();
  expectSummary(2, 2, 2);
  answerCopyQuestion(false);
  std::string chosenFile;
  view.expect("the chosen file", [&](const kit::Model&) {
    chosenFile = declaration();
    return std::string();
  });
  // Mode 3: the same person as a correction.
  view.menu(virel32::kNoiCorrectionFileCommand);
  choose(1);
  chooseNothing();
  expectSummary(1, 1, 1);
  answerCopyQuestion(false);
  exitProgram();
  EXPECT_EQ(run(), 0);
  expectGolden(chosenFile, NOI_GOLDEN_DIR, "empl_chosen_2026.txt");
  expectGolden(declaration(), NOI_GOLDEN_DIR, "empl_corrections_2026.txt");
  expectGolden(report(), NOI_GOLDEN_DIR, "noi_pages_corrections.kwy");
  EXPECT_EQ(standInArguments("TX32"), "");
}

TEST_F(NoiDeclaration, AnOlderDataYearWritesItsOwnLayoutAndCopyName) {
  useMonth(3, 2018);
  markReady({1, 3});
  view.menu(virel32::kNoiFileOfAllCommand);
  expectSummary(2, 2, 2);
  answerCopyQuestion(true);
  std::string allFile;
  view.expect("the file of every ready person", [&](const kit::Model&) {
    allFile = declaration();
    return std::string();
  });
  view.menu(virel32::kNoiCorrectionFileCommand);
  choose(3);
  chooseNothing();
  expectSummary(1, 1, 1);
  answerCopyQuestion(false);
  exitProgram();
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(boxes(), std::vector<std::string>{});
  EXPECT_EQ(standInArguments("TX32"), "empl20xx.txt Empl2017_831641791.txt /o\n");
  expectGolden(allFile, NOI_GOLDEN_DIR, "empl_all_2018.txt");
  expectGolden(declaration(), NOI_GOLDEN_DIR, "empl_corrections_2018.txt");
}

// 2031 is past the parameters' table of year texts: the year is written.
TEST_F(NoiDeclaration, ADataYearPastTheYearTextTableGetsItsYear) {
  useMonth(3, 2031);
  markReady({1});
  declareAllWithoutCopy(1);
  EXPECT_EQ(declaration().substr(0, 7), "3,2031,");
}

TEST_F(NoiDeclaration, NoReadyPersonWritesAnEmptyFileAndOffersNoCopy) {
  markReady({});
  view.menu(virel32::kNoiFileOfChosenCommand);
  chooseNothing();
  expectSummary(0, 0, 0);
  exitProgram();
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(declaration(), "");
  expectGolden(report(), NOI_GOLDEN_DIR, "noi_pages_none.kwy");
  EXPECT_EQ(standInArguments("TX32"), "");
}

TEST_F(NoiDeclaration, AnUnwritableFileIsReportedAndNothingElseHappens) {
  markReady({1});
  std::filesystem::create_directory(data("empl20xx.txt"));
  view.menu(virel32::kNoiFileOfAllCommand);
  exitProgram();
  EXPECT_EQ(run(), 0);
  ASSERT_EQ(recorder.shown.size(), 1u);
  EXPECT_EQ(recorder.shown[0].text,
            "Файлът empl20xx.txt НЕ е записан (старият файл е запазен):\r\nна мястото на файла има папка"_cp.str());
  EXPECT_TRUE(viewerStarts().empty());
  EXPECT_EQ(standInArguments("TX32"), "");
}

// Persons and a firm whose texts hold every hostile text: one well-formed
// line per ready person, and the changed texts listed after the summary.
TEST_F(NoiDeclaration, HostileTextsGiveOneWellFormedLinePerPersonAndAreListed) {
  const std::vector<std::string> hostile = testing_support::HostileTexts();
  // Person 4 has left the firm.
  const std::vector<int> ready = {1, 2, 3, 5, 6, 7, 8, 9, 10, 11, 12};
  ASSERT_LE(hostile.size(), 2 * ready.size());
  markReady(ready);
  changeDatabase([&](engine::RecordEngine& e, const records::ParametersRecord& parameters) {
    for (std::size_t i = 0; i < ready.size(); ++i) {
      ASSERT_TRUE(record_io::ReadPerson(e, parameters, ready[i]).ok());
      records::PersonRecord p = record_io::PersonArea(e);
      const std::string& text = hostile[i % hostile.size()];
      p.setFirstName(hostile[(i + ready.size()) % hostile.size()]);
      p.setFullFamilyName(text);
      p.setIdentityNumber(text);
      ASSERT_TRUE(record_io::WritePerson(e, parameters, ready[i]).ok());
    }
  });
  view.menu(virel32::kNoiFileOfAllCommand);
  view.expect("the summary",
              [](const kit::Model& m) { return m.dialog(kFiveLineDialog) ? std::string() : "no summary"; });
  view.button(1);
  answerCopyQuestion(false);
  exitProgram();
  EXPECT_EQ(run(), 0);
  const std::string file = declaration();
  EXPECT_EQ(testing_support::CheckNoiFile(file, static_cast<int>(ready.size()), 53), "") << cp1251::toUtf8(file);
  ASSERT_EQ(recorder.shown.size(), 1u);
  const std::string listed = cp1251::toUtf8(recorder.shown[0].text);
  EXPECT_NE(listed.find("empl20xx.txt"), std::string::npos);
  EXPECT_NE(listed.find("лице No 1 \"Изток\" ООД: фамилия"), std::string::npos) << listed;
  EXPECT_NE(listed.find("лице No 7 Ред едно  Р: ЕГН"), std::string::npos) << listed;
}

// Family names pasted with dashes and "…", and one kept in the DOS layout:
// each as it reads in the file (not "ЦЦ", "ЕЕ"), and each person's name in
// the list of changed texts, a DOS one named so.
TEST_F(NoiDeclaration, FamilyNamesOfEitherCodePageAreFiledAsTheyReadAndListed) {
  markReady({1, 3, 5});
  changeDatabase([&](engine::RecordEngine& e, const records::ParametersRecord& parameters) {
    const std::pair<int, std::string> names[] = {
        {1, "Smith\x96\x96Jones"}, {3, "Dupont\x85\x85"}, {5, testing_support::InDosLayout("Цанков"_cp)}};
    for (const auto& [n, name] : names) {
      ASSERT_TRUE(record_io::ReadPerson(e, parameters, n).ok());
      record_io::PersonArea(e).setFullFamilyName(name);
      ASSERT_TRUE(record_io::WritePerson(e, parameters, n).ok());
    }
  });
  declareAllWithoutCopy(3);
  const std::string file = declaration();
  EXPECT_EQ(testing_support::CheckNoiFile(file, 3, 53), "") << cp1251::toUtf8(file);
  for (const std::string& filed :
       {std::string(",\"Smith--Jones\","), std::string(",\"Dupont.....\","), ",\"Цанков\","_cp.str()})
    EXPECT_NE(file.find(filed), std::string::npos) << cp1251::toUtf8(filed) << "\n" << cp1251::toUtf8(file);
  ASSERT_EQ(recorder.shown.size(), 1u);
  const std::string listed = cp1251::toUtf8(recorder.shown[0].text);
  EXPECT_NE(listed.find("лице No 1 Smith--Jone: фамилия\r\n"), std::string::npos) << listed;
  EXPECT_NE(listed.find("лице No 3 Dupont......: фамилия\r\n"), std::string::npos) << listed;
  EXPECT_NE(listed.find("лице No 5 Цанков: фамилия (DOS кирилица)"), std::string::npos) << listed;
}

// The demo firm's month, formed and declared, with hostile names: one
// well-formed line for each of its eleven current persons, each with his
// insurable income, no sign of the code page turned into a letter, and the
// changed names listed.
TEST_F(NoiDeclaration, TheDemoFirmWithHostileNamesGivesAWellFormedLineOfEveryCurrentPerson) {
  const fixtures::FixtureDatabase demo = testing_support::HostileDemoCompany(6, 2026);
  useDatabase(demo);
  declareAllWithoutCopy(11);
  const std::string file = declaration();
  EXPECT_EQ(testing_support::CheckNoiFile(file, 11, 53), "") << cp1251::toUtf8(file);
  for (const std::string& line : testing_support::CrLfLines(file)) {
    // Fields 1..53; field 4 is the EGN, field 34 the month's social
    // insurable income.
    std::vector<std::string> fields(1);
    for (const char c : line) {
      if (c == ',')
        fields.emplace_back();
      else
        fields.back() += c;
    }
    ASSERT_EQ(fields.size(), 53u);
    EXPECT_NE(fields[33], "0.00") << cp1251::toUtf8(line);
    // The letters of the line: the person's family name, then his initials
    // (each from his name as the file takes it, so from any of its letters).
    std::string letters;
    for (const fixtures::FixturePerson& fp : demo.persons) {
      const records::ConstPersonRecord p(fp.person);
      if (fields[3] == "\"" + std::string(p.identityNumber()) + "\"")
        letters = testing_support::CyrillicLettersFor(p.fullFamilyName()) +
                  testing_support::CyrillicLettersFor(p.firstName()) +
                  testing_support::CyrillicLettersFor(p.middleName());
    }
    EXPECT_FALSE(letters.empty()) << cp1251::toUtf8(line);
    EXPECT_TRUE(testing_support::LettersComeFrom(line, letters)) << cp1251::toUtf8(line);
  }
  ASSERT_EQ(recorder.shown.size(), 1u);
  EXPECT_NE(cp1251::toUtf8(recorder.shown[0].text).find("фамилия"), std::string::npos);
}

// A write that fails part-way (a file-size limit in a forked child, as a
// full disk would) keeps last month's file, and the user is told why; there
// is no summary, no page and no copy.
TEST_F(NoiDeclaration, AWriteFailingPartWayKeepsTheOldFileAndSaysWhy) {
  std::ofstream(data("empl20xx.txt"), std::ios::binary) << "the file of last month\r\n";
  markReady({1, 2, 3, 5, 6, 7, 8, 9});
  rlimit limit{};
  ::getrlimit(RLIMIT_FSIZE, &limit);
  const auto failing = [&] {
    std::signal(SIGXFSZ, SIG_IGN);
    // Only around the command: the database's header (512 bytes) may still
    // be written in its lock cycles.
    view.expect("the limit", [&](const kit::Model&) {
      const rlimit small{1000, limit.rlim_max};
      ::setrlimit(RLIMIT_FSIZE, &small);
      return std::string();
    });
    view.menu(virel32::kNoiFileOfAllCommand);
    view.expect("no limit", [&](const kit::Model&) {
      ::setrlimit(RLIMIT_FSIZE, &limit);
      return std::string();
    });
    exitProgram();
    if (run() != 0) std::_Exit(10);
    if (recorder.shown.size() != 1u ||
        recorder.shown[0].text !=
            "Файлът empl20xx.txt НЕ е записан (старият файл е запазен):\r\nфайлът надхвърля разрешения размер"_cp.str())
      std::_Exit(11);
    if (declaration() != "the file of last month\r\n") std::_Exit(12);
    if (!viewerStarts().empty() || standInArguments("TX32") != "") std::_Exit(13);
    std::_Exit(0);
  };
  EXPECT_EXIT(failing(), ::testing::ExitedWithCode(0), "");
}

TEST_F(NoiDeclaration, APlantedLinkIsNotWrittenThrough) {
  std::ofstream(data("elsewhere.txt"), std::ios::binary) << "not for the agency";
  std::filesystem::create_symlink(data("elsewhere.txt"), data("empl20xx.txt"));
  markReady({1});
  declareAllWithoutCopy(1);
  EXPECT_EQ(readFile(data("elsewhere.txt")), "not for the agency");
  EXPECT_FALSE(std::filesystem::is_symlink(data("empl20xx.txt")));
  EXPECT_EQ(testing_support::CheckNoiFile(declaration(), 1, 53), "");
}

TEST_F(NoiDeclaration, ADepartedPersonIsNeverWritten) {
  markReady({1, 3});
  changeDatabase([](engine::RecordEngine& e, const records::ParametersRecord& parameters) {
    ASSERT_TRUE(record_io::ReadPerson(e, parameters, 3).ok());
    records::PersonRecord person = record_io::PersonArea(e);
    record_io::SetPersonLeft(person, record_io::KindBase(e), true);
    ASSERT_TRUE(record_io::WritePerson(e, parameters, 3).ok());
  });
  declareAllWithoutCopy(1);
  EXPECT_EQ(declaration().find("9006252109"), std::string::npos);
  EXPECT_NE(declaration().find("7503141235"), std::string::npos);
}

// A month record that cannot be read ends the run: no file cut short is
// left for the clerk (the old one stays), and there is no summary, no page
// and no copy.
TEST_F(NoiDeclaration, AReadFailureEndsTheRunKeepingTheOldFile) {
  std::ofstream(data("empl20xx.txt"), std::ios::binary) << "the file of last month\r\n";
  markReady({1, 3});
  changeDatabase([](engine::RecordEngine& e, const records::ParametersRecord& parameters) {
    ASSERT_TRUE(e.Delete(record_io::PersonMonthNumber(parameters, 3)).ok());
  });
  view.menu(virel32::kNoiFileOfAllCommand);
  exitProgram();
  EXPECT_EQ(run(), 0);
  ASSERT_EQ(recorder.shown.size(), 1u);
  EXPECT_NE(recorder.shown[0].text.find("Неизправност в данните"_cp.str()), std::string::npos);
  EXPECT_EQ(declaration(), "the file of last month\r\n");
  EXPECT_TRUE(viewerStarts().empty());
  EXPECT_EQ(standInArguments("TX32"), "");
}

TEST_F(NoiDeclaration, AFailingCopyIsReported) {
  markReady({1});
  addStandIn("TX32", "exit 3");
  view.menu(virel32::kNoiFileOfAllCommand);
  expectSummary(1, 1, 1);
  answerCopyQuestion(true);
  exitProgram();
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(boxes(), std::vector<std::string>{"  === Проблем с копирането на файла за НОИ ==="});
}

// The real main program, driven by a script file, writes the file of every
// ready person and starts the copy centre with the authority's name.
TEST_F(NoiDeclaration, TheRealMainProgramWritesTheFileAndStartsTheCopyCentre) {
  markReady({1, 2, 3, 5});
  std::filesystem::create_symlink(VIREL32_PROGRAM, programDir.file("virel32"));
  std::ofstream(data("script.txt")) << KitScript()
                                           .program("virel32")
                                           .key("Esc")
                                           .menu(virel32::kNoiFileOfAllCommand)
                                           .expectDialog(kFiveLineDialog)
                                           .button(1)
                                           .expectDialog(kQuestionDialog)
                                           .button(1)
                                           .key("End")
                                           .text();
  const int exitCode = testing_support::runScripted(programDir.file("virel32"), {}, dataDir.path(), data("script.txt"),
                                                    data("transcript.txt"));
  const std::string log = readFile(data("transcript.txt"));
  EXPECT_EQ(exitCode, 0) << log;
  EXPECT_EQ(declaration(), readFile(std::string(NOI_GOLDEN_DIR) + "/empl_all_2026.txt"));
  EXPECT_EQ(standInArguments("TX32"), "empl20xx.txt Empl2021_831641791.txt /o\n");
  EXPECT_EQ(viewerStarts().size(), 1u);
  EXPECT_FALSE(std::filesystem::exists(data("1.tmp")));
  EXPECT_TRUE(engine::checkDatabase(databasePath(), {.closed = true}).empty());
}

}  // namespace
}  // namespace virel32_test
