// A view mirrors the model and turns what the user does into the model's
// "user" calls. Two views exist: the scripted one (tests, script files) and
// the Qt one. The kit calls a view only through this interface.
//
// How a view mirrors the model:
// - attach() receives the model; Model::setObserver reports every change
//   (Change: what, dialog, control), Model::revision() grows with each, so a
//   view may also just mark itself dirty and redraw before it waits.
// - On screen: the main window (Model::mainWindow(): title, menu items with
//   their states and key texts, status-bar parts with widths in hundredths of
//   a per cent, position, state 0 hidden) and the dialogs of
//   Model::visibleDialogs() in the order shown; a dialog marked
//   mainWindowFace is drawn inside the main window. Sizes and control
//   geometry are dialog units; a control outside the dialog's (possibly cut)
//   size is not seen but still exists and takes keys. Tab controls show the
//   page dialog currentPage. A Modal or SemiModeless dialog keeps the user
//   out of every other window.
// - The user's actions go to the Model::user... calls (focus moves, typing
//   with the whole new text, buttons, keys, menu, list rows, check boxes,
//   tab pages, grid cells, close box, timer expiry). They queue the events;
//   a refusal (false) means the view offered what the model does not allow.
//   A double click on a list row is the row's choice followed by Enter. Keys
//   go to userKey first; when it reports the key used, the widget must not
//   see it. While mirroring a change, widgets must not report it back.
// - Timers: Model::timers() lists the running ones (milliseconds, repeat);
//   on expiry call Model::userTimer(id).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/kit/message_box.h"
#include "platform/kit/model.h"

namespace kit {

struct MessageBoxRequest {
  std::string text;   // 1251; lines separated by CR, CR LF or LF
  std::string title;  // 1251
  Buttons buttons = Buttons::Ok;
  Icon icon = Icon::Information;
  int defaultButton = 1;  // 1 = first button of the set
};

struct FileFilter {
  std::string description;  // 1251, "Zunta Archives"
  std::string pattern;      // "*.lzh", several separated by ';'
};

struct FileDialogRequest {
  bool save = false;
  std::string title;   // 1251
  std::string folder;  // initial folder; empty = current directory
  std::string name;    // initial name
  std::vector<FileFilter> filters;
  int filterIndex = 0;            // 1-based filter shown first; 0 = the first
  std::string defaultExtension;   // save: appended when the name has none
  bool mustExist = false;         // open: the file must exist
  bool confirmOverwrite = false;  // save: ask before replacing a file
};

struct PrintRequest {
  int dialog = 0;             // the window printed: the main window's face or this dialog
  std::string documentTitle;  // 1251
  int scalePercent = 100;     // size on paper against the window's size
  bool landscape = false;
};

class View {
 public:
  virtual ~View() = default;

  // The kit hands the view its model when the view is installed; a view
  // mirrors it from here (Model::setObserver, Model::revision).
  virtual void attach(Model& model) { (void)model; }

  // The program waits for its next event. Return once model.hasEvent() is
  // true: the user's actions go through the model's user calls, which queue
  // the events. Timers that the model lists are the view's to run
  // (Model::userTimer when one expires).
  virtual void waitForEvent(Model& model) = 0;

  // Modal questions. Each blocks until the user answers.
  virtual Answer messageBox(Model& model, const MessageBoxRequest& request) = 0;
  // True with the chosen path; false when the user cancelled.
  virtual bool fileDialog(Model& model, const FileDialogRequest& request, std::string& chosen) = 0;
  // Asks for the printer settings and prints the window's image; 1 printed,
  // 0 cancelled by the user, -1 failed. The Qt view prints to a PDF file or
  // through the configured print command (ZUNTA_PRINT_COMMAND).
  virtual int printWindowImage(Model& model, const PrintRequest& request) = 0;

  // A sound file through the configured player (ZUNTA_SOUND_PLAYER); silent
  // when none is configured or the file is missing.
  virtual void playSound(const std::string& path, bool wait) = 0;
  // Runs `work`, which blocks (a wait for another program), with the windows
  // brought up to date first and kept painted, taking no input, meanwhile.
  virtual int waitOutside(Model& model, const std::function<int()>& work) {
    (void)model;
    return work();
  }

  virtual int screenWidth() = 0;  // pixels
  virtual int screenHeight() = 0;
  virtual void clipboardPut(const std::string& text) = 0;  // 1251
  virtual std::string clipboardGet() = 0;
};

}  // namespace kit
