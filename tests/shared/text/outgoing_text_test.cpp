#include "shared/text/outgoing_text.h"

#include <gtest/gtest.h>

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
      // "\"ФУНДУК\" ЕООД" in the DOS layout: 0x94 and 0x93 are letters there.
      {"\"\x94\x93\x8D\x84\x93\x8A\" \x85\x8E\x8E\x84", csv, "\x94\x93\x8D\x84\x93\x8A \x85\x8E\x8E\x84", true},
      {"\x94\x88\x90\x8C\x80;\xB9", semicolon, "\x94\x88\x90\x8C\x80 \xB9", true},
      // Latin with typographic quotes is read as code page 1251.
      {"„Alpha“ Ltd"_cp, csv, "Alpha Ltd", true},
  };
  for (const Case& c : cases) {
    const text::OutgoingText safe = text::MakeOutgoingText(c.in, c.layout);
    EXPECT_EQ(safe.text, c.out) << cp1251::toUtf8(c.in);
    EXPECT_EQ(safe.changed, c.changed) << cp1251::toUtf8(c.in);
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
      EXPECT_LE(safe.size(), hostile.size());
      // The code-page shift of the NOI file (0x80..0xBF) finds nothing left
      // that was a quote or "№".
      for (const unsigned char b : {0x84, 0x93, 0x94, 0xAB, 0xBB, 0x82, 0x91, 0x92, 0xB9})
        EXPECT_EQ(safe.find(static_cast<char>(b)), std::string::npos);
    }
  }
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
