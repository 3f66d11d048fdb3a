/*
 * Spells an amount in Bulgarian words and lays them out in a fixed 132-byte text. Both public
 * functions go through compose, which rounds to cents, has numberWords spell the whole part, then
 * adds the currency word, the cents in digits and the filler. numberWords cuts the whole part into
 * groups of three digits, and writeGroup appends each one, telling from what is already in the
 * string whether an "и" may have to join it. The limits in compose keep each group within 0..999,
 * as the digit table needs.
 */
#include "shared/words/amount_in_words.h"

#include <cmath>
#include <string_view>

#include "platform/os/cp1251.h"

namespace words {
namespace {

using namespace cp1251::literals;

constexpr auto kOne = " един"_cp;
constexpr auto kTwo = " два"_cp;
constexpr auto kThree = " три"_cp;
constexpr auto kFour = " четири"_cp;
constexpr auto kFive = " пет"_cp;
constexpr auto kSix = " шест"_cp;
constexpr auto kSeven = " седем"_cp;
constexpr auto kEight = " осем"_cp;
constexpr auto kNine = " девет"_cp;
constexpr std::string_view kDigitWords[10] = {{}, kOne, kTwo, kThree, kFour, kFive, kSix, kSeven, kEight, kNine};

constexpr auto kZero = " нула"_cp;
constexpr auto kHundred = " сто"_cp;
constexpr auto kHundredsAfterTwoThree = "ста"_cp;
constexpr auto kHundreds = "стотин"_cp;
constexpr auto kTen = " десет"_cp;
constexpr auto kTens = "десет"_cp;
constexpr auto kTeen = "надесет"_cp;
constexpr auto kAnd = " и"_cp;
constexpr auto kThousand = " хиляда"_cp;
constexpr auto kThousands = " хиляди"_cp;
constexpr auto kMillion = " милион"_cp;
constexpr auto kMillions = " милиона"_cp;
constexpr auto kMinus = " минус"_cp;
// "един" and "два" as thousands are feminine, as euro units neuter.
constexpr auto kOneFeminine = " една"_cp;
constexpr auto kOneNeuter = " едно"_cp;
constexpr auto kTwoNonMasculine = " две"_cp;

constexpr auto kLeva = " лв."_cp;
constexpr auto kStotinki = " ст."_cp;
constexpr auto kCents = " ct."_cp;

struct Currency {
  std::string_view word;
  // Four bytes including blanks, as kCentsWidth assumes.
  std::string_view minorUnit;
  bool neuterUnits;
};

enum class Group { Millions, Thousands, Units };

constexpr char kCapitalShift = 0x20;    // а..я (0xE0..0xFF) to А..Я in code page 1251
constexpr std::size_t kCentsWidth = 9;  // " и NN" and a four-character unit

std::string_view unitWord(int u, Group group, bool neuterUnits) {
  if (u == 1 && group == Group::Thousands) return kOneFeminine;
  if (u == 2 && group == Group::Thousands) return kTwoNonMasculine;
  if (u == 1 && group == Group::Units && neuterUnits) return kOneNeuter;
  if (u == 2 && group == Group::Units && neuterUnits) return kTwoNonMasculine;
  return kDigitWords[u];
}

// One three-digit group; `last` is the group that ends the number, where
// Bulgarian puts "и" before the last element.
void writeGroup(std::string& out, int value, Group group, bool last, bool neuterUnits) {
  const int h = value / 100, tu = value % 100, t = tu / 10, u = tu % 10;
  const bool written = !out.empty();
  if (h != 0) {
    // Round hundreds that end the number are its last element: 1200 is "хиляда и двеста".
    if (tu == 0 && written && last) out += kAnd;
    if (h == 1) {
      out += kHundred;
    } else if (h == 2) {
      out += kTwoNonMasculine;
      out += kHundredsAfterTwoThree;
    } else if (h == 3) {
      out += kThree;
      out += kHundredsAfterTwoThree;
    } else {
      out += kDigitWords[h];
      out += kHundreds;
    }
    // 120 is "сто и двадесет" and 115 "сто и петнадесет", but 134 gets its "и" later, between tens
    // and units.
    if ((tu >= 1 && tu <= 19) || (u == 0 && tu != 0)) out += kAnd;
  } else if (last && written && (tu < 20 || u == 0)) {
    // 1005 gives "хиляда и пет", while 1034 takes no "и" here because one will stand before its
    // last digit.
    out += kAnd;
  }

  if (t >= 2) {
    out += kDigitWords[t];
    out += kTens;
    if (u != 0) {
      out += kAnd;
      out += unitWord(u, group, neuterUnits);
    }
  } else if (t == 1) {
    if (u == 0) {
      out += kTen;
    } else {
      std::string_view word = kDigitWords[u];
      // One byte is one letter, so " един" loses its "н" and "надесет" brings it back.
      if (u == 1) word.remove_suffix(1);  // единадесет
      out += word;
      out += kTeen;
    }
  } else if (u != 0) {
    // Exactly one thousand is the bare " хиляда", and the return keeps the plural below from being
    // added. 21000 does go on to it: "двадесет и една хиляди".
    if (group == Group::Thousands && value == 1) {
      out += kThousand;
      return;
    }
    out += unitWord(u, group, neuterUnits);
  }

  if (group == Group::Millions) out += value == 1 ? std::string_view(kMillion) : std::string_view(kMillions);
  if (group == Group::Thousands) out += kThousands;
}

std::string numberWords(long long integer, bool neuterUnits) {
  if (integer == 0) return std::string(kZero);
  const int millions = static_cast<int>(integer / 1000000);
  const int thousands = static_cast<int>(integer / 1000 % 1000);
  const int units = static_cast<int>(integer % 1000);
  std::string out;
  // Millions are the first group written, so `last` makes no difference to them.
  if (millions != 0) writeGroup(out, millions, Group::Millions, false, neuterUnits);
  if (thousands != 0) writeGroup(out, thousands, Group::Thousands, units == 0, neuterUnits);
  if (units != 0) writeGroup(out, units, Group::Units, true, neuterUnits);
  return out;
}

std::string emptyText() {
  std::string text(kWordsWidth, ' ');
  text[0] = '\0';
  return text;
}

std::string compose(double amount, const Currency& currency) {
  const double magnitude = std::fabs(amount);
  if (!(magnitude < 1e9)) return emptyText();  // also NaN
  const long long cents = std::llround(magnitude * 100.0);
  // Rounding can still carry past the limit above: 999999999.999 becomes 100000000000 cents, which
  // would give 1000 millions and an index of 10 into kDigitWords.
  if (cents >= 100000000000LL) return emptyText();
  const long long integer = cents / 100;
  const int minor = static_cast<int>(cents % 100);

  std::string words;
  // The rounded cents are tested as well, so -0.001 is "Нула лв." without a minus.
  if (amount < 0 && cents != 0) words += kMinus;
  words += numberWords(integer, currency.neuterUnits);
  words += currency.word;
  if (minor != 0) {
    words += kAnd;
    words += ' ';
    words += static_cast<char>('0' + minor / 10);
    words += static_cast<char>('0' + minor % 10);
    words += currency.minorUnit;
  }
  // numberWords never returns an empty text, so words[1] is a small Cyrillic letter here: "х" 0xF5
  // becomes "Х" 0xD5.
  words[1] = static_cast<char>(words[1] - kCapitalShift);

  // With cents one NUL must fit, without them 1 + 9 + 1 = 11 bytes, so the words may take up to
  // 131 or 121 bytes. After this check the resize below only pads and never cuts.
  const std::size_t ending = minor != 0 ? 1 : 1 + kCentsWidth + 1;
  if (words.size() + ending > kWordsWidth) return emptyText();
  std::string text = words;
  text += '\0';
  if (minor == 0) {
    text.append(kCentsWidth, ' ');
    text += '\0';
  }
  text.resize(kWordsWidth, ' ');
  return text;
}

}  // namespace

std::string AmountInWordsLeva(double amount) { return compose(amount, {kLeva, kStotinki, false}); }

std::string AmountInWords(double amount, int32_t currency) {
  switch (currency) {
    case 2: return compose(amount, {" EUR", kCents, true});
    case 3: return compose(amount, {" USD", kCents, false});
    case 4: return compose(amount, {" GBP", " p. ", false});
    default: return compose(amount, {" BGN", kStotinki, false});
  }
}

}  // namespace words
