// Controls and dialogs found by id, the model's resources and reset, the
// changes it tells the views of, its error state, timers and events.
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
    // A read-only control still takes the focus; a disabled or hidden one does not.
    case ControlKind::Grid: return state == Enabled || state == ReadOnly;
    default: return false;
  }
}

// Cells lie row by row, counted from 1: with 3 columns, column 2 of row 3 is at (3 - 1) * 3 + 2 -
// 1 = 7. Nothing is checked here, so the caller must keep both numbers in range.
std::string& Control::cell(int column, int row) {
  return cells[static_cast<std::size_t>((row - 1) * static_cast<int>(columns.size()) + column - 1)];
}

Control* Dialog::control(int id) { return const_cast<Control*>(static_cast<const Dialog&>(*this).control(id)); }

namespace {

// The unsigned cast gives negative ids a defined value. `mask` must be a power of two less one, as
// it cuts the product to a slot number.
std::size_t slotOf(int id, std::size_t mask) {
  return (static_cast<std::size_t>(static_cast<std::uint32_t>(id)) * 2654435761u >> 8) & mask;
}

}  // namespace

// Builds a hash table with linear probing from control id to position. A slot holds the position
// plus 1, so 0 means empty. The table has more than twice as many slots as controls (5 controls
// need at least 11, so 16), which guarantees the empty slot that ends an unsuccessful search.
void Dialog::index() const {
  std::size_t size = 8;
  while (size < 2 * controls.size() + 1) size *= 2;
  slots_.assign(size, 0);
  tabs_.clear();
  keyed_.clear();
  for (std::size_t i = 0; i < controls.size(); ++i) {
    const Control& c = controls[i];
    if (c.kind == ControlKind::Tab) tabs_.push_back(static_cast<std::uint32_t>(i));
    // A tab is listed here whether or not it has a key of its own; a push button needs one.
    if (c.kind == ControlKind::Tab || (c.kind == ControlKind::PushButton && !c.key.empty()))
      keyed_.push_back(static_cast<std::uint32_t>(i));
    std::size_t s = slotOf(controls[i].id, size - 1);
    // The first control of an id stands for it, as in resource order.
    while (slots_[s] != 0 && controls[slots_[s] - 1].id != controls[i].id) s = (s + 1) & (size - 1);
    if (slots_[s] == 0) slots_[s] = static_cast<std::uint32_t>(i + 1);
  }
  indexed_ = controls.size();
}

const Control* Dialog::control(int id) const {
  // The number of controls is the only sign that the index is out of date; changing an id in place
  // does not trigger a rebuild.
  if (indexed_ != controls.size()) index();
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t s = slotOf(id, mask);; s = (s + 1) & mask) {
    const std::uint32_t at = slots_[s];
    if (at == 0) return nullptr;
    if (controls[at - 1].id == id) return &controls[at - 1];
  }
}

const std::vector<std::uint32_t>& Dialog::tabControls() const {
  if (indexed_ != controls.size()) index();
  return tabs_;
}

const std::vector<std::uint32_t>& Dialog::keyedControls() const {
  if (indexed_ != controls.size()) index();
  return keyed_;
}

Model::Model() { reset(); }

void Model::useResources(Resources resources) {
  resources_ = std::move(resources);
  reset();
}

void Model::reset() {
  dialogs_.clear();
  // Goes together with clearing the dialogs, because a remembered field holds a pointer to its
  // dialog.
  forgetFound();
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
  // Counted up before the observer runs, so the observer already sees the new revision.
  ++revision_;
  if (observer_) observer_(Change{what, dialog, control});
}

void Model::error(const std::string& message) {
  // Stays set until clearErrorState or a reset; a further error replaces the message.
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

// Looks in the dialog itself, then one level down in the pages of its tabs; tabs inside a page are
// not followed. `holder` is written only when the control is found.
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
  for (std::uint32_t at : d->tabControls()) {
    const Control& tab = d->controls[at];
    // The current page is tried only if it is one of the tab's pages; the loop below then skips
    // it.
    if (std::find(tab.pages.begin(), tab.pages.end(), tab.currentPage) != tab.pages.end())
      if (const Control* c = onPage(tab.currentPage)) return c;
    for (int page : tab.pages)
      if (page != tab.currentPage)
        if (const Control* c = onPage(page)) return c;
  }
  return nullptr;
}

Control* Model::findField(int id, const char* call, Dialog** holderOut, FoundField& slot) {
  Dialog* d = current(call);
  if (!d) return nullptr;
  Dialog* holder = d;
  Control* c = d->control(id);
  if (!c) {
    int page = 0;
    c = const_cast<Control*>(findControl(d->id, id, &page));
    if (!c) {
      error(std::string(call) + ": dialog " + std::to_string(d->id) + " has no field " + std::to_string(id));
      return nullptr;
    }
    holder = dialogs_[page].get();
  }
  // Keeps the control's position in its holder, with the generation, current dialog and id the
  // find was made for.
  slot = FoundField{generation_, current_, id, holder, static_cast<std::size_t>(c - holder->controls.data())};
  if (holderOut) *holderOut = holder;
  return c;
}

void Model::timerSet(int id, int milliseconds, bool repeat) {
  // Zero or less removes the timer; a positive time replaces an earlier timer of the same id.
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

// Queued without a look at enabled_, so a posted event arrives even if its type is off.
void Model::postEvent(const Event& event) { queue_.push_back(event); }

std::deque<Event> Model::setAsideEvents() {
  std::deque<Event> events;
  // The swap leaves the queue empty, so a modal loop sees only what comes after it.
  events.swap(queue_);
  return events;
}

void Model::putBackEvents(std::deque<Event> events) {
  // With 1, 2 set aside and 3 queued since, the queue becomes 1, 2, 3.
  events.insert(events.end(), queue_.begin(), queue_.end());
  queue_.swap(events);
}

Event Model::takeEvent() {
  // The queue must not be empty; waitEvent makes sure of that with hasEvent.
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
  // The last visible dialog in shown order is the active one; 0 means none.
  return visible.empty() ? 0 : visible.back();
}

}  // namespace kit
