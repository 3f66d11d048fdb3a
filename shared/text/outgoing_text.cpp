#include "shared/text/outgoing_text.h"

namespace text {

namespace {

// Code page 1251.
constexpr unsigned char kNumeroSign = 0xB9;

char plainQuoteOf(unsigned char b) {
  switch (b) {
    case 0x84:
    case 0x93:
    case 0x94:
    case 0xAB:
    case 0xBB: return '"';
    case 0x82:
    case 0x91:
    case 0x92:
    case 0x8B:
    case 0x9B: return '\'';
    default: return 0;
  }
}

bool inDosLayout(std::string_view text) {
  bool windowsLetter = false, dosLetter = false;
  for (const char ch : text) {
    const auto b = static_cast<unsigned char>(ch);
    if (b >= 0xC0)
      windowsLetter = true;
    else if (b >= 0x80 && plainQuoteOf(b) == 0 && b != kNumeroSign)
      dosLetter = true;
  }
  return dosLetter && !windowsLetter;
}

}  // namespace

OutgoingText MakeOutgoingText(std::string_view text, OutgoingLayout layout) {
  OutgoingText out;
  const std::size_t end = text.find('\0');
  const std::string_view kept = text.substr(0, end);
  // Zeros after the text are the filler of a field never written; zeros with
  // a text behind them cut it.
  if (end != std::string_view::npos && text.find_first_not_of('\0', end) != std::string_view::npos) out.changed = true;
  out.text.reserve(kept.size());
  const bool windowsSigns = !inDosLayout(kept);
  for (const char ch : kept) {
    const auto b = static_cast<unsigned char>(ch);
    char c = ch;
    if (windowsSigns) {
      if (const char plain = plainQuoteOf(b)) c = plain;
      if (b == kNumeroSign) c = 'N';
    }
    if (layout.quote != 0 && c == layout.quote) {
      out.changed = true;
      continue;
    }
    if ((layout.separator != 0 && c == layout.separator) || static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
    if (c != ch) out.changed = true;
    out.text += c;
  }
  return out;
}

int CountOutgoingFields(std::string_view line, OutgoingLayout layout) {
  int fields = 1;
  bool quoted = false;
  for (const char c : line) {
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
    std::string note = std::string(who) + ": " + std::string(field);
    bool known = false;
    for (const std::string& n : notes_) known = known || n == note;
    if (!known) notes_.push_back(std::move(note));
  }
  return std::move(safe.text);
}

}  // namespace text
