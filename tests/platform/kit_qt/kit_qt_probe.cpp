// A program that gets its windows from linking platform_kit_qt alone: it
// opens a main window, waits for a timer through the Qt event loop, writes
// what it saw and ends.
#include <cstdio>

#include "platform/kit/kit.h"

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  if (kit::start("probe") != 0) return 3;
  kit::WindowRequest request;
  request.title = "Probe";
  request.dialog = 100;
  if (kit::windowOpen(request) != 0) return 4;
  kit::dialogSelect(100);
  kit::dialogPutString(10, "\xC4\xE0\xED\xED\xE8");  // "Данни" in code page 1251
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
