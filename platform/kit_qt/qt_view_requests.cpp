// What the program asks through the view beside its windows: message boxes,
// the file dialog, the printed window, sounds, waiting for outside work, the
// size of the screen and the clipboard.
#include "platform/kit_qt/qt_view.h"

#include <thread>
#include <vector>

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QEventLoop>
#include <QFileDialog>
#include <QMessageBox>
#include <QScreen>

#include "platform/kit/sound_player.h"
#include "platform/kit_qt/qt_print.h"
#include "platform/kit_qt/windows.h"

namespace kit {

namespace {

// Lines of a message box text end with CR (or CR LF, or LF).
QString messageText(const std::string& cp1251) {
  // CR LF goes first: "a\r\nb" becomes one line break, where replacing the lone CR first would
  // leave two.
  QString text = fromKit(cp1251);
  text.replace("\r\n", "\n");
  text.replace('\r', '\n');
  return text;
}

}  // namespace

// The parent for boxes and dialogs: the active dialog's own window, or the main window when no
// dialog is active (0) or window() has none for it. Without a model there is no parent.
QWidget* QtView::frontWindow() const {
  if (!model_) return nullptr;
  const int active = model_->activeDialog();
  QWidget* top = active ? window(active) : nullptr;
  return top ? top : mainWindow();
}

// The windows are brought up to date first, because exec() then holds the caller until the user
// has answered.
Answer QtView::messageBox(Model& model, const MessageBoxRequest& request) {
  if (&model != model_) attach(model);
  refresh();
  QMessageBox box(frontWindow());
  box.setWindowTitle(fromKit(request.title));
  box.setTextFormat(Qt::PlainText);
  box.setText(messageText(request.text));
  switch (request.icon) {
    case Icon::None: box.setIcon(QMessageBox::NoIcon); break;
    case Icon::Information: box.setIcon(QMessageBox::Information); break;
    case Icon::Question: box.setIcon(QMessageBox::Question); break;
    case Icon::Exclamation: box.setIcon(QMessageBox::Warning); break;
    case Icon::Stop: box.setIcon(QMessageBox::Critical); break;
  }
  struct Choice {
    QMessageBox::StandardButton button;
    Answer answer;
  };
  // The order matters twice: defaultButton counts in it from 1, and the last entry is the answer
  // for Esc and for a box closed without a button.
  std::vector<Choice> choices;
  switch (request.buttons) {
    case Buttons::Ok: choices = {{QMessageBox::Ok, Answer::Ok}}; break;
    case Buttons::OkCancel: choices = {{QMessageBox::Ok, Answer::Ok}, {QMessageBox::Cancel, Answer::Cancel}}; break;
    case Buttons::YesNo: choices = {{QMessageBox::Yes, Answer::Yes}, {QMessageBox::No, Answer::No}}; break;
    case Buttons::YesNoCancel:
      choices = {{QMessageBox::Yes, Answer::Yes}, {QMessageBox::No, Answer::No}, {QMessageBox::Cancel, Answer::Cancel}};
      break;
    case Buttons::RetryCancel:
      choices = {{QMessageBox::Retry, Answer::Retry}, {QMessageBox::Cancel, Answer::Cancel}};
      break;
  }
  for (const Choice& c : choices) box.addButton(c.button);
  // For YesNo, defaultButton 2 gives index 1, which is No; 0 or 3 is out of range and falls back
  // to index 0, Yes.
  const std::size_t first = request.defaultButton >= 1 && request.defaultButton <= static_cast<int>(choices.size())
                                ? static_cast<std::size_t>(request.defaultButton - 1)
                                : 0;
  box.setDefaultButton(choices[first].button);
  // Esc and the close box give Cancel, else No, else the only button.
  box.setEscapeButton(box.button(choices.back().button));
  box.exec();
  dirty_ = true;
  // clickedButton() can be null, so it is checked before the comparison; with no match the last
  // choice is the answer.
  QAbstractButton* clicked = box.clickedButton();
  for (const Choice& c : choices)
    if (clicked && clicked == box.button(c.button)) return c.answer;
  return choices.back().answer;
}

// Returns true and writes `chosen` only when the user accepted a file; on cancel `chosen` keeps
// what it held.
bool QtView::fileDialog(Model& model, const FileDialogRequest& request, std::string& chosen) {
  if (&model != model_) attach(model);
  refresh();
  QFileDialog dialog(frontWindow(), fromKit(request.title),
                     request.folder.empty() ? QDir::currentPath() : fromKit(request.folder));
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  // Only opening with mustExist limits the choice to files that are there; otherwise a new name
  // may be typed.
  dialog.setFileMode(!request.save && request.mustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
  if (request.save && !request.confirmOverwrite) dialog.setOption(QFileDialog::DontConfirmOverwrite);
  QStringList filters;
  for (const FileFilter& f : request.filters) {
    QString patterns = fromKit(f.pattern);
    // Qt wants the patterns of one filter parted by spaces: "Text" with "*.txt;*.doc" becomes
    // "Text (*.txt *.doc)".
    patterns.replace(';', ' ');
    filters << fromKit(f.description) + " (" + patterns + ")";
  }
  if (!filters.isEmpty()) {
    dialog.setNameFilters(filters);
    // filterIndex counts from 1: with three filters, 3 selects the last, while 0 or 4 selects the
    // first.
    const int index = request.filterIndex >= 1 && request.filterIndex <= filters.size() ? request.filterIndex - 1 : 0;
    dialog.selectNameFilter(filters[index]);
  }
  if (request.save && !request.defaultExtension.empty()) {
    // The suffix is given without its dots, so ".txt" and "txt" both end as "txt".
    QString suffix = fromKit(request.defaultExtension);
    while (suffix.startsWith('.')) suffix.remove(0, 1);
    dialog.setDefaultSuffix(suffix);
  }
  if (!request.name.empty()) dialog.selectFile(fromKit(request.name));
  const bool accepted = dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty();
  dirty_ = true;
  if (!accepted) return false;
  chosen = toKit(dialog.selectedFiles().first());
  return true;
}

// Returns -1 when there is no image of the window, else what printImage returns. The image is
// taken before printImage runs, so nothing that call puts on the screen can get into it.
int QtView::printWindowImage(Model& model, const PrintRequest& request) {
  if (&model != model_) attach(model);
  const QImage image = windowImage(request.dialog);
  if (image.isNull()) return -1;
  // Slow work inside printImage goes through waitOutside, so the windows keep painting. The lambda
  // holds references to this call's locals and must not be kept after it.
  const int result = printImage(frontWindow(), image, request,
                                [&](const std::function<int()>& work) { return waitOutside(model, work); });
  dirty_ = true;
  return result;
}

void QtView::playSound(const std::string& path, bool wait) { playWithSoundPlayer(path, wait); }

// Runs `work` on a second thread while a nested event loop keeps this one serving the windows,
// then returns its result. `work` must not touch widgets, which belong to the GUI thread, nor let
// an exception out, which would end the program.
int QtView::waitOutside(Model& model, const std::function<int()>& work) {
  if (&model != model_) attach(model);
  // The windows as the model has them before the wait: a window the program
  // hid is taken off the screen (unmapped) now, not after the wait.
  refresh();
  QCoreApplication::processEvents();
  waitingOutside_ = true;
  int result = 0;
  QEventLoop loop;
  // The quit is queued to the loop's own thread. If `work` ends before exec() has begun, the
  // request still waits in the queue; a direct quit() at that moment would be lost and the loop
  // would never end.
  std::thread worker([&] {
    result = work();
    QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
  });
  // Paints and window-manager requests go on; the filter keeps the user out.
  loop.exec();
  // `result` is written by the worker, so it may be read only after the join; a thread destroyed
  // without being joined would also end the program.
  worker.join();
  waitingOutside_ = false;
  dirty_ = true;
  return result;
}

// The width of the whole screen, task bar included, unlike screenRoom(); 1280 stands in when there
// is no screen.
int QtView::screenWidth() {
  QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? screen->geometry().width() : 1280;
}

int QtView::screenHeight() {
  QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? screen->geometry().height() : 1024;
}

void QtView::clipboardPut(const std::string& text) { QGuiApplication::clipboard()->setText(fromKit(text)); }

std::string QtView::clipboardGet() { return toKit(QGuiApplication::clipboard()->text()); }

}  // namespace kit
