/*
 * Takes the program from the version fetch and the welcome window to an open main window, a
 * current database name and a user slot, then hands over through the returned `Next`. The fetch
 * starts before the welcome window, so it runs while that window waits for the user. The database
 * name is read before the slot is taken, and the start period is worked out from it last. A
 * failure of either sets exit code 1 and enters the exit sequence at the window's close.
 */
#include "main/virel32/start_up.h"

#include "main/virel32/folder_lock_reach.h"
#include "main/virel32/status_texts.h"
#include "main/virel32/update/update_check.h"
#include "platform/kit/kit.h"
#include "platform/os/cp1251.h"
#include "platform/os/file_name.h"
#include "platform/os/io_status.h"
#include "platform/os/system_reason.h"
#include "shared/connections/system_lock_file.h"
#include "shared/connections/user_slots.h"
#include "shared/dates/period.h"
#include "shared/dialogs/message_dialogs.h"

namespace virel32 {

using namespace cp1251::literals;

std::string SlotFailureText(std::string_view slotFileName, int ioStatus) {
  return "Програмата не може да започне работа: файлът на потребителя "_cp.str() + std::string(slotFileName) +
         " в папката с данните не може да бъде записан:"_cp.str() + "\r\n" + os::IoStatusReasonText(ioStatus) + ".";
}

std::string MainWindowTitle() { return "Virel32 - ТРЗ,  Ведомости,  Справки,  Файлове за НОИ и др."_cp.str(); }

std::string SplashPrompt(int ticks) { return ticks % 2 == 1 ? "Press   <Esc>" : "Продължете с <Esc>"_cp.str(); }

void ShowSplash(const MainProgram& p) {
  // A welcome window that does not load is skipped, and start-up goes on without it.
  if (kit::dialogLoad(kSplashDialog) != 0) return;
  kit::dialogTitle("Welcome to Zunta Software");
  kit::dialogShow(kit::kCentred, kit::kCentred, 0, kit::ShowMode::Modeless);
  kit::enableEvent(kit::FieldChanged);
  kit::enableEvent(kit::PushButton);
  kit::enableEvent(kit::TimerExpired);
  kit::timerSet(kSplashTimer, 1500, true);
  kit::playSound(os::joinPath(p.programFolder, "virel.wav"));
  for (int ticks = 0;;) {
    const kit::Event event = kit::waitEvent();
    if ((event.type == kit::PushButton && event.value1 == kSplashButton) || event.type == kit::CloseRequest ||
        event.type == kit::FieldChanged)
      break;
    if (event.type == kit::TimerExpired && event.value1 == kSplashTimer) {
      // The put call names no dialog, so the welcome window has to be the selected one.
      kit::dialogSelect(kSplashDialog);
      // Counted before use: the first expiry passes 1 and shows the English prompt, the second
      // passes 2 and shows the Bulgarian one.
      kit::dialogPutString(kSplashButton, SplashPrompt(++ticks));
    }
  }
  kit::timerSet(kSplashTimer, 0);
  kit::dialogSelect(kSplashDialog);
  kit::dialogUnload();
  kit::clearErrorState();
}

Next StartUp(MainProgram& p) {
  PutNoDatabaseFirmName(p.engine);
  StartVersionFetch(p);
  ShowSplash(p);

  kit::WindowRequest window;
  window.title = MainWindowTitle();
  window.menu = kMainMenu;
  window.dialog = kFaceDialog;
  kit::windowOpen(window);
  kit::statusBarLayout({2000, 4000, 2000, 2000});
  kit::dialogSelect(kFaceDialog);
  // Texts are code page 1251 throughout; there is no locale to load.

  WarnWhenFolderLocksStayLocal(p.engine.workFolder().empty() ? "." : p.engine.workFolder());
  if (connections::ReadCurrentDatabaseName(connections::kSystemLockFile, p.engine, p.open) ==
      connections::DatabaseNameRead::Failed) {
    p.exitCode = 1;
    return Next::exitFrom(ExitStep::CloseWindow);
  }
  if (int failure = 0;
      connections::AcquireUserSlot(p.engine, p.open, p.connection, &failure) == connections::SlotTaking::NotTaken) {
    // NotTaken with `failure` still at kIoOk shows no message here; only an I/O failure is
    // explained with its reason.
    if (failure != os::kIoOk) {
      // Slot 0 in `p.open` names no slot file, so the message falls back to the file of slot 1.
      const int slot = p.open.userSlot != 0 ? p.open.userSlot : 1;
      dialogs::showMessageBox(SlotFailureText(os::trimmedName(connections::SlotFileName(slot)), failure),
                              "Zunta Message", kit::Buttons::Ok, kit::Icon::Stop);
      // A slot file taken but not written is not left behind.
      connections::ReleaseUserSlot(p.connection);
    }
    p.exitCode = 1;
    // CloseWindow comes after ReleaseUserSlot in the exit sequence, so a slot file already taken
    // has to be released above.
    return Next::exitFrom(ExitStep::CloseWindow);
  }
  // A name that yields no period falls back to a default `Period`, so the text is always set.
  p.startPeriod =
      dates::Period::FromDatabaseName(p.open.databaseName).value_or(dates::Period{}).monthDotYear2() + "   ";
  return Next::to(Stage::ReRead);
}

}  // namespace virel32
