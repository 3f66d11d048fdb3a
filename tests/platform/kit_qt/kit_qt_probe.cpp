// A program that gets its windows from linking platform_kit_qt alone: it
// opens a main window, waits for a timer through the Qt event loop, writes
// what it saw and ends.
//
// With "--wait-for <program> <file>" it opens its main window and runs the
// program twice while waiting outside the kit: first with the window shown,
// then with it hidden; the program gets <file> and "shown" or "hidden".
#include <cstdio>
#include <string>

#include "platform/kit/kit.h"
#include "platform/os/process.h"

namespace {

int waitForProgramTwice(const std::string& program, const std::string& file) {
  kit::windowState(1);
  const int shown = kit::waitOutside([&] { return os::runAndWait(program, {file, "shown"}); });
  kit::windowState(0);
  const int hidden = kit::waitOutside([&] { return os::runAndWait(program, {file, "hidden"}); });
  kit::windowState(1);
  kit::windowClose();
  return shown == 0 && hidden == 0 ? 0 : 6;
}

}  // namespace

int main(int argc, char** argv) {
  const bool waitFor = argc == 4 && std::string(argv[1]) == "--wait-for";
  if (argc != 2 && !waitFor) return 2;
  if (kit::start("probe") != 0) return 3;
  kit::WindowRequest request;
  request.title = "Probe";
  request.dialog = 100;
  if (kit::windowOpen(request) != 0) return 4;
  kit::dialogSelect(100);
  kit::dialogPutString(10, "\xC4\xE0\xED\xED\xE8");  // "Данни" in code page 1251
  if (waitFor) return waitForProgramTwice(argv[2], argv[3]);
  kit::enableEvent(kit::TimerExpired);
  kit::timerSet(1, 30, false);
  const kit::Event e = kit::waitEvent();
  FILE* out = std::fopen(argv[1], "w");
  if (!out) return 5;
  std::fprintf(out, "%d %d %d\n", e.type, e.value1, kit::screenWidth() > 0 ? 1 : 0);
  std::fclose(out);
  kit::windowClose();
  return 0;
}
