// Texts a clerk or an attacker may put into a name or a firm field, as code
// page 1251 bytes: quotes, typographic quotes, "№", separators, TAB, CR LF,
// zero bytes and texts longer than any field.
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
  };
}

}  // namespace testing_support
