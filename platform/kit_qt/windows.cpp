/*
 * Keeps the main window and the dialog windows in step with the model. A sync compares the title,
 * position and state the model asks for with what was applied last, so a window the user has moved
 * stays where it is until the model names another place or placed_ is cleared. Contents come
 * before placing, because size and position are worked out from them. What the user does goes the
 * other way: menu clicks and close boxes call the model, then view_.acted(), and do nothing while
 * the view is mirroring.
 */
#include "platform/kit_qt/windows.h"

#include <functional>

#include <QCloseEvent>
#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>

#include "platform/kit_qt/dialog_panel.h"
#include "platform/kit_qt/menu_access_keys.h"
#include "platform/kit_qt/qt_view.h"
#include "platform/kit_qt/screen_fit.h"

namespace kit {

// One negative coordinate is enough to centre in both directions. A 400 x 300 window in a 1280 x
// 1024 area at (0, 0) goes to (440, 362); one larger than the area starts at the area's own
// corner.
QPoint windowPosition(int x, int y, QSize size, const QWidget* over) {
  if (x >= 0 && y >= 0) return QPoint(x, y);
  QRect area = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry()
                                                : QRect(0, 0, 1280, 1024);
  if (x == kDefaultPosition && over && over->isVisible()) area = over->frameGeometry();
  return QPoint(area.x() + std::max(0, (area.width() - size.width()) / 2),
                area.y() + std::max(0, (area.height() - size.height()) / 2));
}

namespace {

// The first time the window manager's frame is known (placed with a guess of
// it before), a window that sticks out of the screen comes inside; later
// moves are the user's.
void keepFramedInside(QWidget& window, bool& frameSeen) {
  // While the frame is unknown nothing is marked, so the next sync tries again.
  if (frameSeen || !framed(&window)) return;
  frameSeen = true;
  const QRect room = screenRoom(&window);
  // pos() counts the frame and size() does not, which is why the margins are passed along.
  const QPoint inside = keepInside(window.pos(), window.size(), frameMargins(&window), room);
  if (inside != window.pos()) window.move(inside);
}

}  // namespace

// --- status bar -----------------------------------------------------------------------

StatusParts::StatusParts(QWidget* parent) : QWidget(parent) { setMinimumHeight(fontMetrics().height() + 6); }

// Keeps one label for each width. A part without a text is shown empty, and texts beyond the
// widths are ignored.
void StatusParts::set(const std::vector<int>& widths, const std::vector<std::string>& texts) {
  while (labels_.size() > widths.size()) {
    delete labels_.back();
    labels_.pop_back();
  }
  while (labels_.size() < widths.size()) {
    auto* label = new QLabel(this);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    label->setTextFormat(Qt::PlainText);
    label->show();
    labels_.push_back(label);
  }
  for (std::size_t i = 0; i < labels_.size(); ++i) {
    const QString text = i < texts.size() ? fromKit(texts[i]) : QString();
    if (labels_[i]->text() != text) labels_[i]->setText(text);
  }
  // place() reads widths_ by label index, so the new widths are stored before it runs. A changed
  // number of parts also makes the vectors differ and gets here.
  if (widths_ != widths) {
    widths_ = widths;
    place();
  }
}

void StatusParts::resizeEvent(QResizeEvent*) { place(); }

// In a bar 800 wide, widths 2500, 5000 and -1 give parts of 200, 400 and the remaining 200. Each
// label is drawn 2 pixels narrower than its part, which leaves a gap. The product is taken in long
// long so that it cannot overflow an int.
void StatusParts::place() {
  const long long total = width();
  int left = 0;
  for (std::size_t i = 0; i < labels_.size(); ++i) {
    const int w = widths_[i] < 0 ? static_cast<int>(total) - left : static_cast<int>(total * widths_[i] / 10000);
    labels_[i]->setGeometry(left, 0, std::max(0, w - 2), height());
    left += w;
  }
}

// --- main window ----------------------------------------------------------------------------

MainFrame::MainFrame(QtView& view) : view_(view) {
  status_ = new StatusParts(this);
  statusBar()->addWidget(status_, 1);
  statusBar()->setSizeGripEnabled(false);
  statusBar()->hide();
  // An empty central widget gives the window a sensible size while there is no face dialog.
  auto* blank = new QWidget(this);
  blank->setMinimumSize(480, 320);
  setCentralWidget(blank);
}

// Builds the whole menu anew. `fill` calls itself for each popup; `into` is the bar at the top
// level and a QMenu below it, so a null `menu` means the bar.
void MainFrame::buildMenu(const std::vector<MenuItem>& items) {
  QMenuBar* bar = menuBar();
  bar->clear();
  std::function<void(QWidget*, const std::vector<MenuItem>&)> fill = [&](QWidget* into,
                                                                         const std::vector<MenuItem>& list) {
    // Each level marks its own access keys.
    QStringList texts;
    for (const MenuItem& m : list)
      if (!m.separator) texts << fromKit(m.text);
    texts = withAccessKeys(texts);
    // `texts` leaves separators out, so `next` moves only on real items: in File, separator, Help,
    // the last takes index 1. Loop and collection must skip the same items.
    qsizetype next = 0;
    for (const MenuItem& m : list) {
      auto* menu = qobject_cast<QMenu*>(into);
      if (m.separator) {
        if (menu)
          menu->addSeparator();
        else
          bar->addSeparator();
        continue;
      }
      const QString shown = texts[next++];
      if (m.popup) {
        QMenu* sub = menu ? menu->addMenu(shown) : bar->addMenu(shown);
        sub->setEnabled(m.enabled);
        fill(sub, m.items);
        continue;
      }
      // The key text is only shown, at the right of the item; the keys
      // themselves are the model's accelerators.
      QString text = shown;
      if (!m.keyText.empty()) text += '\t' + fromKit(m.keyText);
      QAction* action = menu ? menu->addAction(text) : bar->addAction(text);
      action->setEnabled(m.enabled);
      // Only a ticked item is checkable, so a click cannot put a tick on another one by itself;
      // ticks come from the model.
      action->setCheckable(m.checked);
      action->setChecked(m.checked);
      // Copied by value, since the action lives on after `m` has gone out of scope.
      const int command = m.command;
      connect(action, &QAction::triggered, this, [this, command] {
        if (view_.mirroring() || !view_.model()) return;
        std::string why;
        view_.model()->userMenu(command, &why);
        view_.acted();
      });
    }
  };
  fill(bar, items);
  bar->setVisible(!items.empty());
}

// Does nothing while the model's position is unchanged and placed_ holds, which keeps the user's
// own moves. Clearing placed_ has the window fitted and positioned again at the same x and y.
void MainFrame::place(const MainWindow& window) {
  if (placed_ && placedX_ == window.x && placedY_ == window.y) return;
  placed_ = true;
  placedX_ = window.x;
  placedY_ = window.y;
  const QMargins frame = frameMargins(this);
  const QRect room = screenRoom(this);
  if (faceArea_) {
    // The face gets what the screen leaves beside the menu and status bars.
    int bars = 0;
    // isVisibleTo() also answers for a window not shown yet, where isVisible() would be false and
    // the bar would be left out. With a room of 1280 x 1024, a frame of 4, 28, 4, 4 and bars of 42
    // in all, the face gets 1272 x 950.
    if (menuBar()->isVisibleTo(this)) bars += menuBar()->sizeHint().height();
    if (statusBar()->isVisibleTo(this)) bars += statusBar()->sizeHint().height();
    faceArea_->setRoom(room.size().shrunkBy(frame) - QSize(0, bars));
  }
  // The size has to follow the new room, and the move needs the new size.
  adjustSize();
  move(keepInside(windowPosition(window.x, window.y, size(), nullptr), size(), frame, room));
}

void MainFrame::sync(const Model& model, bool menuChanged, const std::set<int>& reloaded) {
  const MainWindow& window = model.mainWindow();
  const QString title = fromKit(window.title);
  if (windowTitle() != title) setWindowTitle(title);
  if (menuChanged) buildMenu(window.menuItems);

  const Dialog* faceDialog = window.dialog ? model.dialog(window.dialog) : nullptr;
  // The face is dropped when the model has none, names another dialog or has reloaded this one.
  // The pointers are cleared before the widget goes, and the next block can build the new face in
  // the same sync. Past this point a face_ implies a faceDialog.
  if (face_ && (!faceDialog || face_->dialogId() != faceDialog->id || reloaded.count(face_->dialogId()))) {
    face_ = nullptr;
    faceArea_ = nullptr;
    auto* blank = new QWidget(this);
    blank->setMinimumSize(480, 320);
    setCentralWidget(blank);  // deletes the old face
    placed_ = false;
  }
  if (!face_ && faceDialog) {
    face_ = new DialogPanel(view_, *faceDialog, nullptr);
    faceArea_ = new FittingArea(face_, this);
    faceArea_->setStatusLine(face_->statusLine());
    setCentralWidget(faceArea_);
    placed_ = false;
  }
  if (face_) {
    face_->sync(model);
    const QSize size = face_->pixelSize(*faceDialog);
    if (face_->minimumSize() != size || face_->maximumSize() != size) {
      face_->setFixedSize(size);
      placed_ = false;
    }
  }
  const bool hasStatus = !window.statusWidths.empty();
  status_->set(window.statusWidths, window.statusTexts);
  // A status bar is not visible while its window is hidden, so with status parts this branch is
  // taken at each sync until the window shows, and the window is placed again each time.
  if (statusBar()->isVisible() != hasStatus && (hasStatus || isVisible())) {
    statusBar()->setVisible(hasStatus);
    placed_ = false;
  }
  place(window);

  // shownState_ starts at -1, so the first sync applies the state, even 0 (hidden). Afterwards
  // only a change in the model does, and a window the user minimized is not brought back by an
  // ordinary sync.
  if (shownState_ != window.state) {
    frameSeen_ = false;
    shownState_ = window.state;
    if (faceArea_) faceArea_->showTopLeft();
    switch (window.state) {
      case 0: hide(); break;
      case 2: showMinimized(); break;
      case 3: showMaximized(); break;
      default: showNormal(); break;
    }
  }
  // Only the normal state is corrected; a maximized or minimized window keeps the place it was
  // given.
  if (window.state == 1) keepFramedInside(*this, frameSeen_);
}

void MainFrame::closeEvent(QCloseEvent* event) {
  // The program decides whether it ends: the close box is only a request.
  event->ignore();
  Model* model = view_.model();
  if (!model || view_.mirroring()) return;
  const int active = model->activeDialog();
  // With another dialog active the close box does nothing; the face dialog does not count as
  // another, as it is part of this window.
  if (active && (!face_ || active != face_->dialogId())) return;
  std::string why;
  model->userClose(&why);
  view_.acted();
}

// --- dialog windows ---------------------------------------------------------------------------

DialogWindow::DialogWindow(QtView& view, const Dialog& dialog)
    : QWidget(nullptr, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      view_(view),
      id_(dialog.id) {
  // Made without a parent: the area takes the panel over as its content, and the window owns the
  // area.
  panel_ = new DialogPanel(view, dialog, nullptr);
  area_ = new FittingArea(panel_, this);
  area_->setStatusLine(panel_->statusLine());
  area_->move(0, 0);
}

// The panel is synced first, because the area's size hint depends on the panel's size; the window
// then takes that size as fixed, so the user cannot resize it.
void DialogWindow::sync(const Model& model, const Dialog& dialog, const QWidget* over) {
  const QString title = fromKit(dialog.title);
  if (windowTitle() != title) setWindowTitle(title);
  panel_->sync(model);
  const QMargins frame = frameMargins(this);
  const QRect room = screenRoom(this);
  area_->setRoom(room.size().shrunkBy(frame));
  const QSize size = area_->sizeHint();
  if (this->size() != size || minimumSize() != size) setFixedSize(size);
  // No layout joins the area to the window, so it is resized by hand.
  if (area_->size() != size) area_->resize(size);
  const Qt::WindowModality modality = dialog.mode == ShowMode::Modeless ? Qt::NonModal : Qt::ApplicationModal;
  if (windowModality() != modality) {
    const bool wasShown = isVisible();
    // Qt applies a new modality only to a hidden window. The isVisible() check further down shows
    // it again.
    if (wasShown) hide();
    setWindowModality(modality);
  }
  // A change of size alone does not move the window; only a new position from the model does.
  if (!placed_ || placedX_ != dialog.x || placedY_ != dialog.y) {
    placed_ = true;
    placedX_ = dialog.x;
    placedY_ = dialog.y;
    move(keepInside(windowPosition(dialog.x, dialog.y, size, over), size, frame, room));
  }
  if (!isVisible()) {
    area_->showTopLeft();
    show();
  }
  // The frame is often unknown right after show(), so each sync tries until it has been seen once.
  keepFramedInside(*this, frameSeen_);
}

void DialogWindow::closeEvent(QCloseEvent* event) {
  // The close box works as the dialog's Cancel button, through the model.
  event->ignore();
  Model* model = view_.model();
  // Only the active dialog answers its close box, since userClose() names no dialog.
  if (!model || view_.mirroring() || model->activeDialog() != id_) return;
  std::string why;
  model->userClose(&why);
  view_.acted();
}

}  // namespace kit
