/*
 * Lists the label texts that an edition sets for itself. ME14 writes the labels of both pages,
 * ME20 and ME18 set the single termination-code label, and mesk and ME16 get an empty list. The
 * ME14 captions carry no label numbers: their place in the arrays decides the label.
 */
#include "platform/os/cp1251.h"
#include "shared/text/field.h"
#include "work/mesk/edition_rules.h"
#include "work/mesk/insurance_window.h"

namespace mesk {

using namespace cp1251::literals;

namespace {

// Widths in characters, one byte each in 1251.
constexpr std::size_t kSocialCaptionWidth = 80;
constexpr std::size_t kHealthCaptionWidth = 48;

// The n-th social caption goes to kFirstSocialLabel + n - 1: "16.A", the twelfth, gets
// kFirstSocialLabel + 11. 16.8 stands before 16.7 because this edition has overtime hours in 58224
// and worked hours in 58225.
std::vector<Caption> oldestCaptions() {
  const std::string social[] = {
      "12.Вид социално осигурен"_cp,
      "13.Код продължаване на осигуряването"_cp,
      "14.Ден, от който осигуряването е започнало /възобновено/"_cp,
      "15.Ден, от който осигуряването е прекъснато /прекратено"_cp,
      "16.Дни, зачетени за трудов стаж общо:"_cp,
      "   16.1 Отработени и други дни с осигурителни вноски"_cp,
      "   16.2 Дни във временна нетрудосп. без т.16.5, 16.6 и 16А"_cp,
      "   16.3 Дни за отглеждане на малко дете"_cp,
      "   16.4 Дни без вноски, зачетени за стаж"_cp,
      "   16.5 Дни в трудова злополука без т.16А"_cp,
      "   16.6 Дни в професионална болест без т.16А"_cp,
      "   16.A Дни болнични от работодателя"_cp,
      "   16.8 Часове извънреден труд"_cp,
      "   16.7 Общо отработени часове"_cp,
      "     сума - % работодател     % лично"_cp,
      "19.Сума за социални разходи"_cp,
      "21.Осигурителна сума за СО /без т.19/"_cp,
      "23.  % за Учителски фонд"_cp,
      "22.2 % Трудова злополука и Професионално заболяване"_cp,
      "25.Осигурителна сума за професионален фонд"_cp,
      "26.Осигурителна сума за универсален фонд"_cp,
      "30.Осигурителна сума и % за фонд ГВРС"_cp,
  };
  // In the order of fields 58251 to 58265, which is why 31А, the monthly tax in 58265, comes last.
  const std::string health[] = {
      "24. Осигурителен доход за ЗО  /т.19 + т.21 /"_cp,
      "      % за сметка на работодателя"_cp,
      "      % за сметка на осигуреното лице"_cp,
      "17.   Доход за Врем.нетрудосп. със ЗО"_cp,
      "17.1  Доход за Майчинство със ЗО"_cp,
      "17.2  База за изчисляване на  т.17"_cp,
      "18.   % за ЗО от работодателя за т.17 и т.17.1"_cp,
      "27. Непл.отпуск и Други суми само със ЗО"_cp,
      "28.   % за сметка на работодателя"_cp,
      "29. Брутно трудово възнаграждение"_cp,
      "31. Облагаем доход"_cp,
      "32. Лични вноски за Доброволно Пенс.Осигуряване"_cp,
      "33. Лични вноски за Добров. Здравно Осигуряване"_cp,
      "34. Нетно възнаграждение"_cp,
      "31А Начислен месечен данък"_cp,
  };
  std::vector<Caption> out;
  int label = kFirstSocialLabel;
  for (const std::string& t : social) out.push_back({label++, text::padRight(t, kSocialCaptionWidth)});
  // The health labels are a run of their own, so the counting starts again.
  label = kFirstHealthLabel;
  for (const std::string& t : health) out.push_back({label++, text::padRight(t, kHealthCaptionWidth)});
  return out;
}

}  // namespace

std::vector<Caption> EditionCaptions(Edition e) {
  switch (e) {
    case Edition::ME14: return oldestCaptions();
    case Edition::ME20:
    case Edition::ME18: return {{kTerminationCodeLabel, "15.1. Код за прекратяване на осигуряването"_cp}};
    default: return {};
  }
}

}  // namespace mesk
