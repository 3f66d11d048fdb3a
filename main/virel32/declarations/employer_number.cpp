/*
 * Decides whether the company data names an employer well enough for a declaration file to be
 * written, and words the refusal when it does not. EmployerRefusal joins the steps: first the
 * presence of both texts, then the verdict on the number, each failure with its own message. The
 * functions share no state and take the stored texts with their padding.
 */
#include "main/virel32/declarations/employer_number.h"

#include <algorithm>

#include "platform/os/cp1251.h"
#include "shared/ids/check_digits.h"
#include "shared/text/field.h"
#include "shared/text/outgoing_text.h"

namespace virel32 {

using namespace cp1251::literals;

namespace {

constexpr std::size_t kFiledLength = 10;

// Judged on the converted text, so a field counts as empty when the conversion leaves nothing but
// blanks.
bool holdsText(std::string_view stored) {
  const std::string safe = text::MakeOutgoingText(stored, {}).text;
  return safe.find_first_not_of(' ') != std::string::npos;
}

std::string companyDataEditor() { return "\"Настройки\" - \"Някои данни за фирмата\""_cp; }

}  // namespace

bool NamesTheEmployer(std::string_view bulstat, std::string_view firmName) {
  return holdsText(bulstat) && holdsText(firmName);
}

EmployerNumber JudgeEmployerNumber(std::string_view bulstat) {
  // find gives npos when there is no zero byte, and substr then takes the whole text.
  const std::string_view number = text::trimRight(bulstat.substr(0, bulstat.find('\0')));
  if (number.empty()) return EmployerNumber::Blank;
  // Tested ahead of the digit rules because the ten nines would pass them and go on to the
  // check-digit test.
  if (number == "9999999999") return EmployerNumber::Exempt;
  const bool digits = std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; });
  if (!digits || (number.size() != 9 && number.size() != kFiledLength)) return EmployerNumber::Wrong;
  return ids::CheckBulstat(number).result == 0 ? EmployerNumber::Valid : EmployerNumber::Wrong;
}

std::string NoEmployerText(std::string_view fileName) {
  return "Файлът "_cp.str() + std::string(fileName) +
         " НЕ е записан: във фирмените данни няма ЕИК по БУЛСТАТ или наименование на фирмата."_cp.str() + "\r\n" +
         "Въведете ги от "_cp.str() + companyDataEditor() + ".";
}

std::string WrongEmployerNumberText(std::string_view fileName, std::string_view bulstat) {
  return "Файлът "_cp.str() + std::string(fileName) + " НЕ е записан: ЕИК по БУЛСТАТ \""_cp.str() +
         ShownEmployerNumber(bulstat) +
         "\" във фирмените данни е грешен - очакват се 9 цифри (10 за ЕГН на едноличен търговец) с вярна "
         "контролна цифра."_cp.str() +
         "\r\n" + "Поправете го от "_cp.str() + companyDataEditor() + ".";
}

std::optional<std::string> EmployerRefusal(std::string_view fileName, std::string_view bulstat,
                                           std::string_view firmName) {
  if (!NamesTheEmployer(bulstat, firmName)) return NoEmployerText(fileName);
  // Exempt is refused here as well, since Valid alone lets the file be written.
  if (JudgeEmployerNumber(bulstat) != EmployerNumber::Valid) return WrongEmployerNumberText(fileName, bulstat);
  return std::nullopt;
}

std::string ShownEmployerNumber(std::string_view bulstat) {
  return std::string(text::trimRight(text::MakeOutgoingText(bulstat, {}).text));
}

}  // namespace virel32
