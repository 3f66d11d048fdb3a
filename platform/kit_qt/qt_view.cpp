#include "platform/kit_qt/qt_view.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <vector>

#include <QAbstractButton>
#include <QApplication>
#include <QEventLoop>
#include <QTimer>

#include "platform/kit_qt/dialog_panel.h"
#include "platform/kit_qt/dialog_units.h"
#include "platform/kit_qt/qt_display.h"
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
  // In a window shown in part, the field comes into view, once the user has
  // begun to work in the window: it opens on its top left corner.
  if (FittingArea* area = areaOf(w); area && area->followsFocus()) area->showField(w);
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
    if (auto* area = dynamic_cast<FittingArea*>(p); area && area->cut()) return panel->image();
  return w->grab().toImage();
}

std::unique_ptr<View> makeQtView() {
  if (!QCoreApplication::instance() && !DisplayNamed()) {
    SayNoDisplay(ownProgramName());
    return nullptr;
  }
  return std::make_unique<QtView>();
}

}  // namespace kit
