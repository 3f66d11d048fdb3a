/*
 * Builds the texts of the repair as 1251 strings, one byte to a character, so a string's size is
 * also its length in characters. The failure notices are blocks of five 30-character lines with no
 * line breaks, shown by a dialog that is told that count and length. The salvage summary separates
 * its lines with carriage returns instead.
 */
#include "tools/kelv/repair_texts.h"

#include "platform/os/cp1251.h"

namespace kelv {

using namespace cp1251::literals;

std::string PhaseText(Phase phase) {
  switch (phase) {
    case Phase::Preparation: return "Подготовка на временните файлове"_cp.str();
    case Phase::Salvage: return "Извличане на \"читавите\" записи"_cp.str();
    case Phase::Rebuild: return "Изграждане на новата база"_cp.str();
    case Phase::Reload: return "Зареждане на спасените записи"_cp.str();
    case Phase::Final: return "Заключителна фаза"_cp.str();
    case Phase::Done: break;
  }
  return " ";
}

std::string WarningText() {
  return " В н и м а н и е !  Не изключвайте компютъра !  Проверявам изправността на данните. "_cp.str() +
         "ПОВРЕДЕНИТЕ  записи ще бъдат изтрити.   Моля изчакайте ...  "_cp.str();
}

std::string SuccessText() { return "\r"_cp.str() + "Процедурата е успешна."_cp.str(); }

std::string FailureText() {
  // The runs of blanks are layout: they fill five lines of 30, so a changed word needs its blanks
  // counted again.
  return "       В н и м а н и е !       Не мога да оправя повредените данни.  "_cp.str() +
         "Запишете последните   архивирани данни и повторете  последните операции.         "_cp.str();
}

namespace {

std::string fiveLines(const std::string (&lines)[5]) {
  constexpr std::size_t kLineLength = 30;
  std::string text;
  // A line of 24 characters gets 6 blanks. None may exceed 30: the subtraction is unsigned and
  // would ask for an enormous run of blanks.
  for (const std::string& line : lines) text += line + std::string(kLineLength - line.size(), ' ');
  return text;
}

}  // namespace

std::string UnchangedText() {
  return fiveLines({"       В н и м а н и е !"_cp, "Проверката не завърши."_cp, "Базата данни не е променена."_cp,
                    "Отстранете причината и"_cp, "пуснете отново АвтоТест."_cp});
}

std::string UnconfirmedText() {
  return fiveLines({"       В н и м а н и е !"_cp, "Данните са възстановени, но"_cp, "дискът не потвърди записа."_cp,
                    "Пуснете отново АвтоТест."_cp, "НЕ зареждайте архива !"_cp});
}

std::string SalvageSummaryText(int examined, int kept, const std::vector<std::string>& dropped) {
  constexpr std::size_t kDetailLines = 20;
  std::string text = "Проверени записи: "_cp.str() + std::to_string(examined) + "\r" + "Запазени: "_cp.str() +
                     std::to_string(kept) + "\r" + "Изтрити като повредени: "_cp.str() +
                     std::to_string(examined - kept) + "\r";
  for (std::size_t i = 0; i < dropped.size() && i < kDetailLines; ++i) text += "\r" + dropped[i];
  // With 25 dropped records the box lists 20 and ends in dots; with exactly 20 there are no dots.
  if (dropped.size() > kDetailLines) text += "\r...";
  return text;
}

}  // namespace kelv
