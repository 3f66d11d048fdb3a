// The declaration-6 data: the sums over the sample company's persons, the
// blocks as the dialog starts them, the agency's file line byte for byte in
// its one- and two-block forms, the printed form, and a file that cannot be
// written.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>

#include <filesystem>
#include <fstream>
#include <functional>

#include "main/virel32/declarations/declaration6_data.h"
#include "platform/os/cp1251.h"
#include "platform/os/io_status.h"
#include "shared/fixtures/sample_company.h"
#include "shared/payroll_io/compute_person_month.h"
#include "shared/record_io/person_io.h"
#include "shared/record_io/settings_io.h"
#include "support/file_layouts.h"
#include "support/golden_file.h"
#include "support/hostile_texts.h"
#include "support/temp_dir.h"
#include "support/whole_file.h"

namespace {

using namespace cp1251::literals;
using virel32::Declaration6Block;
using virel32::Declaration6Sums;

using testing_support::expectGolden;
using testing_support::readFile;

// Splits at every comma and knows nothing of quotes, so the counts and indexes below hold because
// the sample texts contain no comma. Empty fields are kept: n commas give n + 1 fields, and an
// empty line gives one empty field.
std::vector<std::string> fieldsOf(const std::string& line) {
  std::vector<std::string> fields;
  std::string field;
  for (char c : line) {
    if (c == ',') {
      fields.push_back(field);
      field.clear();
    } else {
      field += c;
    }
  }
  fields.push_back(field);
  return fields;
}

// The sample company of May 2026 opened through an engine of the test.
class SampleCompany : public ::testing::Test {
 protected:
  // The order matters: the file is built, the engine opens it, and the settings are read through
  // the engine. Failures are reported with EXPECT because ASSERT returns from its function, which
  // a constructor does not allow.
  SampleCompany() {
    const std::string name = fixtures::DatabaseFileName(5, 2026);
    EXPECT_EQ(fixtures::BuildDatabase(dir.path(), fixtures::SampleCompany(5, 2026)), 0);
    e.setWorkFolder(dir.path());
    EXPECT_TRUE(e.Defin({.databaseName = name + " ", .userSlot = 16}).ok());
    EXPECT_TRUE(record_io::LoadSettingsRecords(e, settings).ok());
  }
  // Closes the database before the members are destroyed. dir is declared before e, so the folder
  // outlives the engine.
  ~SampleCompany() override { e.EndP().ignore(); }

  Declaration6Sums sum() {
    Declaration6Sums sums;
    EXPECT_TRUE(virel32::SumDeclaration6(e, settings, results, sums).ok());
    return sums;
  }
  records::ParametersRecord parameters() { return records::SettingsRecords(settings).parameters; }
  // The person's own contribution to the sums.
  Declaration6Sums personAlone(int linom) {
    Declaration6Sums one;
    // ReadPerson fills the engine's record areas, ComputePersonMonth turns them into results, and
    // AddDeclaration6Person adds those to sums that start at zero.
    EXPECT_TRUE(record_io::ReadPerson(e, parameters(), linom).ok());
    payroll_io::ComputePersonMonth(e, settings, results);
    virel32::AddDeclaration6Person(one, results);
    return one;
  }

  testing_support::TempDir dir;
  engine::RecordEngine e;
  records::SettingsImages settings{};
  payroll::MonthResults results;
};

TEST_F(SampleCompany, SumsOverTheCurrentPersons) {
  const Declaration6Sums sums = sum();
  EXPECT_EQ(sums.persons, 3);
  // Rows 10 to 15 are blockA[0] to blockA[5]. Row 16 is kept apart as incomeTax, because it goes
  // into the second block.
  const struct {
    const char* row;
    double value;
    double expected;
  } rows[] = {
      {"10 social insurance", sums.blockA[0], 1500.04}, {"11 teachers' fund", sums.blockA[1], 0},
      {"12 universal fund", sums.blockA[2], 419.01},    {"13 professional fund", sums.blockA[3], 0},
      {"14 health insurance", sums.blockA[4], 670.42},  {"15 guarantee fund", sums.blockA[5], 8.38},
      {"16 income tax", sums.incomeTax, 744.62},
  };
  for (const auto& r : rows) EXPECT_NEAR(r.value, r.expected, 0.0005) << r.row;
}

TEST_F(SampleCompany, PersonsLeftOutAddNothing) {
  const Declaration6Sums all = sum();
  const Declaration6Sums one = personAlone(1);
  // If this person added nothing, leaving the person out could not be seen in the sums.
  ASSERT_GT(one.blockA[0], 0.0);
  struct Case {
    const char* what;
    std::function<void(records::PersonRecord&)> change;
    bool dropMonth;
  };
  const std::vector<Case> cases = {
      {"outside declaration 6", [](records::PersonRecord& p) { p.setOutsideDecl6Flag(1); }, false},
      {"salary data not active", [](records::PersonRecord& p) { p.setSalaryActiveWord(0); }, false},
      {"no month record", [](records::PersonRecord&) {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(record_io::ReadPerson(e, parameters(), 1).ok());
    // Copies, not references: the areas are used again while the sums are made, and these images
    // bring person 1 back afterwards.
    const records::RecordImage person = e.area(records::PersonRecord::kClass);
    const records::RecordImage month = e.area(records::PersonMonthRecord::kClass);
    // A view over the engine's own area, so the change reaches what WritePerson stores.
    records::PersonRecord view = record_io::PersonArea(e);
    c.change(view);
    ASSERT_TRUE(record_io::WritePerson(e, parameters(), 1).ok());
    // The deletion follows WritePerson, which stores the month record too, as the restoring step
    // below relies on. In the other order the month would come back.
    if (c.dropMonth) {
      ASSERT_TRUE(e.Delete(record_io::PersonMonthNumber(parameters(), 1)).ok());
    }

    const Declaration6Sums without = sum();
    EXPECT_EQ(without.persons, all.persons - 1);
    // Row 10 is rounded after each person, so the total less one person may be off by a fraction
    // of a cent; hence 0.005 here and 1e-6 for the sums that are not rounded.
    EXPECT_NEAR(without.blockA[0], all.blockA[0] - one.blockA[0], 0.005);
    EXPECT_NEAR(without.blockA[4], all.blockA[4] - one.blockA[4], 1e-6);
    EXPECT_NEAR(without.incomeTax, all.incomeTax - one.incomeTax, 1e-6);

    // Both images go back before the write, so that the next case starts from the full company;
    // the sum after it confirms this.
    e.area(records::PersonRecord::kClass) = person;
    e.area(records::PersonMonthRecord::kClass) = month;
    ASSERT_TRUE(record_io::WritePerson(e, parameters(), 1).ok());
    EXPECT_EQ(sum().persons, all.persons);
  }
}

TEST(Declaration6Sums, SocialRowRoundsAfterEveryPersonTheOthersDoNot) {
  payroll::MonthResults r;
  r.pensionContribution = 0.004;
  r.personalSocial = 0.001;  // 0.005 a person: rounds up to 0.01 each time
  r.teachersFundContribution = 0.004;
  r.universalFundContribution = 1.5;
  r.personalPension = 0.25;
  r.employerHealthTotal = 2;
  r.personalHealth = 0.125;
  r.incomeTax = 0.333;
  Declaration6Sums sums;
  // Row 10 goes from 0.005 to 0.01, from 0.015 to 0.02 and from 0.025 to 0.03; rounding once at
  // the end would give 0.02. The others are plain sums: 3 * 0.004 = 0.012, 3 * (1.5 + 0.25) = 5.25
  // and 3 * (2 + 0.125) = 6.375.
  for (int i = 0; i < 3; ++i) virel32::AddDeclaration6Person(sums, r);
  EXPECT_DOUBLE_EQ(sums.blockA[0], 0.03);
  EXPECT_DOUBLE_EQ(sums.blockA[1], 0.012);
  EXPECT_DOUBLE_EQ(sums.blockA[2], 5.25);
  EXPECT_DOUBLE_EQ(sums.blockA[4], 6.375);
  EXPECT_DOUBLE_EQ(sums.incomeTax, 0.999);
  EXPECT_EQ(sums.persons, 3);
}

TEST(Declaration6Blocks, StartFromTheSumsDatedTheLastDayOfTheMonth) {
  Declaration6Sums sums;
  sums.blockA = {10, 11, 12, 13, 14, 15};
  sums.incomeTax = 16.5;
  const auto blocks = virel32::InitialDeclaration6Blocks(sums, 28, 2, 2026);
  // Eight amounts, ten characters wide, then the date and two more digits without a separator. The
  // six sums fill the first block, and the tax is the seventh amount of the second.
  EXPECT_EQ(virel32::Declaration6DisplayText(blocks[0]),
            "     10.00     11.00     12.00     13.00     14.00     15.00      0.00      0.0028.02.202650");
  EXPECT_EQ(virel32::Declaration6DisplayText(blocks[1]),
            "      0.00      0.00      0.00      0.00      0.00      0.00     16.50      0.0028.02.202680");
}

// A firm whose name is kept in the DOS code page, its telephone written in
// digit groups.
virel32::Declaration6Firm sampleFirm() {
  virel32::Declaration6Firm firm;
  firm.bulstat = "831641791XYZ";
  firm.name = "\x94\x88\x90\x8C\x80 \x85\x8E\x8E\x84";  // "ФИРМА ЕООД" in code page 866
  firm.mail = "firm@example.bg";
  // The spaces are dropped on the way to the file, which gets 044621705.
  firm.phone = "044 62 17 05";
  firm.periodMonth = 5;
  firm.yearText = "2026  ";
  return firm;
}

std::array<Declaration6Block, 2> sampleBlocks() {
  Declaration6Sums sums;
  sums.blockA = {1234.56, 0, 0.5, 0, 987.65, 12.3};
  // The tax is the one amount of the second block, so it alone decides that the file has two
  // blocks; the one-block test clears it.
  sums.incomeTax = 345.67;
  auto blocks = virel32::InitialDeclaration6Blocks(sums, 31, 5, 2026);
  // Changes the date in place from 31.05.2026 to 31/05/2026, the form in which the file carries
  // it.
  for (auto& b : blocks) virel32::SlashDeclaration6Date(b.date);
  return blocks;
}

TEST(Declaration6File, OneBlockWhenBlockBIsAllZero) {
  auto blocks = sampleBlocks();
  blocks[1].amounts = {};
  ASSERT_FALSE(virel32::Declaration6HasSecondBlock(blocks[1]));
  const std::string record = virel32::Declaration6Record(virel32::Declaration6Layout(sampleFirm(), blocks[0], nullptr));
  ASSERT_EQ(record.back(), '\x1a');
  // The closing 0x1A byte is cut off first, or it would stick to the last field.
  const auto fields = fieldsOf(record.substr(0, record.size() - 1));
  // There are 59 fields in both forms: without a second block its places stay empty instead of
  // disappearing, so the last field keeps index 58.
  ASSERT_EQ(fields.size(), 59u);
  EXPECT_EQ(fields[1], "\"ФИРМА ЕООД\""_cp.str());
  EXPECT_EQ(fields[4], "\"044621705\"");
  EXPECT_EQ(fields[5], "\"\"");
  EXPECT_EQ(fields[13], "0.50");
  for (std::size_t k = 19; k < 58; ++k) EXPECT_EQ(fields[k], "") << k;
  EXPECT_EQ(fields[58], "\"NRAD62007\"");
  testing_support::TempDir dir;
  ASSERT_TRUE(virel32::WriteDeclaration6File(dir.file(virel32::kDeclaration6File), record).ok());
  expectGolden(readFile(dir.file(virel32::kDeclaration6File)), DECLARATION6_GOLDEN_DIR, "nra6_one_block.txt");
}

TEST(Declaration6File, TwoBlocksWhenBlockBHasAnAmount) {
  const auto blocks = sampleBlocks();
  ASSERT_TRUE(virel32::Declaration6HasSecondBlock(blocks[1]));
  const std::string record =
      virel32::Declaration6Record(virel32::Declaration6Layout(sampleFirm(), blocks[0], &blocks[1]));
  const auto fields = fieldsOf(record.substr(0, record.size() - 1));
  ASSERT_EQ(fields.size(), 59u);
  // The second block starts at field 19, 13 fields after the first. The third amount of the first
  // block is field 13, so its amounts start at 11 and those of the second at 24; the tax, seventh
  // there, is field 30, and the eight amounts end at 31.
  EXPECT_EQ(fields[19], "05");
  EXPECT_EQ(fields[21], "31/05/2026");
  EXPECT_EQ(fields[23], "8");
  EXPECT_EQ(fields[30], "345.67");
  for (std::size_t k = 32; k < 58; ++k) EXPECT_EQ(fields[k], "") << k;
  testing_support::TempDir dir;
  ASSERT_TRUE(virel32::WriteDeclaration6File(dir.file(virel32::kDeclaration6File), record).ok());
  expectGolden(readFile(dir.file(virel32::kDeclaration6File)), DECLARATION6_GOLDEN_DIR, "nra6_two_blocks.txt");
}

TEST(Declaration6File, AnUnwritableFileIsReported) {
  testing_support::TempDir dir;
  // A directory under the file's name makes the write fail even for root, whom missing write
  // permission would not stop.
  std::filesystem::create_directory(dir.file(virel32::kDeclaration6File));
  EXPECT_FALSE(virel32::WriteDeclaration6File(dir.file(virel32::kDeclaration6File), "x").ok());
}

TEST(Declaration6File, EveryHostileFirmTextGivesOneWellFormedLine) {
  const auto blocks = sampleBlocks();
  testing_support::TempDir dir;
  for (const std::string& hostile : testing_support::HostileTexts()) {
    virel32::Declaration6Firm firm = sampleFirm();
    firm.name = firm.mail = firm.phone = firm.bulstat = hostile;
    const std::string record = virel32::Declaration6Record(virel32::Declaration6Layout(firm, blocks[0], &blocks[1]));
    EXPECT_TRUE(virel32::Declaration6RecordIsWellFormed(record)) << cp1251::toUtf8(hostile);
    ASSERT_TRUE(virel32::WriteDeclaration6File(dir.file(virel32::kDeclaration6File), record).ok());
    const std::string file = readFile(dir.file(virel32::kDeclaration6File));
    // A second check, separate from the program's own one above and made on the bytes that reached
    // the disk; an empty answer means no fault was found.
    EXPECT_EQ(testing_support::CheckDeclaration6File(file), "") << cp1251::toUtf8(hostile);
    // No quote or "№" of the firm's texts becomes a letter in the file.
    EXPECT_EQ(file.find("Изток"_cp.str()) == std::string::npos, hostile.find("Изток"_cp.str()) == std::string::npos);
  }
  // A firm name of quotes and "№" with Windows letters: the plain texts stay.
  virel32::Declaration6Firm firm = sampleFirm();
  // The quotation marks are dropped and the number sign becomes N, while the Cyrillic letters
  // stay.
  firm.name = "„Изток“ № 2"_cp;
  const auto fields = fieldsOf(virel32::Declaration6Record(virel32::Declaration6Layout(firm, blocks[0], nullptr)));
  EXPECT_EQ(fields[1], "\"Изток N 2\""_cp.str());
}

// Each text whose code page the file must tell, as the firm's name, e-mail
// and telephone: the file and the printed form are those of its plain text
// (no sign read as a DOS letter, a DOS name in 1251 letters).
TEST(Declaration6File, EachTextIsFiledAsItsPlainText) {
  const auto blocks = sampleBlocks();
  auto fileAndForm = [&](const std::string& text) {
    virel32::Declaration6Firm firm = sampleFirm();
    firm.name = firm.mail = firm.phone = text;
    // One layout feeds both the record and the form, so a text read wrongly for either shows in
    // one comparison. The line break put between them marks where the record ends for the file
    // check below.
    const std::string layout = virel32::Declaration6Layout(firm, blocks[0], nullptr);
    std::string form;
    for (const std::string& line : virel32::Declaration6Form(layout)) form += line + "\n";
    return virel32::Declaration6Record(layout) + "\r\n" + form;
  };
  for (const testing_support::FiledText& t : testing_support::CodePageTexts()) {
    const std::string filed = fileAndForm(t.stored);
    EXPECT_EQ(filed, fileAndForm(t.filed)) << cp1251::toUtf8(t.filed);
    EXPECT_EQ(testing_support::CheckDeclaration6File(filed.substr(0, filed.find("\r\n") + 2)), "")
        << cp1251::toUtf8(t.filed);
  }
}

// Every byte of the code page in the firm's name: a well-formed file whose
// letters are only the name's own (no sign became a letter through the
// code-page shift).
TEST(Declaration6File, EveryByteOfTheCodePageInTheFirmNameGivesPlainText) {
  const auto blocks = sampleBlocks();
  testing_support::TempDir dir;
  for (const std::string& name : testing_support::EveryByteNames(40)) {
    virel32::Declaration6Firm firm = sampleFirm();
    firm.name = name;
    const std::string record = virel32::Declaration6Record(virel32::Declaration6Layout(firm, blocks[0], &blocks[1]));
    ASSERT_TRUE(virel32::WriteDeclaration6File(dir.file(virel32::kDeclaration6File), record).ok());
    const std::string file = readFile(dir.file(virel32::kDeclaration6File));
    EXPECT_EQ(testing_support::CheckDeclaration6File(file), "") << cp1251::toUtf8(name);
    // A line can be well formed and still hold a wrong letter, so the letters are checked against
    // those the name itself can give.
    EXPECT_TRUE(testing_support::LettersComeFrom(file, testing_support::CyrillicLettersFor(name)))
        << cp1251::toUtf8(name) << ": " << cp1251::toUtf8(file);
  }
}

TEST(Declaration6File, AWriteFailingPartWayKeepsTheOldFileAndSaysWhy) {
  testing_support::TempDir dir;
  const std::string path = dir.file(virel32::kDeclaration6File);
  // The temporary stream closes at the end of the statement, so the old contents are in the file
  // before the failing write starts.
  std::ofstream(path, std::ios::binary) << "the declaration of last month";
  const auto blocks = sampleBlocks();
  const std::string record =
      virel32::Declaration6Record(virel32::Declaration6Layout(sampleFirm(), blocks[0], &blocks[1]));
  // Runs in the child process of EXPECT_EXIT, so the size limit and the ignored signal do not
  // reach the other tests.
  const auto failing = [&] {
    // By default SIGXFSZ ends the process; when it is ignored, the write returns an error that the
    // code can report.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    // The record is longer than 100 bytes, so the write breaks off part way. The hard limit stays
    // as it was.
    const rlimit small{100, limit.rlim_max};
    ::setrlimit(RLIMIT_FSIZE, &small);
    const os::OutgoingWrite write = virel32::WriteDeclaration6File(path, record);
    // The exit codes tell the failures apart: 10 for a wrong result or reason, 11 for a changed
    // old file, 12 when the folder holds anything but that one file, such as an unfinished copy.
    if (write.ok() || write.reason() != "файлът надхвърля разрешения размер"_cp.str()) std::_Exit(10);
    if (readFile(path) != "the declaration of last month") std::_Exit(11);
    std::_Exit(std::distance(std::filesystem::directory_iterator(dir.path()), {}) == 1 ? 0 : 12);
  };
  EXPECT_EXIT(failing(), ::testing::ExitedWithCode(0), "");
}

TEST(Declaration6File, APlantedLinkIsNotWrittenThrough) {
  testing_support::TempDir dir;
  std::ofstream(dir.file("vr4-05.26"), std::ios::binary) << "the period database";
  // The link stands under the output name and points to the database beside it. The write has to
  // put a plain file in place of the link; opening the link for writing would change the database.
  std::filesystem::create_symlink(dir.file("vr4-05.26"), dir.file(virel32::kDeclaration6File));
  const auto blocks = sampleBlocks();
  const std::string record = virel32::Declaration6Record(virel32::Declaration6Layout(sampleFirm(), blocks[0], nullptr));
  ASSERT_TRUE(virel32::WriteDeclaration6File(dir.file(virel32::kDeclaration6File), record).ok());
  EXPECT_EQ(readFile(dir.file("vr4-05.26")), "the period database");
  EXPECT_FALSE(std::filesystem::is_symlink(dir.file(virel32::kDeclaration6File)));
  EXPECT_EQ(readFile(dir.file(virel32::kDeclaration6File)), record + "\r\n");
}

// The year text of the table for the years it holds, the year itself for
// every other data year (a new database's table is all zeros).
TEST(PeriodYearText, FromTheTableOrBuiltFromTheYear) {
  std::array<std::uint8_t, records::kFileRecordBytes> image{};
  records::ParametersRecord parameters(image);
  // With the table all zeros the text is 2013 plus the index, padded to six characters: 13 gives
  // 2026 and 45 gives 2058. Index -20 gives six spaces instead of a year.
  const std::pair<int, std::string> cases[] = {{13, "2026  "}, {17, "2030  "}, {45, "2058  "},
                                               {1, "2014  "},  {0, "2013  "},  {-20, "      "}};
  for (const auto& [index, text] : cases) {
    parameters.setPeriodYearIndex(static_cast<std::int16_t>(index));
    EXPECT_EQ(virel32::PeriodYearText(parameters), text) << index;
  }
  // The same index 13 as in the first case, now with an entry in the table: the entry wins over
  // the built year.
  parameters.setYearText(13, "2026г."_cp);
  parameters.setPeriodYearIndex(13);
  EXPECT_EQ(virel32::PeriodYearText(parameters), "2026г."_cp.str());
}

TEST(Declaration6Form, FilledFromTheLayoutOfEachBlock) {
  const auto blocks = sampleBlocks();
  const virel32::Declaration6Firm firm = sampleFirm();
  std::string printed;
  // Each block gets a form of its own and is passed as the first block with no second, so both are
  // printed from the same fields of the layout.
  for (const auto& block : blocks)
    for (const std::string& line : virel32::Declaration6Form(virel32::Declaration6Layout(firm, block, nullptr))) {
      ASSERT_EQ(line.size(), 64u);
      printed += line + "\n";
    }
  expectGolden(printed, DECLARATION6_GOLDEN_DIR, "nra6_form.txt");
}

}  // namespace
