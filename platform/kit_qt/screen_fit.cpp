#include "platform/kit_qt/screen_fit.h"

#include <algorithm>

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollBar>
#include <QWidget>

namespace kit {

namespace {

// A title bar and a thin border, as window managers draw them.
constexpr QMargins kUsualFrame(4, 28, 4, 4);

QMargins marginsOf(const QWidget* w) {
  const QRect outer = w->frameGeometry(), inner = w->geometry();
  return QMargins(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                  outer.bottom() - inner.bottom());
}

}  // namespace

bool framed(const QWidget* w) { return w->isVisible() && w->frameGeometry() != w->geometry(); }

QRect screenRoom(const QWidget* window) {
  QScreen* screen = window && window->isVisible() ? window->screen() : QGuiApplication::primaryScreen();
  return screen ? screen->availableGeometry() : QRect(0, 0, 1280, 1024);
}

QMargins frameMargins(const QWidget* window) {
  if (window && framed(window)) return marginsOf(window);
  for (const QWidget* other : QApplication::topLevelWidgets())
    if (other != window && other->isWindow() && !other->windowFlags().testFlag(Qt::Popup) && framed(other))
      return marginsOf(other);
  return kUsualFrame;
}

QPoint keepInside(QPoint wanted, QSize size, QMargins frame, const QRect& room) {
  const int outerWidth = size.width() + frame.left() + frame.right();
  const int outerHeight = size.height() + frame.top() + frame.bottom();
  const int x = std::max(room.left(), std::min(wanted.x(), room.left() + room.width() - outerWidth));
  const int y = std::max(room.top(), std::min(wanted.y(), room.top() + room.height() - outerHeight));
  return QPoint(x, y);
}

FittingArea::FittingArea(QWidget* content, QWidget* parent) : QScrollArea(parent) {
  setFrameShape(QFrame::NoFrame);
  setFocusPolicy(Qt::NoFocus);
  setWidgetResizable(false);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setWidget(content);
  // The dialog's own colour shows round and under a panel without a
  // background of its own.
  viewport()->setBackgroundRole(QPalette::Window);
}

void FittingArea::setRoom(QSize room) {
  if (room_ == room) return;
  room_ = room;
  updateGeometry();
}

QSize FittingArea::sizeHint() const {
  const QSize content = widget() ? widget()->size() : QSize();
  if (!room_.isValid() || (content.width() <= room_.width() && content.height() <= room_.height())) return content;
  const int barWidth = verticalScrollBar()->sizeHint().width();
  const int barHeight = horizontalScrollBar()->sizeHint().height();
  // A bar in one direction takes room from the other, which may then need
  // its bar too.
  bool across = content.width() > room_.width(), down = content.height() > room_.height();
  across = across || (down && content.width() + barWidth > room_.width());
  down = down || (across && content.height() + barHeight > room_.height());
  return QSize(std::min(content.width() + (down ? barWidth : 0), room_.width()),
               std::min(content.height() + (across ? barHeight : 0), room_.height()));
}

void FittingArea::showField(QWidget* field) {
  if (!widget() || !widget()->isAncestorOf(field)) return;
  constexpr int kMargin = 8;
  const QRect place(field->mapTo(widget(), QPoint(0, 0)), field->size());
  ensureVisible(place.center().x(), place.center().y(), place.width() / 2 + kMargin, place.height() / 2 + kMargin);
}

bool FittingArea::cut() const {
  return widget() && (widget()->width() > viewport()->width() || widget()->height() > viewport()->height());
}

}  // namespace kit
