#include "shared/text/outgoing_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/os/cp1251.h"
#include "support/hostile_texts.h"

namespace {

using namespace cp1251::literals;

TEST(OutgoingText, OneRuleForEveryLayout) {
  const text::OutgoingLayout csv = text::kQuotedCommaLayout, semicolon{0, ';'};
  struct Case {
    std::string in;
    text::OutgoingLayout layout;
    std::string out;
    bool changed;
  };
  const Case cases[] = {
      {"Иванов"_cp, csv, "Иванов"_cp, false},
      {"Иванов      "_cp, csv, "Иванов      "_cp, false},
      {"\"Изток\" ООД"_cp, csv, "Изток ООД"_cp, true},
      {"\"Изток\" ООД"_cp, semicolon, "\"Изток\" ООД"_cp, false},
      // The typographic quotes become plain ones, then go as the layout says.
      {"„Запад“ ЕООД"_cp, csv, "Запад ЕООД"_cp, true},
      {"„Запад“ ЕООД"_cp, semicolon, "\"Запад\" ЕООД"_cp, true},
      {"«Юг» ‘Север’"_cp, csv, "Юг 'Север'"_cp, true},
      {"Фирма № 5"_cp, csv, "Фирма N 5"_cp, true},
      {"а,б;в\tг"_cp, csv, "а б;в г"_cp, true},
      {"а,б;в\tг"_cp, semicolon, "а,б в г"_cp, true},
      {"ред\r\nдва"_cp, csv, "ред  два"_cp, true},
      {"Ива"_cp.str() + std::string(1, '\0') + "нов"_cp.str(), csv, "Ива"_cp, true},
      // Zeros after the text are the filler of a field never written.
      {"Иванов"_cp.str() + std::string(6, '\0'), csv, "Иванов"_cp, false},
      {std::string(12, '\0'), csv, "", false},
      {"Край\x1a"_cp, csv, "Край "_cp, true},
      // "\"ФУНДУК\" ЕООД" in the DOS layout: 0x94 and 0x93 are letters there,
      // and the file has them in 1251.
      {"\"\x94\x93\x8D\x84\x93\x8A\" \x85\x8E\x8E\x84", csv, "ФУНДУК ЕООД"_cp, true},
      {"\x94\x88\x90\x8C\x80;\xB9", semicolon, "ФИРМА щ"_cp, true},
      // Latin with typographic quotes is read as code page 1251.
      {"„Alpha“ Ltd"_cp, csv, "Alpha Ltd", true},
      // Every other sign of the code page becomes its plain form.
      {"Био – Продукт ООД … € § °"_cp, csv, "Био - Продукт ООД ... EUR    "_cp, true},
      {"Георг–Иванов"_cp, csv, "Георг-Иванов"_cp, true},
      {"Иван\u00A0Петров"_cp, csv, "Иван Петров"_cp, true},
      {"Ёлка Їжак Єва ёж їжа і є І"_cp, csv, "Елка Ижак Ева еж ижа и е И"_cp, true},
      {"Поп-рок—джаз ­©®™•"_cp, semicolon, "Поп-рок-джаз -    "_cp, true},
      // A lone sign without letters around it is no DOS word.
      {"0888 – 123\u00A0456"_cp, csv, "0888 - 123 456", true},
      {"€"_cp, csv, "EUR", true},
      {"\xAB\xBB", csv, "", true},
  };
  for (const Case& c : cases) {
    const text::OutgoingText safe = text::MakeOutgoingText(c.in, c.layout);
    EXPECT_EQ(safe.text, c.out) << cp1251::toUtf8(c.in);
    EXPECT_EQ(safe.changed, c.changed) << cp1251::toUtf8(c.in);
  }
}

// A Latin text with signs of the code page is read as 1251, a name kept in
// the DOS layout as DOS: each comes as the file should carry it, nothing of
// 0x80..0xBF left, and counts as changed, a DOS one named so.
TEST(OutgoingText, TheCodePageOfEachTextIsToldAndTheTextCountsAsChanged) {
  for (const testing_support::FiledText& t : testing_support::CodePageTexts()) {
    const text::OutgoingText safe = text::MakeOutgoingText(t.stored, text::OutgoingLayout{0, ';'});
    EXPECT_EQ(safe.text, t.filed) << cp1251::toUtf8(t.filed);
    EXPECT_TRUE(safe.changed) << cp1251::toUtf8(t.filed);
    EXPECT_EQ(safe.fromDos, t.dos) << cp1251::toUtf8(t.filed);
    EXPECT_EQ(text::ChangedTextName("фамилия"_cp, safe),
              t.dos ? "фамилия (DOS кирилица)"_cp.str() : "фамилия"_cp.str());
  }
}

TEST(OutgoingText, NoHostileTextCanAddAFieldOrALine) {
  for (const text::OutgoingLayout layout : {text::kQuotedCommaLayout, text::OutgoingLayout{0, ';'}}) {
    for (const std::string& hostile : testing_support::HostileTexts()) {
      const std::string safe = text::MakeOutgoingText(hostile, layout).text;
      const std::string separator(1, layout.separator);
      const std::string line = "a" + separator + (layout.quote ? "\"" + safe + "\"" : safe) + separator + "1";
      EXPECT_EQ(text::CountOutgoingFields(line, layout), 3) << cp1251::toUtf8(hostile);
      EXPECT_EQ(safe.find_first_of(std::string("\r\n\t\0", 4) + separator), std::string::npos)
          << cp1251::toUtf8(hostile);
      EXPECT_LE(safe.size(), 3 * hostile.size());
      // The code-page shift of the NOI file (0x80..0xBF) finds nothing left
      // that was a sign.
      for (const char c : safe)
        EXPECT_FALSE(static_cast<unsigned char>(c) >= 0x80 && static_cast<unsigned char>(c) < 0xC0);
    }
  }
}

// Each byte of the code page between two Windows letters: letters, digits
// and ASCII signs stay, every other byte becomes its plain form and the text
// counts as changed.
TEST(OutgoingText, EveryByteOfTheCodePage) {
  const std::string plain[64] = {
      " ", " ", "'",    " ",    "\"", "...", " ", " ", "EUR",  " ", " ",    "'",  " ", " ", " ", " ",     // 0x80
      " ", "'", "'",    "\"",   "\"", " ",   "-", "-", " ",    " ", " ",    "'",  " ", " ", " ", " ",     // 0x90
      " ", " ", " ",    " ",    " ",  " ",   " ", " ", "Е"_cp, " ", "Е"_cp, "\"", " ", "-", " ", "И"_cp,  // 0xA0
      " ", " ", "И"_cp, "и"_cp, " ",  " ",   " ", " ", "е"_cp, "N", "е"_cp, "\"", " ", " ", " ", "и"_cp,  // 0xB0
  };
  const text::OutgoingLayout semicolon{0, ';'};
  for (int b = 1; b < 256; ++b) {
    const std::string in = "Я"_cp.str() + static_cast<char>(b) + "Ж"_cp.str();
    const text::OutgoingText safe = text::MakeOutgoingText(in, semicolon);
    std::string middle(1, static_cast<char>(b));
    if (b >= 0x80 && b < 0xC0) middle = plain[b - 0x80];
    if (b < 0x20 || b == 0x7F || b == ';') middle = " ";
    EXPECT_EQ(safe.text, "Я"_cp.str() + middle + "Ж"_cp.str()) << std::hex << b;
    EXPECT_EQ(safe.changed, middle != std::string(1, static_cast<char>(b))) << std::hex << b;
    EXPECT_EQ(text::PlainFormOfSign(static_cast<unsigned char>(b)).empty(), b < 0x80 || b >= 0xC0) << std::hex << b;
  }
  EXPECT_EQ(text::WithPlainSigns("«Склад» №2 – Ёлин"_cp), "\"Склад\" N2 - Елин"_cp.str());
}

// The quick check that lets a writer skip the making: it may only say "as it
// is" where the making gives the same text back, unchanged, for every byte
// of the code page and every hostile text.
TEST(OutgoingText, TextsTakenAsTheyAreComeBackUnchanged) {
  for (const text::OutgoingLayout layout : {text::kQuotedCommaLayout, text::OutgoingLayout{0, ';'}}) {
    std::vector<std::string> texts = testing_support::HostileTexts();
    for (int b = 0; b < 256; ++b) texts.push_back("Я"_cp.str() + static_cast<char>(b) + "Ж"_cp.str());
    for (const std::string& in : texts) {
      if (!text::IsOutgoingAsItIs(in, layout)) continue;
      const text::OutgoingText safe = text::MakeOutgoingText(in, layout);
      EXPECT_EQ(safe.text, in) << cp1251::toUtf8(in);
      EXPECT_FALSE(safe.changed) << cp1251::toUtf8(in);
    }
    for (const std::string& plain : {"Иванов Петров"_cp.str(), std::string("Ivanov 12-3/a (b)"), std::string()})
      EXPECT_TRUE(text::IsOutgoingAsItIs(plain, layout)) << cp1251::toUtf8(plain);
  }
  EXPECT_FALSE(text::IsOutgoingAsItIs(std::string("ab\0", 3), text::kQuotedCommaLayout));
}

TEST(OutgoingText, FieldsAreCountedOutsideTheQuotesOnly) {
  EXPECT_EQ(text::CountOutgoingFields("", text::kQuotedCommaLayout), 1);
  EXPECT_EQ(text::CountOutgoingFields("1,\"a,b\",2", text::kQuotedCommaLayout), 3);
  EXPECT_EQ(text::CountOutgoingFields("1,\"a,b,2", text::kQuotedCommaLayout), -1);
  EXPECT_EQ(text::CountOutgoingFields("a\tb\tc", {0, '\t'}), 3);
}

TEST(OutgoingText, ChangedTextsAreNamedOnce) {
  text::ChangedTexts changed;
  EXPECT_EQ(changed.take("Иванов"_cp, text::kQuotedCommaLayout, "No 1", "name"), "Иванов"_cp.str());
  EXPECT_TRUE(changed.empty());
  EXPECT_EQ(changed.take("\"Изток\""_cp, text::kQuotedCommaLayout, "firm", "name"), "Изток"_cp.str());
  changed.take("№1"_cp, text::kQuotedCommaLayout, "firm", "name");
  changed.take("а,б"_cp, text::kQuotedCommaLayout, "No 7", "family name");
  EXPECT_EQ(changed.notes(), (std::vector<std::string>{"firm: name", "No 7: family name"}));
}

}  // namespace
