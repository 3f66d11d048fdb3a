/*
 * Forwards the kit's free functions to one shared model and, where the user or the machine is
 * involved, to the view installed over it. Dialog, grid, menu and status-bar calls go to the
 * model, which keeps the selected dialog they work on. Events come the other way: waitEvent takes
 * them from the model's queue and lets the view run while that queue is empty, and a modal
 * dialogShow is a loop over waitEvent. start() ties the parts together: it finds a view, attaches
 * it to the model and then hands the model its resources.
 */
#include "platform/kit/kit.h"

#include <cstdlib>
#include <iostream>

#include "platform/kit/codepage.h"
#include "platform/kit/script_file.h"
#include "platform/kit/script_view.h"

namespace kit {

namespace {

// Members are destroyed in reverse order, so an owned view goes before the model it is attached
// to; keep `model` first.
struct Kit {
  Model model;
  // The view in use, whoever owns it. It equals ownedView.get() when start() created the view; for
  // a view from installView the caller keeps the ownership.
  View* view = nullptr;
  std::unique_ptr<View> ownedView;
  std::function<std::unique_ptr<View>()> defaultView;
};

// Built on the first call, so a view factory can be registered during static initialisation,
// whatever the order in which the source files are initialised.
Kit& instance() {
  static Kit kit;
  return kit;
}

std::string text(std::string_view s) { return std::string(s); }

}  // namespace

Model& model() { return instance().model; }
View* view() { return instance().view; }

void installView(View* v) {
  instance().view = v;
  // Drops a view that start() created once another one, or none, takes its place. The test keeps
  // the owned view alive when it is itself passed in again; `view` is already changed here, so it
  // never points at the destroyed one.
  if (instance().ownedView.get() != v) instance().ownedView.reset();
  if (v) v->attach(instance().model);
}

void setDefaultView(std::function<std::unique_ptr<View>()> factory) { instance().defaultView = std::move(factory); }

int start(std::string_view program) {
  Kit& k = instance();
  // A view installed beforehand wins over both the script variable and the default factory, and a
  // second start keeps the view of the first.
  if (!k.view) {
    std::string why;
    std::unique_ptr<View> v;
    // An empty variable counts as unset. Once a script is named, a failure to make its view ends
    // the start and does not fall back to the default view.
    if (const char* script = std::getenv("ZUNTA_KIT_SCRIPT"); script && *script) {
      v = scriptViewFromEnvironment(program, &why);
      if (!v) {
        std::cerr << "kit: " << why << "\n";
        return 1;
      }
    } else if (k.defaultView) {
      // Without a display the view says why itself.
      v = k.defaultView();
      if (!v) return 1;
    }
    // Reached with no view when neither a script nor a default factory is there.
    if (!v) {
      std::cerr << program << ": няма изглед за прозорците (програмата е построена без Qt)\n";
      return 1;
    }
    k.ownedView = std::move(v);
    k.view = k.ownedView.get();
    // Attached before the resources are read, so that a resource error can already be shown in a
    // box.
    k.view->attach(k.model);
  }
  Resources resources;
  ResourceError error;
  if (!loadResourceFile(resourcePath(program), resources, error)) {
    std::cerr << error.text() << "\n";
    if (auto* script = dynamic_cast<ScriptView*>(k.view)) {
      script->note(error.text());
    } else {
      std::string message;
      // The error text is UTF-8 for stderr and the transcript, while messageBox takes 1251 bytes.
      fromUtf8(error.text(), message);
      messageBox(message, "Resource error", Buttons::Ok, Icon::Stop);
    }
    return 1;
  }
  // This also resets the model: dialogs, timers and queued events from before are gone.
  k.model.useResources(std::move(resources));
  return 0;
}

// Installs no view. Calls that only need the model work without one, but a wait on an empty queue
// does not.
void start(Resources resources) { instance().model.useResources(std::move(resources)); }

int dialogLoad(int dialog) { return model().dialogLoad(dialog); }
void dialogSelect(int dialog) { model().dialogSelect(dialog); }
int dialogCurrent() { return model().currentDialog(); }

int dialogShow(int x, int y, int focusField, ShowMode mode) {
  Model& m = model();
  // Taken before the dialog is shown, because the selection may be another one by the time a
  // button is pressed.
  const int id = m.currentDialog();
  m.dialogShowState(x, y, focusField, mode);
  // With no dialog loaded under this id there is no button that could end the loop below, so the
  // call returns at once.
  if (mode != ShowMode::Modal || !m.dialog(id)) return 0;
  // A modal dialog takes every event until one of its buttons closes it;
  // whatever else the user does meanwhile is dropped. Events the program
  // posted before wait for the program's own loop.
  std::deque<Event> posted = m.setAsideEvents();
  for (;;) {
    const Event e = waitEvent();
    // Both parts of the test matter: a button of another dialog must not end this one. Any other
    // event has already left the queue and is lost by going round again.
    if (e.type == PushButton && e.dialog == id) {
      // Puts the earlier posted events in front of those still queued, so the program sees them in
      // their old order.
      m.putBackEvents(std::move(posted));
      // dialogHide works on the selected dialog, so this one is selected again first; it also
      // stays selected for the caller, who can read its fields after the return.
      m.dialogSelect(id);
      m.dialogHide();
      return e.value1;
    }
  }
}

void dialogHide() { model().dialogHide(); }
void dialogUnload() { model().dialogUnload(); }
void dialogTitle(std::string_view title) { model().dialogTitle(text(title)); }
void dialogSize(int width, int height) { model().dialogSize(width, height); }
int dialogExitButton() { return model().dialogExitButton(); }

void dialogPutString(int field, std::string_view s) { model().dialogPutString(field, s); }
std::string dialogGetString(int field) { return model().dialogGetString(field); }
void dialogClearField(int field) { model().dialogClearField(field); }
void dialogFieldState(int field, int state) { model().dialogFieldState(field, state); }
int dialogGetFieldState(int field) { return model().dialogGetFieldState(field); }
void dialogColour(int field, int textColour, int backColour) { model().dialogColour(field, textColour, backColour); }
void dialogFont(int field, std::string_view name, int size) { model().dialogFont(field, text(name), size); }
void dialogMaxLength(int field, int bytes) { model().dialogMaxLength(field, bytes); }
void dialogReportChanges(int field, bool on) { model().dialogReportChanges(field, on); }
void dialogSetField(int field) { model().dialogSetField(field); }
int dialogGetField() { return model().dialogGetField(); }
void dialogPutMenu(int field, std::span<const std::string> entries, int selected) {
  model().dialogPutMenu(field, entries, selected);
}
// Wraps the vector in a span, which copies no entries, and takes the same model call as the
// overload above.
void dialogPutMenu(int field, const std::vector<std::string>& entries, int selected) {
  model().dialogPutMenu(field, std::span<const std::string>(entries), selected);
}
void dialogPutOption(int field, int selected) { model().dialogPutOption(field, selected); }
int dialogGetMenu(int field, std::string* s) { return model().dialogGetMenu(field, s); }
void dialogPutCheckBox(int field, bool on) { model().dialogPutCheckBox(field, on); }
bool dialogGetCheckBox(int field) { return model().dialogGetCheckBox(field); }
void dialogPutRadioButton(int field) { model().dialogPutRadioButton(field); }
bool dialogGetRadioButton(int field) { return model().dialogGetRadioButton(field); }
void dialogPutProgressBar(int field, int value) { model().dialogPutProgressBar(field, value); }
void dialogRangeProgressBar(int field, int low, int high) { model().dialogRangeProgressBar(field, low, high); }
void dialogSetTab(int tabField, int page) { model().dialogSetTab(tabField, page); }
int dialogGetTab(int tabField) { return model().dialogGetTab(tabField); }
void dialogTabState(int tabField, int page, int state) { model().dialogTabState(tabField, page, state); }
void gridRows(int grid, int rows) { model().gridRows(grid, rows); }
void gridPutCell(int grid, int column, int row, std::string_view s) { model().gridPutCell(grid, column, row, text(s)); }
std::string gridGetCell(int grid, int column, int row) { return model().gridGetCell(grid, column, row); }
void gridColumnTitle(int grid, int column, std::string_view s) { model().gridColumnTitle(grid, column, text(s)); }
void gridRowLabel(int grid, int row, std::string_view s) { model().gridRowLabel(grid, row, text(s)); }
void gridSetCell(int grid, int column, int row) { model().gridSetCell(grid, column, row); }
void gridGetCurrentCell(int grid, int& column, int& row) { model().gridGetCurrentCell(grid, column, row); }
void gridCellColour(int grid, int column, int row, int textColour, int backColour) {
  model().gridCellColour(grid, column, row, textColour, backColour);
}

int windowOpen(const WindowRequest& request) { return model().windowOpen(request); }
void windowClose() { model().windowClose(); }
void windowTitle(std::string_view title) { model().windowTitle(text(title)); }
void windowState(int state) { model().windowState(state); }
void menuSetState(int command, int state) { model().menuSetState(command, state); }
int menuGetState(int command) { return model().menuGetState(command); }
void menuSetString(int command, std::string_view s, std::string_view keyText) {
  model().menuSetString(command, text(s), text(keyText));
}
void statusBarLayout(const std::vector<int>& widths) { model().statusBarLayout(widths); }
void statusBarPut(int part, std::string_view s) { model().statusBarPut(part, text(s)); }

Event waitEvent() {
  Model& m = model();
  // Queued events are handed out without touching the view, so posted events work even when none
  // is installed.
  if (!m.hasEvent()) {
    if (!view()) {
      // Nothing could ever fill the queue now, so the process stops with a dump of the model
      // instead of hanging.
      std::cerr << "kit: the program waits for an event but no view is installed\n" << m.dump();
      std::abort();
    }
    while (!m.hasEvent()) view()->waitForEvent(m);
  }
  return m.takeEvent();
}

void postEvent(const Event& event) { model().postEvent(event); }
// Leaves dialog, column and row at 0, which marks the event as coming from no dialog.
void postEvent(int type, int value1, int value2) { model().postEvent(Event{type, value1, value2}); }
void enableEvent(int type, bool on) { model().enableEvent(type, on); }
void timerSet(int id, int milliseconds, bool repeat) { model().timerSet(id, milliseconds, repeat); }
int errorState() { return model().errorState(); }
void clearErrorState() { model().clearErrorState(); }

// The fixed sizes here and below let a program lay out its windows when no view is there to ask.
int screenWidth() { return view() ? view()->screenWidth() : 1280; }
int screenHeight() { return view() ? view()->screenHeight() : 1024; }
void clipboardPut(std::string_view s) {
  if (view()) view()->clipboardPut(text(s));
}
std::string clipboardGet() { return view() ? view()->clipboardGet() : std::string(); }

bool fileDialog(const FileDialogRequest& request, std::string& path) {
  // Cleared first, so the path is empty when there is no view and the call returns false.
  path.clear();
  return view() && view()->fileDialog(model(), request, path);
}

// Splits at each bar, then pairs the parts as name and pattern. "Text|*.txt|All|*.*|" gives four
// parts and two filters: after the last bar `start` equals the size, so no empty fifth part
// arises. An empty part between two bars is kept, as dropping it would shift the pairs after it.
std::vector<FileFilter> fileFilters(std::string_view pairs) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (start < pairs.size()) {
    std::size_t bar = pairs.find('|', start);
    if (bar == std::string_view::npos) bar = pairs.size();
    parts.emplace_back(pairs.substr(start, bar - start));
    start = bar + 1;
  }
  std::vector<FileFilter> filters;
  // The test on i + 1 leaves out a last name that has no pattern; an empty input gives no filters.
  for (std::size_t i = 0; i + 1 < parts.size(); i += 2) filters.push_back({parts[i], parts[i + 1]});
  return filters;
}

int printWindowImage(const PrintRequest& request) { return view() ? view()->printWindowImage(model(), request) : -1; }

// Without a view there are no windows to keep up to date, so the work simply runs here.
int waitOutside(const std::function<int()>& work) { return view() ? view()->waitOutside(model(), work) : work(); }

void playSound(std::string_view path, bool wait) {
  if (view()) view()->playSound(text(path), wait);
}

Answer messageBox(std::string_view text, std::string_view title, Buttons buttons, Icon icon, int defaultButton) {
  MessageBoxRequest request{std::string(text), std::string(title), buttons, icon, defaultButton};
  if (!view()) {
    std::cerr << "kit: message box without a view: " << toUtf8(text) << "\n";
    // Nobody can answer, so a question that offers No is answered No and the program does not go
    // ahead unconfirmed.
    return buttons == Buttons::YesNo || buttons == Buttons::YesNoCancel ? Answer::No : Answer::Ok;
  }
  return view()->messageBox(model(), request);
}

}  // namespace kit
