#include "platform/kit/model.h"

#include <algorithm>

namespace kit {

bool Control::focusable() const {
  switch (kind) {
    case ControlKind::Edit:
    case ControlKind::Password:
    case ControlKind::MultiLine:
    case ControlKind::PushButton:
    case ControlKind::CheckBox:
    case ControlKind::RadioButton:
    case ControlKind::ListBox:
    case ControlKind::ComboBox:
    case ControlKind::Grid: return state == Enabled || state == ReadOnly;
    default: return false;
  }
}

std::string& Control::cell(int column, int row) {
  return cells[static_cast<std::size_t>((row - 1) * static_cast<int>(columns.size()) + column - 1)];
}

Control* Dialog::control(int id) { return const_cast<Control*>(static_cast<const Dialog&>(*this).control(id)); }

// The first control of the id, as in resource order.
const Control* Dialog::control(int id) const {
  if (controlIndex.size() != controls.size()) {
    controlIndex.clear();
    for (std::size_t i = 0; i < controls.size(); ++i) controlIndex.emplace_back(controls[i].id, i);
    std::sort(controlIndex.begin(), controlIndex.end());
  }
  const auto found = std::lower_bound(controlIndex.begin(), controlIndex.end(), std::pair<int, std::size_t>(id, 0));
  if (found == controlIndex.end() || found->first != id) return nullptr;
  return &controls[found->second];
}

Model::Model() { reset(); }

void Model::useResources(Resources resources) {
  resources_ = std::move(resources);
  reset();
}

void Model::reset() {
  dialogs_.clear();
  shownOrder_.clear();
  current_ = 0;
  window_ = MainWindow{};
  timers_.clear();
  enabled_ = {MenuSelect, PushButton, CloseRequest};
  queue_.clear();
  errorState_ = 0;
  lastError_.clear();
  changed(Change::Window);
}

void Model::changed(Change::What what, int dialog, int control) {
  ++revision_;
  if (observer_) observer_(Change{what, dialog, control});
}

void Model::error(const std::string& message) {
  errorState_ = 1;
  lastError_ = message;
  changed(Change::Error);
}

void Model::clearErrorState() {
  errorState_ = 0;
  lastError_.clear();
}

const Dialog* Model::dialog(int id) const {
  auto it = dialogs_.find(id);
  return it == dialogs_.end() ? nullptr : it->second.get();
}

Dialog* Model::current(const char* call) {
  auto it = dialogs_.find(current_);
  if (it == dialogs_.end()) {
    error(std::string(call) + ": no dialog is selected");
    return nullptr;
  }
  return it->second.get();
}

const Control* Model::findControl(int dialogId, int id, int* holder) const {
  const Dialog* d = dialog(dialogId);
  if (!d) return nullptr;
  if (const Control* c = d->control(id)) {
    if (holder) *holder = dialogId;
    return c;
  }
  // The tab's current page first, then the others in their order; a form
  // looks up every field of its pages on each showing, so nothing is copied.
  auto onPage = [&](int page) -> const Control* {
    const Dialog* p = dialog(page);
    const Control* c = p != nullptr ? p->control(id) : nullptr;
    if (c != nullptr && holder) *holder = page;
    return c;
  };
  for (const Control& tab : d->controls) {
    if (tab.kind != ControlKind::Tab) continue;
    if (std::find(tab.pages.begin(), tab.pages.end(), tab.currentPage) != tab.pages.end())
      if (const Control* c = onPage(tab.currentPage)) return c;
    for (int page : tab.pages)
      if (page != tab.currentPage)
        if (const Control* c = onPage(page)) return c;
  }
  return nullptr;
}

Control* Model::field(int id, const char* call, Dialog** holderOut) {
  Dialog* d = current(call);
  if (!d) return nullptr;
  int holder = 0;
  const Control* c = findControl(d->id, id, &holder);
  if (!c) {
    error(std::string(call) + ": dialog " + std::to_string(d->id) + " has no field " + std::to_string(id));
    return nullptr;
  }
  if (holderOut) *holderOut = dialogs_[holder].get();
  return const_cast<Control*>(c);
}

Control* Model::fieldOfKind(int id, ControlKind kind, const char* call) {
  Control* c = field(id, call);
  if (c && c->kind != kind) {
    error(std::string(call) + ": field " + std::to_string(id) + " is a " + controlKindName(c->kind) + ", not a " +
          controlKindName(kind));
    return nullptr;
  }
  return c;
}

Dialog* Model::loadDialog(int id, int owner) {
  if (auto it = dialogs_.find(id); it != dialogs_.end()) return it->second.get();
  const DialogDef* def = resources_.dialog(id);
  if (!def) return nullptr;
  auto d = std::make_unique<Dialog>();
  d->id = id;
  d->title = def->title;
  d->width = def->width;
  d->height = def->height;
  d->font = def->font;
  d->owner = owner;
  for (const ControlDef& cd : def->controls) {
    Control c;
    c.kind = cd.kind;
    c.id = cd.id;
    c.x = cd.x;
    c.y = cd.y;
    c.width = cd.width;
    c.height = cd.height;
    c.text = cd.text;
    c.state = cd.state;
    c.textColour = cd.textColour;
    c.backColour = cd.backColour;
    c.font = cd.font;
    c.align = cd.align;
    c.maxLength = cd.maxLength;
    c.isDefault = cd.isDefault;
    c.key = cd.key;
    c.notify = cd.notify;
    c.lowerCase = cd.lowerCase;
    c.checked = cd.checked;
    c.groupStart = cd.groupStart;
    c.items = cd.items;
    c.rangeLow = cd.rangeLow;
    c.rangeHigh = cd.rangeHigh;
    c.value = cd.rangeLow;
    c.pages = cd.pages;
    c.pageStates.assign(cd.pages.size(), Enabled);
    c.currentPage = cd.pages.empty() ? 0 : cd.pages.front();
    c.columns = cd.columns;
    c.rows = cd.rows;
    c.rowLabels.assign(static_cast<std::size_t>(std::max(cd.rows, 0)), std::string());
    const std::size_t cellCount = static_cast<std::size_t>(std::max(cd.rows, 0)) * cd.columns.size();
    c.cells.assign(cellCount, std::string());
    c.cellTextColours.assign(cellCount, kDefaultColour);
    c.cellBackColours.assign(cellCount, kDefaultColour);
    d->controls.push_back(std::move(c));
  }
  Dialog* raw = d.get();
  dialogs_[id] = std::move(d);
  changed(Change::DialogLoaded, id);
  for (const Control& c : raw->controls)
    for (int page : c.pages) loadDialog(page, id);
  return raw;
}

int Model::dialogLoad(int id) {
  if (!loadDialog(id, 0)) {
    // An answer the program may test, not a wrong call: no Error change.
    errorState_ = 1;
    lastError_ = "dialogLoad: no dialog " + std::to_string(id) + " in " + resources_.file;
    return 1;
  }
  current_ = id;
  return 0;
}

void Model::dialogSelect(int id) {
  if (!dialog(id)) {
    error("dialogSelect: dialog " + std::to_string(id) + " is not loaded");
    return;
  }
  current_ = id;
}

void Model::dialogUnload() {
  Dialog* d = current("dialogUnload");
  if (!d) return;
  std::vector<int> gone{d->id};
  for (const Control& c : d->controls)
    for (int page : c.pages) gone.push_back(page);
  if (window_.dialog == d->id) window_.dialog = 0;
  for (int id : gone) {
    dialogs_.erase(id);
    std::erase(shownOrder_, id);
    changed(Change::DialogUnloaded, id);
  }
  current_ = 0;
}

void Model::dialogShowState(int x, int y, int focusField, ShowMode mode) {
  Dialog* d = current("dialogShow");
  if (!d) return;
  d->x = x;
  d->y = y;
  d->mode = mode;
  d->shown = true;
  d->exitButton = 0;
  std::erase(shownOrder_, d->id);
  shownOrder_.push_back(d->id);
  if (focusField != 0) {
    if (findControl(d->id, focusField))
      d->focus = focusField;
    else
      error("dialogShow: dialog " + std::to_string(d->id) + " has no field " + std::to_string(focusField));
  } else if (d->focus == 0 || !findControl(d->id, d->focus)) {
    std::vector<Control*> order = tabOrder(*d);
    for (Control* c : order)
      if (c->kind != ControlKind::PushButton) {
        d->focus = c->id;
        break;
      }
    if (d->focus == 0 && !order.empty()) d->focus = order.front()->id;
  }
  changed(Change::DialogShown, d->id);
}

void Model::dialogHide() {
  Dialog* d = current("dialogHide");
  if (!d) return;
  d->shown = false;
  std::erase(shownOrder_, d->id);
  changed(Change::DialogHidden, d->id);
}

void Model::dialogTitle(const std::string& title) {
  if (Dialog* d = current("dialogTitle")) {
    d->title = title;
    changed(Change::DialogTitle, d->id);
  }
}

void Model::dialogSize(int width, int height) {
  if (Dialog* d = current("dialogSize")) {
    d->width = width;
    d->height = height;
    changed(Change::DialogSize, d->id);
  }
}

int Model::dialogExitButton() const {
  const Dialog* d = dialog(current_);
  return d ? d->exitButton : 0;
}

void Model::dialogPutString(int id, const std::string& text) {
  Dialog* holder = nullptr;
  Control* c = field(id, "dialogPutString", &holder);
  if (!c) return;
  c->text = c->maxLength > 0 && text.size() > static_cast<std::size_t>(c->maxLength)
                ? text.substr(0, static_cast<std::size_t>(c->maxLength))
                : text;
  changed(Change::ControlChanged, holder->id, id);
}

std::string Model::dialogGetString(int id) {
  Control* c = field(id, "dialogGetString");
  if (!c) return {};
  if (c->kind == ControlKind::ListBox || c->kind == ControlKind::ComboBox)
    return c->selected > 0 ? c->items[static_cast<std::size_t>(c->selected - 1)] : std::string();
  return c->text;
}

void Model::dialogClearField(int id) {
  Dialog* holder = nullptr;
  Control* c = field(id, "dialogClearField", &holder);
  if (!c) return;
  c->text.clear();
  if (c->kind == ControlKind::ListBox || c->kind == ControlKind::ComboBox) {
    c->items.clear();
    c->selected = 0;
  }
  changed(Change::ControlChanged, holder->id, id);
}

void Model::dialogFieldState(int id, int state) {
  Dialog* holder = nullptr;
  Control* c = field(id, "dialogFieldState", &holder);
  if (!c) return;
  if (state < Disabled || state > Hidden) {
    error("dialogFieldState: state " + std::to_string(state) + " for field " + std::to_string(id));
    return;
  }
  c->state = state;
  changed(Change::ControlChanged, holder->id, id);
}

int Model::dialogGetFieldState(int id) {
  Control* c = field(id, "dialogGetFieldState");
  return c ? c->state : -1;
}

void Model::dialogColour(int id, int textColour, int backColour) {
  Dialog* holder = nullptr;
  Control* c = field(id, "dialogColour", &holder);
  if (!c) return;
  if (textColour != kKeepColour) c->textColour = textColour;
  if (backColour != kKeepColour) c->backColour = backColour;
  changed(Change::ControlChanged, holder->id, id);
}

void Model::dialogFont(int id, const std::string& name, int size) {
  Dialog* holder = nullptr;
  Control* c = field(id, "dialogFont", &holder);
  if (!c) return;
  c->font = Font{name, size};
  changed(Change::ControlChanged, holder->id, id);
}

void Model::dialogMaxLength(int id, int bytes) {
  Dialog* holder = nullptr;
  Control* c = field(id, "dialogMaxLength", &holder);
  if (!c) return;
  c->maxLength = bytes;
  if (bytes > 0 && c->text.size() > static_cast<std::size_t>(bytes)) c->text.resize(static_cast<std::size_t>(bytes));
  changed(Change::ControlChanged, holder->id, id);
}

void Model::dialogReportChanges(int id, bool on) {
  if (Control* c = field(id, "dialogReportChanges")) c->notify = on;
}

void Model::dialogSetField(int id) {
  Dialog* d = current("dialogSetField");
  if (!d) return;
  Dialog* window = d->owner ? dialogs_[d->owner].get() : d;
  if (!findControl(window->id, id)) {
    error("dialogSetField: dialog " + std::to_string(window->id) + " has no field " + std::to_string(id));
    return;
  }
  // The program moves the focus itself: no field-changed event, as the
  // program already knows which field it left.
  window->focus = id;
  changed(Change::Focus, window->id, id);
}

int Model::dialogGetField() {
  Dialog* d = current("dialogGetField");
  if (!d) return 0;
  return d->owner ? dialogs_[d->owner]->focus : d->focus;
}

void Model::dialogPutMenu(int id, const std::vector<std::string>& items, int selected) {
  Dialog* holder = nullptr;
  Control* c = field(id, "dialogPutMenu", &holder);
  if (!c) return;
  if (c->kind != ControlKind::ListBox && c->kind != ControlKind::ComboBox) {
    error("dialogPutMenu: field " + std::to_string(id) + " is no list or combo box");
    return;
  }
  c->items = items;
  c->selected = selected >= 1 && selected <= static_cast<int>(items.size()) ? selected : 0;
  changed(Change::ControlChanged, holder->id, id);
}

void Model::dialogPutOption(int id, int selected) {
  Dialog* holder = nullptr;
  Control* c = field(id, "dialogPutOption", &holder);
  if (!c) return;
  c->selected = selected >= 1 && selected <= static_cast<int>(c->items.size()) ? selected : 0;
  changed(Change::ControlChanged, holder->id, id);
}

int Model::dialogGetMenu(int id, std::string* text) {
  Control* c = field(id, "dialogGetMenu");
  if (!c) return 0;
  if (text) *text = c->selected > 0 ? c->items[static_cast<std::size_t>(c->selected - 1)] : std::string();
  return c->selected;
}

void Model::dialogPutCheckBox(int id, bool on) {
  Dialog* holder = nullptr;
  Control* c = field(id, "dialogPutCheckBox", &holder);
  if (!c) return;
  c->checked = on;
  changed(Change::ControlChanged, holder->id, id);
}

bool Model::dialogGetCheckBox(int id) {
  Control* c = field(id, "dialogGetCheckBox");
  return c && c->checked;
}

// The radio buttons of the group that holds `id`: a run of radio buttons in
// resource order, broken by any other control or by a button marked first.
std::vector<Control*> radioGroup(Dialog& d, int id) {
  std::vector<Control*> group;
  bool found = false;
  for (Control& c : d.controls) {
    const bool radio = c.kind == ControlKind::RadioButton;
    if (!radio || c.groupStart) {
      if (found) break;
      group.clear();
      if (!radio) continue;
    }
    group.push_back(&c);
    if (c.id == id) found = true;
  }
  return found ? group : std::vector<Control*>{};
}

void Model::dialogPutRadioButton(int id) {
  Dialog* holder = nullptr;
  Control* c = field(id, "dialogPutRadioButton", &holder);
  if (!c) return;
  for (Control* other : radioGroup(*holder, id)) other->checked = other->id == id;
  changed(Change::ControlChanged, holder->id, id);
}

bool Model::dialogGetRadioButton(int id) {
  Control* c = field(id, "dialogGetRadioButton");
  return c && c->checked;
}

void Model::dialogPutProgressBar(int id, int value) {
  Dialog* holder = nullptr;
  Control* c = field(id, "dialogPutProgressBar", &holder);
  if (!c) return;
  c->value = std::clamp(value, std::min(c->rangeLow, c->rangeHigh), std::max(c->rangeLow, c->rangeHigh));
  changed(Change::ControlChanged, holder->id, id);
}

void Model::dialogRangeProgressBar(int id, int low, int high) {
  Dialog* holder = nullptr;
  Control* c = field(id, "dialogRangeProgressBar", &holder);
  if (!c) return;
  c->rangeLow = low;
  c->rangeHigh = high;
  c->value = std::clamp(c->value, std::min(low, high), std::max(low, high));
  changed(Change::ControlChanged, holder->id, id);
}

void Model::dialogSetTab(int tab, int page) {
  Dialog* holder = nullptr;
  Control* c = field(tab, "dialogSetTab", &holder);
  if (!c) return;
  if (std::find(c->pages.begin(), c->pages.end(), page) == c->pages.end()) {
    error("dialogSetTab: tab " + std::to_string(tab) + " has no page " + std::to_string(page));
    return;
  }
  c->currentPage = page;
  changed(Change::ControlChanged, holder->id, tab);
}

int Model::dialogGetTab(int tab) {
  Control* c = field(tab, "dialogGetTab");
  return c ? c->currentPage : 0;
}

void Model::dialogTabState(int tab, int page, int state) {
  Dialog* holder = nullptr;
  Control* c = field(tab, "dialogTabState", &holder);
  if (!c) return;
  auto it = std::find(c->pages.begin(), c->pages.end(), page);
  if (it == c->pages.end()) {
    error("dialogTabState: tab " + std::to_string(tab) + " has no page " + std::to_string(page));
    return;
  }
  c->pageStates[static_cast<std::size_t>(it - c->pages.begin())] = state;
  changed(Change::ControlChanged, holder->id, tab);
}

namespace {
bool cellInside(const Control& c, int column, int row) {
  return column >= 1 && column <= static_cast<int>(c.columns.size()) && row >= 1 && row <= c.rows;
}
}  // namespace

void Model::gridRows(int grid, int rows) {
  Dialog* holder = nullptr;
  Control* c = field(grid, "gridRows", &holder);
  if (!c || c->kind != ControlKind::Grid || rows < 0) {
    if (c) error("gridRows: field " + std::to_string(grid) + " is no grid or the count is negative");
    return;
  }
  const std::size_t count = static_cast<std::size_t>(rows) * c->columns.size();
  c->rows = rows;
  c->rowLabels.resize(static_cast<std::size_t>(rows));
  c->cells.resize(count);
  c->cellTextColours.resize(count, kDefaultColour);
  c->cellBackColours.resize(count, kDefaultColour);
  changed(Change::ControlChanged, holder->id, grid);
}

void Model::gridPutCell(int grid, int column, int row, const std::string& text) {
  Dialog* holder = nullptr;
  Control* c = field(grid, "gridPutCell", &holder);
  if (!c) return;
  if (c->kind != ControlKind::Grid || !cellInside(*c, column, row)) {
    error("gridPutCell: no cell " + std::to_string(column) + "," + std::to_string(row) + " in field " +
          std::to_string(grid));
    return;
  }
  c->cell(column, row) = text;
  changed(Change::ControlChanged, holder->id, grid);
}

std::string Model::gridGetCell(int grid, int column, int row) {
  Control* c = field(grid, "gridGetCell");
  if (!c) return {};
  if (c->kind != ControlKind::Grid || !cellInside(*c, column, row)) {
    error("gridGetCell: no cell " + std::to_string(column) + "," + std::to_string(row) + " in field " +
          std::to_string(grid));
    return {};
  }
  return c->cell(column, row);
}

void Model::gridColumnTitle(int grid, int column, const std::string& title) {
  Dialog* holder = nullptr;
  Control* c = field(grid, "gridColumnTitle", &holder);
  if (!c) return;
  if (c->kind != ControlKind::Grid || column < 1 || column > static_cast<int>(c->columns.size())) {
    error("gridColumnTitle: no column " + std::to_string(column) + " in field " + std::to_string(grid));
    return;
  }
  c->columns[static_cast<std::size_t>(column - 1)].title = title;
  changed(Change::ControlChanged, holder->id, grid);
}

void Model::gridRowLabel(int grid, int row, const std::string& label) {
  Dialog* holder = nullptr;
  Control* c = field(grid, "gridRowLabel", &holder);
  if (!c) return;
  if (c->kind != ControlKind::Grid || row < 1 || row > c->rows) {
    error("gridRowLabel: no row " + std::to_string(row) + " in field " + std::to_string(grid));
    return;
  }
  c->rowLabels[static_cast<std::size_t>(row - 1)] = label;
  changed(Change::ControlChanged, holder->id, grid);
}

void Model::gridSetCell(int grid, int column, int row) {
  Dialog* holder = nullptr;
  Control* c = field(grid, "gridSetCell", &holder);
  if (!c) return;
  if (c->kind != ControlKind::Grid || !cellInside(*c, column, row)) {
    error("gridSetCell: no cell " + std::to_string(column) + "," + std::to_string(row) + " in field " +
          std::to_string(grid));
    return;
  }
  c->currentColumn = column;
  c->currentRow = row;
  changed(Change::ControlChanged, holder->id, grid);
}

void Model::gridGetCurrentCell(int grid, int& column, int& row) {
  column = row = 0;
  if (Control* c = field(grid, "gridGetCurrentCell")) {
    column = c->currentColumn;
    row = c->currentRow;
  }
}

void Model::gridCellColour(int grid, int column, int row, int textColour, int backColour) {
  Dialog* holder = nullptr;
  Control* c = field(grid, "gridCellColour", &holder);
  if (!c) return;
  if (c->kind != ControlKind::Grid || !cellInside(*c, column, row)) {
    error("gridCellColour: no cell " + std::to_string(column) + "," + std::to_string(row) + " in field " +
          std::to_string(grid));
    return;
  }
  const std::size_t i = static_cast<std::size_t>((row - 1) * static_cast<int>(c->columns.size()) + column - 1);
  if (textColour != kKeepColour) c->cellTextColours[i] = textColour;
  if (backColour != kKeepColour) c->cellBackColours[i] = backColour;
  changed(Change::ControlChanged, holder->id, grid);
}

namespace {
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

MenuItem* findItem(std::vector<MenuItem>& items, int command) {
  for (MenuItem& m : items) {
    if (!m.popup && !m.separator && m.command == command) return &m;
    if (MenuItem* inner = findItem(m.items, command)) return inner;
  }
  return nullptr;
}
}  // namespace

int Model::windowOpen(const WindowRequest& request) {
  const MenuDef* menu = request.menu ? resources_.menu(request.menu) : nullptr;
  if (request.menu && !menu) {
    error("windowOpen: no menu " + std::to_string(request.menu) + " in " + resources_.file);
    return 1;
  }
  int accelerators = request.accelerators;
  if (accelerators < 0) accelerators = resources_.acceleratorTable(request.menu) ? request.menu : 0;
  if (accelerators && !resources_.acceleratorTable(accelerators)) {
    error("windowOpen: no accelerators " + std::to_string(accelerators) + " in " + resources_.file);
    return 1;
  }
  if (request.dialog && !loadDialog(request.dialog, 0)) {
    error("windowOpen: no dialog " + std::to_string(request.dialog) + " in " + resources_.file);
    return 1;
  }
  if (window_.open && window_.dialog && window_.dialog != request.dialog)
    if (auto it = dialogs_.find(window_.dialog); it != dialogs_.end()) {
      it->second->mainWindowFace = false;
      it->second->shown = false;
      std::erase(shownOrder_, window_.dialog);
    }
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
    Dialog& face = *dialogs_[request.dialog];
    face.mainWindowFace = true;
    face.shown = true;
    face.mode = ShowMode::Modeless;
    std::erase(shownOrder_, request.dialog);
    shownOrder_.insert(shownOrder_.begin(), request.dialog);
    if (face.focus == 0) {
      std::vector<Control*> order = tabOrder(face);
      if (!order.empty()) face.focus = order.front()->id;
    }
    current_ = request.dialog;
  }
  changed(Change::Window);
  return 0;
}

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

MenuItem* Model::menuItem(int command) { return findItem(window_.menuItems, command); }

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

int Model::menuGetState(int command) {
  MenuItem* m = menuItem(command);
  if (!m) {
    error("menuGetState: the menu has no item " + std::to_string(command));
    return -1;
  }
  return m->enabled ? 1 : 0;
}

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

void Model::statusBarLayout(const std::vector<int>& widths) {
  window_.statusWidths = widths;
  window_.statusTexts.assign(widths.size(), std::string());
  changed(Change::StatusBar);
}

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

void Model::timerSet(int id, int milliseconds, bool repeat) {
  if (milliseconds <= 0)
    timers_.erase(id);
  else
    timers_[id] = Timer{milliseconds, repeat};
  changed(Change::Timers, 0, id);
}

void Model::enableEvent(int type, bool on) {
  if (on)
    enabled_.insert(type);
  else
    enabled_.erase(type);
}

void Model::postEvent(const Event& event) { queue_.push_back(event); }

std::deque<Event> Model::setAsideEvents() {
  std::deque<Event> events;
  events.swap(queue_);
  return events;
}

void Model::putBackEvents(std::deque<Event> events) {
  events.insert(events.end(), queue_.begin(), queue_.end());
  queue_.swap(events);
}

Event Model::takeEvent() {
  Event e = queue_.front();
  queue_.pop_front();
  return e;
}

std::vector<int> Model::visibleDialogs() const {
  std::vector<int> out;
  for (int id : shownOrder_)
    if (const Dialog* d = dialog(id); d && d->shown && !(d->mainWindowFace && window_.state == 0)) out.push_back(id);
  return out;
}

int Model::activeDialog() const {
  std::vector<int> visible = visibleDialogs();
  return visible.empty() ? 0 : visible.back();
}

}  // namespace kit
