// Texts a clerk or an attacker may put into a name or a firm field, as code
// page 1251 bytes: quotes, typographic quotes, "№", dashes, the no-break
// space and the other signs of the code page, separators, TAB, CR LF, zero
// bytes and texts longer than any field; and texts whose code page the files
// must tell (CodePageTexts).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/os/cp1251.h"

namespace testing_support {

inline std::vector<std::string> HostileTexts() {
  using namespace cp1251::literals;
  return {
      "\"Изток\" ООД"_cp,
      "„Запад“ ЕООД"_cp,
      "«Юг» АД и ‘Север’"_cp,
      "Фирма № 5"_cp,
      "Ан;на,Мария\tИва"_cp,
      "Ред едно\r\nРед две\n\r"_cp,
      "Ива"_cp.str() + std::string(1, '\0') + "нов"_cp.str(),
      std::string(40, '\0'),
      std::string(70, static_cast<char>(0xC6)) + "\",;\t\r\n",
      "Край\x1a"_cp,
      "\"\"\"\"\"",
      "Био – Продукт ООД … € § °"_cp,
      "Георг–Иванов"_cp,
      "Иван\u00A0Петров"_cp,
      "0888 – 123\u00A0456"_cp,
      "Ёлка Їжак"_cp,
  };
}

// A 1251 text as the DOS layout keeps it: each letter 0x40 lower.
inline std::string InDosLayout(std::string_view windows) {
  std::string dos(windows);
  for (char& c : dos)
    if (static_cast<unsigned char>(c) >= 0xC0) c = static_cast<char>(static_cast<unsigned char>(c) - 0x40);
  return dos;
}

// A text as a record keeps it and the same text as a file carries it, in
// code page 1251; the files take `stored` as they take `filed`, and name it
// among the texts they changed.
struct FiledText {
  std::string stored;
  std::string filed;
  bool dos = false;  // read in the DOS layout
};

// Latin texts with the signs a name pasted from a web page or a PDF carries
// (no-break spaces, dashes, "…"), which a DOS reading would make Cyrillic
// letters of ("ACMEааLtd."), and names really kept in the DOS layout, among
// them names that begin with the bytes of those signs ("Цанков": "–" and a
// no-break space).
inline std::vector<FiledText> CodePageTexts() {
  using namespace cp1251::literals;
  const std::string nbsp = "\xA0", dash = "\x96", ellipsis = "\x85";
  std::vector<FiledText> texts = {
      {"ACME" + nbsp + nbsp + "Ltd.", "ACME  Ltd."},
      {"032" + nbsp + nbsp + "654321", "032  654321"},
      {"office" + dash + dash + "iztok.bg", "office--iztok.bg"},
      {"Smith" + dash + dash + "Jones", "Smith--Jones"},
      {"Dupont" + ellipsis + ellipsis, "Dupont......"},
      {std::string(9, '\xA0'), std::string(9, ' ')},
      {"Smith " + nbsp + dash + " Jones", "Smith  - Jones"},
      {"Bio " + dash + " Produkt", "Bio - Produkt"},
  };
  for (const std::string& windows :
       {"Иванов"_cp.str(), "Цанков"_cp.str(), "Петрова-Иванова"_cp.str(), "ФИРМА ЕООД"_cp.str(), "Изток ООД"_cp.str(),
        "Петров и с-ие"_cp.str(), "Ана Ли"_cp.str()})
    texts.push_back({InDosLayout(windows), windows, true});
  return texts;
}

// Every byte 0x01..0xFF and 0x00 of the code page, in names of `width`
// bytes that begin with a Windows letter (so none of them reads as a DOS
// text); the zero byte, which ends a text, comes last.
inline std::vector<std::string> EveryByteNames(std::size_t width) {
  std::vector<std::string> names;
  std::string name;
  for (int k = 1; k <= 256; ++k) {
    if (name.empty()) name = "\xDF";  // "Я"
    name += static_cast<char>(k % 256);
    if (name.size() == width || k == 256) {
      names.push_back(name);
      name.clear();
    }
  }
  return names;
}

}  // namespace testing_support
