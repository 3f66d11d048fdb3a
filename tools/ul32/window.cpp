/*
 * Shows the archive centre's state in its dialog and waits for the user to leave. The put calls
 * name no dialog, so each function that writes to the main dialog selects it first. The messages
 * are already 1251 text, while folder and file names arrive as UTF-8 and are converted on the way
 * in. OpenCentreWindow has to succeed before the Show functions have a dialog to write to.
 */
#include "tools/ul32/window.h"

#include <cstdio>

#include "platform/kit/kit.h"
#include "platform/os/cp1251.h"

namespace ul32 {

using namespace cp1251::literals;

namespace {

std::string blankFilled(std::string text) {
  // One byte is one character in 1251, so this gives exactly 64 characters: shorter texts gain
  // blanks, longer ones would be cut.
  text.resize(64, ' ');
  return text;
}

}  // namespace

std::string ResultText(Result result) {
  switch (result) {
    case Result::BadArguments: return blankFilled(" Невалидни входни аргументи !?"_cp.str());
    case Result::ArchiverFailure: return blankFilled(" Грешка при Архивиране/Възстановяване"_cp.str());
    case Result::EnvironmentFull: return blankFilled(" Няма място за променливата <tmp>"_cp.str());
    case Result::FileError: return blankFilled(" Входно/Изходна Грешка"_cp.str());
    case Result::Done: return blankFilled(" Процедурата е успешна !"_cp.str());
    case Result::AlreadyThere: return blankFilled(" Тук го записах преди да ми кажеш !"_cp.str());
  }
  // Reached only by a value outside the enum; it gives 64 blanks.
  return blankFilled({});
}

std::string ReadingText() { return "П р о ч е т е н и  "_cp.str(); }
std::string WritingText() { return "З а п и с а н и  "_cp.str(); }

std::string CreditText() {
  return "Zunta Archive Center"_cp.str() + "\r\r" + "Архивиране и възстановяване на БазаДанни"_cp.str() + "\r" +
         "към програмата за работни заплати Virel32"_cp.str() + "\r\r" + "Zunta Software"_cp.str();
}

CentreWindow OpenCentreWindow(const std::string& workingFolder) {
  if (kit::windowOpen(kit::CentredDialogWindow(kWindowTitle, kCentreDialog)) != 0) return CentreWindow::NotOpened;
  kit::dialogSelect(kCentreDialog);
  kit::dialogPutString(kWorkingFolderField, cp1251::fromUtf8(workingFolder));
  kit::dialogSetField(kExitButton);
  return CentreWindow::Opened;
}

void ShowArguments(const std::string& database, const std::string& archive) {
  kit::dialogSelect(kCentreDialog);
  kit::dialogPutString(kDatabaseField, cp1251::fromUtf8(database));
  kit::dialogPutString(kArchiveField, cp1251::fromUtf8(archive));
}

void ShowRestoreHeading() {
  kit::dialogSelect(kCentreDialog);
  kit::dialogPutString(kHeadingField, "Възстановяване на База Данни от Архив"_cp);
}

void ShowArchive(const std::string& path) {
  kit::dialogSelect(kCentreDialog);
  kit::dialogPutString(kArchiveField, cp1251::fromUtf8(path));
}

void ShowStatus(const std::string& text) {
  kit::dialogSelect(kCentreDialog);
  kit::dialogPutString(kStatusField, text);
}

void ShowWaiting() { ShowStatus("М о л я, п о ч а к а й т е ..."_cp.str()); }
void ShowCancelled() { ShowStatus("Щом се отказваш - O.K."_cp.str()); }
void ShowResult(Result result) { ShowStatus(ResultText(result)); }

void ShowProgress(const std::string& prefix, int percent) {
  char digits[8];
  // Right-aligned in three places, so the text keeps its length as the bar moves: after the
  // prefix, 7 gives "  7 %" and 100 gives "100 %".
  std::snprintf(digits, sizeof digits, "%3d", percent);
  kit::dialogSelect(kCentreDialog);
  kit::dialogRangeProgressBar(kProgressBar, 0, 100);
  kit::dialogPutProgressBar(kProgressBar, percent);
  kit::dialogPutString(kStatusField, prefix + digits + " %");
}

void ShowCentreAgain() {
  kit::dialogSelect(kCentreDialog);
  kit::windowState(1);
}

void WaitForExit() {
  for (;;) {
    // Selected anew on each turn, since the About box loads another dialog.
    kit::dialogSelect(kCentreDialog);
    const kit::Event event = kit::waitEvent();
    // The close box of the window is the Cancel of its dialog.
    if (event.type == kit::CloseRequest) return;
    // value1 is compared with the button numbers only for a push-button event.
    if (event.type != kit::PushButton) continue;
    if (event.value1 == kExitButton || event.value1 == kCancelButton) return;
    // A failed load leaves the loop waiting as if the button had not been pressed.
    if (event.value1 == kAboutButton && kit::dialogLoad(kAboutDialog) == 0) {
      kit::dialogPutString(kCreditField, CreditText());
      kit::dialogShow(kit::kCentred, kit::kCentred, 0, kit::ShowMode::Modal);
    }
  }
}

}  // namespace ul32
