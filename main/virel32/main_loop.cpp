/*
 * Turns window events into commands and hands control back as a Next when the loop must be left.
 * Handlers do not leave it themselves: they set pendingAction, read at the end of the same pass,
 * or exitFlag, read at the start of the next.
 */
#include "main/virel32/main_loop.h"

#include "main/virel32/commands.h"
#include "main/virel32/header_upkeep.h"
#include "main/virel32/program_start.h"
#include "main/virel32/settings/settings_access.h"
#include "main/virel32/status_texts.h"
#include "main/virel32/submenu.h"
#include "platform/kit/kit.h"

namespace virel32 {

namespace {

// The end of a pass: the action the command left.
bool afterCommand(MainProgram& p, Next& next) {
  switch (p.pendingAction) {
    case kNoAction: return false;
    case kChangePeriod: next = Next::to(Stage::ChangePeriod); return true;
    case kSettingsAccess:
      RunSettingsAccess(p);
      ShowStatusTexts(p);
      return false;
    // The currency conversion comes with its own work; until then the loop goes on.
    case kCurrencyConversion: return false;
    // An action without its own case counts as a program start, which leaves the loop.
    default: next = StartPendingProgram(p); return true;
  }
}

}  // namespace

void PressFaceButton(MainProgram& p, int button) {
  p.pendingAction = kNoAction;
  if (button == kFaceExitButton || button == kExitCommand) {
    p.exitFlag = true;
    return;
  }
  for (int i = 0; i < kPanelCount; ++i) {
    if (kPanelButtons[i] == button) {
      RunSubmenuDialog(p, kPanelDialogs[i], p.lastButton[i]);
      return;
    }
  }
  // Comes back through waitEvent as a MenuSelect, so it is dispatched like a menu choice.
  kit::postEvent(kit::MenuSelect, button);
}

Next RunMainLoop(MainProgram& p) {
  for (;;) {
    if (p.exitFlag) return Next::exitFrom(ExitStep::EndSound);
    if (p.engine.header().get(engine::hdr::StateWord) == engine::kStateSingleUser && !EndSingleUserState(p).ok())
      return Next::exitFrom(ExitStep::CloseDatabase);
    // Settings access leaves its action set; without this reset the next event, whatever it was,
    // would run it again.
    p.pendingAction = kNoAction;
    const kit::Event event = kit::waitEvent();
    switch (event.type) {
      case kit::MenuSelect:
        DispatchCommand(p, event.value1);
        kit::dialogSelect(kFaceDialog);
        break;
      case kit::PushButton: PressFaceButton(p, event.value1); break;
      case kit::CloseRequest: return Next::exitFrom(ExitStep::EndSound);
      default: break;
    }
    Next next;
    if (afterCommand(p, next)) return next;
  }
}

}  // namespace virel32
