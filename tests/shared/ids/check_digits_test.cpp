// Expected check digits are worked out by hand from the weights of each
// identifier, not taken from the routines.
#include "shared/ids/check_digits.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// One row: the text as typed, 0 when its check digit fits or 1 when it does not, and the number it
// should be.
struct Case {
  const char* text;
  int result;
  const char* corrected;
};

// The brackets around the text make leading and trailing blanks visible when a row fails.
void expectCheck(const ids::IdCheck& check, const Case& c) {
  EXPECT_EQ(check.result, c.result) << "[" << c.text << "]";
  EXPECT_EQ(check.corrected, c.corrected) << "[" << c.text << "]";
}

// The weights are 2, 4, 8, 5, 10, 9, 7, 3, 6 and the remainder is taken modulo 11. A trailing
// blank is a check digit of 0: "800101000 " sums to 16 + 5 + 9 = 30, which leaves 8, so it is
// judged wrong. Ten blanks sum to 0 and pass.
TEST(CheckPersonalNumber, JudgesAndGivesTheNumberItShouldBe) {
  const Case cases[] = {
      // 7*2+5*4+1*5+2*9+1*6 = 63, 63 mod 11 = 8
      {"7501020018", 0, "7501020018"},
      {"7501020019", 1, "7501020018"},
      // 8*2+1*5+1*9+4*6 = 54, 54 mod 11 = 10 -> check digit 0
      {"8001010040", 0, "8001010040"},
      {"8001010041", 1, "8001010040"},
      // blanks read as zeros and come back as "0"
      {"          ", 0, "0000000000"},
      {"80 1010008", 0, "8001010008"},
      {"800101000 ", 1, "8001010008"},
      // shorter than the field: blank-padded
      {"800101000", 1, "8001010008"},
  };
  for (const Case& c : cases) expectCheck(ids::CheckPersonalNumber(c.text), c);
}

// The flag is 1 for an odd ninth digit: 1 in the first number, 4 in the second.
TEST(CheckPersonalNumber, OddFlagIsTheNinthDigit) {
  EXPECT_EQ(ids::CheckPersonalNumber("7501020018").oddFlag, 1);
  EXPECT_EQ(ids::CheckPersonalNumber("8001010040").oddFlag, 0);
}

// A letter stops the whole reading. The ninth character here is 1, yet oddFlag stays 0, so the
// flag means something only when readable is true.
TEST(CheckPersonalNumber, UnreadableTextComesBackAsTyped) {
  const ids::IdCheck check = ids::CheckPersonalNumber("75010A0018");
  EXPECT_EQ(check.result, 1);
  EXPECT_FALSE(check.readable);
  EXPECT_EQ(check.corrected, "75010A0018");
  EXPECT_EQ(check.oddFlag, 0);
}

// The correction comes back in the result alone; a caller that wants it stored must copy it.
TEST(CheckPersonalNumber, LeavesTheCallersFieldAlone) {
  const std::string stored = "7501020019";
  const ids::IdCheck check = ids::CheckPersonalNumber(stored);
  EXPECT_EQ(check.corrected, "7501020018");
  EXPECT_EQ(stored, "7501020019");
}

// Same ten-character field, but the weights are 21, 19, 17, 13, 11, 9, 7, 3, 1 and the remainder
// is taken modulo 10.
TEST(CheckForeignerNumber, JudgesAndGivesTheNumberItShouldBe) {
  const Case cases[] = {
      // 1*21+1*13+2*11+3*9+4*7+5*3+6*1 = 132 -> 2
      {"1001234562", 0, "1001234562"},
      {"1001234567", 1, "1001234562"},
      // a valid EGN is not a valid LNCH: 7*21+5*19+1*13+2*9+1*1 = 274 -> 4
      {"7501020018", 1, "7501020014"},
      {"          ", 0, "0000000000"},
      {"1001234X62", 1, "1001234X62"},
  };
  for (const Case& c : cases) expectCheck(ids::CheckForeignerNumber(c.text), c);
}

// A blank tenth character marks the nine-digit form. The first pass weighs the digits by 1 to 8
// modulo 11; a remainder of 10 calls for a second pass with weights 3 to 10, and a second 10
// becomes 0.
TEST(CheckBulstat, NineDigitCompanyNumbers) {
  const Case cases[] = {
      // first pass 1+4+3+28+25+54+14+16 = 145 -> 2
      {"121759222 ", 0, "121759222 "},
      {"121759225 ", 1, "121759222 "},
      {"12175922  ", 1, "121759222 "},
      // first pass 1+4+9+16+25+36+49+24 = 164 -> 10;
      // second pass 3+8+15+24+35+48+63+30 = 226 -> 6
      {"123456736 ", 0, "123456736 "},
      // first pass 7+4+10 = 21 -> 10; second pass 21+8+14 = 43 -> 10 -> 0
      {"720020000 ", 0, "720020000 "},
      {"720020005 ", 1, "720020000 "},
      // a blank in digits 1-8 reads as 0: first pass 120 -> 10, second 168 -> 3
      {"1217 9222 ", 1, "121709223 "},
      {"121759222", 0, "121759222 "},
  };
  for (const Case& c : cases) {
    const ids::IdCheck check = ids::CheckBulstat(c.text);
    expectCheck(check, c);
    // Blanks among the digits count as zeros, so even the rows judged wrong remain readable.
    EXPECT_TRUE(check.readable);
  }
}

// With ten characters the personal number weights apply: 1217592220 sums to 216, and 216 mod 11 =
// 7, so its last digit should be 7.
TEST(CheckBulstat, TenCharactersAreASoleTradersPersonalNumber) {
  const Case cases[] = {
      {"7501020018", 0, "7501020018"},
      {"7501020019", 1, "7501020018"},
      // valid as a nine-digit number, but the tenth character makes it an EGN
      {"1217592220", 1, "1217592227"},
  };
  for (const Case& c : cases) expectCheck(ids::CheckBulstat(c.text), c);
}

// The exemption has to come before the arithmetic: ten nines weigh 9 x 54 = 486, which leaves 2
// and not 9. Blanks also stay blanks here instead of turning into zeros.
TEST(CheckBulstat, ExemptNumbersAreAcceptedAsTheyAre) {
  for (const char* text : {"9999999999", "          ", ""}) {
    const ids::IdCheck check = ids::CheckBulstat(text);
    EXPECT_EQ(check.result, 0) << "[" << text << "]";
    EXPECT_TRUE(check.readable);
    EXPECT_EQ(check.corrected, std::string(text).append(10 - std::string(text).size(), ' '));
  }
}

TEST(CheckBulstat, UnreadableNumberIsReportedAsSuch) {
  const ids::IdCheck check = ids::CheckBulstat("12175922A ");
  EXPECT_EQ(check.result, 1);
  EXPECT_FALSE(check.readable);
  EXPECT_EQ(check.corrected, "12175922A ");
}

// Odd positions weigh 1 and even ones 3; the digit completes the sum to a multiple of 10. Whatever
// stands in position 13, even nothing, is replaced without being judged.
TEST(Ean13CheckDigit, PutsTheCheckDigitInPlace) {
  const struct {
    const char* text;
    const char* expected;
  } cases[] = {
      // odd positions 4+0+3+1+3+9 = 20, even 3*(0+6+8+3+3+3) = 69, 89 -> 1
      {"400638133393?", "4006381333931"},
      {"4006381333930", "4006381333931"},
      // 17 + 3*22 = 83 -> 7
      {"590123412345", "5901234123457"},
      // 7 + 3*1 = 10 -> 0
      {"7100000000009", "7100000000000"},
      // a non-digit becomes "0": 17 + 69 = 86 -> 4
      {"4006-81333931", "4006081333934"},
  };
  for (const auto& c : cases) EXPECT_EQ(ids::Ean13CheckDigit(c.text), c.expected) << c.text;
}

}  // namespace
