// Texts of the suite's records made safe for the fields of a file handed to
// an authority or a bank (code page 1251 bytes in and out).
//
// One rule for every such file; only the layout's quote and separator differ:
//   - a zero byte ends the text (a record never filled holds zeros; a text
//     counts as changed only when more than blanks or zeros follow it);
//   - every byte of the code page that is no letter, digit or ASCII sign
//     (0x80..0xBF: typographic quotes and dashes, "…", "€", "№", the
//     no-break space, "Ё", the Ukrainian and Serbian letters, "§", "°" ...)
//     becomes its plain form (PlainFormOfSign) first, so that no later
//     code-page shift can make letters of it;
//   - the layout's quote character is removed;
//   - the layout's separator, TAB, CR, LF and every other control character
//     become a blank, so a text can neither add a field nor split a line.
// A text still in the DOS layout (IsDosText, dos_text.h) has its letters at
// 0x80..0xBF: they become the same letters of code page 1251 (DosToWin-
// Cyrillic) and the text counts as changed, so the clerk sees which texts
// were read so. Either way nothing of 0x80..0xBF is left, and the files'
// own code-page shift of those bytes finds nothing to shift.
// Widths are the callers' business: a plain form may be longer than its sign
// ("..." for "…", "EUR" for "€"), and callers cut the result to their field.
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

// The plain form of a code page 1251 byte 0x80..0xBF: plain quotes for the
// typographic ones, "-" for the dashes and the soft hyphen, "..." for "…",
// "EUR" for "€", "N" for "№", a blank for the no-break space, "Е"/"е" for
// "Ё"/"ё" and "Є"/"є", "И"/"и" for "І"/"і" and "Ї"/"ї"; a blank for every
// other byte there; empty for a byte outside 0x80..0xBF, which stands for
// itself.
std::string_view PlainFormOfSign(unsigned char byte);

// Every byte 0x80..0xBF of a 1251 text replaced by its plain form.
std::string WithPlainSigns(std::string_view text);

struct OutgoingText {
  std::string text;
  bool changed = false;  // the text differs from what the record holds
  bool fromDos = false;  // the text was read in the DOS layout
};

// The name of a changed text as the list of changed texts shows it: `field`,
// and for a text read in the DOS layout a word that says so.
std::string ChangedTextName(std::string_view field, const OutgoingText& made);

OutgoingText MakeOutgoingText(std::string_view text, OutgoingLayout layout);

// The same for a part of a text kept in two fields (a family name and its
// tail): the code page is told from the whole text, not from the part.
OutgoingText MakeOutgoingText(std::string_view part, OutgoingLayout layout, std::string_view whole);

// Whether MakeOutgoingText gives the text back whole and unchanged, told
// without making it: no zero, no control character, no byte 0x80..0xBF, no
// quote or separator of the layout. (A text with such bytes may still come
// back unchanged; MakeOutgoingText tells.)
bool IsOutgoingAsItIs(std::string_view text, OutgoingLayout layout);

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
