#include "shared/text/code_page.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/os/cp1251.h"

namespace {

using namespace cp1251::literals;

// The 64 letters in alphabetical order, as 1251 bytes. The DOS layout holds
// the same letters, in the same order, from 0x80 on.
const std::string kAlphabet = "АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯабвгдежзийклмнопрстуфхцчшщъыьэюя"_cp;

std::string oneByte(int b) { return std::string(1, static_cast<char>(b)); }

TEST(CyrillicCodePages, DosToWinMovesEachDosLetterAndKeepsEveryOtherByte) {
  ASSERT_EQ(kAlphabet.size(), 64u);
  for (int b = 0; b < 256; ++b) {
    std::string s = oneByte(b);
    text::DosToWinCyrillic(s);
    const std::string expected = b >= 0x80 && b <= 0xBF ? kAlphabet.substr(b - 0x80, 1) : oneByte(b);
    EXPECT_EQ(s, expected) << "byte " << b;
  }
}

TEST(CyrillicCodePages, WinToDosMovesEachWindowsLetterAndKeepsEveryOtherByte) {
  for (int b = 0; b < 256; ++b) {
    std::string s = oneByte(b);
    text::WinToDosCyrillic(s);
    const auto letter = kAlphabet.find(static_cast<char>(b));
    const std::string expected = letter != std::string::npos ? oneByte(0x80 + static_cast<int>(letter)) : oneByte(b);
    EXPECT_EQ(s, expected) << "byte " << b;
  }
}

TEST(CyrillicCodePages, DosTextSurvivesTheRoundTripButWindowsSignsDoNot) {
  std::string dos;
  for (int b = 0; b < 0xC0; ++b) dos += static_cast<char>(b);
  std::string s = dos;
  text::DosToWinCyrillic(s);
  text::WinToDosCyrillic(s);
  EXPECT_EQ(s, dos);

  // "Ё" (0xA8) and "№" (0xB9) of 1251 pass WinToDos unchanged and then read
  // as DOS letters.
  std::string windows = "Ёж №5"_cp;
  text::WinToDosCyrillic(windows);
  text::DosToWinCyrillic(windows);
  EXPECT_EQ(windows, "иж щ5"_cp.str());
}

TEST(CyrillicCodePages, ConvertsOnlyTheGivenSpan) {
  std::string s = "\x80\x80\x80";
  text::DosToWinCyrillic(std::span<char>(s).first(2));
  EXPECT_EQ(s, "АА"_cp.str() + "\x80");
}

TEST(UnmaskFirmName, InvertsTheTopBitOfEveryByte) {
  std::string masked;
  for (int b = 0; b < 256; ++b) masked += static_cast<char>((b + 128) % 256);
  const std::string name = text::UnmaskFirmName(masked);
  ASSERT_EQ(name.size(), 256u);
  for (int b = 0; b < 256; ++b) EXPECT_EQ(static_cast<unsigned char>(name[b]), b);
}

TEST(UnmaskFirmName, GivesTheDosNameThatDosToWinShows) {
  // "ФИРМА ООД" in the DOS layout, padded to 20 and masked as the header keeps it.
  std::string dos = "ФИРМА ООД"_cp;
  text::WinToDosCyrillic(dos);
  dos.resize(20, ' ');
  std::string masked = dos;
  for (char& c : masked) c = static_cast<char>(static_cast<unsigned char>(c) + 128);

  std::string shown = text::UnmaskFirmName(masked);
  text::DosToWinCyrillic(shown);
  EXPECT_EQ(shown, "ФИРМА ООД           "_cp.str());
}

}  // namespace
