// What the user does in the windows, as the views report it. Every action
// first checks that the user could do it in the window that is in front.
#include <algorithm>
#include <set>

#include "platform/kit/codepage.h"
#include "platform/kit/model.h"

namespace kit {

namespace {
bool refuse(std::string* why, const std::string& reason) {
  if (why) *why = reason;
  return false;
}

const char* stateName(int state) {
  switch (state) {
    case Disabled: return "disabled";
    case Enabled: return "enabled";
    case ReadOnly: return "read-only";
    case Hidden: return "hidden";
  }
  return "?";
}
// The keys that move the cursor or select inside an edit field. Other keys
// a program takes as accelerators (the calculator's Delete and Backspace in
// its hidden input field) stay accelerators.
// A control wholly outside its dialog's area, which a window never shows.
bool outside(const Dialog& d, const Control& c) {
  return d.width > 0 && d.height > 0 &&
         (c.x >= d.width || c.y >= d.height || c.x + c.width <= 0 || c.y + c.height <= 0);
}

bool isFieldMovingKey(const std::string& key) {
  static const std::set<std::string> keys = {
      "Home",       "End",         "Left",      "Right",      "Shift+Home",      "Shift+End",
      "Shift+Left", "Shift+Right", "Ctrl+Left", "Ctrl+Right", "Ctrl+Shift+Left", "Ctrl+Shift+Right",
      "Ctrl+Home",  "Ctrl+End",    "Ctrl+A"};
  return keys.count(key) != 0;
}
}  // namespace

void Model::produce(Event event) {
  if (event.type == PushButton)
    if (auto it = dialogs_.find(event.dialog); it != dialogs_.end()) it->second->exitButton = event.value1;
  if (eventEnabled(event.type)) queue_.push_back(event);
}

std::vector<Control*> Model::tabOrder(Dialog& window) {
  std::vector<Control*> order;
  for (Control& c : window.controls) {
    if (c.focusable()) order.push_back(&c);
    if (c.kind == ControlKind::Tab && c.state != Hidden)
      if (auto it = dialogs_.find(c.currentPage); it != dialogs_.end())
        for (Control& pc : it->second->controls)
          if (pc.focusable()) order.push_back(&pc);
  }
  return order;
}

Control* Model::findInTabOrder(Dialog& window, const std::function<bool(const Control&)>& wanted) {
  for (Control& c : window.controls) {
    if (c.focusable() && wanted(c)) return &c;
    if (c.kind == ControlKind::Tab && c.state != Hidden)
      if (auto it = dialogs_.find(c.currentPage); it != dialogs_.end())
        for (Control& pc : it->second->controls)
          if (pc.focusable() && wanted(pc)) return &pc;
  }
  return nullptr;
}

// As findInTabOrder with the button's key, over the controls a key can reach.
Control* Model::keyButton(Dialog& window, const std::string& key) {
  auto pressedIn = [&](Dialog& d, std::uint32_t at) -> Control* {
    Control& c = d.controls[at];
    return c.kind == ControlKind::PushButton && c.focusable() && c.key == key ? &c : nullptr;
  };
  for (std::uint32_t at : window.keyedControls()) {
    if (Control* c = pressedIn(window, at)) return c;
    const Control& tab = window.controls[at];
    if (tab.kind != ControlKind::Tab || tab.state == Hidden) continue;
    if (auto it = dialogs_.find(tab.currentPage); it != dialogs_.end())
      for (std::uint32_t onPage : it->second->keyedControls())
        if (Control* c = pressedIn(*it->second, onPage)) return c;
  }
  return nullptr;
}

bool Model::moveFocus(Dialog& window, int fieldId) {
  const int left = window.focus;
  if (left == fieldId) return false;
  Event event{FieldChanged, left, fieldId, window.id};
  // A grid left for another field leaves its current cell, whose text the
  // program takes as it takes a cell left inside the grid.
  if (const Control* grid = activeControl(window.id, left, nullptr); grid && grid->kind == ControlKind::Grid) {
    event.column = grid->currentColumn;
    event.row = grid->currentRow;
  }
  window.focus = fieldId;
  changed(Change::Focus, window.id, fieldId);
  produce(event);
  return true;
}

// A control the user can reach in the window in front: the window's own
// controls and those of the current page of its tab controls.
Control* Model::activeControl(int windowId, int id, Dialog** holderOut) {
  Dialog* window = dialogs_[windowId].get();
  if (Control* c = window->control(id)) {
    if (holderOut) *holderOut = window;
    return c;
  }
  for (Control& tab : window->controls) {
    if (tab.kind != ControlKind::Tab || tab.state == Hidden) continue;
    if (auto it = dialogs_.find(tab.currentPage); it != dialogs_.end())
      if (Control* c = it->second->control(id)) {
        if (holderOut) *holderOut = it->second.get();
        return c;
      }
  }
  return nullptr;
}

namespace {
struct Target {
  Dialog* window = nullptr;
  Dialog* holder = nullptr;
  Control* control = nullptr;
};
}  // namespace

#define KIT_REACH(target, id, why)                                                                     \
  Target target;                                                                                       \
  {                                                                                                    \
    const int active = activeDialog();                                                                 \
    if (!active) return refuse(why, "no window is on screen");                                         \
    target.window = dialogs_[active].get();                                                            \
    target.control = activeControl(active, id, &target.holder);                                        \
    if (!target.control)                                                                               \
      return refuse(why, "the window in front (dialog " + std::to_string(active) + ") has no field " + \
                             std::to_string(id) + " on screen");                                       \
    if (target.control->state == Hidden || target.control->state == Disabled)                          \
      return refuse(why, "field " + std::to_string(id) + " is " + stateName(target.control->state));   \
  }

bool Model::userFocus(int id, std::string* why) {
  KIT_REACH(t, id, why);
  if (!t.control->focusable()) return refuse(why, "field " + std::to_string(id) + " takes no focus");
  moveFocus(*t.window, id);
  return true;
}

bool Model::userType(int id, const std::string& text, std::string* why) {
  KIT_REACH(t, id, why);
  Control& c = *t.control;
  if (c.kind != ControlKind::Edit && c.kind != ControlKind::Password && c.kind != ControlKind::MultiLine)
    return refuse(why, "field " + std::to_string(id) + " is a " + controlKindName(c.kind) + ", no edit field");
  if (c.state == ReadOnly) return refuse(why, "field " + std::to_string(id) + " is read-only");
  moveFocus(*t.window, id);
  std::string typed = c.lowerCase ? lowerCase(text) : text;
  if (c.maxLength > 0 && typed.size() > static_cast<std::size_t>(c.maxLength))
    typed.resize(static_cast<std::size_t>(c.maxLength));
  c.text = typed;
  changed(Change::ControlChanged, t.holder->id, id);
  if (c.notify) produce(Event{FieldChanged, id, id, t.window->id});
  return true;
}

bool Model::userPressButton(int button, std::string* why) {
  KIT_REACH(t, button, why);
  if (t.control->kind != ControlKind::PushButton)
    return refuse(why, "field " + std::to_string(button) + " is no push button");
  produce(Event{PushButton, button, t.window->focus, t.window->id});
  return true;
}

bool Model::userKey(const std::string& name, std::string* why, bool* used) {
  if (used) *used = false;
  const std::string key = normalKeyName(name);
  if (key.empty()) return refuse(why, "\"" + name + "\" is no key");
  const int active = activeDialog();
  Dialog* window = active ? dialogs_[active].get() : nullptr;
  if (window && (key == "Enter" || key == "Esc")) {
    int button = key == "Esc" ? 2 : 1;
    if (key == "Enter") {
      // The focused push button, else the default button, else button 1:
      // a dialog's OK button may lie outside its visible part.
      Dialog* holder = nullptr;
      Control* focused = activeControl(active, window->focus, &holder);
      if (focused && focused->kind == ControlKind::PushButton) {
        button = focused->id;
      } else {
        if (const Control* c = findInTabOrder(*window, [](const Control& b) {
              return b.kind == ControlKind::PushButton && b.isDefault && b.state == Enabled;
            }))
          button = c->id;
      }
    }
    if (used) *used = true;
    if (Control* c = activeControl(active, button, nullptr); c && c->state != Enabled) return true;
    produce(Event{PushButton, button, window->focus, window->id});
    return true;
  }
  if (window && (key == "Tab" || key == "Shift+Tab")) {
    std::vector<Control*> order = tabOrder(*window);
    // Tab goes round what the user sees: a control placed outside its
    // window or its tab page (the OK and Cancel buttons that only Enter and
    // Esc reach, a page's field kept out of sight) is passed over.
    std::erase_if(order, [&](Control* c) {
      Dialog* holder = nullptr;
      activeControl(active, c->id, &holder);
      return (c->state != Enabled && c->state != ReadOnly) || (holder != nullptr && outside(*holder, *c));
    });
    if (used) *used = true;
    if (order.empty()) return true;
    auto it = std::find_if(order.begin(), order.end(), [&](Control* c) { return c->id == window->focus; });
    std::size_t i = it == order.end() ? 0 : static_cast<std::size_t>(it - order.begin());
    i = key == "Tab" ? (it == order.end() ? 0 : (i + 1) % order.size()) : (i + order.size() - 1) % order.size();
    moveFocus(*window, order[i]->id);
    return true;
  }
  // A push button of the window in front that names the key.
  if (window)
    if (const Control* c = keyButton(*window, key)) {
      if (used) *used = true;
      if (c->state == Enabled) produce(Event{PushButton, c->id, window->focus, window->id});
      return true;
    }
  // The keys that move and select inside an edit field are the field's,
  // even where an accelerator has them (End as the exit key): the exit then
  // works outside the fields and through its button and menu item.
  if (window && isFieldMovingKey(key)) {
    const Control* focused = activeControl(active, window->focus, nullptr);
    if (focused && focused->state != Disabled && focused->state != Hidden &&
        (focused->kind == ControlKind::Edit || focused->kind == ControlKind::Password ||
         focused->kind == ControlKind::MultiLine))
      return true;
  }
  // Accelerators belong to the main window and work while it is in front.
  if (window_.open && window_.accelerators && (!window || window->mainWindowFace)) {
    if (const AcceleratorTable* table = resources_.acceleratorTable(window_.accelerators))
      for (const Accelerator& a : table->entries)
        if (a.key == key) {
          if (used) *used = true;
          // A grayed menu item keeps its accelerator silent as well.
          if (MenuItem* m = menuItem(a.command); m && !m->enabled) return true;
          produce(Event{MenuSelect, a.command, 0, window ? window->id : 0});
          return true;
        }
  }
  return true;
}

bool Model::userMenu(int command, std::string* why) {
  if (!window_.open) return refuse(why, "no main window is open");
  const int active = activeDialog();
  if (active && !dialogs_[active]->mainWindowFace && dialogs_[active]->mode != ShowMode::Modeless)
    return refuse(why, "dialog " + std::to_string(active) + " is in front of the main window");
  MenuItem* m = menuItem(command);
  if (!m) return refuse(why, "the menu has no item " + std::to_string(command));
  if (!m->enabled) return refuse(why, "menu item " + std::to_string(command) + " is grayed");
  produce(Event{MenuSelect, command, 0, window_.dialog});
  return true;
}

bool Model::userSelect(int id, int row, std::string* why) {
  KIT_REACH(t, id, why);
  Control& c = *t.control;
  if (c.kind != ControlKind::ListBox && c.kind != ControlKind::ComboBox)
    return refuse(why, "field " + std::to_string(id) + " is no list or combo box");
  if (c.state == ReadOnly) return refuse(why, "field " + std::to_string(id) + " is read-only");
  if (row < 1 || row > static_cast<int>(c.items.size()))
    return refuse(why, "field " + std::to_string(id) + " has no row " + std::to_string(row));
  moveFocus(*t.window, id);
  c.selected = row;
  changed(Change::ControlChanged, t.holder->id, id);
  produce(Event{FieldChanged, id, id, t.window->id});
  return true;
}

bool Model::userCheck(int id, bool on, std::string* why) {
  KIT_REACH(t, id, why);
  Control& c = *t.control;
  if (c.kind != ControlKind::CheckBox && c.kind != ControlKind::RadioButton)
    return refuse(why, "field " + std::to_string(id) + " is no check box or radio button");
  if (c.state == ReadOnly) return refuse(why, "field " + std::to_string(id) + " is read-only");
  if (c.kind == ControlKind::RadioButton && !on)
    return refuse(why, "a radio button is turned off by choosing another one");
  moveFocus(*t.window, id);
  if (c.kind == ControlKind::RadioButton)
    for (Control* other : radioGroup(*t.holder, id)) other->checked = other->id == id;
  else
    c.checked = on;
  changed(Change::ControlChanged, t.holder->id, id);
  produce(Event{FieldChanged, id, id, t.window->id});
  return true;
}

bool Model::userTab(int tab, int page, std::string* why) {
  KIT_REACH(t, tab, why);
  Control& c = *t.control;
  if (c.kind != ControlKind::Tab) return refuse(why, "field " + std::to_string(tab) + " is no tab control");
  auto it = std::find(c.pages.begin(), c.pages.end(), page);
  if (it == c.pages.end()) return refuse(why, "tab " + std::to_string(tab) + " has no page " + std::to_string(page));
  if (c.pageStates[static_cast<std::size_t>(it - c.pages.begin())] != Enabled)
    return refuse(why, "page " + std::to_string(page) + " is disabled");
  const int left = c.currentPage;
  if (left == page) return true;
  c.currentPage = page;
  forgetFound();
  changed(Change::ControlChanged, t.holder->id, tab);
  produce(Event{TabChanged, left, page, t.window->id});
  return true;
}

bool Model::userGridCell(int grid, int column, int row, std::string* why) {
  KIT_REACH(t, grid, why);
  Control& c = *t.control;
  if (c.kind != ControlKind::Grid) return refuse(why, "field " + std::to_string(grid) + " is no grid");
  if (column < 1 || column > static_cast<int>(c.columns.size()) || row < 1 || row > c.rows)
    return refuse(
        why, "grid " + std::to_string(grid) + " has no cell " + std::to_string(column) + "," + std::to_string(row));
  moveFocus(*t.window, grid);
  if (c.currentColumn == column && c.currentRow == row) return true;
  Event e{FieldChanged, grid, grid, t.window->id, c.currentColumn, c.currentRow};
  c.currentColumn = column;
  c.currentRow = row;
  changed(Change::ControlChanged, t.holder->id, grid);
  produce(e);
  return true;
}

bool Model::userTypeCell(int grid, int column, int row, const std::string& text, std::string* why) {
  if (!userGridCell(grid, column, row, why)) return false;
  Dialog* holder = nullptr;
  Control& c = *activeControl(activeDialog(), grid, &holder);
  if (c.state == ReadOnly) return refuse(why, "grid " + std::to_string(grid) + " is read-only");
  c.cell(column, row) = text;
  changed(Change::ControlChanged, holder->id, grid);
  return true;
}

bool Model::userClose(std::string* why) {
  const int active = activeDialog();
  if (!active) {
    if (!window_.open) return refuse(why, "no window is on screen");
    produce(Event{CloseRequest, 0, 0, 0});
    return true;
  }
  Dialog& window = *dialogs_[active];
  // The close box of the main window asks the program to end; that of a
  // dialog window works as its Cancel button.
  if (window.mainWindowFace)
    produce(Event{CloseRequest, active, 0, active});
  else
    produce(Event{PushButton, 2, window.focus, active});
  return true;
}

bool Model::userTimer(int id, std::string* why) {
  auto it = timers_.find(id);
  if (it == timers_.end()) return refuse(why, "timer " + std::to_string(id) + " is not running");
  if (!it->second.repeat) timers_.erase(it);
  produce(Event{TimerExpired, id, 0, 0});
  return true;
}

}  // namespace kit
