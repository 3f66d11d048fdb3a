// The windows of the Qt view: the main window (menu, face dialog, status bar)
// and the window of a dialog shown on its own.
#pragma once

#include <set>
#include <vector>

#include <QLabel>
#include <QMainWindow>
#include <QWidget>

#include "platform/kit/model.h"

namespace kit {

class DialogPanel;
class FittingArea;
class QtView;

// Status-bar parts laid out by width in hundredths of a per cent of the
// window's width; a negative width runs to the right edge.
class StatusParts : public QWidget {
 public:
  explicit StatusParts(QWidget* parent);
  void set(const std::vector<int>& widths, const std::vector<std::string>& texts);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void place();
  std::vector<int> widths_;
  std::vector<QLabel*> labels_;
};

class MainFrame : public QMainWindow {
 public:
  explicit MainFrame(QtView& view);
  // `menuChanged`: menu items were changed since the last sync.
  void sync(const Model& model, bool menuChanged, const std::set<int>& reloaded);
  DialogPanel* face() const { return face_; }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void buildMenu(const std::vector<MenuItem>& items);
  void place(const MainWindow& window);

  QtView& view_;
  DialogPanel* face_ = nullptr;
  FittingArea* faceArea_ = nullptr;
  StatusParts* status_ = nullptr;
  int placedX_ = 0, placedY_ = 0;
  bool placed_ = false;
  bool frameSeen_ = false;  // placed again once the real frame was known
  int shownState_ = -1;
};

class DialogWindow : public QWidget {
 public:
  DialogWindow(QtView& view, const Dialog& dialog);
  DialogPanel* panel() const { return panel_; }
  void sync(const Model& model, const Dialog& dialog, const QWidget* over);

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  QtView& view_;
  int id_ = 0;
  DialogPanel* panel_ = nullptr;
  FittingArea* area_ = nullptr;
  bool placed_ = false;
  bool frameSeen_ = false;  // placed again once the real frame was known
  int placedX_ = 0, placedY_ = 0;
};

// Where a window of `size` goes: a screen position, centred on the screen
// (kCentred), or centred over `over` (kDefaultPosition, the screen when over
// is nullptr).
QPoint windowPosition(int x, int y, QSize size, const QWidget* over);

}  // namespace kit
