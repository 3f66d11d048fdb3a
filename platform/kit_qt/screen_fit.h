// Windows that fit the screen. A dialog keeps its size in dialog units, so
// a large font, a small screen or a scale factor can make it larger than the
// room the screen has for windows; it is then shown in part, with scroll
// bars, and the window opens inside that room, frame included.
#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QScrollArea>
#include <QSize>

namespace kit {

// The room for windows (the task bar left out) of the screen a window is on,
// the primary screen for a window not placed yet.
QRect screenRoom(const QWidget* window);

// The frame the window manager puts round a window: read off the window once
// it is shown, else off another window of the process that has one, else a
// usual title bar and border.
QMargins frameMargins(const QWidget* window);

// The window manager has framed the window: its frame is known.
bool framed(const QWidget* window);

// Where a window of client `size` with `frame` goes so that all of it lies
// inside `room`: `wanted` moved as little as it takes (the top left corner
// wins where the window is larger).
QPoint keepInside(QPoint wanted, QSize size, QMargins frame, const QRect& room);

// Holds a dialog's panel at its own size and shows as much of it as the room
// allows, with scroll bars for the rest. It takes no focus of its own: Tab and
// clicks go to the panel's fields, and the field with the focus is scrolled
// into view.
class FittingArea : public QScrollArea {
 public:
  FittingArea(QWidget* content, QWidget* parent);
  // The largest size the area may take.
  void setRoom(QSize room);
  // The content's size, or less and with scroll bars when it does not fit.
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }
  bool cut() const;  // part of the content is out of view
  // Scrolls the whole of a field of the content into view (as much of it as
  // the view can hold), not only its text cursor.
  void showField(QWidget* field);

 private:
  QSize room_;
};

}  // namespace kit
