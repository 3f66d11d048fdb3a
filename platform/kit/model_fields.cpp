// The fields of the selected dialog: their texts, states, colours, fonts,
// limits, focus, lists, check boxes, radio groups, progress bars and tabs.
#include <algorithm>

#include "platform/kit/model.h"

namespace kit {

// Reads and changes single fields of the selected dialog. Each call looks its control up through
// field(), which also reaches the pages of tab controls and reports a missing id under the
// caller's name; the caller then just returns, with an empty or neutral answer if one is due.
// Setters that alter what views mirror finish with changed(), naming the dialog that really holds
// the control, which may be a page. List rows count from 1, with 0 for no selection.
void Model::dialogPutString(int id, std::string_view text) {
  Dialog* holder = nullptr;
  Control* c = field(id, "dialogPutString", &holder);
  if (!c) return;
  // The limit counts bytes: with maxLength 5, "abcdefg" becomes "abcde". Cutting comes before the
  // comparison below, so putting the same overlong text twice counts as no change.
  if (c->maxLength > 0 && text.size() > static_cast<std::size_t>(c->maxLength))
    text = text.substr(0, static_cast<std::size_t>(c->maxLength));
  // A form puts every field again after each change of one: a text that
  // stays is no change for the views to mirror.
  if (c->text == text) return;
  c->text.assign(text);
  changed(Change::ControlChanged, holder->id, id);
}

std::string Model::dialogGetString(int id) {
  Control* c = field(id, "dialogGetString");
  if (!c) return {};
  // A list or combo box answers with its selected row, not with its own `text`: selected 2 gives
  // items[1].
  if (c->kind == ControlKind::ListBox || c->kind == ControlKind::ComboBox)
    return c->selected > 0 ? c->items[static_cast<std::size_t>(c->selected - 1)] : std::string();
  return c->text;
}

void Model::dialogClearField(int id) {
  Dialog* holder = nullptr;
  Control* c = field(id, "dialogClearField", &holder);
  if (!c) return;
  c->text.clear();
  // The selection must go along with the rows, since readers use it to index `items` without a
  // further check.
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
  // The test leans on the enum running from Disabled (0) to Hidden (3); for -1 or 4 the field
  // keeps its old state.
  if (state < Disabled || state > Hidden) {
    error("dialogFieldState: state " + std::to_string(state) + " for field " + std::to_string(id));
    return;
  }
  c->state = state;
  changed(Change::ControlChanged, holder->id, id);
}

// A missing field gives -1, which differs from Disabled, itself 0.
int Model::dialogGetFieldState(int id) {
  Control* c = field(id, "dialogGetFieldState");
  return c ? c->state : -1;
}

void Model::dialogColour(int id, int textColour, int backColour) {
  Dialog* holder = nullptr;
  Control* c = field(id, "dialogColour", &holder);
  if (!c) return;
  // The two colours are handled apart, so a caller can change one and pass kKeepColour for the
  // other.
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
  // Text already in the field is cut at once, as dialogPutString applies the limit only to later
  // texts. A limit of 0 or less cuts nothing.
  if (bytes > 0 && c->text.size() > static_cast<std::size_t>(bytes)) c->text.resize(static_cast<std::size_t>(bytes));
  changed(Change::ControlChanged, holder->id, id);
}

void Model::dialogReportChanges(int id, bool on) {
  // Only the flag is set; views get no Change for it.
  if (Control* c = field(id, "dialogReportChanges")) c->notify = on;
}

void Model::dialogSetField(int id) {
  Dialog* d = current("dialogSetField");
  if (!d) return;
  // The focus is kept by the window and not by a page: if page 20 belongs to dialog 10, selecting
  // 20 and setting a field changes the focus of 10.
  Dialog* window = d->owner ? dialogs_[d->owner].get() : d;
  // The search covers the window and the current pages of its tab controls, so a field on a page
  // that is turned away is refused.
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

void Model::dialogPutMenu(int id, std::span<const std::string> items, int selected) {
  Dialog* holder = nullptr;
  Control* c = field(id, "dialogPutMenu", &holder);
  if (!c) return;
  if (c->kind != ControlKind::ListBox && c->kind != ControlKind::ComboBox) {
    error("dialogPutMenu: field " + std::to_string(id) + " is no list or combo box");
    return;
  }
  // A row out of range means no selection and is no error: with 3 items, both 4 and -1 become 0.
  const int row = selected >= 1 && selected <= static_cast<int>(items.size()) ? selected : 0;
  // The same list put again (a form shows its combo with every person) is
  // no change.
  if (row == c->selected && std::equal(items.begin(), items.end(), c->items.begin(), c->items.end())) return;
  // The strings are copied, so the caller's list need not outlive the call.
  c->items.assign(items.begin(), items.end());
  c->selected = row;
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
  // Callers that want only the row number pass a null `text`. When the field is missing, `text` is
  // left as it was.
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
  // Collects the current run and starts afresh at each break until the run with `id` is complete.
  // With buttons 1 to 4, where 1 and 3 are marked first, asking for 4 drops 1 and 2 at button 3
  // and returns 3 and 4.
  std::vector<Control*> group;
  bool found = false;
  for (Control& c : d.controls) {
    const bool radio = c.kind == ControlKind::RadioButton;
    if (!radio || c.groupStart) {
      // The run is complete here; going on would clear it or mix in the next group.
      if (found) break;
      group.clear();
      if (!radio) continue;
    }
    group.push_back(&c);
    if (c.id == id) found = true;
  }
  // An id that is missing or no radio button gives an empty group.
  return found ? group : std::vector<Control*>{};
}

void Model::dialogPutRadioButton(int id) {
  Dialog* holder = nullptr;
  Control* c = field(id, "dialogPutRadioButton", &holder);
  if (!c) return;
  // The group is sought in the dialog that holds the button, and one pass both sets it and clears
  // the others. The single change below stands for the whole group.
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
  // A range may run backwards, and std::clamp needs its lower bound first: with 100 to 0, a value
  // of 120 becomes 100.
  c->value = std::clamp(value, std::min(c->rangeLow, c->rangeHigh), std::max(c->rangeLow, c->rangeHigh));
  changed(Change::ControlChanged, holder->id, id);
}

void Model::dialogRangeProgressBar(int id, int low, int high) {
  Dialog* holder = nullptr;
  Control* c = field(id, "dialogRangeProgressBar", &holder);
  if (!c) return;
  c->rangeLow = low;
  c->rangeHigh = high;
  // The old value is pulled into the new range: 80 becomes 50 when the range is now 0 to 50.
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
  // Remembered lookups may point into the page being turned away, whose fields must no longer be
  // found. Setting the same page again keeps them.
  if (c->currentPage != page) forgetFound();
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
  // The position in `pages` is also the position in `pageStates`: with pages 11 and 12, page 12
  // uses entry 1.
  c->pageStates[static_cast<std::size_t>(it - c->pages.begin())] = state;
  changed(Change::ControlChanged, holder->id, tab);
}

}  // namespace kit
