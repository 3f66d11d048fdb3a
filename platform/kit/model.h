// The screen model of one program: every loaded dialog with its controls, the
// main window with menu and status bar, timers, focus and the queue of events.
// It holds all state; a view (scripted or Qt) only mirrors it and hands the
// user's actions to the "user" calls at the bottom, which change the model and
// produce the events the program's loop takes.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/kit/event.h"
#include "platform/kit/resources.h"

namespace kit {

enum FieldState : int { Disabled = 0, Enabled = 1, ReadOnly = 2, Hidden = 3 };

enum class ShowMode : int { Modal = 1, Modeless = 2, SemiModeless = 3 };

// Dialog and window positions: a screen position, or one of these.
inline constexpr int kDefaultPosition = -1;
inline constexpr int kCentred = -2;
// dialogColour: leave this colour as it is.
inline constexpr int kKeepColour = -2;

struct Control {
  ControlKind kind = ControlKind::Label;
  int id = 0;
  int x = 0, y = 0, width = 0, height = 0;
  std::string text;
  int state = Enabled;
  int textColour = kDefaultColour;
  int backColour = kDefaultColour;
  Font font;
  Align align = Align::Left;
  int maxLength = 0;
  bool isDefault = false;
  std::string key;  // push button: the key that presses it
  bool notify = false;
  bool lowerCase = false;
  bool statusLine = false;  // part of the window's status line: kept in view
  bool checked = false;            // check box, radio button
  bool groupStart = false;         // radio button
  std::vector<std::string> items;  // list box, combo box
  int selected = 0;                // 1-based, 0 = none
  int value = 0;                   // progress bar
  int rangeLow = 0, rangeHigh = 100;
  std::vector<int> pages;       // tab control
  std::vector<int> pageStates;  // Enabled / Disabled per page
  int currentPage = 0;
  int rows = 0;  // grid
  std::vector<GridColumn> columns;
  std::vector<std::string> rowLabels;
  std::vector<std::string> cells;  // row-major, rows x columns
  std::vector<int> cellTextColours, cellBackColours;
  int currentColumn = 1, currentRow = 1;

  bool focusable() const;
  std::string& cell(int column, int row);
};

struct Dialog {
  int id = 0;
  std::string title;
  int width = 0, height = 0;  // dialog units; may be cut below the resource size
  Font font;
  std::vector<Control> controls;  // resource order, which is also the Tab order
  bool shown = false;
  ShowMode mode = ShowMode::Modeless;
  int x = kDefaultPosition, y = kDefaultPosition;
  int focus = 0;       // field with the focus while this dialog is a window
  int exitButton = 0;  // last push button pressed in it
  int owner = 0;       // the dialog whose tab control holds this page
  bool mainWindowFace = false;

  Control* control(int id);
  const Control* control(int id) const;

  // The tab controls, whose pages hold further fields.
  const std::vector<std::uint32_t>& tabControls() const;
  // The tab controls and the push buttons that a key presses, in resource
  // order: all a key needs to look at.
  const std::vector<std::uint32_t>& keyedControls() const;

 private:
  // The controls by id, kept by control(): a form shows hundreds of fields
  // at a time, each found by its id. An open-addressed table of positions
  // in `controls` (plus 1; 0 is an empty slot), made again whenever the
  // controls have changed in number.
  void index() const;
  mutable std::vector<std::uint32_t> slots_;
  mutable std::vector<std::uint32_t> tabs_;
  mutable std::vector<std::uint32_t> keyed_;
  mutable std::size_t indexed_ = static_cast<std::size_t>(-1);
};

// The radio buttons of the group that holds `id`.
std::vector<Control*> radioGroup(Dialog& dialog, int id);

struct MenuItem {
  int command = 0;
  std::string text;
  std::string keyText;
  bool enabled = true;
  bool checked = false;
  bool separator = false;
  bool popup = false;
  std::vector<MenuItem> items;
};

struct MainWindow {
  bool open = false;
  std::string title;
  int dialog = 0;  // the dialog that is the window's face, 0 = none
  int menu = 0;
  int accelerators = 0;
  std::vector<MenuItem> menuItems;
  std::vector<int> statusWidths;  // hundredths of a per cent of the width
  std::vector<std::string> statusTexts;
  int x = kDefaultPosition, y = kDefaultPosition;
  int state = 1;  // 0 hidden, 1 normal, 2 minimised, 3 maximised
};

struct Timer {
  int milliseconds = 0;
  bool repeat = true;
};

// What changed, for views that mirror the model.
struct Change {
  enum What {
    DialogLoaded,
    DialogUnloaded,
    DialogShown,
    DialogHidden,
    DialogTitle,
    DialogSize,
    ControlChanged,
    Focus,
    Window,
    WindowTitle,
    Menu,
    StatusBar,
    Timers,
    Error,
  } what;
  int dialog = 0;
  int control = 0;
};

struct WindowRequest {
  std::string title;
  int menu = 0;           // 0 = no menu
  int dialog = 0;         // 0 = no face dialog
  int accelerators = -1;  // -1 = the table with the menu's id, when there is one; 0 = none
  int x = kDefaultPosition, y = kDefaultPosition;
};

// A centred window whose face is the dialog `dialog`, without a menu or
// accelerators: the small windows of the tools.
inline WindowRequest CentredDialogWindow(std::string title, int dialog) {
  return {.title = std::move(title), .dialog = dialog, .accelerators = 0, .x = kCentred, .y = kCentred};
}

class Model {
 public:
  Model();

  // --- set-up -----------------------------------------------------------
  void useResources(Resources resources);
  const Resources& resources() const { return resources_; }
  void reset();  // forget every dialog, window, timer and event; keep resources

  // Called after every change; a view mirrors the model from here. Also a
  // revision number that grows with every change (a dirty mark).
  void setObserver(std::function<void(const Change&)> observer) { observer_ = std::move(observer); }
  std::uint64_t revision() const { return revision_; }

  // --- dialogs (program side; every call works on the current dialog) ----
  int dialogLoad(int id);  // 0 done, 1 no such dialog; a loaded dialog keeps its state
  void dialogSelect(int id);
  int currentDialog() const { return current_; }
  void dialogUnload();
  void dialogShowState(int x, int y, int focusField, ShowMode mode);  // no waiting
  void dialogHide();
  void dialogTitle(const std::string& title);
  void dialogSize(int width, int height);
  int dialogExitButton() const;

  void dialogPutString(int field, std::string_view text);
  std::string dialogGetString(int field);
  void dialogClearField(int field);
  void dialogFieldState(int field, int state);
  int dialogGetFieldState(int field);
  void dialogColour(int field, int textColour, int backColour);
  void dialogFont(int field, const std::string& name, int size);
  void dialogMaxLength(int field, int bytes);
  void dialogReportChanges(int field, bool on);
  void dialogSetField(int field);
  int dialogGetField();
  void dialogPutMenu(int field, std::span<const std::string> items, int selected);
  void dialogPutOption(int field, int selected);
  int dialogGetMenu(int field, std::string* text);
  void dialogPutCheckBox(int field, bool on);
  bool dialogGetCheckBox(int field);
  void dialogPutRadioButton(int field);
  bool dialogGetRadioButton(int field);
  void dialogPutProgressBar(int field, int value);
  void dialogRangeProgressBar(int field, int low, int high);
  void dialogSetTab(int tab, int page);
  int dialogGetTab(int tab);
  void dialogTabState(int tab, int page, int state);
  void gridRows(int grid, int rows);
  void gridPutCell(int grid, int column, int row, const std::string& text);
  std::string gridGetCell(int grid, int column, int row);
  void gridColumnTitle(int grid, int column, const std::string& title);
  void gridRowLabel(int grid, int row, const std::string& label);
  void gridSetCell(int grid, int column, int row);
  void gridGetCurrentCell(int grid, int& column, int& row);
  void gridCellColour(int grid, int column, int row, int textColour, int backColour);

  // --- main window ------------------------------------------------------
  int windowOpen(const WindowRequest& request);  // 0 done, 1 a menu/dialog is missing
  void windowClose();
  void windowTitle(const std::string& title);
  void windowState(int state);
  void menuSetState(int command, int state);  // 0 grayed, 1 enabled, 2 checked, 3 unchecked
  int menuGetState(int command);
  void menuSetString(int command, const std::string& text, const std::string& keyText);
  std::string menuGetString(int command);
  void statusBarLayout(const std::vector<int>& widths);
  void statusBarPut(int part, const std::string& text);  // parts count from 1
  std::string statusBarGet(int part) const;

  // --- events -----------------------------------------------------------
  void timerSet(int id, int milliseconds, bool repeat);  // 0 ms stops
  void enableEvent(int type, bool on);
  bool eventEnabled(int type) const { return enabled_.count(type) != 0; }
  void postEvent(const Event& event);  // back into the queue, in order
  bool hasEvent() const { return !queue_.empty(); }
  Event takeEvent();
  // A modal dialog sets aside what was queued before it and puts it back,
  // first in line, when it closes.
  std::deque<Event> setAsideEvents();
  void putBackEvents(std::deque<Event> events);

  int errorState() const { return errorState_; }
  const std::string& lastError() const { return lastError_; }
  void clearErrorState();

  // --- reading the model (views, tests) ----------------------------------
  const MainWindow& mainWindow() const { return window_; }
  const std::map<int, std::unique_ptr<Dialog>>& dialogs() const { return dialogs_; }
  const Dialog* dialog(int id) const;
  const std::map<int, Timer>& timers() const { return timers_; }
  const std::deque<Event>& pendingEvents() const { return queue_; }
  // The window the user acts in: the dialog shown last that is still shown,
  // else the main window's face; 0 when nothing is on screen.
  int activeDialog() const;
  std::vector<int> visibleDialogs() const;  // in the order they were shown
  // Finds a control of a dialog or of the current page of one of its tab
  // controls (programs reach page fields through the owner dialog).
  const Control* findControl(int dialog, int field, int* holder = nullptr) const;
  std::string dump() const;  // readable text of everything visible

  // --- user actions (views) ----------------------------------------------
  // Each answers false with a reason when the action is not possible in the
  // model (no such control, disabled, hidden, not in the active window); the
  // scripted view turns that into a failure, a real view never offers it.
  bool userFocus(int field, std::string* why);
  bool userType(int field, const std::string& text, std::string* why);
  bool userPressButton(int button, std::string* why);
  // `used` tells a real view whether the key did something here (a button,
  // a focus move, an accelerator) or belongs to the field being typed in.
  bool userKey(const std::string& key, std::string* why, bool* used = nullptr);
  bool userMenu(int command, std::string* why);
  bool userSelect(int field, int row, std::string* why);  // list or combo row
  bool userCheck(int field, bool on, std::string* why);   // check box or radio button
  bool userTab(int tab, int page, std::string* why);
  bool userGridCell(int grid, int column, int row, std::string* why);
  bool userTypeCell(int grid, int column, int row, const std::string& text, std::string* why);
  bool userClose(std::string* why);  // the close box of the active window
  bool userTimer(int id, std::string* why);

 private:
  void changed(Change::What what, int dialog = 0, int control = 0);
  void error(const std::string& message);
  Dialog* current(const char* call);
  // A field of the selected dialog or of its pages; reports the error of
  // `call` when there is none.
  Control* field(int id, const char* call, Dialog** holder = nullptr) {
    const auto u = static_cast<std::uint32_t>(id);
    FoundField& slot = found_[(u ^ (u >> 10)) & (kFoundFields - 1)];
    if (slot.generation == generation_ && slot.dialog == current_ && slot.id == id &&
        slot.at < slot.holder->controls.size() && slot.holder->controls[slot.at].id == id) {
      if (holder) *holder = slot.holder;
      return &slot.holder->controls[slot.at];
    }
    return findField(id, call, holder, slot);
  }
  Control* gridWithCell(int grid, int column, int row, const char* call, Dialog** holder = nullptr);
  Dialog* loadDialog(int id, int owner);
  Control* activeControl(int dialog, int field, Dialog** holder);
  void produce(Event event);
  MenuItem* menuItem(int command);
  bool moveFocus(Dialog& window, int field);
  std::vector<Control*> tabOrder(Dialog& window);
  // The first control in Tab order that is `wanted`, or nullptr.
  Control* findInTabOrder(Dialog& window, const std::function<bool(const Control&)>& wanted);
  // The first push button in Tab order that `key` presses, or nullptr.
  Control* keyButton(Dialog& window, const std::string& key);

  Resources resources_;
  std::map<int, std::unique_ptr<Dialog>> dialogs_;
  std::vector<int> shownOrder_;
  int current_ = 0;
  MainWindow window_;
  std::map<int, Timer> timers_;
  std::set<int> enabled_;
  std::deque<Event> queue_;
  int errorState_ = 0;
  std::string lastError_;
  std::function<void(const Change&)> observer_;
  std::uint64_t revision_ = 0;

  // The fields found lately in the selected dialog, one slot for each few
  // ids: a form puts hundreds of fields at every showing, each looked up in
  // its dialog and then in the pages of its tab controls. A slot holds while
  // the dialogs and their pages stay: a load, an unload or a turned page
  // starts a new generation, and the slots of the old one are passed over.
  struct FoundField {
    std::uint64_t generation = 0;
    int dialog = 0;
    int id = 0;
    Dialog* holder = nullptr;
    std::size_t at = 0;  // in holder->controls
  };
  static constexpr std::size_t kFoundFields = 1024;
  std::array<FoundField, kFoundFields> found_{};
  std::uint64_t generation_ = 1;
  void forgetFound() { ++generation_; }
  Control* findField(int id, const char* call, Dialog** holder, FoundField& slot);
};

}  // namespace kit
