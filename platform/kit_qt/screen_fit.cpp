/*
 * Works out how much of the screen a window may use and shows a panel larger than that through
 * scroll bars. A window gives the area its room less the frame, takes sizeHint() as the size to
 * have, and lets keepInside() correct the position with the same frame margins. The status strip
 * lies outside the scrolled part: its height is a bottom margin of the viewport, so it is taken
 * off the room before the content is fitted and added to the result afterwards.
 */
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

// QRect's right() and bottom() name the last pixel inside, but the differences cancel that out: a
// 200 x 100 client at (104, 128) in a 208 x 132 frame at (100, 100) gives 4, 28, 4, 4.
QMargins marginsOf(const QWidget* w) {
  const QRect outer = w->frameGeometry(), inner = w->geometry();
  return QMargins(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                  outer.bottom() - inner.bottom());
}

}  // namespace

// Equal rectangles mean that no frame is known yet, or that the window has none; a hidden window
// never counts.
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

// The search starts at the parent and stops at the window, so it never finds an area of another
// window.
FittingArea* areaOf(QWidget* widget) {
  for (QWidget* p = widget ? widget->parentWidget() : nullptr; p && !p->isWindow(); p = p->parentWidget())
    if (auto* area = dynamic_cast<FittingArea*>(p)) return area;
  return nullptr;
}

// `wanted` is the corner of the frame, not of the client. In a room 1280 wide from 0, a client of
// 200 with borders of 4 and 4 takes 208, so x 1200 becomes 1072. A client of 1400 would give -128,
// which the outer max turns into 0.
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
  // The panel keeps its own size; a resizable one would be stretched or squeezed to the viewport
  // and never scrolled as intended.
  setWidgetResizable(false);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setWidget(content);
  // The dialog's own colour shows round and under a panel without a
  // background of its own.
  viewport()->setBackgroundRole(QPalette::Window);
}

void FittingArea::setStatusLine(QWidget* strip) {
  statusLine_ = strip;
  if (!strip) return;
  statusHolder_ = new QWidget(this);
  // The strip leaves the content for the holder, which owns it from here on. setParent() hides a
  // widget, hence the show() below.
  strip->setParent(statusHolder_);
  strip->move(0, 0);
  strip->show();
  statusHolder_->show();
  connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { placeStatusLine(); });
  placeStatusLine();
  updateGeometry();
}

int FittingArea::statusHeight() const { return statusLine_ ? statusLine_->height() : 0; }

void FittingArea::placeStatusLine() {
  if (!statusLine_) return;
  const int height = statusHeight();
  // Changing the margins resizes the viewport, which comes back here through viewportEvent(); the
  // comparison ends that round.
  if (viewportMargins().bottom() != height) setViewportMargins(0, 0, 0, height);
  const QRect view = viewport()->geometry();
  // bottom() is the last row of the view, so the strip starts one below it. Scrolled 40 to the
  // right, the strip lies at x -40 and the holder cuts off the rest.
  statusHolder_->setGeometry(view.left(), view.bottom() + 1, view.width(), height);
  statusLine_->move(-horizontalScrollBar()->value(), 0);
}

bool FittingArea::viewportEvent(QEvent* event) {
  if (event->type() == QEvent::Resize || event->type() == QEvent::Move) placeStatusLine();
  return QScrollArea::viewportEvent(event);
}

// Until a room is set, room_ is invalid and sizeHint() gives the full size.
void FittingArea::setRoom(QSize room) {
  if (room_ == room) return;
  room_ = room;
  updateGeometry();
}

QSize FittingArea::sizeHint() const {
  const QSize content = widget() ? widget()->size() : QSize();
  const QSize strip(0, statusHeight());
  const QSize room = room_.isValid() ? room_ - strip : room_;
  if (!room.isValid() || (content.width() <= room.width() && content.height() <= room.height()))
    return content + strip;
  const int barWidth = verticalScrollBar()->sizeHint().width();
  const int barHeight = horizontalScrollBar()->sizeHint().height();
  // A bar in one direction takes room from the other, which may then need
  // its bar too.
  bool across = content.width() > room.width(), down = content.height() > room.height();
  // With bars of 16 and a room of 400 x 300, content of 390 x 500 needs the vertical bar; 390 + 16
  // exceeds 400, so it needs the horizontal one too and gets 400 x 300. Content 300 wide needs
  // only the vertical bar and gets 316 x 300.
  across = across || (down && content.width() + barWidth > room.width());
  down = down || (across && content.height() + barHeight > room.height());
  return QSize(std::min(content.width() + (down ? barWidth : 0), room.width()),
               std::min(content.height() + (across ? barHeight : 0), room.height())) +
         strip;
}

void FittingArea::showTopLeft() {
  horizontalScrollBar()->setValue(0);
  verticalScrollBar()->setValue(0);
  opening_ = true;
}

void FittingArea::showField(QWidget* field) {
  // A status strip moved to its holder is no longer under the content, so its widgets are left
  // alone here.
  if (!widget() || !widget()->isAncestorOf(field)) return;
  constexpr int kMargin = 8;
  const QRect place(field->mapTo(widget(), QPoint(0, 0)), field->size());
  // ensureVisible() takes a point and margins, so the centre with half the size covers the field:
  // 100 x 20 at (200, 300) gives (249, 309) with margins 58 and 18.
  ensureVisible(place.center().x(), place.center().y(), place.width() / 2 + kMargin, place.height() / 2 + kMargin);
}

bool FittingArea::cut() const {
  return widget() && (widget()->width() > viewport()->width() || widget()->height() > viewport()->height());
}

}  // namespace kit
