// The lines the report print channel writes around a report's own lines:
// the printer set-up line, the page break and the two-line page header.
// Texts are code page 1251 bytes without the line end.
//
// The set-up line tells the viewer the report's width: a blank, an
// 8-character field of W - 1 blanks followed by 9 - W DC2 characters (18),
// and the mark (a blank, or DEL 127 when the width code is negative). W is
// the magnitude of the width code less 4 when that lies in 1..8, else 8, so
// magnitudes 5..12 give 8..1 DC2 characters and every other one gives 1.
#pragma once

#include <string>
#include <string_view>

namespace print {

inline constexpr char kFormFeed = '\f';
inline constexpr char kDc2 = '\x12';
inline constexpr char kDel = '\x7f';

// Every line of the report file ends with CR LF, as text lines always did.
inline constexpr std::string_view kLineEnd = "\r\n";

// W of the set-up line for a `PrintWidthCode`.
int SetUpWidth(int printWidthCode);

// The 10-character set-up line of a `PrintWidthCode`.
std::string SetUpLine(int printWidthCode);

// The line of a page break: a blank and a form feed.
std::string PageBreakLine();

// The widths of the three blank gaps of the page header: 18, 18, 46, and
// narrower for the exact width codes 11 (15, 15, 40) and 12 (10, 10, 30).
struct HeaderGaps {
  int first = 18;
  int second = 18;
  int third = 46;
};
HeaderGaps HeaderGapsFor(int printWidthCode);

// The two lines of a page header. `firmName` is 20 characters in code page
// 1251, `todayText` "DD.MM.YYYY"; a page number beyond three digits prints
// as "***".
struct PageHeader {
  std::string first;
  std::string second;
};
PageHeader PageHeaderLines(std::string_view firmName, std::string_view periodText, int page, std::string_view todayText,
                           const HeaderGaps& gaps);

}  // namespace print
