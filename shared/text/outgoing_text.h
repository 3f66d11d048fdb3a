// Texts of the suite's records made safe for the fields of a file handed to
// an authority or a bank (code page 1251 bytes in and out).
//
// One rule for every such file; only the layout's quote and separator differ:
//   - a zero byte ends the text (a record never filled holds zeros);
//   - the typographic quotes become plain ones first, and "№" becomes "N",
//     so that no later code-page shift can make letters of them;
//   - the layout's quote character is removed;
//   - the layout's separator, TAB, CR, LF and every other control character
//     become a blank, so a text can neither add a field nor split a line.
// A text still in the DOS layout (its letters at 0x80..0xBF, code_page.h)
// keeps those bytes: there they are letters, not quotes or "№". It is told
// by having no Windows letter (0xC0..0xFF) and some byte 0x80..0xBF that is
// none of those signs.
// Widths are the callers' business: the result is never longer than the text.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace text {

struct OutgoingLayout {
  char quote = 0;      // 0: the layout quotes nothing
  char separator = 0;  // 0: a fixed-width layout
};

inline constexpr OutgoingLayout kQuotedCommaLayout{'"', ','};

struct OutgoingText {
  std::string text;
  bool changed = false;  // the text differs from what the record holds
};

OutgoingText MakeOutgoingText(std::string_view text, OutgoingLayout layout);

// The fields of a line of a separated layout; a separator inside the layout's
// quotes belongs to the field. -1 when a quote is left open.
int CountOutgoingFields(std::string_view line, OutgoingLayout layout);

// The names of the texts that had to be changed for one file, so the clerk
// can check them against what was written.
class ChangedTexts {
 public:
  // `text` made safe; `who` and `field` are noted when it had to change.
  std::string take(std::string_view text, OutgoingLayout layout, std::string_view who, std::string_view field);
  bool empty() const { return notes_.empty(); }
  const std::vector<std::string>& notes() const { return notes_; }

 private:
  std::vector<std::string> notes_;
};

}  // namespace text
