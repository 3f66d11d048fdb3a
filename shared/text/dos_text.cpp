/*
 * Decides from byte patterns alone. IsDosText cuts the text into unbroken runs of bytes 0x80..0xBF
 * and has judgeRun classify each one. A single contrary sign ends the search with false, while a
 * Word is only remembered, since a later run may still contradict it. A text without such runs,
 * the empty one included, is not DOS.
 */
#include "shared/text/dos_text.h"

namespace text {

namespace {

constexpr unsigned char kFirstDosLetter = 0x80, kFirstDosSmall = 0xA0, kFirstWindowsLetter = 0xC0;

bool isDosLetter(unsigned char b) { return b >= kFirstDosLetter && b < kFirstWindowsLetter; }
// Meaningful only for a byte that isDosLetter accepts; Latin letters would pass too.
bool isCapital(unsigned char b) { return b < kFirstDosSmall; }
bool isLatinOrDigit(unsigned char b) {
  return (b >= '0' && b <= '9') || (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z');
}

// The 1251 quotes and "№", whatever DOS letters they are: "‚", "„", "‹",
// "‘", "’", "“", "”", "›", "«", "»", "№".
constexpr std::string_view kQuotesAndNumero = "\x82\x84\x8B\x91\x92\x93\x94\x9B\xAB\xBB\xB9";

bool isQuoteOrNumero(unsigned char b) { return kQuotesAndNumero.find(static_cast<char>(b)) != std::string_view::npos; }

enum class Run { NoWord, Letter, Word, QuotesOnly };

Run judgeRun(std::string_view run) {
  const auto at = [&run](std::size_t i) { return static_cast<unsigned char>(run[i]); };
  // Settled before the loop, where a single byte would count as one letter repeated and give
  // NoWord.
  if (run.size() == 1) return Run::Letter;
  bool oneLetter = true, quotesOnly = true, smallBeforeCapital = false;
  std::size_t capitals = 0;
  for (std::size_t i = 0; i < run.size(); ++i) {
    oneLetter = oneLetter && at(i) == at(0);
    quotesOnly = quotesOnly && isQuoteOrNumero(at(i));
    if (i >= 2 && at(i) == at(i - 1) && at(i) == at(i - 2)) return Run::NoWord;
    if (isCapital(at(i))) {
      ++capitals;
      if (i > 0 && !isCapital(at(i - 1))) smallBeforeCapital = true;
    }
  }
  if (oneLetter || smallBeforeCapital) return Run::NoWord;
  // Two capitals and a small letter fail, as capitals is 2 of 3; 0x8F 0xA0 passes with its one
  // capital in front.
  const bool written = capitals == 0 || capitals == run.size() || (capitals == 1 && isCapital(at(0)));
  if (!written) return Run::NoWord;
  return quotesOnly ? Run::QuotesOnly : Run::Word;
}

}  // namespace

bool IsDosText(std::string_view text) {
  const auto at = [&text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  bool word = false;
  for (std::size_t i = 0; i < text.size();) {
    if (at(i) >= kFirstWindowsLetter) return false;
    if (!isDosLetter(at(i))) {
      ++i;
      continue;
    }
    std::size_t end = i;
    while (end < text.size() && isDosLetter(at(end))) ++end;
    // Both neighbours count: the byte before the run and the one at end, just after it.
    if ((i > 0 && isLatinOrDigit(at(i - 1))) || (end < text.size() && isLatinOrDigit(at(end)))) return false;
    switch (judgeRun(text.substr(i, end - i))) {
      case Run::NoWord: return false;
      case Run::Word: word = true; break;
      case Run::Letter:
      case Run::QuotesOnly: break;
    }
    i = end;
  }
  return word;
}

}  // namespace text
