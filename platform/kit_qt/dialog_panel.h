// The controls of one dialog as Qt widgets, built once from the model's
// dialog and brought up to date with sync(). A panel is the inside of a
// dialog window, the face of the main window, or a tab page inside the
// panel that holds the tab control.
#pragma once

#include <map>
#include <vector>

#include <QFont>
#include <QImage>
#include <QPointer>
#include <QTableWidget>
#include <QWidget>

#include "platform/kit/model.h"
#include "platform/kit_qt/dialog_units.h"

class QAbstractButton;
class QTabBar;
class QFrame;

namespace kit {

class QtView;

// A grid whose open cell editor can be closed from outside, so that a key
// the model takes (Enter, Tab) first hands the typed text over.
class GridWidget : public QTableWidget {
 public:
  using QTableWidget::QTableWidget;
  bool editing() const { return state() == EditingState; }
  void finishEdit(QWidget* editor, bool keep);
};

class DialogPanel : public QWidget {
 public:
  // A panel made without a parent fills a window: the texts of the dialog's
  // status line are taken out of it into a strip of their own, which the
  // window keeps in view while the panel scrolls (statusLine()).
  DialogPanel(QtView& view, const Dialog& dialog, QWidget* parent);
  ~DialogPanel() override;
  int dialogId() const { return id_; }
  void sync(const Model& model);
  // The widget of a field of this dialog or of the current page of one of
  // its tab controls; nullptr when there is none.
  QWidget* fieldWidget(const Model& model, int field) const;
  // The size of the panel itself: the dialog's, less its status line.
  QSize pixelSize(const Dialog& dialog) const;
  // The strip of the status line; nullptr when the dialog has none here.
  QWidget* statusLine() const { return statusLine_; }
  // The whole dialog as drawn: the panel and its status line under it.
  QImage image();

 private:
  struct Item {
    QWidget* widget = nullptr;
    QTabBar* bar = nullptr;  // tab control
    QFrame* pageFrame = nullptr;
    std::map<int, DialogPanel*> pages;
    int textColour = kDefaultColour, backColour = kDefaultColour;
    bool coloured = false;
    QFont font;
  };
  void build(const Dialog& dialog);
  // A tab control smaller than its largest page grows to hold all of it,
  // and the controls below it move down as far.
  void growTabsToTheirPages(const Dialog& dialog);
  void takeOutStatusLine(const Dialog& dialog);
  // The dialog's size with what its tab controls' growth adds, status line included.
  QSize wholeSize(const Dialog& dialog) const;
  QWidget* makeWidget(const Control& control, Item& item);
  // The widget of each kind of control, by what it does: shows, takes text,
  // is pressed or checked, offers a choice of rows, switches pages, or is a
  // grid of cells.
  QWidget* makeDisplay(const Control& control);
  QWidget* makeTextEntry(const Control& control);
  QWidget* makeButton(const Control& control);
  QWidget* makeChoiceList(const Control& control);
  QWidget* makeTab(const Control& control, Item& item);
  QWidget* makeGrid(const Control& control);
  void syncControl(const Model& model, const Control& control, Item& item);
  void syncDisplay(const Control& control, QWidget* widget);
  void syncTextEntry(const Control& control, QWidget* widget);
  void syncButton(const Control& control, QAbstractButton* button);
  void syncChoiceList(const Control& control, QWidget* widget);
  void syncTab(const Model& model, const Control& control, Item& item);
  void syncGrid(const Control& control, GridWidget& grid);
  void applyColours(const Control& control, Item& item);
  // Runs a user action through the model unless the widgets are being
  // brought up to date; the windows are refreshed after it either way.
  template <typename Action>
  void act(Action action);

  QtView& view_;
  int id_ = 0;
  Font dialogFont_;
  QFont font_;
  DialogUnits units_;
  std::vector<Item> items_;  // one for each control, in the dialog's order
  QSize grown_{0, 0};        // what the tab controls' growth adds to the dialog
  QPointer<QWidget> statusLine_;
  int statusTop_ = 0;  // pixels: where the status line starts in the dialog
};

}  // namespace kit
