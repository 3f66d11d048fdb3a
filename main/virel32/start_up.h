// The start of the main program up to its first open: the program folder,
// the welcome window, the main window with its status bar, the current
// period of "vr4.tmp" and the user slot.
#pragma once

#include <string>
#include <string_view>

#include "main/virel32/main_program.h"
#include "main/virel32/stages.h"

namespace virel32 {

// "Virel32 - ТРЗ,  Ведомости,  Справки,  Файлове за НОИ и др." in 1251.
std::string MainWindowTitle();

// The welcome window until Esc, its close box or any change; its prompt
// alternates at every tick of its timer, the English one first.
void ShowSplash(const MainProgram& p);
// The prompt after `ticks` ticks of the welcome timer.
std::string SplashPrompt(int ticks);

// Process and window set-up, the current period and the user slot. The kit is
// started (with its resources) by the caller. Next is re-read, or the exit
// sequence from the main window's close when there is no period or no free
// user slot, or when the user's slot file cannot be written (a full disk);
// the program then ends with exit code 1.
Next StartUp(MainProgram& p);

// What the user is told when the slot file `slotFileName` cannot be made or
// written: the system's reason of the I/O status.
std::string SlotFailureText(std::string_view slotFileName, int ioStatus);

}  // namespace virel32
