// The model's dialogs: loading one from its resource, selecting, showing,
// hiding and unloading it, its title, size and exit button.
#include <algorithm>

#include "platform/kit/model.h"

namespace kit {

// Builds live dialogs from their resource definitions into dialogs_ and takes them through
// selecting, showing, hiding and unloading. Loading recurses into the pages of tab controls and
// marks each page it creates with the dialog that owns it; a dialog already loaded comes back with
// its state untouched. The calls below work on current_, which dialogLoad or dialogSelect sets and
// dialogUnload clears to 0. Showing a dialog moves its id to the end of shownOrder_, and hiding or
// unloading takes it out.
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
    c.statusLine = cd.statusLine;
    c.checked = cd.checked;
    c.groupStart = cd.groupStart;
    c.items = cd.items;
    c.rangeLow = cd.rangeLow;
    c.rangeHigh = cd.rangeHigh;
    c.value = cd.rangeLow;
    c.pages = cd.pages;
    // One state per page at the same position as in `pages`; dialogTabState relies on that match.
    c.pageStates.assign(cd.pages.size(), Enabled);
    c.currentPage = cd.pages.empty() ? 0 : cd.pages.front();
    c.columns = cd.columns;
    c.rows = cd.rows;
    c.rowLabels.assign(static_cast<std::size_t>(std::max(cd.rows, 0)), std::string());
    // A negative row count makes no cells; 3 rows by 4 columns make 12, and both colour arrays
    // have the same length.
    const std::size_t cellCount = static_cast<std::size_t>(std::max(cd.rows, 0)) * cd.columns.size();
    c.cells.assign(cellCount, std::string());
    c.cellTextColours.assign(cellCount, kDefaultColour);
    c.cellBackColours.assign(cellCount, kDefaultColour);
    d->controls.push_back(std::move(c));
  }
  // The dialog lives on the heap, so this pointer stays good after the map takes ownership and
  // while it grows.
  Dialog* raw = d.get();
  dialogs_[id] = std::move(d);
  forgetFound();
  changed(Change::DialogLoaded, id);
  // Pages come after the dialog is in dialogs_: a page that names it again finds it there, which
  // ends the recursion.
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
  // Reached only on success, so a failed load leaves the earlier selection in place.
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
  // The ids are copied first, because erasing the dialog destroys `d` and the controls that name
  // its pages.
  std::vector<int> gone{d->id};
  for (const Control& c : d->controls)
    for (int page : c.pages) gone.push_back(page);
  if (window_.dialog == d->id) window_.dialog = 0;
  for (int id : gone) {
    dialogs_.erase(id);
    forgetFound();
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
  // A new showing starts without a pressed button.
  d->exitButton = 0;
  std::erase(shownOrder_, d->id);
  shownOrder_.push_back(d->id);
  if (focusField != 0) {
    if (findControl(d->id, focusField))
      d->focus = focusField;
    else
      error("dialogShow: dialog " + std::to_string(d->id) + " has no field " + std::to_string(focusField));
  } else if (d->focus == 0 || !findControl(d->id, d->focus)) {
    // With no usable focus from before, the first control in Tab order that is not a push button
    // gets it.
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

// Answers 0 when no dialog is selected.
int Model::dialogExitButton() const {
  const Dialog* d = dialog(current_);
  return d ? d->exitButton : 0;
}

}  // namespace kit
