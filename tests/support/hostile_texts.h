// Texts a clerk or an attacker may put into a name or a firm field, as code
// page 1251 bytes: quotes, typographic quotes, "№", dashes, the no-break
// space and the other signs of the code page, separators, TAB, CR LF, zero
// bytes and texts longer than any field.
#pragma once

#include <string>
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
