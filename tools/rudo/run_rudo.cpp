/*
 * Sets up the calculator window and then turns kit events into key presses until one of them ends
 * the loop. Menu commands and buttons go through dispatch, typed characters through
 * keyOfTypedText, and both end in press, which redraws the display. The one Calculator lives in
 * runRudo and holds the state between events.
 */
#include "tools/rudo/run_rudo.h"

#include "platform/kit/kit.h"
#include "tools/rudo/about_dialog.h"
#include "tools/rudo/calculator.h"
#include "tools/rudo/commands.h"
#include "tools/rudo/display_line.h"

namespace rudo {

namespace {

constexpr const char* kTitle = "Zunta Calculator 2";

// The typing field must hold the focus whatever happened, or typed
// characters would go elsewhere.
void refocusTyping() {
  // keyOfTypedText reads only the first character, so text left here would hide the next one:
  // after "+", a typed "-" would make "+-" and give Plus again.
  kit::dialogClearField(kTypingField);
  kit::dialogSetField(kTypingField);
}

void press(Calculator& calculator, Key key) {
  calculator.press(key);
  kit::dialogPutString(kDisplayField, calculator.display());
}

// One dispatch for menu commands, accelerators and push buttons. False when
// the command ends the program.
bool dispatch(Calculator& calculator, int command) {
  if (const auto key = keyOfCommand(command)) {
    press(calculator, *key);
    return true;
  }
  switch (command) {
    // copyText cuts the line after 16 characters, so the mark stays off the clipboard.
    case kCopyCommand: kit::clipboardPut(copyText(calculator.display())); return true;
    case kAboutCommand: showAbout(); return true;
    case kExitCommand:
    case kOffButton: return false;
    // Unknown numbers are ignored and the program goes on.
    default: return true;
  }
}

}  // namespace

int runRudo() {
  if (kit::start("rudo") != 0) return 1;
  const Position at = windowPosition(kit::screenWidth());
  kit::WindowRequest window;
  window.title = kTitle;
  window.menu = kMenu;
  window.accelerators = kAccelerators;
  window.dialog = kFaceDialog;
  window.x = at.x;
  window.y = at.y;
  if (kit::windowOpen(window) != 0) return 1;
  kit::dialogSelect(kFaceDialog);
  kit::enableEvent(kit::FieldChanged);
  kit::dialogReportChanges(kTypingField, true);

  Calculator calculator;
  kit::dialogPutString(kDisplayField, calculator.display());
  refocusTyping();

  for (bool running = true; running;) {
    const kit::Event event = kit::waitEvent();
    switch (event.type) {
      case kit::MenuSelect: running = dispatch(calculator, event.value1); break;
      case kit::PushButton:
        running = dispatch(calculator, event.value1);
        // The click may have moved the focus; after an ending command the window is about to
        // close, so nothing is restored.
        if (running) refocusTyping();
        break;
      case kit::FieldChanged:
        if (event.value1 == kTypingField && event.value2 == kTypingField) {
          if (const auto key = keyOfTypedText(kit::dialogGetString(kTypingField))) press(calculator, *key);
          refocusTyping();
        } else if (event.value2 != kTypingField) {
          kit::dialogSetField(kTypingField);
        }
        break;
      case kit::CloseRequest: running = false; break;
      default: break;
    }
  }
  kit::windowClose();
  return 0;
}

}  // namespace rudo
