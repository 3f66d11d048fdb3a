// The Qt 6 Widgets view of the GUI kit: real windows mirroring the model.
//
// How a program gets it: link platform_kit_qt_on_demand (the programs of the
// suite: the view is loaded from its module when windows are to be shown) or
// platform_kit_qt (tests and tools that reach the widgets: the view is part
// of the program). Either registers this view with kit::setDefaultView, so
// kit::start("<program>") shows the program's windows through Qt, unless
// ZUNTA_KIT_SCRIPT names a script file (then the scripted view drives it).
// It needs a display: X11 (DISPLAY), Wayland (WAYLAND_DISPLAY), or Qt's
// offscreen platform (QT_QPA_PLATFORM=offscreen, no window is seen).
//
// Every user action goes only through the model's user calls (userFocus,
// userType, userKey, userPressButton ...), so the windows produce exactly
// the events the scripted driver produces for the same actions. Each key
// goes to Model::userKey first; when the model uses it (Enter, Esc, Tab, an
// accelerator) the widget never sees it.
//
// Settings: ZUNTA_PRINT_COMMAND names a program that prints a PDF file given
// as its one argument (started with an argument vector, never a shell);
// without it a window image is printed into a PDF file the user names.
// ZUNTA_SOUND_PLAYER plays sounds (see platform/kit/sound_player.h).
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>

#include <QImage>
#include <QObject>
#include <QString>

#include "platform/kit/view.h"

class QKeyEvent;
class QTimer;
class QWidget;

namespace kit {

class DialogPanel;
class DialogWindow;
class MainFrame;

QString fromKit(const std::string& cp1251);
std::string toKit(const QString& text);  // a character 1251 has not becomes '?'

// Makes the process's QApplication when there is none yet (it lives until
// the process ends).
void ensureQtApplication();

class QtView : public View {
 public:
  QtView();
  ~QtView() override;

  // --- View -----------------------------------------------------------------
  void attach(Model& model) override;
  void waitForEvent(Model& model) override;
  Answer messageBox(Model& model, const MessageBoxRequest& request) override;
  bool fileDialog(Model& model, const FileDialogRequest& request, std::string& chosen) override;
  int printWindowImage(Model& model, const PrintRequest& request) override;
  void playSound(const std::string& path, bool wait) override;
  int waitOutside(Model& model, const std::function<int()>& work) override;
  int screenWidth() override;
  int screenHeight() override;
  void clipboardPut(const std::string& text) override;
  std::string clipboardGet() override;

  // --- for the tests and kitrender ------------------------------------------------
  // Brings the windows up to date with the model now (waitForEvent does it).
  void refresh();
  // Lets Qt work off what is pending (refreshing first) without waiting.
  void processEvents();
  // The window that shows a dialog (the main window for its face dialog), the
  // main window, and the widget of a field of a dialog or of its current page.
  QWidget* window(int dialog) const;
  QWidget* mainWindow() const;
  QWidget* field(int dialog, int field) const;
  // The image of the window that shows the dialog (0: the main window).
  QImage windowImage(int dialog);

  // --- for the windows ---------------------------------------------------------------
  Model* model() const { return model_; }
  bool mirroring() const { return mirroring_ != 0; }
  void acted() { dirty_ = true; }

  // Keys and focus moves of the windows, seen before the widgets see them.
  bool filter(QObject* watched, QEvent* event);

 private:
  void observe(const Change& change);
  void syncTimers(int id);
  void syncMainWindow();
  void syncDialogWindows();
  void syncFocus();
  bool ours(const QWidget* topLevel) const;
  QWidget* frontWindow() const;  // parent of message boxes and file dialogs
  DialogPanel* panelOf(int dialog) const;
  bool handleKey(QWidget* target, QKeyEvent* event);
  void releaseWindows();
  void abandonWindows();
  friend void abandonQtViews();

  Model* model_ = nullptr;
  std::unique_ptr<QObject> hub_;  // the event filter and the timers' receiver
  bool abandoned_ = false;        // the process is ending: Qt is left alone
  int mirroring_ = 0;
  bool waitingOutside_ = false;  // the windows take no input meanwhile
  bool arrowMovesFocus_ = false;  // an arrow key the model left is being delivered
  bool dirty_ = true;
  bool menuDirty_ = true;
  std::set<int> reloaded_;  // dialogs loaded afresh since the last refresh
  std::unique_ptr<MainFrame> main_;
  std::map<int, std::unique_ptr<DialogWindow>> windows_;
  std::map<int, std::unique_ptr<QTimer>> timers_;
  int activeShown_ = -1;  // the window brought to front last
};

std::unique_ptr<View> makeQtView();  // nullptr (with a message) when there is no display

}  // namespace kit
