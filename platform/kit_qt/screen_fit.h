// Windows that fit the screen. A dialog keeps its size in dialog units, so
// a large font, a small screen or a scale factor can make it larger than the
// room the screen has for windows; it is then shown in part, with scroll
// bars, and the window opens inside that room, frame included. It opens on
// its top left corner and scrolls only as far as the field with the focus
// needs; its status line stays in view under the part that scrolls.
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

class FittingArea;

// The area a widget of a window is shown in; nullptr when there is none.
FittingArea* areaOf(QWidget* widget);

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
  // The strip of the content's status line (nullptr: none): shown under the
  // part that scrolls, always in view; across, it moves with the content.
  void setStatusLine(QWidget* strip);
  // The largest size the area may take.
  void setRoom(QSize room);
  // The content's size and the status line's, or less and with scroll bars
  // when they do not fit.
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }
  bool cut() const;  // part of the content is out of view
  // The window opens: the view goes to the content's top left corner and
  // stays there, wherever the focus is, until the user acts in the window.
  void showTopLeft();
  void userActs() { opening_ = false; }
  bool followsFocus() const { return !opening_; }
  // Scrolls the whole of a field of the content into view (as much of it as
  // the view can hold), no further than it needs.
  void showField(QWidget* field);

 protected:
  bool viewportEvent(QEvent* event) override;

 private:
  void placeStatusLine();
  int statusHeight() const;

  QSize room_;
  QWidget* statusHolder_ = nullptr;  // clips the strip to the view's width
  QWidget* statusLine_ = nullptr;
  bool opening_ = true;
};

}  // namespace kit
