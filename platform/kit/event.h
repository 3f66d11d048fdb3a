// Events a program takes from the kit's event wait, with the numbers the
// programs' loops test.
#pragma once

namespace kit {

enum EventType : int {
  MenuSelect = 2,     // value1 = command id (menu item, accelerator, posted command)
  PushButton = 3,     // value1 = button id, value2 = the field that had the focus
  CloseRequest = 9,   // the main window's close box; value1 = its dialog
  FieldChanged = 10,  // value1 = field left, value2 = field entered; both the same
                      // field for a change inside it (list row, combo entry, check
                      // box, a field that reports every change, a grid cell)
  TabChanged = 11,    // value1 = page left, value2 = page entered
  TimerExpired = 13,  // value1 = timer id
};

struct Event {
  int type = 0;
  int value1 = 0;
  int value2 = 0;
  int dialog = 0;  // the dialog the user acted in (0 for posted events)
  int column = 0;  // FieldChanged of a grid: the cell left
  int row = 0;
};

}  // namespace kit
