// The keys and the events of the user on the windows of the view: which field
// a widget belongs to, the keys the model takes, and the filter that passes
// every event of the application through the model first.
#include "platform/kit_qt/qt_view.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include "platform/kit_qt/dialog_panel.h"
#include "platform/kit_qt/focus_mark.h"
#include "platform/kit_qt/key_names.h"
#include "platform/kit_qt/screen_fit.h"
#include "platform/kit_qt/windows.h"

namespace kit {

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
  if (event->type() == QEvent::FocusIn && watched->isWidgetType() && !abandoned_)
    markFocus(static_cast<QWidget*>(watched));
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
    case QEvent::MouseButtonPress:
      if (FittingArea* area = areaOf(w)) area->userActs();
      return false;
    case QEvent::MouseButtonRelease: dirty_ = true; return false;
    case QEvent::KeyPress: {
      if (QApplication::activePopupWidget() || !ours(w->window())) return false;
      // Only the first delivery of the key: to the focus widget, else the window.
      QWidget* target = w->window()->focusWidget();
      if (target ? target != w : w != w->window()) return false;
      auto* key = static_cast<QKeyEvent*>(event);
      FittingArea* area = areaOf(w);
      if (area) area->userActs();
      if (handleKey(w, key)) return true;
      // What the key does in the field is seen, in a window shown in part.
      if (area) area->showField(w);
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
      const bool byArrow = arrowMovesFocus_ && (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason);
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

}  // namespace kit
