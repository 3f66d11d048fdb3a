/*
 * Drives the copy dialog and the closing message box. OpenCopyWindow has to succeed before the
 * field functions are of use; each of these selects the dialog again first, because the calls that
 * follow carry only a field number. Texts reach the kit in code page 1251, so ShowNames converts
 * the file names.
 */
#include "tools/tx32/window.h"

#include <cstdio>

#include "platform/kit/kit.h"
#include "platform/os/cp1251.h"

namespace tx32 {

using namespace cp1251::literals;

std::string ResultText(Result result) {
  switch (result) {
    case Result::InitFailed: return " tx32 - Грешка при инициализиране "_cp.str();
    case Result::BadArguments: return " tx32 - Невалидни входни аргументи "_cp.str();
    case Result::SameFile: return " tx32 - Как искаш да копирам Файла върху Му ?? "_cp.str();
    case Result::IoError: return " tx32 - Входно/Изходна Грешка "_cp.str();
    case Result::Copied: return " tx32 - Копирането е успешно. Продължете с <Esc>"_cp.str();
  }
  // Reached only by a number outside the enum.
  return {};
}

bool OpenCopyWindow() {
  if (kit::dialogLoad(kCopyDialog) != 0) return false;
  // Modeless, so that control comes back and the copy can run while the dialog is visible. A
  // failure to show it is read from errorState below.
  kit::dialogShow(100, 150, 0, kit::ShowMode::Modeless);
  return kit::errorState() == 0;
}

void ShowConversionAction() {
  kit::dialogSelect(kCopyDialog);
  kit::dialogPutString(kActionField, "Copy \"DOS format\" file into \"Windows format\" file");
}

void ShowNames(const std::string& input, const std::string& output) {
  kit::dialogSelect(kCopyDialog);
  kit::dialogPutString(kInputField, cp1251::fromUtf8(input));
  kit::dialogPutString(kOutputField, cp1251::fromUtf8(output));
}

void ShowStatus(const std::string& text) {
  kit::dialogSelect(kCopyDialog);
  kit::dialogPutString(kStatusField, text);
}

void PrepareProgress() {
  kit::dialogSelect(kCopyDialog);
  kit::dialogFieldState(kProgressBar, kit::Enabled);
  kit::dialogRangeProgressBar(kProgressBar, 0, 100);
  kit::dialogPutProgressBar(kProgressBar, 0);
  kit::dialogColour(kProgressBar, kit::rgb(255, 0, 0));
}

void ShowProgress(int percent) {
  char digits[8];
  // Padded to three places, so 7 becomes "  7" and the text keeps its length up to 100.
  std::snprintf(digits, sizeof digits, "%3d", percent);
  kit::dialogSelect(kCopyDialog);
  kit::dialogPutProgressBar(kProgressBar, percent);
  kit::dialogPutString(kStatusField, "К о п и р а н и  "_cp.str() + digits + " %");
}

void ShowResult(Result result, const std::string& reason) {
  // InitFailed can arrive before the dialog exists, so the status is cleared only when the copy
  // dialog is the current one.
  if (result != Result::Copied && kit::dialogCurrent() == kCopyDialog) ShowStatus(" ");
  const std::string text = reason.empty() ? ResultText(result) : ResultText(result) + "\r\n" + reason;
  kit::messageBox(text, "Zunta Ltd.", kit::Buttons::Ok, kit::Icon::Information);
  kit::playSound(kInformationSound);
}

}  // namespace tx32
