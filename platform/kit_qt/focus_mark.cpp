#include "platform/kit_qt/focus_mark.h"

#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QPainter>
#include <QPointer>
#include <QWidget>

namespace kit {

namespace {

// A ring drawn just inside the edge of the widget it lies on, over what the
// widget draws: a neighbour or the edge of a button row never hides it, as
// it would a ring round the outside.
class FocusRing : public QWidget {
 public:
  explicit FocusRing(QWidget* on) : QWidget(on) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
  }
  void follow(QWidget* on) {
    if (parentWidget() != on) {
      if (parentWidget()) parentWidget()->removeEventFilter(this);
      setParent(on);
    }
    on->installEventFilter(this);
    setGeometry(on->rect());
    raise();
    show();
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == parentWidget() && event->type() == QEvent::Resize) setGeometry(parentWidget()->rect());
    return false;
  }
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    // The colour of text, not of the selection: a ring round a list stands
    // apart from its selected row.
    QPen pen(QApplication::palette().color(QPalette::Active, QPalette::WindowText), kWidth);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    painter.drawRect(QRectF(rect()).adjusted(kWidth / 2.0, kWidth / 2.0, -kWidth / 2.0, -kWidth / 2.0));
  }

 private:
  static constexpr int kWidth = 2;
};

// One ring for the process: one widget has the focus at a time. It lies on
// the widget it rings and goes with it.
QPointer<FocusRing>& ring() {
  static auto* current = new QPointer<FocusRing>;
  return *current;
}

}  // namespace

void markFocus(QWidget* widget) {
  QWidget* window = widget->window();
  // The style draws the focus of a button, a check box, a combo box or a
  // list only in a window where Qt has seen Tab move it. Here the model moves
  // the focus (on Tab, Enter, a click or the program's call), so every window
  // counts as one.
  window->setAttribute(Qt::WA_KeyboardFocusChange);
  QPointer<FocusRing>& current = ring();
  // A menu shows its own item in hand.
  const bool ringed = !widget->isWindow() && window->windowType() != Qt::Popup &&
                      qobject_cast<QLineEdit*>(widget) == nullptr && qobject_cast<QMenuBar*>(widget) == nullptr;
  if (!ringed) {
    if (current) current->hide();
    return;
  }
  if (!current) current = new FocusRing(widget);
  current->follow(widget);
}

}  // namespace kit
