/*
 * Composes the builder's questions and notices and turns the box answers into results for the
 * caller. The text functions only format periods, so the wording can be had without a box; the Ask
 * and Show functions pass it to the shared message box. Nothing is kept between calls.
 */
#include "tools/brav/questions.h"

#include "platform/os/cp1251.h"
#include "shared/dialogs/message_dialogs.h"
#include "shared/text/fixed_format.h"

namespace brav {

using namespace cp1251::literals;

namespace {
constexpr std::string_view kTitle = "Zunta Message   ";
}  // namespace

// The field widths supply the spaces: width 3 with two digits gives " 03" and width 5 gives "
// 2026", so the first period reads " 03, 2026". The second has its spaces in the literals and uses
// widths 2 and 4.
std::string MonthQuestionText(const dates::Period& from, const dates::Period& to) {
  return " От данните за"_cp.str() + text::formatI(3, 2, from.month()) + "," + text::formatI(5, from.year()) +
         " г."_cp.str() + " ще изградя файл за "_cp.str() + text::formatI(2, 2, to.month()) + ", " +
         text::formatI(4, to.year()) + " г."_cp.str() + "\r\r" + " Потвърждавате ли изграждане ?"_cp.str();
}

std::string TargetExistsText(const dates::Period& target) {
  return " Съществува файл за"_cp.str() + text::formatI(3, 2, target.month()) + "," + text::formatI(5, target.year()) +
         " г."_cp.str() + "\r\r" + " Да го припокрия ли ?"_cp.str();
}

MonthAnswer AskMonth(const dates::Period& from, const dates::Period& to) {
  // An answer other than Yes or No falls to Cancel, so only an explicit Yes starts a build.
  switch (dialogs::showMessageBox(MonthQuestionText(from, to), kTitle, kit::Buttons::YesNoCancel, kit::Icon::None, 1)) {
    case kit::Answer::Yes: return MonthAnswer::Build;
    case kit::Answer::No: return MonthAnswer::Later;
    default: return MonthAnswer::Cancel;
  }
}

bool AskOverwrite(const dates::Period& target) {
  // Only Yes permits the overwrite; every other answer counts as a refusal.
  return dialogs::showMessageBox(TargetExistsText(target), kTitle, kit::Buttons::YesNo, kit::Icon::Information, 1) ==
         kit::Answer::Yes;
}

void ShowWrongMonth() {
  dialogs::showMessageBox("Опитвате да 'изградите' от неправилен месец !"_cp, kTitle, kit::Buttons::Ok, kit::Icon::Stop,
                          1);
}

std::string NewMonthInPlaceText(const dates::Period& built) {
  return " Файлът за"_cp.str() + text::formatI(3, 2, built.month()) + "," + text::formatI(5, built.year()) +
         " г. е изграден и е текущ."_cp.str() + "\r\r" + " Записът му на диска не е потвърден:"_cp.str() + "\r" +
         " проверете диска, преди да продължите."_cp.str();
}

void ShowNewMonthInPlace(const dates::Period& built) {
  dialogs::showMessageBox(NewMonthInPlaceText(built), kTitle, kit::Buttons::Ok, kit::Icon::Information, 1);
}

void ShowBuildError() {
  dialogs::showMessageBox("Грешка при изграждането. Потърсете Zunta."_cp, kTitle, kit::Buttons::Ok,
                          kit::Icon::Information, 1);
}

}  // namespace brav
