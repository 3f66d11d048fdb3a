/*
 * Runs the outside viewer on a finished report and falls back to a message box naming the file.
 */
#include "shared/print/viewer.h"

#include "platform/kit/kit.h"
#include "platform/os/cp1251.h"
#include "platform/os/process.h"
#include "shared/dialogs/message_dialogs.h"

namespace print {

using namespace cp1251::literals;

std::string ViewerMissingText(const std::string& reportPath) {
  std::string text = "Програмата за преглед KWY.EXE не може да бъде стартирана."_cp;
  text += "\r\n";
  text += "Отчетът е записан във файла"_cp;
  text += "\r\n";
  // File names are UTF-8 on this system; the box shows 1251.
  text += cp1251::fromUtf8(reportPath);
  return text;
}

void ShowReportFile(const std::string& reportPath) {
  const std::string viewer = os::resolveProgram(std::string(kViewerProgram));
  // An empty path skips the start altogether. Only a result of -1 leads on to the message; any
  // other exit code, even a non-zero one, counts as shown.
  if (!viewer.empty() && kit::waitOutside([&] { return os::runAndWait(viewer, {reportPath}); }) != -1) return;
  dialogs::showMessageBox(ViewerMissingText(reportPath), "Zunta Message", kit::Buttons::Ok, kit::Icon::Exclamation);
}

}  // namespace print
