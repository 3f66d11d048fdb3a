// A tiny program on the kit for the script-file tests: a name field, Enter
// asks whether to save it and says so in the status bar, Esc ends.
#include "platform/kit/kit.h"
#include "platform/os/cp1251.h"

using namespace cp1251::literals;

int main() {
  if (kit::start("probe") != 0) return 1;
  if (kit::windowOpen({"Проба"_cp, 0, 101}) != 0) return 1;
  kit::statusBarLayout({5000, 5000});
  kit::statusBarPut(1, "Готов"_cp);
  kit::enableEvent(kit::FieldChanged);
  kit::dialogSetField(110);
  for (;;) {
    const kit::Event e = kit::waitEvent();
    if (e.type == kit::CloseRequest || (e.type == kit::PushButton && e.value1 == 2)) break;
    if (e.type == kit::PushButton && e.value1 == 1) {
      const std::string name = kit::dialogGetString(110);
      if (kit::messageBox("Запиши "_cp.str() + name + "?", "Zunta Message", kit::Buttons::YesNo) ==
          kit::Answer::Yes)
        kit::statusBarPut(2, "Записано: "_cp.str() + name);
    }
  }
  kit::windowClose();
  return 0;
}
