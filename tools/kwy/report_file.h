// A report file as the viewer reads it: code page 1251 text lines ending in
// CR LF (a bare LF is taken as well), form feeds between pages, and set-up
// lines that carry the printer's width code instead of text.
//
// A set-up line is a blank, eight characters of blanks ending in at least one
// DC2 (18), and a mark: a blank, or DEL (127) for a report printed across the
// sheet. n DC2 characters give the width code 13 - n; the code tells the
// pitch the report was laid out for (characters per inch).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace kwy {

struct ReportPage {
  std::vector<std::string> lines;  // UTF-8
};

struct Report {
  int widthCode = 10;      // of the last set-up line; 10 when there is none
  bool landscape = false;  // a set-up line marked with DEL
  std::vector<ReportPage> pages;
  std::size_t columns = 0;  // characters of the widest line, up to its last non-blank one
};

// Whether a line (without its line end) is a set-up line; `dc2` receives the
// number of DC2 characters and `landscape` the mark.
bool IsSetUpLine(std::string_view line, int* dc2 = nullptr, bool* landscape = nullptr);

// Reads the bytes of a report file. Set-up lines are not shown as text; a
// form feed starts a new page (a line holding only blanks before its form
// feed leaves no line behind); NUL and the other control characters show as
// blanks. A report without any text has one empty page.
Report ReadReport(std::string_view bytes);

// The report's name, as a print queue shows its job: the report's title (the
// first line of its first page, below the page header, that opens with a
// word of capitals; letter-spaced words closed up)
// and its period (a month name and a year), "РАЗПЛАЩАТЕЛНА ВЕДОМОСТ март
// 2026"; `fallback` (the report file's own name) stands for a missing title.
// Characters a file name cannot hold become '-'.
std::string ReportDocumentName(const Report& report, const std::string& fallback);

// The name a PDF of the report is proposed under: its document name and ".pdf".
std::string ProposedPdfName(const Report& report, const std::string& fallback);

// The pitch in characters per inch of a width code: its magnitude when that
// lies in 5..12, else 10.
int PitchOf(int widthCode);

}  // namespace kwy
