// The declaration lines by data year: one person with every kind of value
// written in each of the five layouts and compared byte for byte, and the
// rules of the adjustments and of the compaction as tables.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>

#include "main/virel32/declarations/noi_record.h"
#include "platform/os/cp1251.h"
#include "shared/records/person_month_record.h"
#include "shared/records/person_record.h"
#include "support/file_layouts.h"
#include "support/golden_file.h"
#include "support/hostile_texts.h"

namespace virel32_test {
namespace {

using namespace cp1251::literals;
using records::PersonMonthRecord;
using records::PersonRecord;

using testing_support::expectGolden;

struct Sample {
  records::RecordImage person{}, month{};
  Sample() {
    person.fill(' ');
    month.fill(0);
    PersonRecord p(person);
    // Zeros from the activity words on, the family-name tail aside.
    namespace field = records::person_field;
    for (std::size_t off = field::salaryActiveWord.offset; off < field::familyNameTail.offset; ++off) person[off] = 0;
    for (std::size_t off = field::familyNameTail.end(); off < person.size(); ++off) person[off] = 0;
    p.setFirstName("Петър"_cp);
    p.setMiddleName("Иванов"_cp);
    p.setFullFamilyName("Петрова Петкова"_cp);
    p.setIdentityNumber("8804011234");
    p.setPostalCode("1000");
    p.setRegion("София град"_cp);
    p.setTown("София"_cp);
    p.setStreet("ул. \"Оборище\", 5"_cp);
    p.setInsuredType(1);
    p.setWorkTimeCode1(8);
    p.setWorkTimeCode2(1);
    p.setStartDay(1, 1);
    p.setStopDay(1, 31);
    p.setInsuredDays(1, 21);
    p.setInsuredDays(5, 2);
    p.setCompensationDays(2, 3);  // the employer's sick days in row 2
    p.setTerminationCodes("123456");
    p.setActivityCode(4719);
    p.setProfessionGroup(5);
    p.setSecondInsuredTypeWord(3);
    p.setFirstStartDayCopy(1);
    p.setFirstStopDayCopy(31);
    p.setOldLayoutWord(7);
    p.setDisabledFlag(1);
    p.setSixthDayWord(4);
    p.setRate(records::person_field::employerPensionRate, 8.38f);
    p.setRate(records::person_field::illnessRate, 1.4f);
    p.setRate(records::person_field::unemploymentRate, 0.4f);
    p.setRate(records::person_field::personalPensionRate, 6.58f);
    p.setRate(records::person_field::professionalFundRate, 2.8f);
    p.setRate(records::person_field::personalUniversalFundRate, 2.2f);
    p.setRate(records::person_field::universalFundRate, 0.5f);
    p.setRate(records::person_field::teachersFundRate, 0.12f);
    p.setRate(records::person_field::accidentRate, 0.4f);
    p.setRate(records::person_field::employerHealthRate, 4.8f);
    p.setRate(records::person_field::personalHealthRate, 3.2f);
    p.setRate(records::person_field::guaranteeFundRate, 12.5f);
    p.setRate(records::person_field::socialExpensesEmployerRate, 1.0f);
    p.setRate(records::person_field::socialExpensesPersonalRate, 0.5f);
    p.setEmployerHealthPercentOnBenefits(4.8f);
    p.setEmployerHealthPercentOnHealthOnly(3.2f);
    p.setWorkedHoursTotal(168.75f);
    p.setOvertimeHours(4.5f);
    p.setDeclaredGrossPay(1234.5f);
    p.setDeclaredTaxableIncome(1100.0f);
    p.setDeclaredMonthlyTax(110.0f);
    p.setDeclaredNetPay(950.25f);
    p.setVoluntaryPensionContributions(20.0f);
    p.setVoluntaryHealthContributions(10.0f);
    p.setMaternityHealthIncome(0.0f);
    p.setBenefitCalculationBase(15.0f);
    PersonMonthRecord m(month);
    m.setForeignerFlag(1);
    m.setSocialInsurableIncome(1234.5);
    m.setSocialExpensesSum(100.0);
    m.setHealthInsurableIncome(1234.5);
    m.setHealthOnlyAndBenefitsSum(50.0);
    m.setHalfMinimumBase(0.0);
    m.setCappedInsurableSum(1234.5);
  }
};

virel32::NoiRecordContext Context(int year, char correction = '0') {
  virel32::NoiRecordContext c;
  c.year = year;
  c.periodMonth = 5;
  c.yearText = std::to_string(year) + "  ";
  c.bulstat = "121234567           ";
  c.mainActivity = 47;
  c.employerSickRow = 2;
  c.correctionFlag = correction;
  return c;
}

TEST(NoiRecord, OnePersonInEveryLayoutByteForByte) {
  const Sample s;
  std::string lines;
  for (int year : {2026, 2020, 2018, 2016, 2010, 2014})
    lines += virel32::BuildNoiRecord(Context(year), s.person, s.month) + "\r\n";
  lines += virel32::BuildNoiRecord(Context(2026, '1'), s.person, s.month) + "\r\n";
  expectGolden(lines, NOI_GOLDEN_DIR, "noi_layouts.txt");
}

// The file's walk keeps one builder for every person: nothing of one
// person's line, values or changed texts may reach the next one's.
TEST(NoiRecord, ABuilderKeptForTheWalkMakesEachLineAsAFreshOne) {
  const Sample clean;
  Sample hostile;
  PersonRecord(hostile.person).setFullFamilyName("„Бор“,№1"_cp);
  PersonRecord(hostile.person).setStreet("ул. \"Мир\"\r\n"_cp);
  Sample noAmounts;
  noAmounts.month.fill(0);
  for (const records::FieldLayout* rate :
       {&records::person_field::employerPensionRate, &records::person_field::guaranteeFundRate,
        &records::person_field::teachersFundRate})
    PersonRecord(noAmounts.person).setRate(*rate, 0.0f);
  const Sample* walk[] = {&clean, &hostile, &noAmounts, &clean, &hostile, &clean};
  for (int year : {2026, 2016, 2010}) {
    virel32::NoiRecordBuilder builder;
    virel32::NoiAdjustedRecords kept;
    for (const Sample* s : walk) {
      const std::string line(builder.build(Context(year), s->person, s->month, kept));
      virel32::NoiAdjustedRecords fresh;
      EXPECT_EQ(line, virel32::BuildNoiRecord(Context(year), s->person, s->month, &fresh)) << year;
      EXPECT_EQ(kept.changedTexts, fresh.changedTexts) << year << " " << line;
      EXPECT_EQ(kept.fieldCount, fresh.fieldCount) << year;
      EXPECT_EQ(kept.person, fresh.person) << year;
      EXPECT_EQ(kept.month, fresh.month) << year;
    }
  }
}

TEST(NoiRecord, LayoutByDataYear) {
  using L = virel32::NoiRecordLayout;
  const std::pair<int, L> cases[] = {{2030, L::Layout2021}, {2021, L::Layout2021}, {2020, L::Layout2019},
                                     {2019, L::Layout2019}, {2018, L::Layout2017}, {2017, L::Layout2017},
                                     {2016, L::Layout2015}, {2015, L::Layout2015}, {2014, L::Layout2010},
                                     {2008, L::Layout2010}};
  for (auto [year, layout] : cases) EXPECT_EQ(virel32::NoiLayoutForYear(year), layout) << year;
}

TEST(NoiRecord, Compaction) {
  const std::pair<std::string, std::string> cases[] = {
      {" 5,2026 ,\"12       \",", "5,2026,\"12\","},
      {"\"Иван#Петров \""_cp.str(), "\"Иван Петров\""_cp.str()},
      {"\"  \",\"\"", "\"\",\"\""},
      {"1,  .50, .5", "1,0.50,0.5"},
      {"\x8f\xbf\xc0", "\xcf\xff\xc0"},  // DOS letters moved up, Windows letters kept
      {"1.5,a.b", "1.5,a.b"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(virel32::CompactNoiRecord(in), out) << in;
}

TEST(NoiRecord, AddressKeepsInnerBlanksOfEachPart) {
  records::RecordImage image{};
  image.fill(' ');
  PersonRecord p(image);
  p.setPostalCode("1 00");
  p.setRegion("Стара Загора"_cp);
  p.setTown("Нова Загора"_cp);
  p.setStreet("ул. \"Цар Симеон\", 5"_cp);
  virel32::MarkAddressBlanks(image);
  EXPECT_EQ(p.postalCode(), "1#00");
  EXPECT_EQ(p.region(), "Стара#Загора  "_cp.str());
  EXPECT_EQ(p.town(), "Нова#Загора   "_cp.str());
  EXPECT_EQ(p.street(), "ул.# Цар#Симеон  #5           "_cp.str());
}

// Hostile texts in every text of the person that the line quotes: one line
// with the layout's fields in every layout, and the changed texts named.
TEST(NoiRecord, EveryHostileTextGivesOneWellFormedLineInEveryLayout) {
  for (int year : {2026, 2020, 2018, 2016, 2010}) {
    const Sample clean;
    virel32::NoiAdjustedRecords adjusted;
    const std::string cleanLine = virel32::BuildNoiRecord(Context(year), clean.person, clean.month, &adjusted);
    const int fields = adjusted.fieldCount;
    ASSERT_EQ(testing_support::CheckQuotedCsvLine(cleanLine, fields), "") << year;
    EXPECT_TRUE(adjusted.changedTexts.empty()) << year;
    for (const std::string& hostile : testing_support::HostileTexts()) {
      Sample s;
      PersonRecord p(s.person);
      p.setFirstName(hostile);
      p.setMiddleName(hostile);
      p.setFullFamilyName(hostile);
      p.setIdentityNumber(hostile);
      p.setRegion(hostile);
      p.setTown(hostile);
      p.setStreet(hostile);
      p.setTerminationCodes(hostile);
      const std::string line = virel32::BuildNoiRecord(Context(year), s.person, s.month, &adjusted);
      EXPECT_EQ(testing_support::CheckQuotedCsvLine(line, fields), "") << year << " " << cp1251::toUtf8(hostile);
      EXPECT_EQ(adjusted.fieldCount, fields);
      // Texts longer than every field are cut first; what is cut off does
      // not count as changed.
      if (hostile.find_first_not_of(std::string(1, '\0')) != std::string::npos && hostile.size() < 40) {
        EXPECT_FALSE(adjusted.changedTexts.empty()) << year << " " << cp1251::toUtf8(hostile);
      }
    }
  }
  // A family name with typographic quotes and "№": plain letters, no shift.
  Sample s;
  PersonRecord(s.person).setFullFamilyName("„Бор“№1"_cp);
  virel32::NoiAdjustedRecords adjusted;
  const std::string line = virel32::BuildNoiRecord(Context(2026), s.person, s.month, &adjusted);
  EXPECT_NE(line.find(",\"БорN1\","_cp.str()), std::string::npos) << cp1251::toUtf8(line);
  EXPECT_EQ(adjusted.changedTexts, std::vector<std::string>{"фамилия"_cp.str()});
}

// Each text whose code page the file must tell, in the names and the
// address: in every layout the line of its plain text (no sign read as a DOS
// letter, a DOS name in 1251 letters), and each such name listed, a DOS one
// named so.
TEST(NoiRecord, EachTextIsFiledAsItsPlainTextAndListed) {
  for (int year : {2026, 2020, 2018, 2016, 2010}) {
    for (const testing_support::FiledText& t : testing_support::CodePageTexts()) {
      // A plain form longer than its sign ("..." for "…") is cut where the
      // family name is split in two fields: such a text goes into the town.
      const bool family = t.stored.size() == t.filed.size();
      auto withText = [&](const std::string& text) {
        Sample s;
        PersonRecord p(s.person);
        p.setFirstName(text);
        if (family) p.setFullFamilyName(text);
        p.setTown(text.substr(0, 14));
        return s;
      };
      const Sample stored = withText(t.stored), filed = withText(t.filed);
      virel32::NoiAdjustedRecords adjusted;
      const std::string line = virel32::BuildNoiRecord(Context(year), stored.person, stored.month, &adjusted);
      EXPECT_EQ(line, virel32::BuildNoiRecord(Context(year), filed.person, filed.month)) << cp1251::toUtf8(t.filed);
      const std::string dos = t.dos ? " (DOS кирилица)"_cp.str() : std::string();
      std::vector<std::string> listed = {"име"_cp.str() + dos};
      if (family) listed.push_back("фамилия"_cp.str() + dos);
      if (year < 2011) listed.push_back("населено място"_cp.str() + dos);
      for (const std::string& name : listed)
        EXPECT_NE(std::find(adjusted.changedTexts.begin(), adjusted.changedTexts.end(), name),
                  adjusted.changedTexts.end())
            << year << " " << cp1251::toUtf8(t.filed) << ": " << cp1251::toUtf8(name);
    }
  }
}

// Every byte of the code page in the family name and, for the oldest layout,
// in the address: a well-formed line in every layout, whose letters are only
// those of the texts (no sign became a letter through the code-page shift),
// and the text named as changed wherever a byte had to change.
TEST(NoiRecord, EveryByteOfTheCodePageInANameGivesPlainTextsInEveryLayout) {
  for (int year : {2026, 2020, 2018, 2016, 2010}) {
    for (const std::string& name : testing_support::EveryByteNames(15)) {
      Sample s;
      PersonRecord p(s.person);
      p.setFirstName("Petar");
      p.setMiddleName("Ivanov");
      p.setFullFamilyName(name);
      p.setRegion(name.substr(0, 14));
      p.setTown(name.substr(0, 14));
      p.setStreet(name);
      virel32::NoiAdjustedRecords adjusted;
      const std::string line = virel32::BuildNoiRecord(Context(year), s.person, s.month, &adjusted);
      const std::string trace = std::to_string(year) + " " + cp1251::toUtf8(name);
      EXPECT_EQ(testing_support::CheckQuotedCsvLine(line, adjusted.fieldCount), "") << trace;
      std::string letters;
      for (int copy = 0; copy < 4; ++copy) letters += testing_support::CyrillicLettersFor(name);
      EXPECT_TRUE(testing_support::LettersComeFrom(line, letters)) << trace << ": " << cp1251::toUtf8(line);
      // Letters, digits and ASCII signs but the quote and the comma go as they are.
      bool plain = true;
      for (const char c : name.substr(0, name.find('\0'))) {
        const auto b = static_cast<unsigned char>(c);
        plain = plain && b >= 0x20 && b != 0x7F && (b < 0x80 || b >= 0xC0) && c != '"' && c != ',';
      }
      EXPECT_EQ(adjusted.changedTexts.empty(), plain) << trace;
    }
  }
}

// The adjustments, each on the sample with one change, read from the line.
TEST(NoiRecord, Adjustments) {
  auto fields = [](const std::string& line) {
    std::vector<std::string> out(1);
    bool inQuotes = false;
    for (char ch : line) {
      if (ch == '"') inQuotes = !inQuotes;
      if (ch == ',' && !inQuotes)
        out.emplace_back();
      else
        out.back() += ch;
    }
    return out;
  };
  {  // no social income: the employer's and the personal pension rates stay 0.00
    Sample s;
    PersonMonthRecord(s.month).setSocialInsurableIncome(0.0);
    PersonMonthRecord(s.month).setSocialExpensesSum(0.0);
    const auto f = fields(virel32::BuildNoiRecord(Context(2026), s.person, s.month));
    EXPECT_EQ(f[33], "0.00");
    EXPECT_EQ(f[34], "0.00");
    EXPECT_EQ(f[35], "0.00");
  }
  {  // insured type 90: code "0000", no activity, main activity 0, profession group 0
    Sample s;
    PersonRecord(s.person).setInsuredType(90);
    for (int year : {2026, 2018}) {
      const auto f = fields(virel32::BuildNoiRecord(Context(year), s.person, s.month));
      const std::size_t code = year == 2026 ? 18 : 19;
      EXPECT_EQ(f[code], "\"0000\"") << year;
    }
    const auto f = fields(virel32::BuildNoiRecord(Context(2026), s.person, s.month));
    EXPECT_EQ(f[27], "0");
    EXPECT_EQ(f[28], "\"\"");
    EXPECT_EQ(f[29], "0");
  }
  {  // foreigner: 2 from 2019, 0 in 2015-2018
    Sample s;
    EXPECT_EQ(fields(virel32::BuildNoiRecord(Context(2026), s.person, s.month))[4], "2");
    EXPECT_EQ(fields(virel32::BuildNoiRecord(Context(2020), s.person, s.month))[4], "2");
    EXPECT_EQ(fields(virel32::BuildNoiRecord(Context(2018), s.person, s.month))[4], "0");
    EXPECT_EQ(fields(virel32::BuildNoiRecord(Context(2016), s.person, s.month))[4], "0");
  }
  {  // an employer rate above 99.99 does not fit
    Sample s;
    PersonRecord(s.person).setRate(records::person_field::employerPensionRate, 99.0f);
    EXPECT_EQ(fields(virel32::BuildNoiRecord(Context(2026), s.person, s.month))[34], "*****");
  }
  {  // second insured type 28: type 0 and a blank code
    Sample s;
    PersonRecord(s.person).setSecondInsuredTypeWord(28);
    const auto f = fields(virel32::BuildNoiRecord(Context(2026), s.person, s.month));
    EXPECT_EQ(f[7], "0");
    EXPECT_EQ(f[18], "\"    \"");
    EXPECT_EQ(fields(virel32::BuildNoiRecord(Context(2016), s.person, s.month))[18], "\"     \"");
  }
  {  // insured type choice 57 from 2017, 97 before
    Sample s;
    PersonRecord(s.person).setInsuredTypeChoice(57);
    EXPECT_EQ(fields(virel32::BuildNoiRecord(Context(2026), s.person, s.month))[18], "\"\"");
    PersonRecord(s.person).setInsuredTypeChoice(97);
    EXPECT_EQ(fields(virel32::BuildNoiRecord(Context(2016), s.person, s.month))[18], "\"\"");
  }
  {  // a family name tail never written reads as blanks
    Sample s;
    PersonRecord(s.person).putZeros(records::person_field::familyNameTail);
    EXPECT_EQ(fields(virel32::BuildNoiRecord(Context(2026), s.person, s.month))[5], "\"ПетроваПет\""_cp.str());
  }
  {  // an employer's sick-pay row outside 1..6 gives no days
    Sample s;
    for (int row : {0, 7, -3, 300}) {
      virel32::NoiRecordContext c = Context(2026);
      c.employerSickRow = row;
      EXPECT_EQ(fields(virel32::BuildNoiRecord(c, s.person, s.month))[24], "0") << row;
    }
  }
  {  // the records passed in are not changed
    const Sample s;
    const Sample copy;
    virel32::BuildNoiRecord(Context(2026), s.person, s.month);
    EXPECT_EQ(s.person, copy.person);
    EXPECT_EQ(s.month, copy.month);
  }
}

}  // namespace
}  // namespace virel32_test
