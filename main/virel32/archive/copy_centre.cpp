#include "main/virel32/archive/copy_centre.h"

#include "platform/kit/kit.h"
#include "platform/os/cp1251.h"
#include "platform/os/process.h"
#include "shared/dialogs/message_dialogs.h"
#include "shared/text/field.h"
#include "shared/text/outgoing_text.h"

namespace virel32 {

using namespace cp1251::literals;

namespace {

// The BULSTAT as a part of a file name: its first 9 characters as the file
// carries them (a zero byte ends it), without blanks at the end, so that the
// name keeps its ".txt" however short the number is.
std::string bulstat9(std::string_view bulstat) {
  const std::string safe = text::MakeOutgoingText(bulstat, {}).text;
  return std::string(text::trimRight(std::string_view(safe).substr(0, std::min<std::size_t>(9, safe.size()))));
}

}  // namespace

std::string NoiCopyPrefix(int year) {
  if (year >= 2021) return "Empl2021_";
  if (year >= 2019) return "Empl2019_";
  if (year >= 2017) return "Empl2017_";
  if (year >= 2015) return "Empl2015_";
  return "Empl2000_";
}

std::vector<std::string> Declaration6CopyArguments(std::string_view bulstat) {
  return {"NRA62007.txt", "NRA62007_" + bulstat9(bulstat) + ".txt", "/o"};
}

std::vector<std::string> NoiCopyArguments(int year, std::string_view bulstat) {
  return {"Empl20xx.txt", NoiCopyPrefix(year) + bulstat9(bulstat) + ".txt", "/o"};
}

std::string Declaration6CopyFailure() { return "  === Проблем с копирането на файла за Декл.6 ==="_cp.str(); }
std::string NoiCopyFailure() { return "  === Проблем с копирането на файла за НОИ ==="_cp.str(); }

void StartCopyCentre(const std::vector<std::string>& arguments, std::string_view failureText, int callingDialog) {
  int answer = 0;
  dialogs::AskOneLineQuestion(callingDialog, answer, "Да запиша ли файл за  НОИ ?"_cp);
  if (answer != -1) return;
  // The copy centre is looked for in the program folder only; not found is
  // the same as not started (-1).
  const std::string program = os::resolveProgram(kCopyCentreProgram);
  const int result = program.empty() ? -1 : kit::waitOutside([&] { return os::runAndWait(program, arguments); });
  if (result != 0) dialogs::showMessageBox(failureText, " Error", kit::Buttons::Ok, kit::Icon::Information, 1);
}

}  // namespace virel32
