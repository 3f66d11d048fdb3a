// A tiny program on the kit for the script-file tests: a name field, Enter
// asks whether to save it and says so in the status bar, F5 runs a second
// copy of this program under the name "child" and waits for it, Esc ends.
#include <unistd.h>

#include <string>

#include "platform/kit/kit.h"
#include "platform/os/cp1251.h"
#include "platform/os/process.h"

using namespace cp1251::literals;

int main(int argc, char** argv) {
  const std::string name = argc > 1 ? argv[1] : "probe";
  if (kit::start(name) != 0) return 1;
  if (kit::windowOpen({"Проба"_cp, 0, 101, 1}) != 0) return 1;
  kit::statusBarLayout({5000, 5000});
  kit::statusBarPut(1, "Готов"_cp);
  kit::enableEvent(kit::FieldChanged);
  kit::dialogSetField(110);
  for (;;) {
    const kit::Event e = kit::waitEvent();
    if (e.type == kit::CloseRequest || (e.type == kit::PushButton && e.value1 == 2)) break;
    if (e.type == kit::MenuSelect && e.value1 == 500) {
      char self[4096];
      const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
      if (n <= 0) return 1;
      const int code = os::runAndWait(std::string(self, static_cast<std::size_t>(n)), {"child"});
      kit::statusBarPut(2, "child " + std::to_string(code));
    }
    if (e.type == kit::PushButton && e.value1 == 1) {
      const std::string text = kit::dialogGetString(110);
      if (kit::messageBox("Запиши "_cp.str() + text + "?", "Zunta Message", kit::Buttons::YesNo) == kit::Answer::Yes)
        kit::statusBarPut(2, "Записано: "_cp.str() + text);
    }
  }
  kit::windowClose();
  return 0;
}
