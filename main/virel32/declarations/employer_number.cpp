#include "main/virel32/declarations/employer_number.h"

#include "platform/os/cp1251.h"
#include "shared/text/outgoing_text.h"

namespace virel32 {

using namespace cp1251::literals;

namespace {

bool holdsText(std::string_view stored) {
  const std::string safe = text::MakeOutgoingText(stored, {}).text;
  return safe.find_first_not_of(' ') != std::string::npos;
}

}  // namespace

bool NamesTheEmployer(std::string_view bulstat, std::string_view firmName) {
  return holdsText(bulstat) && holdsText(firmName);
}

std::string NoEmployerText(std::string_view fileName) {
  return "Файлът "_cp.str() + std::string(fileName) +
         " НЕ е записан: във фирмените данни няма ЕИК по БУЛСТАТ или наименование на фирмата."_cp.str() + "\r\n" +
         "Въведете ги от \"Настройки\" - \"Някои данни за фирмата\"."_cp.str();
}

}  // namespace virel32
