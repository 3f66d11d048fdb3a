/*
 * Feeds small handmade reports to the parser as cp1251 bytes and compares the pages, lines, width
 * code and column count that come back. The set-up line is tried first on its own, then as the
 * first line of a report, where it sets width code and orientation and leaves no line on the page.
 * The last test passes parsed reports on to ProposedPdfName, so a mistake in reading can surface
 * there as a wrong file name.
 */
#include <gtest/gtest.h>

#include "platform/os/cp1251.h"
#include "tools/kwy/report_file.h"

namespace {

using namespace cp1251::literals;
using kwy::ReadReport;
using kwy::Report;

std::string bytes(std::string_view s) { return std::string(s); }

// A mark is ten characters: blanks, an unbroken run of DC2 (\x12), then one last character, a
// blank or, for landscape, \x7f. The third row is 6 blanks + 3 DC2 + \x7f = 10, so the count is 3.
TEST(ReportFile, SetUpLinesAreRecognisedAndGiveTheWidthCode) {
  struct Case {
    std::string line;
    bool setUp;
    int dc2;
    bool landscape;
  };
  const Case cases[] = {
      {" \x12\x12\x12\x12\x12\x12\x12\x12 ", true, 8, false},
      {"        \x12 ", true, 1, false},
      {"      \x12\x12\x12\x7f", true, 3, true},
      {"          ", false, 0, false},           // no DC2
      {"    \x12   \x12 ", false, 0, false},     // blanks after a DC2
      {"      \x12\x12\x12x", false, 0, false},  // not a mark
      {"      \x12\x12\x12", false, 0, false},   // too short
      {"x     \x12\x12\x12 ", false, 0, false},
  };
  for (const Case& c : cases) {
    int dc2 = 0;
    bool landscape = false;
    EXPECT_EQ(kwy::IsSetUpLine(c.line, &dc2, &landscape), c.setUp) << c.line;
    // In a refused row dc2 and landscape are fillers, so what the call leaves in them is not
    // compared.
    if (!c.setUp) continue;
    EXPECT_EQ(dc2, c.dc2);
    EXPECT_EQ(landscape, c.landscape);
  }
  // The sign is dropped; 13 and 0 fall back to 10.
  EXPECT_EQ(kwy::PitchOf(10), 10);
  EXPECT_EQ(kwy::PitchOf(-12), 12);
  EXPECT_EQ(kwy::PitchOf(13), 10);
  EXPECT_EQ(kwy::PitchOf(0), 10);
}

TEST(ReportFile, PagesLinesAndCodePage) {
  const std::string file = "      \x12\x12\x12\x7f\r\n"_cp.str() + "  Фирма   стр.  1\r\n"_cp.str() +
                           "ред\r\n"_cp.str() + " \f\r\n" + "  Фирма   стр.  2\r\n"_cp.str() + "\r\n" + "край"_cp.str();
  // The form-feed line has just a blank before \f and adds no line to the first page. The empty
  // line on the second page is kept, and the last line counts although no line end follows it.
  const Report r = ReadReport(file);
  EXPECT_EQ(r.widthCode, 10);
  EXPECT_TRUE(r.landscape);
  ASSERT_EQ(r.pages.size(), 2u);
  EXPECT_EQ(r.pages[0].lines, (std::vector<std::string>{"  Фирма   стр.  1", "ред"}));
  EXPECT_EQ(r.pages[1].lines, (std::vector<std::string>{"  Фирма   стр.  2", "", "край"}));
  // 2 + 5 + 3 + 4 + 2 + 1 = 17; the eight Cyrillic letters would make it 25 in UTF-8.
  EXPECT_EQ(r.columns, 17u);  // characters, not UTF-8 bytes
}

TEST(ReportFile, TheWidthEndsAtTheLastCharacterThatIsNoBlank) {
  const struct {
    std::string file;
    std::size_t columns;
  } cases[] = {
      {"ab   \r\nабв \r\n"_cp.str(), 3},
      {" x" + std::string(140, ' ') + "\r\n" + std::string(99, '=') + "\r\n", 99},
      {"\x12\x11\r\n     \r\n", 0},  // control characters show as blanks
      {"a  b\f  \r\n", 4},
  };
  for (const auto& c : cases) EXPECT_EQ(ReadReport(c.file).columns, c.columns) << c.file;
}

TEST(ReportFile, ControlCharactersAndNulsShowAsBlanks) {
  // The length 9 is given because the NUL would otherwise end the text after "a". The literal is
  // split because a hex escape takes in the hex digits after it: \x11c would be one character.
  const Report r =
      ReadReport(bytes(std::string_view("a\0b\x11"
                                        "c\x7f"
                                        "d\r\n",
                                        9)));
  ASSERT_EQ(r.pages.size(), 1u);
  EXPECT_EQ(r.pages[0].lines, (std::vector<std::string>{"a b c d"}));
}

TEST(ReportFile, FormFeedsInsideLinesAndInARow) {
  // Text before a form feed stays on its page; two in a row leave an empty
  // page; a form feed at the end opens no page of its own.
  const Report r = ReadReport("one\ftwo\n\f\f\nthree\n \f\n");
  // Nothing follows the second form feed on its line, so the fourth page starts with "three" and
  // not with an empty line.
  ASSERT_EQ(r.pages.size(), 4u);
  EXPECT_EQ(r.pages[0].lines, (std::vector<std::string>{"one"}));
  EXPECT_EQ(r.pages[1].lines, (std::vector<std::string>{"two"}));
  EXPECT_TRUE(r.pages[2].lines.empty());
  EXPECT_EQ(r.pages[3].lines, (std::vector<std::string>{"three"}));
}

TEST(ReportFile, EmptyAndSetUpOnlyReportsHaveOneEmptyPage) {
  for (const std::string& file : {std::string(), std::string("        \x12 \r\n")}) {
    const Report r = ReadReport(file);
    ASSERT_EQ(r.pages.size(), 1u);
    EXPECT_TRUE(r.pages[0].lines.empty());
  }
  // One DC2 gives 12, where three gave 10 in the test above; a report with no set-up line gets 10
  // as well.
  EXPECT_EQ(ReadReport("        \x12 \r\n").widthCode, 12);
  EXPECT_EQ(ReadReport("plain\n").widthCode, 10);
}

TEST(ReportFile, PdfNameIsTheTitleAndThePeriodOfTheReport) {
  const struct {
    const char* name;
    std::string text;
    const char* proposed;
  } cases[] = {
      {"letter-spaced title",
       "  Демо Търговия ООД            стр.  1\r\n  март      2026 г.          02.04.2026 г.\r\n \r\n"
       "          Р А З П Л А Щ А Т Е Л Н А   В Е Д О М О С Т\r\n",
       "РАЗПЛАЩАТЕЛНА ВЕДОМОСТ март 2026.pdf"},
      {"small words inside",
       "  \"Изток\" ООД\r\n  май 2026 г.\r\n     С П И С Ъ К   на   Л И Ч Н И Я    С Ъ С Т А В\r\n",
       "СПИСЪК на ЛИЧНИЯ СЪСТАВ май 2026.pdf"},
      {"title with a slash, no period", "  ФИШ ЗА ЗАПЛАТА 1/2\r\n", "ФИШ ЗА ЗАПЛАТА 1-2.pdf"},
      {"capitals and small words", "  ЕТ ЗУНТА ООД        стр.  1     отпечатано на\r\n  март      2026 г.   02.04.2026 г.\r\n"
       "   В Е Д О М О С Т   за  получен  А В А Н С\r\n  СПИСЪК  за  БЕЗКАСОВО  ИЗПЛАЩАНЕ  чрез  УниКредит\r\n",
       "ВЕДОМОСТ за получен АВАНС март 2026.pdf"},
      {"a list by a pay line", "      СПИСЪК   по   графа  \" Всичко удръжки  \"\r\n май 2026 година.\r\n",
       "СПИСЪК по графа - Всичко удръжки - май 2026.pdf"},
      {"a rule beside the title", "        Д Е К Л А Р А Ц И Я      ---------------\r\n           образец  No 6\r\n",
       "ДЕКЛАРАЦИЯ.pdf"},
      {"no title", "No    1 Иван  Петров   март       2026г /код 1\r\n", "PRN01 март 2026.pdf"},
      {"empty report", "", "PRN01.pdf"},
  };
  // Single blanks between spaced letters close up, and wider gaps become one blank between words.
  // The period comes from the month line, not from the printing date beside it. With no title the
  // given name takes its place, and a period still follows if there is one.
  for (const auto& c : cases)
    EXPECT_EQ(kwy::ProposedPdfName(ReadReport(cp1251::fromUtf8(c.text)), "PRN01"), c.proposed) << c.name;
}

}  // namespace
