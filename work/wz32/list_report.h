// The list reports of wz32 - one line for each person of a scope, a closing
// rule and usually a total: the frame they share, from the scope choice to
// the viewer, with the paging of report_frame.h.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "shared/text/fixed_format.h"
#include "work/wz32/reports_program.h"

namespace wz32 {

class ListReport {
 public:
  virtual ~ListReport() = default;
  // The heading block written after each page start (it starts with a blank line).
  virtual std::vector<std::string> headingBlock(const std::string& scopeHeading) const = 0;
  // The person of the work areas: the text of his line after the row number
  // (the line is a blank, the row number I4 and this text), written into
  // `line`, and the amount added to the total. Nothing leaves him out of the
  // list (no line, no row number, no line counted).
  virtual std::optional<double> entryOf(ReportsProgram& program, text::FixedLine& line) = 0;
  virtual std::vector<std::string> closingLines(const std::string& scopeHeading, double total) const = 0;
};

struct ListFrame {
  int threshold;  // T: T - 15 lines a page
  int widthCode;  // `PrintWidthCode`
  bool hasData;   // the walk takes only persons with a saved salary
};

enum class ListOutcome { Shown, Empty, Failed };

// Walks the persons of the program's scope and prints the list: nothing at
// all when no person is listed; Failed after an engine or print failure (the
// report is abandoned and the cause shown).
ListOutcome PrintListOfScope(ReportsProgram& program, const ListFrame& frame, ListReport& report);

// The scope chooser, then the list, until the user cancels the chooser.
ReportEnd PrintListScopes(ReportsProgram& program, const ListFrame& frame, ListReport& report);

// " " followed by `n` times "=".
std::string RuleLine(std::size_t n);

}  // namespace wz32
