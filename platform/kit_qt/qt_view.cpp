#include "platform/kit_qt/qt_view.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <thread>
#include <vector>

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QEventLoop>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>

#include "platform/kit/sound_player.h"
#include "platform/kit_qt/dialog_panel.h"
#include "platform/kit_qt/dialog_units.h"
#include "platform/kit_qt/key_names.h"
#include "platform/kit_qt/qt_display.h"
#include "platform/kit_qt/qt_print.h"
#include "platform/kit_qt/qt_texts.h"
#include "platform/kit_qt/screen_fit.h"
#include "platform/kit_qt/windows.h"
#include "platform/os/cp1251.h"

namespace kit {

QString fromKit(const std::string& cp1251) { return QString::fromStdString(cp1251::toUtf8(cp1251)); }

std::string toKit(const QString& text) { return cp1251::fromUtf8(text.toStdString(), '?'); }

namespace {

// Never destroyed: the exit handler that releases the windows runs after
// the destructors of statics made later than itself.
std::set<QtView*>& liveViews() {
  static auto* views = new std::set<QtView*>;
  return *views;
}

QApplication* ownApplication = nullptr;

// Lines of a message box text end with CR (or CR LF, or LF).
QString messageText(const std::string& cp1251) {
  QString text = fromKit(cp1251);
  text.replace("\r\n", "\n");
  text.replace('\r', '\n');
  return text;
}

}  // namespace

// The process is ending (exit handler): Qt's own globals are partly gone
// already, so the windows are not destroyed but left to the end of the
// process, still reachable so that the leak checker sees no leak.
void abandonQtViews() {
  for (QtView* view : liveViews()) view->abandonWindows();
}

namespace {

std::string ownProgramName() {
  std::error_code error;
  const std::string name = std::filesystem::read_symlink("/proc/self/exe", error).filename().string();
  return error || name.empty() ? std::string("zunta") : name;
}

}  // namespace

void ensureQtApplication() {
  if (!QCoreApplication::instance()) {
    // The program's own name names the application, and with it the class
    // of its windows: a task bar shows each program of the suite apart.
    static int argc = 1;
    static auto* program = new std::string(ownProgramName());
    static char* argv[] = {program->data(), nullptr};
    {
      const EndWithoutDisplay unreachableDisplay(*program);
      ownApplication = new QApplication(argc, argv);
    }
    std::atexit(abandonQtViews);
    installBulgarianQtTexts();
    installFontSubstitutes();
    // Menus, status bars and message boxes in the dialogs' own font.
    QApplication::setFont(dialogFont(Font{}));
  }
  installFontSubstitutes();
}

namespace {

class Hub : public QObject {
 public:
  explicit Hub(QtView& view) : view_(view) {}
  bool eventFilter(QObject* watched, QEvent* event) override { return view_.filter(watched, event); }

 private:
  QtView& view_;
};

std::vector<void*>& graveyard() {
  static auto* kept = new std::vector<void*>;
  return *kept;
}

}  // namespace

QtView::QtView() {
  ensureQtApplication();
  liveViews().insert(this);
  hub_ = std::make_unique<Hub>(*this);
  qApp->installEventFilter(hub_.get());
}

QtView::~QtView() {
  liveViews().erase(this);
  if (model_) model_->setObserver(nullptr);
  if (!abandoned_) {
    qApp->removeEventFilter(hub_.get());
    releaseWindows();
  }
}

void QtView::releaseWindows() {
  timers_.clear();
  windows_.clear();
  main_.reset();
}

void QtView::abandonWindows() {
  abandoned_ = true;
  graveyard().push_back(hub_.release());
  graveyard().push_back(main_.release());
  for (auto& [id, w] : windows_) graveyard().push_back(w.release());
  for (auto& [id, t] : timers_) graveyard().push_back(t.release());
  windows_.clear();
  timers_.clear();
}

void QtView::attach(Model& model) {
  if (model_ && model_ != &model) model_->setObserver(nullptr);
  model_ = &model;
  model.setObserver([this](const Change& change) { observe(change); });
  releaseWindows();
  menuDirty_ = true;
  dirty_ = true;
  for (const auto& [id, timer] : model.timers()) syncTimers(id);
}

void QtView::observe(const Change& change) {
  dirty_ = true;
  switch (change.what) {
    case Change::DialogLoaded: reloaded_.insert(change.dialog); break;
    case Change::Timers: syncTimers(change.control); break;
    case Change::Window:
      menuDirty_ = true;
      for (auto it = timers_.begin(); it != timers_.end();) {
        if (model_->timers().count(it->first))
          ++it;
        else
          it = timers_.erase(it);
      }
      break;
    case Change::Menu: menuDirty_ = true; break;
    case Change::Error: std::cerr << "kit: " << model_->lastError() << "\n"; break;
    default: break;
  }
}

void QtView::syncTimers(int id) {
  auto it = model_->timers().find(id);
  if (it == model_->timers().end()) {
    timers_.erase(id);
    return;
  }
  std::unique_ptr<QTimer>& timer = timers_[id];
  if (!timer) {
    timer = std::make_unique<QTimer>();
    QObject::connect(timer.get(), &QTimer::timeout, hub_.get(), [this, id] {
      if (!model_) return;
      std::string why;
      model_->userTimer(id, &why);
      dirty_ = true;
    });
  }
  timer->setSingleShot(!it->second.repeat);
  timer->start(it->second.milliseconds);
}

void QtView::refresh() {
  if (!model_) return;
  ++mirroring_;
  syncMainWindow();
  syncDialogWindows();
  syncFocus();
  --mirroring_;
  reloaded_.clear();
  dirty_ = false;
}

void QtView::syncMainWindow() {
  const MainWindow& window = model_->mainWindow();
  if (!window.open) {
    main_.reset();
    return;
  }
  bool menuChanged = menuDirty_;
  if (!main_) {
    main_ = std::make_unique<MainFrame>(*this);
    menuChanged = true;
  }
  // A menu open in the user's hands is rebuilt once it is closed.
  if (menuChanged && QApplication::activePopupWidget()) menuChanged = false;
  main_->sync(*model_, menuChanged, reloaded_);
  if (menuChanged) menuDirty_ = false;
}

void QtView::syncDialogWindows() {
  for (auto it = windows_.begin(); it != windows_.end();) {
    const Dialog* d = model_->dialog(it->first);
    if (!d || reloaded_.count(it->first) || d->mainWindowFace)
      it = windows_.erase(it);
    else
      ++it;
  }
  const std::vector<int> visible = model_->visibleDialogs();
  std::set<int> shown;
  for (int id : visible) {
    const Dialog* d = model_->dialog(id);
    if (!d || d->mainWindowFace) continue;
    shown.insert(id);
    std::unique_ptr<DialogWindow>& w = windows_[id];
    if (!w) w = std::make_unique<DialogWindow>(*this, *d);
    w->sync(*model_, *d, main_ && main_->isVisible() ? main_.get() : nullptr);
  }
  for (auto& [id, w] : windows_)
    if (!shown.count(id) && w->isVisible()) w->hide();
}

void QtView::syncFocus() {
  const int active = model_->activeDialog();
  QWidget* top = active ? window(active) : mainWindow();
  if (!top) return;
  if (activeShown_ != active) {
    activeShown_ = active;
    // The offscreen platform stacks nothing and says so on every raise.
    if (QGuiApplication::platformName() != "offscreen") top->raise();
    top->activateWindow();
  }
  if (!active || QApplication::activePopupWidget()) return;
  const Dialog* d = model_->dialog(active);
  QWidget* w = d ? field(active, d->focus) : nullptr;
  if (!w || !w->isEnabled() || w->isHidden()) return;
  QWidget* now = top->focusWidget();
  if (now == w || (now && w->isAncestorOf(now))) return;
  // A button held down with the mouse keeps the focus until it is let go:
  // taking the focus away would cancel its click. The release refreshes.
  if (auto* held = qobject_cast<QAbstractButton*>(now); held && held->isDown()) return;
  // As Tab does: a field entered by the program's or the model's move has
  // its text selected, so that typing replaces the value.
  w->setFocus(Qt::TabFocusReason);
  // In a window shown in part, the field comes into view.
  for (QWidget* p = w->parentWidget(); p && !p->isWindow(); p = p->parentWidget())
    if (auto* area = dynamic_cast<FittingArea*>(p)) area->showField(w);
}

void QtView::waitForEvent(Model& model) {
  if (&model != model_) attach(model);
  while (!model.hasEvent()) {
    if (dirty_) refresh();
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  }
  // Undoes on screen what the model refused.
  if (dirty_) refresh();
}

void QtView::processEvents() {
  if (dirty_) refresh();
  QCoreApplication::sendPostedEvents();
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  if (dirty_) refresh();
}

bool QtView::ours(const QWidget* top) const {
  if (!top) return false;
  if (main_ && top == main_.get()) return true;
  for (const auto& [id, w] : windows_)
    if (top == w.get()) return true;
  return false;
}

DialogPanel* QtView::panelOf(int dialog) const {
  if (main_ && main_->face() && main_->face()->dialogId() == dialog) return main_->face();
  auto it = windows_.find(dialog);
  return it == windows_.end() ? nullptr : it->second->panel();
}

QWidget* QtView::window(int dialog) const {
  if (main_ && main_->face() && main_->face()->dialogId() == dialog) return main_.get();
  auto it = windows_.find(dialog);
  return it == windows_.end() ? nullptr : it->second.get();
}

QWidget* QtView::mainWindow() const { return main_.get(); }

QWidget* QtView::field(int dialog, int fieldId) const {
  DialogPanel* panel = panelOf(dialog);
  return panel && model_ ? panel->fieldWidget(*model_, fieldId) : nullptr;
}

QImage QtView::windowImage(int dialog) {
  refresh();
  QCoreApplication::processEvents();
  QWidget* w = dialog ? window(dialog) : mainWindow();
  if (!w) return QImage();
  // A window shown in part gives the image of its whole dialog.
  DialogPanel* panel = panelOf(dialog ? dialog : (main_ && main_->face() ? main_->face()->dialogId() : 0));
  for (QWidget* p = panel ? panel->parentWidget() : nullptr; p && p != w; p = p->parentWidget())
    if (auto* area = dynamic_cast<FittingArea*>(p); area && area->cut()) return panel->grab().toImage();
  return w->grab().toImage();
}

namespace {

// The field a widget belongs to (a combo box's inner parts, a grid's editor).
int fieldOf(QWidget* w) {
  for (; w && !w->isWindow(); w = w->parentWidget()) {
    const QVariant id = w->property("kitField");
    if (id.isValid()) return id.toInt();
  }
  return 0;
}

GridWidget* gridOf(QWidget* w) {
  for (; w && !w->isWindow(); w = w->parentWidget())
    if (auto* grid = dynamic_cast<GridWidget*>(w)) return grid;
  return nullptr;
}

}  // namespace

bool QtView::handleKey(QWidget* target, QKeyEvent* event) {
  const std::string name = keyName(*event);
  if (name.empty()) return false;
  // A cell being edited hands its text over before the model acts on the key.
  if (GridWidget* grid = gridOf(target); grid && grid != target && grid->editing()) {
    if (name == "Enter" || name == "Tab" || name == "Shift+Tab")
      grid->finishEdit(target, true);
    else if (name == "Esc")
      grid->finishEdit(target, false);
  }
  std::string why;
  bool used = false;
  model_->userKey(name, &why, &used);
  dirty_ = true;
  return used;
}

namespace {

bool isUserInput(QEvent::Type type) {
  switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::Close:
    case QEvent::ContextMenu: return true;
    default: return false;
  }
}

// A click puts the cursor where it lands, and a menu or popup that closes
// gives the field back as it was; every other way into a field (Tab, the
// program's move, the window coming to front again after a list or a message
// box over it closed) selects its text, so that typing replaces the value.
bool selectsOnEntry(Qt::FocusReason reason) {
  switch (reason) {
    case Qt::MouseFocusReason:
    case Qt::PopupFocusReason:
    case Qt::MenuBarFocusReason: return false;
    default: return true;
  }
}

}  // namespace

bool QtView::filter(QObject* watched, QEvent* event) {
  if (waitingOutside_ && !abandoned_ && isUserInput(event->type())) {
    event->ignore();
    return true;
  }
  // Also while the view mirrors the model: showing a window may bring it to
  // front at once.
  if (event->type() == QEvent::FocusIn && model_ && !abandoned_) {
    auto* edit = qobject_cast<QLineEdit*>(watched);
    if (edit && edit->property("kitField").isValid() && ours(edit->window()) &&
        selectsOnEntry(static_cast<QFocusEvent*>(event)->reason()))
      edit->selectAll();
  }
  if (!model_ || abandoned_ || mirroring_ || !watched->isWidgetType()) return false;
  if (isUserInput(event->type())) arrowMovesFocus_ = false;
  auto* w = static_cast<QWidget*>(watched);
  switch (event->type()) {
    case QEvent::MouseButtonRelease: dirty_ = true; return false;
    case QEvent::KeyPress: {
      if (QApplication::activePopupWidget() || !ours(w->window())) return false;
      // Only the first delivery of the key: to the focus widget, else the window.
      QWidget* target = w->window()->focusWidget();
      if (target ? target != w : w != w->window()) return false;
      auto* key = static_cast<QKeyEvent*>(event);
      if (handleKey(w, key)) return true;
      switch (key->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_Left:
        case Qt::Key_Right: arrowMovesFocus_ = true; break;
        default: break;
      }
      return false;
    }
    case QEvent::FocusIn: {
      // A click moves the focus through the model, and so does Qt's own move
      // on an arrow key the model leaves to the window (from button to
      // button), so that Enter presses the button that shows the focus.
      // Other focus moves are Qt's own (a window coming to front, a window
      // over it closing) and the model's focus stands.
      const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
      const bool byArrow =
          arrowMovesFocus_ && (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason);
      if ((reason != Qt::MouseFocusReason && !byArrow) || !ours(w->window())) return false;
      if (const int id = fieldOf(w)) {
        std::string why;
        model_->userFocus(id, &why);
        dirty_ = true;
      }
      return false;
    }
    default: return false;
  }
}

QWidget* QtView::frontWindow() const {
  if (!model_) return nullptr;
  const int active = model_->activeDialog();
  QWidget* top = active ? window(active) : nullptr;
  return top ? top : mainWindow();
}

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
  const std::size_t first = request.defaultButton >= 1 && request.defaultButton <= static_cast<int>(choices.size())
                                ? static_cast<std::size_t>(request.defaultButton - 1)
                                : 0;
  box.setDefaultButton(choices[first].button);
  // Esc and the close box give Cancel, else No, else the only button.
  box.setEscapeButton(box.button(choices.back().button));
  box.exec();
  dirty_ = true;
  QAbstractButton* clicked = box.clickedButton();
  for (const Choice& c : choices)
    if (clicked && clicked == box.button(c.button)) return c.answer;
  return choices.back().answer;
}

bool QtView::fileDialog(Model& model, const FileDialogRequest& request, std::string& chosen) {
  if (&model != model_) attach(model);
  refresh();
  QFileDialog dialog(frontWindow(), fromKit(request.title),
                     request.folder.empty() ? QDir::currentPath() : fromKit(request.folder));
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(!request.save && request.mustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
  if (request.save && !request.confirmOverwrite) dialog.setOption(QFileDialog::DontConfirmOverwrite);
  QStringList filters;
  for (const FileFilter& f : request.filters) {
    QString patterns = fromKit(f.pattern);
    patterns.replace(';', ' ');
    filters << fromKit(f.description) + " (" + patterns + ")";
  }
  if (!filters.isEmpty()) {
    dialog.setNameFilters(filters);
    const int index = request.filterIndex >= 1 && request.filterIndex <= filters.size() ? request.filterIndex - 1 : 0;
    dialog.selectNameFilter(filters[index]);
  }
  if (request.save && !request.defaultExtension.empty()) {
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

int QtView::printWindowImage(Model& model, const PrintRequest& request) {
  if (&model != model_) attach(model);
  const QImage image = windowImage(request.dialog);
  if (image.isNull()) return -1;
  const int result = printImage(frontWindow(), image, request,
                                [&](const std::function<int()>& work) { return waitOutside(model, work); });
  dirty_ = true;
  return result;
}

void QtView::playSound(const std::string& path, bool wait) { playWithSoundPlayer(path, wait); }

int QtView::waitOutside(Model& model, const std::function<int()>& work) {
  if (&model != model_) attach(model);
  // The windows as the model has them before the wait: a window the program
  // hid is taken off the screen (unmapped) now, not after the wait.
  refresh();
  QCoreApplication::processEvents();
  waitingOutside_ = true;
  int result = 0;
  QEventLoop loop;
  std::thread worker([&] {
    result = work();
    QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
  });
  // Paints and window-manager requests go on; the filter keeps the user out.
  loop.exec();
  worker.join();
  waitingOutside_ = false;
  dirty_ = true;
  return result;
}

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

std::unique_ptr<View> makeQtView() {
  if (!QCoreApplication::instance() && !DisplayNamed()) {
    SayNoDisplay(ownProgramName());
    return nullptr;
  }
  return std::make_unique<QtView>();
}

}  // namespace kit
