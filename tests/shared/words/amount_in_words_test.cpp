// Expected words follow the Bulgarian numeral rules by hand: "и" before the
// last element, feminine thousands, "милион" for exactly one million.
#include "shared/words/amount_in_words.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/os/cp1251.h"

namespace {

// The words between the leading blank and the first NUL, shown in UTF-8 so
// that a failure reads.
std::string wordsOf(const std::string& text) {
  // A wrong width is reported without ending the helper, so the words still appear in the failure.
  EXPECT_EQ(text.size(), words::kWordsWidth);
  // text[0] of a zero-length string reads as NUL, so without this return such a result would pass
  // for the "<empty>" text.
  if (text.empty()) return {};
  if (text[0] == '\0') return "<empty>";
  EXPECT_EQ(text[0], ' ');
  // The position of the NUL counts the leading blank, hence the minus one: in " Пет лв." the NUL
  // is at 8 and 7 characters are taken. What follows the first NUL is dropped here; the layout
  // tests below compare it.
  return cp1251::toUtf8(text.substr(1, text.find('\0') - 1));
}

struct Case {
  double amount;
  const char* words;
};

// The amount is rounded to cents before it is split, so 7.999 carries over into 8 whole leva.
// Cents are written in two digits, and not at all when they are zero.
TEST(AmountInWordsLeva, WritesBulgarianNumerals) {
  const Case cases[] = {
      {0.00, "Нула лв."},
      {0.05, "Нула лв. и 05 ст."},
      {0.5, "Нула лв. и 50 ст."},
      {1, "Един лв."},
      {2, "Два лв."},
      {10, "Десет лв."},
      {11, "Единадесет лв."},
      {15, "Петнадесет лв."},
      {20, "Двадесет лв."},
      {21, "Двадесет и един лв."},
      {100, "Сто лв."},
      {101, "Сто и един лв."},
      {110, "Сто и десет лв."},
      {120, "Сто и двадесет лв."},
      {125, "Сто двадесет и пет лв."},
      {200, "Двеста лв."},
      {300, "Триста лв."},
      {999, "Деветстотин деветдесет и девет лв."},
      {7.999, "Осем лв."},
  };
  for (const Case& c : cases) EXPECT_EQ(wordsOf(words::AmountInWordsLeva(c.amount)), c.words) << c.amount;
}

// The "и" stands before the last group only if that group is a single word: 1200 gives "Хиляда и
// двеста", while in 1250 it moves inside the group, "двеста и петдесет".
TEST(AmountInWordsLeva, ThousandsAreFeminineAndJoinedByAnd) {
  const Case cases[] = {
      {1000, "Хиляда лв."},
      {1001, "Хиляда и един лв."},
      {1100, "Хиляда и сто лв."},
      {1200, "Хиляда и двеста лв."},
      {1250, "Хиляда двеста и петдесет лв."},
      {1234.56, "Хиляда двеста тридесет и четири лв. и 56 ст."},
      {2000, "Две хиляди лв."},
      {11000, "Единадесет хиляди лв."},
      {12000, "Дванадесет хиляди лв."},
      {21000, "Двадесет и една хиляди лв."},
      {22022, "Двадесет и две хиляди двадесет и два лв."},
      {100000, "Сто хиляди лв."},
      {101000, "Сто и една хиляди лв."},
      {999999, "Деветстотин деветдесет и девет хиляди деветстотин деветдесет и девет лв."},
  };
  for (const Case& c : cases) EXPECT_EQ(wordsOf(words::AmountInWordsLeva(c.amount)), c.words) << c.amount;
}

// Millions count in the masculine, unlike thousands. In 2500000 the thousands are the last group
// and take the "и"; in 2002002 units follow, so it goes before "два" instead.
TEST(AmountInWordsLeva, Millions) {
  const Case cases[] = {
      {1000000, "Един милион лв."},
      {1000001, "Един милион и един лв."},
      {1001000, "Един милион и хиляда лв."},
      {1000000.01, "Един милион лв. и 01 ст."},
      {2500000, "Два милиона и петстотин хиляди лв."},
      {2002002, "Два милиона две хиляди и два лв."},
      {3000000, "Три милиона лв."},
      {21000000, "Двадесет и един милиона лв."},
      {999999999.99,
       "Деветстотин деветдесет и девет милиона деветстотин деветдесет и девет хиляди "
       "деветстотин деветдесет и девет лв. и 99 ст."},
  };
  for (const Case& c : cases) EXPECT_EQ(wordsOf(words::AmountInWordsLeva(c.amount)), c.words) << c.amount;
}

TEST(AmountInWordsLeva, AMilliardOrMoreGivesTheEmptyText) {
  // The empty text keeps the full width: a NUL, then blanks.
  std::string empty(words::kWordsWidth, ' ');
  empty[0] = '\0';
  // 999999999.999 is below the limit as given but rounds to a milliard, whereas 999999999.99 above
  // still gets its words.
  for (double amount : {1e9, 999999999.999, 5e12, -1e9}) EXPECT_EQ(words::AmountInWordsLeva(amount), empty) << amount;
  // A NaN compares false with every limit, so it needs a check of its own.
  EXPECT_EQ(words::AmountInWordsLeva(std::nan("")), empty);
}

// The sign follows the rounded amount, not the whole leva: -0.05 keeps its minus before "нула".
// The numeral after "Минус" loses its capital.
TEST(AmountInWordsLeva, NegativeAmountsSayMinus) {
  const Case cases[] = {
      {-5, "Минус пет лв."},
      {-200, "Минус двеста лв."},
      {-1234.56, "Минус хиляда двеста тридесет и четири лв. и 56 ст."},
      {-0.05, "Минус нула лв. и 05 ст."},
      // rounds to nothing: no minus
      {-0.004, "Нула лв."},
      // the longest words leave no room for the minus
      {-444444444, "<empty>"},
  };
  for (const Case& c : cases) EXPECT_EQ(wordsOf(words::AmountInWordsLeva(c.amount)), c.words) << c.amount;
}

TEST(AmountInWordsLeva, LayoutWithAndWithoutCents) {
  using namespace cp1251::literals;
  std::string withCents = std::string(" Пет лв. и 20 ст."_cp) + '\0';
  withCents.resize(words::kWordsWidth, ' ');
  EXPECT_EQ(words::AmountInWordsLeva(5.2), withCents);

  // Without cents a second NUL follows nine blanks, as many as " и 20 ст." has characters. Here
  // the NULs are at 8 and 18.
  std::string without = std::string(" Пет лв."_cp) + '\0' + std::string(9, ' ') + '\0';
  without.resize(words::kWordsWidth, ' ');
  EXPECT_EQ(words::AmountInWordsLeva(5), without);
}

TEST(AmountInWordsLeva, TheLongestWordsFillTheWholeText) {
  const std::string words =
      " Четиристотин четиридесет и четири милиона четиристотин четиридесет и четири хиляди "
      "четиристотин четиридесет и четири лв.";
  // In CP1251 each letter is one byte: 121 for the words, then 1 + 9 + 1 make 132, the whole
  // width.
  const std::string expected = cp1251::fromUtf8(words) + '\0' + std::string(9, ' ') + '\0';
  ASSERT_EQ(expected.size(), words::kWordsWidth);
  EXPECT_EQ(words::AmountInWordsLeva(444444444), expected);

  // The cents take nine bytes, so 121 + 9 + 1 leaves a single blank of padding.
  const std::string withCents = cp1251::fromUtf8(words + " и 44 ст.") + '\0' + ' ';
  ASSERT_EQ(withCents.size(), words::kWordsWidth);
  EXPECT_EQ(words::AmountInWordsLeva(444444444.44), withCents);
}

// The currency sets the gender of the final one or two: EUR takes "едно" and "две", even after
// thousands, but "милион" keeps "един". The blank in "p. " belongs to the expected text.
TEST(AmountInWords, CurrencyWordsAndMinorUnits) {
  const struct {
    double amount;
    int currency;
    const char* words;
  } cases[] = {
      {5.10, 1, "Пет BGN и 10 ст."},
      {1, 1, "Един BGN"},
      {2, 2, "Две EUR"},
      {1, 2, "Едно EUR"},
      {12, 2, "Дванадесет EUR"},
      {11, 2, "Единадесет EUR"},
      {21, 2, "Двадесет и едно EUR"},
      {1001, 2, "Хиляда и едно EUR"},
      {2002, 2, "Две хиляди и две EUR"},
      {1000000.25, 2, "Един милион EUR и 25 ct."},
      {2, 3, "Два USD"},
      {1.05, 3, "Един USD и 05 ct."},
      {1.50, 4, "Един GBP и 50 p. "},
      // unknown currencies count as BGN
      {3, 0, "Три BGN"},
      {3, 7, "Три BGN"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(wordsOf(words::AmountInWords(c.amount, c.currency)), c.words) << c.amount << " " << c.currency;
}

}  // namespace
