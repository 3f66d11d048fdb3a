// A view mirrors the model and turns what the user does into the model's
// "user" calls. Two views exist: the scripted one (tests, script files) and
// the Qt one. The kit calls a view only through this interface.
#pragma once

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
  std::string title;        // 1251
  std::string folder;       // initial folder; empty = current directory
  std::string name;         // initial name
  std::vector<FileFilter> filters;
  int filterIndex = 0;      // 1-based filter shown first; 0 = the first
  std::string defaultExtension;  // save: appended when the name has none
  bool mustExist = false;        // open: the file must exist
  bool confirmOverwrite = false; // save: ask before replacing a file
};

struct PrintRequest {
  int dialog = 0;            // the window printed: the main window's face or this dialog
  std::string documentTitle; // 1251
  int scalePercent = 100;    // size on paper against the window's size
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

  virtual int screenWidth() = 0;   // pixels
  virtual int screenHeight() = 0;
  virtual void clipboardPut(const std::string& text) = 0;  // 1251
  virtual std::string clipboardGet() = 0;
};

}  // namespace kit
