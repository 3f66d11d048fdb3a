#include "shared/text/dos_text.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/os/cp1251.h"
#include "support/hostile_texts.h"

namespace {

using namespace cp1251::literals;
using testing_support::InDosLayout;

TEST(DosText, TakenOnlyOnEvidenceThatOnlyDosExplains) {
  const std::string nbsp = "\xA0", dash = "\x96";
  const struct {
    std::string text;
    bool dos;
  } cases[] = {
      // Names kept in the DOS layout.
      {InDosLayout("Иванов"_cp), true},
      {InDosLayout("ИВАНОВ"_cp), true},
      {InDosLayout("иванов"_cp), true},
      {InDosLayout("\"Изток\" ООД"_cp), true},
      {InDosLayout("Петрова-Иванова"_cp), true},
      {InDosLayout("Петров и с-ие, бл. 5"_cp), true},
      {InDosLayout("Цанков"_cp), true},    // "–" and a no-break space in 1251
      {InDosLayout("ТУ София"_cp), true},  // "’“": a word of quotes beside a word
      {InDosLayout("Ли"_cp), true},
      {InDosLayout("Ivan Иванов"_cp), true},
      // 1251: a 1251 letter, or nothing of 0x80..0xBF.
      {"Иванов"_cp, false},
      {"Ёлка"_cp, false},
      {"ACME Ltd.", false},
      {"", false},
      // 1251 signs beside a Latin letter or a digit.
      {"ACME" + nbsp + nbsp + "Ltd.", false},
      {"032" + nbsp + nbsp + "654321", false},
      {"Smith" + dash + dash + "Jones", false},
      {"Dupont\x85\x85", false},
      {"\x84"
       "ACME\x93",
       false},
      {InDosLayout("Изток2000"_cp), false},
      // Runs that no word is written as: one letter repeated, a letter three
      // times, a small letter before a capital, capitals before small ones.
      {std::string(9, '\xA0'), false},
      {"Smith " + dash + dash + " Jones", false},
      {InDosLayout("Иваааа"_cp), false},
      {"Smith " + nbsp + dash + " Jones", false},
      {InDosLayout("ИВанов"_cp), false},
      // No word of two letters: lone signs, and quotes alone.
      {"Smith " + dash + " Jones", false},
      {InDosLayout("и"_cp), false},
      {"\xAB\xBB", false},
      {"\x93\x94 \xB9", false},
  };
  for (const auto& c : cases) EXPECT_EQ(text::IsDosText(c.text), c.dos) << cp1251::toUtf8(c.text);
}

// Each byte 0x80..0xBF read as the DOS letter it is inside a DOS word, and
// as the 1251 sign it is beside a Latin word.
TEST(DosText, EveryByteOfTheUpperHalfAsALetterAndAsASign) {
  for (int b = 0x80; b < 0xC0; ++b) {
    const std::string letter(1, static_cast<char>(b));
    EXPECT_TRUE(text::IsDosText(letter + InDosLayout("ет"_cp))) << std::hex << b;
    EXPECT_FALSE(text::IsDosText("Ltd" + letter + letter)) << std::hex << b;
    EXPECT_FALSE(text::IsDosText("Ltd " + letter + "\xDF")) << std::hex << b;
  }
}

TEST(DosText, TheTableOfTheFiles) {
  for (const testing_support::FiledText& t : testing_support::CodePageTexts())
    EXPECT_EQ(text::IsDosText(t.stored), t.dos) << cp1251::toUtf8(t.filed);
}

}  // namespace
