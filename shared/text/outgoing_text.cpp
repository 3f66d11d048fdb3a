/*
 * Turns the text of a record field into bytes that fit one field of an outgoing file, and notes
 * which texts had to be altered. Both MakeOutgoingText forms only settle whether the text is in
 * the DOS layout, then share makeOutgoing, which cuts at the first zero, maps each byte and
 * applies the layout's quote and separator to the mapped result. ChangedTexts runs the same
 * conversion and gathers the names of altered texts from one take() to the next.
 */
#include "shared/text/outgoing_text.h"

#include <algorithm>

#include "platform/os/cp1251.h"
#include "shared/text/dos_text.h"

namespace text {

namespace {

constexpr unsigned char kFirstSign = 0x80, kFirstWindowsLetter = 0xC0;

bool isSignByte(unsigned char b) { return b >= kFirstSign && b < kFirstWindowsLetter; }

struct PlainForm {
  char32_t sign;
  std::string_view plain;
};

// The letters are code page 1251 bytes: 0xC5 "Е", 0xE5 "е", 0xC8 "И", 0xE8 "и".
constexpr PlainForm kPlainForms[] = {
    {U'„', "\""},   {U'“', "\""},   {U'”', "\""},     {U'«', "\""},   {U'»', "\""},   {U'‚', "'"},      {U'‘', "'"},
    {U'’', "'"},    {U'‹', "'"},    {U'›', "'"},      {U'–', "-"},    {U'—', "-"},    {U'\u00AD', "-"}, {U'…', "..."},
    {U'€', "EUR"},  {U'№', "N"},    {U'\u00A0', " "}, {U'Ё', "\xC5"}, {U'ё', "\xE5"}, {U'Є', "\xC5"},   {U'є', "\xE5"},
    {U'І', "\xC8"}, {U'і', "\xE8"}, {U'Ї', "\xC8"},   {U'ї', "\xE8"},
};

}  // namespace

std::string_view PlainFormOfSign(unsigned char byte) {
  if (!isSignByte(byte)) return {};
  // A sign without an entry, such as "§", falls through to the blank below. So the result is empty
  // only for a byte that stands for itself, which both callers take as "keep the byte".
  for (const PlainForm& p : kPlainForms)
    if (cp1251::fromUnicode(p.sign) == byte) return p.plain;
  return " ";
}

std::string WithPlainSigns(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char ch : text) {
    const std::string_view plain = PlainFormOfSign(static_cast<unsigned char>(ch));
    if (plain.empty())
      out += ch;
    else
      out += plain;
  }
  return out;
}

namespace {

std::string_view beforeZero(std::string_view text) { return text.substr(0, text.find('\0')); }

OutgoingText makeOutgoing(std::string_view text, OutgoingLayout layout, bool dos) {
  OutgoingText out;
  const std::size_t end = text.find('\0');
  const std::string_view kept = text.substr(0, end);
  // Zeros after the text are the filler of a field never written (or of one
  // padded with blanks after them); zeros with a text behind them cut it.
  if (end != std::string_view::npos &&
      text.find_first_not_of(std::string_view("\0 ", 2), end) != std::string_view::npos)
    out.changed = true;
  out.fromDos =
      dos && std::any_of(kept.begin(), kept.end(), [](char c) { return isSignByte(static_cast<unsigned char>(c)); });
  out.text.reserve(kept.size());
  for (const char& ch : kept) {
    const auto b = static_cast<unsigned char>(ch);
    // A DOS letter stands 0x40 below its 1251 one.
    const char windowsLetter = static_cast<char>(b + 0x40);
    // In a DOS text 0x80 becomes 0xC0, "А", and bytes outside the range are kept. The view may
    // point at windowsLetter, so it has to be used up within this pass of the loop.
    std::string_view plain =
        dos ? (isSignByte(b) ? std::string_view(&windowsLetter, 1) : std::string_view()) : PlainFormOfSign(b);
    if (plain.empty()) plain = std::string_view(&ch, 1);
    if (plain.size() != 1 || plain[0] != ch) out.changed = true;
    // Quote and separator are tested on the mapped characters, not on ch: under kQuotedCommaLayout
    // a "«" first turns into a straight quote and is then dropped, which a test on the original
    // byte would miss.
    for (char c : plain) {
      if (layout.quote != 0 && c == layout.quote) {
        out.changed = true;
        continue;
      }
      if ((layout.separator != 0 && c == layout.separator) || static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
        c = ' ';
        out.changed = true;
      }
      out.text += c;
    }
  }
  return out;
}

}  // namespace

OutgoingText MakeOutgoingText(std::string_view text, OutgoingLayout layout) {
  return makeOutgoing(text, layout, IsDosText(beforeZero(text)));
}

OutgoingText MakeOutgoingText(std::string_view part, OutgoingLayout layout, std::string_view whole) {
  // A part with no byte in 0x80..0xBF keeps fromDos false even when the whole text is DOS.
  return makeOutgoing(part, layout, IsDosText(beforeZero(whole)));
}

std::string ChangedTextName(std::string_view field, const OutgoingText& made) {
  using namespace cp1251::literals;
  return std::string(field) + (made.fromDos ? " (DOS кирилица)"_cp.str() : std::string());
}

bool IsOutgoingAsItIs(std::string_view text, OutgoingLayout layout) {
  for (const char ch : text) {
    const auto b = static_cast<unsigned char>(ch);
    // DOS letters lie in the refused range too, so the answer does not depend on the code page.
    if (b < 0x20 || b == 0x7F || isSignByte(b)) return false;
    if ((layout.quote != 0 && ch == layout.quote) || (layout.separator != 0 && ch == layout.separator)) return false;
  }
  return true;
}

int CountOutgoingFields(std::string_view line, OutgoingLayout layout) {
  int fields = 1;
  bool quoted = false;
  for (const char c : line) {
    // A doubled quote flips the state twice and leaves it as it was. Under kQuotedCommaLayout the
    // line "a,b",c counts 2 fields, and an empty line counts 1.
    if (layout.quote != 0 && c == layout.quote)
      quoted = !quoted;
    else if (!quoted && c == layout.separator)
      ++fields;
  }
  return quoted ? -1 : fields;
}

std::string ChangedTexts::take(std::string_view text, OutgoingLayout layout, std::string_view who,
                               std::string_view field) {
  OutgoingText safe = MakeOutgoingText(text, layout);
  if (safe.changed) {
    std::string note = std::string(who) + ": " + ChangedTextName(field, safe);
    bool known = false;
    // Notes stay distinct, in the order they were first met.
    for (const std::string& n : notes_) known = known || n == note;
    if (!known) notes_.push_back(std::move(note));
  }
  return std::move(safe.text);
}

}  // namespace text
