// The main window: opening and closing it, its title and state, its menu
// and its status bar.
#include "platform/kit/model.h"

namespace kit {

namespace {
// Copies the resource's menu tree level by level, calling itself for the lists below pop-ups. The
// window gets items of its own, so later graying, checking or renaming leaves the definitions as
// they were read. The sense of grayed is turned round into enabled.
std::vector<MenuItem> menuFrom(const std::vector<MenuItemDef>& defs) {
  std::vector<MenuItem> items;
  for (const MenuItemDef& d : defs) {
    MenuItem m;
    m.command = d.command;
    m.text = d.text;
    m.keyText = d.keyText;
    m.enabled = !d.grayed;
    m.checked = d.checked;
    m.separator = d.separator;
    m.popup = d.popup;
    m.items = menuFrom(d.items);
    items.push_back(std::move(m));
  }
  return items;
}

// Searches depth first in menu order, so the first item with the command wins if several share it.
// Pop-ups and separators never match themselves, but what lies below a pop-up is searched. The
// result points into the list passed in.
MenuItem* findItem(std::vector<MenuItem>& items, int command) {
  for (MenuItem& m : items) {
    if (!m.popup && !m.separator && m.command == command) return &m;
    if (MenuItem* inner = findItem(m.items, command)) return inner;
  }
  return nullptr;
}
}  // namespace

// Returns 0 when the window is open and 1 after reporting an error. The menu, accelerators and
// dialog are checked before window_ is touched, so a refused request leaves the window's title,
// menu and status bar as they were.
int Model::windowOpen(const WindowRequest& request) {
  const MenuDef* menu = request.menu ? resources_.menu(request.menu) : nullptr;
  if (request.menu && !menu) {
    error("windowOpen: no menu " + std::to_string(request.menu) + " in " + resources_.file);
    return 1;
  }
  int accelerators = request.accelerators;
  // A negative number asks for the table that has the menu's own number, if there is one: menu 5
  // with -1 takes table 5, or none when table 5 does not exist.
  if (accelerators < 0) accelerators = resources_.acceleratorTable(request.menu) ? request.menu : 0;
  if (accelerators && !resources_.acceleratorTable(accelerators)) {
    error("windowOpen: no accelerators " + std::to_string(accelerators) + " in " + resources_.file);
    return 1;
  }
  if (request.dialog && !loadDialog(request.dialog, 0)) {
    error("windowOpen: no dialog " + std::to_string(request.dialog) + " in " + resources_.file);
    return 1;
  }
  // The dialog that was the window's face until now leaves the screen, unless the request names it
  // again. This must come before window_ is reset, which forgets its id.
  if (window_.open && window_.dialog && window_.dialog != request.dialog)
    if (auto it = dialogs_.find(window_.dialog); it != dialogs_.end()) {
      it->second->mainWindowFace = false;
      it->second->shown = false;
      std::erase(shownOrder_, window_.dialog);
    }
  // Starting from a fresh MainWindow also drops the old menu items and status bar, so pointers got
  // from menuItem are no longer valid.
  window_ = MainWindow{};
  window_.open = true;
  window_.title = request.title;
  window_.menu = request.menu;
  window_.accelerators = accelerators;
  window_.dialog = request.dialog;
  window_.x = request.x;
  window_.y = request.y;
  if (menu) window_.menuItems = menuFrom(menu->items);
  if (request.dialog) {
    // The dereference relies on loadDialog having succeeded for this id above.
    Dialog& face = *dialogs_[request.dialog];
    face.mainWindowFace = true;
    face.shown = true;
    face.mode = ShowMode::Modeless;
    // Taking the id out first keeps it from standing in the list twice when the same dialog is
    // opened again. It then goes before the dialogs already shown.
    std::erase(shownOrder_, request.dialog);
    shownOrder_.insert(shownOrder_.begin(), request.dialog);
    // Focus 0 means that no field has it yet. A dialog opened again keeps the field it had.
    if (face.focus == 0) {
      std::vector<Control*> order = tabOrder(face);
      if (!order.empty()) face.focus = order.front()->id;
    }
    current_ = request.dialog;
  }
  changed(Change::Window);
  return 0;
}

// The face is hidden before window_ is reset, because its id is kept there. The dialog itself
// stays in dialogs_.
void Model::windowClose() {
  if (window_.dialog)
    if (auto it = dialogs_.find(window_.dialog); it != dialogs_.end()) {
      it->second->mainWindowFace = false;
      it->second->shown = false;
      std::erase(shownOrder_, window_.dialog);
    }
  window_ = MainWindow{};
  changed(Change::Window);
}

void Model::windowTitle(const std::string& title) {
  window_.title = title;
  changed(Change::WindowTitle);
}

void Model::windowState(int state) {
  window_.state = state;
  changed(Change::Window);
}

// Null for an unknown command, and for one that only a pop-up or separator carries. Look the item
// up again after windowOpen or windowClose, as both replace the list it lives in.
MenuItem* Model::menuItem(int command) { return findItem(window_.menuItems, command); }

// State 0 grays, 1 enables, 2 checks and 3 unchecks. The two settings are independent, so a
// checked item keeps its mark while grayed. Graying also silences the item's accelerator in
// userKey.
void Model::menuSetState(int command, int state) {
  MenuItem* m = menuItem(command);
  if (!m) {
    error("menuSetState: the menu has no item " + std::to_string(command));
    return;
  }
  if (state == 0)
    m->enabled = false;
  else if (state == 1)
    m->enabled = true;
  else if (state == 2)
    m->checked = true;
  else if (state == 3)
    m->checked = false;
  changed(Change::Menu, 0, command);
}

// Tells only enabled (1) from grayed (0); the check mark is not part of the answer. An unknown
// command gives -1.
int Model::menuGetState(int command) {
  MenuItem* m = menuItem(command);
  if (!m) {
    error("menuGetState: the menu has no item " + std::to_string(command));
    return -1;
  }
  return m->enabled ? 1 : 0;
}

// The key text is only what the menu displays. The key that userKey reacts to comes from the
// accelerator table and does not change here.
void Model::menuSetString(int command, const std::string& text, const std::string& keyText) {
  MenuItem* m = menuItem(command);
  if (!m) {
    error("menuSetString: the menu has no item " + std::to_string(command));
    return;
  }
  m->text = text;
  m->keyText = keyText;
  changed(Change::Menu, 0, command);
}

std::string Model::menuGetString(int command) {
  MenuItem* m = menuItem(command);
  return m ? m->text : std::string();
}

// Sets the number of parts and empties their texts, so it has to come before statusBarPut. Three
// widths give parts 1 to 3.
void Model::statusBarLayout(const std::vector<int>& widths) {
  window_.statusWidths = widths;
  window_.statusTexts.assign(widths.size(), std::string());
  changed(Change::StatusBar);
}

// Parts count from 1, so part 3 is stored at index 2. Without a layout there are no parts and the
// call ends in the error.
void Model::statusBarPut(int part, const std::string& text) {
  if (part < 1 || part > static_cast<int>(window_.statusTexts.size())) {
    error("statusBarPut: the status bar has no part " + std::to_string(part));
    return;
  }
  window_.statusTexts[static_cast<std::size_t>(part - 1)] = text;
  changed(Change::StatusBar, 0, part);
}

std::string Model::statusBarGet(int part) const {
  if (part < 1 || part > static_cast<int>(window_.statusTexts.size())) return {};
  return window_.statusTexts[static_cast<std::size_t>(part - 1)];
}

}  // namespace kit
