/*
 * Builds the Qt widgets of one dialog and keeps them equal to the model's copy of it. Construction
 * makes a widget for each control, held in items_ at the control's index, then enlarges tab
 * controls and, without a parent, moves status-line controls to a strip of their own. From then on
 * sync() writes model values into the widgets, while Qt signals go the other way through act().
 * Signals raised by a sync must find the view mirroring, or they would reach the model as user
 * input. Tab pages are nested panels, made when first synced.
 */
#include "platform/kit_qt/dialog_panel.h"

#include <functional>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>

#include "platform/kit/resources.h"
#include "platform/kit_qt/qt_view.h"

namespace kit {

namespace {

Qt::Alignment alignmentOf(Align align) {
  switch (align) {
    case Align::Centre: return Qt::AlignHCenter;
    case Align::Right: return Qt::AlignRight;
    case Align::Left: break;
  }
  return Qt::AlignLeft;
}

// The number is read as 0xRRGGBB, so 0xFF8000 becomes red 255, green 128, blue 0.
QColor colourOf(int rgb) { return QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF); }

// Several-line fields hold CR LF line ends, as the programs write them.
QString multiLineText(const std::string& cp1251) {
  QString s = fromKit(cp1251);
  // Pairs go first: were lone CRs replaced before them, each CR LF would turn into two line ends.
  // The text a CR LF b CR c comes out as three lines.
  s.replace("\r\n", "\n");
  s.replace('\r', '\n');
  return s;
}

std::string multiLineKit(QString text) {
  text.replace('\n', "\r\n");
  return toKit(text);
}

void setTextIfOther(QLabel& label, const QString& text) {
  if (label.text() != text) label.setText(text);
}

// A list box whose rows are chosen by a press: Qt tells of a row that
// becomes the current one, and this list also of a press on the row that
// is current already (the row a program selected as the list opened).
class ChoiceList : public QListWidget {
 public:
  ChoiceList(QWidget* parent, std::function<void(int row)> pressedCurrent)
      : QListWidget(parent), pressedCurrent_(std::move(pressedCurrent)) {}

 protected:
  void mousePressEvent(QMouseEvent* event) override {
    const int before = currentRow();
    QListWidget::mousePressEvent(event);
    // A row that moved has already been reported by currentRowChanged, and a second report would
    // choose it twice; before is -1 while no row is current.
    if (event->button() != Qt::LeftButton || before < 0 || currentRow() != before) return;
    // A press on the blank space below the rows can leave the current row as it is, so the row
    // under the pointer has to be the same one too.
    if (const QListWidgetItem* pressed = itemAt(event->position().toPoint()); pressed && row(pressed) == before)
      pressedCurrent_(before);
  }

 private:
  std::function<void(int row)> pressedCurrent_;
};

}  // namespace

void GridWidget::finishEdit(QWidget* editor, bool keep) {
  // The text is committed while the editor still exists, and the commit raises itemChanged when it
  // alters the cell; closing without it drops what was typed.
  if (keep) commitData(editor);
  closeEditor(editor, keep ? QAbstractItemDelegate::NoHint : QAbstractItemDelegate::RevertModelCache);
}

// units_ is worked out from font_, so font_ has to be declared before it in the class. The steps
// in the body depend on each other too: the status line is cut off at positions that build()
// settled, and the final size needs both the growth of the tabs and the top of the status line.
DialogPanel::DialogPanel(QtView& view, const Dialog& dialog, QWidget* parent)
    : QWidget(parent),
      view_(view),
      id_(dialog.id),
      dialogFont_(dialog.font),
      font_(kit::dialogFont(dialog.font)),
      units_(font_) {
  setFont(font_);
  setProperty("kitDialog", dialog.id);
  build(dialog);
  if (!parent) takeOutStatusLine(dialog);
  resize(pixelSize(dialog));
}

DialogPanel::~DialogPanel() { delete statusLine_.data(); }

// The panel ends where the status line starts: with a whole height of 220 and the strip's top at
// 200 it is 200 high, and the other 20 belong to statusLine_.
QSize DialogPanel::pixelSize(const Dialog& dialog) const {
  const QSize size = wholeSize(dialog);
  return statusLine_ ? QSize(size.width(), std::min(size.height(), statusTop_)) : size;
}

QSize DialogPanel::wholeSize(const Dialog& dialog) const {
  return QSize(units_.x(dialog.width), units_.y(dialog.height)) + grown_;
}

// The status line's controls where the panel has placed them (below a tab
// control that grew, moved down with it).
void DialogPanel::takeOutStatusLine(const Dialog& dialog) {
  int top = -1;
  for (std::size_t i = 0; i < dialog.controls.size(); ++i)
    if (dialog.controls[i].statusLine && (top < 0 || items_[i].widget->y() < top)) top = items_[i].widget->y();
  if (top < 0) return;
  statusTop_ = top;
  statusLine_ = new QWidget;
  statusLine_->setFont(font_);
  statusLine_->setProperty("kitDialog", dialog.id);
  for (std::size_t i = 0; i < dialog.controls.size(); ++i) {
    if (!dialog.controls[i].statusLine) continue;
    QWidget* w = items_[i].widget;
    // Saved first, since setParent() moves the widget to (0, 0). A control at y 210 with the
    // strip's top at 200 lands at y 10. The widget stays in items_ at its index, so sync() goes on
    // serving it.
    const QRect place = w->geometry();
    w->setParent(statusLine_);
    w->setGeometry(place.translated(0, -top));
  }
  statusLine_->resize(wholeSize(dialog).width(), std::max(0, wholeSize(dialog).height() - top));
}

QImage DialogPanel::image() {
  const QImage above = grab().toImage();
  if (!statusLine_) return above;
  const QImage below = statusLine_->grab().toImage();
  QImage whole(above.width(), above.height() + below.height(), QImage::Format_ARGB32);
  whole.setDevicePixelRatio(above.devicePixelRatio());
  whole.fill(palette().color(QPalette::Window));
  QPainter painter(&whole);
  painter.drawImage(QPoint(0, 0), above);
  // The painter counts in logical pixels once the ratio is set: 400 device pixels at a ratio of 2
  // put the lower part at y 200.
  painter.drawImage(QPointF(0, above.height() / above.devicePixelRatio()), below);
  return whole;
}

// Carries the signal handlers' calls into the model. A signal that comes from mirroring is stopped
// here, which the handlers rely on where Qt reports program changes as well. The action runs
// before act() returns, so it may capture locals by reference. The reason for a refusal is not
// passed on, and acted() is called after a refusal too.
template <typename Action>
void DialogPanel::act(Action action) {
  if (view_.mirroring() || !view_.model()) return;
  std::string why;
  action(*view_.model(), why);
  view_.acted();
}

void DialogPanel::build(const Dialog& dialog) {
  items_.resize(dialog.controls.size());
  for (std::size_t i = 0; i < dialog.controls.size(); ++i) {
    const Control& c = dialog.controls[i];
    Item& item = items_[i];
    item.widget = makeWidget(c, item);
    QRect place = units_.rect(c.x, c.y, c.width, c.height);
    // A combo box's height holds its dropped list; closed it is one line.
    if (c.kind == ControlKind::ComboBox) place.setHeight(std::min(place.height(), item.widget->sizeHint().height()));
    item.widget->setGeometry(place);
    item.widget->setProperty("kitField", c.id);
    item.widget->setProperty("kitDialog", dialog.id);
  }
  // Group frames lie under the controls they frame.
  for (std::size_t i = 0; i < dialog.controls.size(); ++i)
    if (dialog.controls[i].kind == ControlKind::GroupBox) items_[i].widget->lower();
  growTabsToTheirPages(dialog);
}

// The page's area is what the program lays its rows out in: the bar above
// it takes room of its own, so that no row of a page is cut by the tab's
// edge.
void DialogPanel::growTabsToTheirPages(const Dialog& dialog) {
  const Model* model = view_.model();
  if (!model) return;
  const QSize own = wholeSize(dialog);
  for (std::size_t i = 0; i < dialog.controls.size(); ++i) {
    const Control& tab = dialog.controls[i];
    if (tab.kind != ControlKind::Tab) continue;
    QSize largest(0, 0);
    for (int id : tab.pages)
      if (const Dialog* page = model->dialog(id)) {
        const DialogUnits units(kit::dialogFont(page->font));
        largest = largest.expandedTo(QSize(units.x(page->width), units.y(page->height)));
      }
    Item& item = items_[i];
    const QRect box = item.widget->geometry();
    const int bar = item.bar->height();
    // The page lies inside the frame's one-pixel border, the frame under the bar.
    const int down = std::max(0, bar + largest.height() + 1 - box.height());
    const int across = std::max(0, largest.width() + 2 - box.width());
    if (down == 0 && across == 0) continue;
    // Controls that start below the tab's old bottom edge move down; those beside it keep their
    // height. Positions are read anew for the next tab, so shifts add up.
    for (std::size_t j = 0; j < items_.size(); ++j)
      if (j != i && items_[j].widget->y() > box.bottom())
        items_[j].widget->move(items_[j].widget->pos() + QPoint(0, down));
    // With a bar of 20, a largest page of 300 by 95 and a box of 290 by 100, down is 16 and across
    // is 12. The box becomes 302 by 116 and the frame 97 high, which is the page plus one pixel of
    // border above and below.
    const QSize size = box.size() + QSize(across, down);
    item.widget->resize(size);
    item.bar->resize(size.width(), bar);
    item.pageFrame->setGeometry(0, bar - 1, size.width(), size.height() - bar + 1);
    grown_.rheight() += down;
    // Height adds up over the tabs, while width takes the largest overhang past the dialog's own
    // right edge, so a tab that widens inside the dialog adds nothing.
    grown_.rwidth() = std::max(grown_.width(), box.x() + size.width() - own.width());
  }
}

QWidget* DialogPanel::makeWidget(const Control& c, Item& item) {
  switch (c.kind) {
    case ControlKind::Label:
    case ControlKind::ProgressBar:
    case ControlKind::GroupBox:
    case ControlKind::Picture: return makeDisplay(c);
    case ControlKind::Edit:
    case ControlKind::Password:
    case ControlKind::MultiLine: return makeTextEntry(c);
    case ControlKind::PushButton:
    case ControlKind::CheckBox:
    case ControlKind::RadioButton: return makeButton(c);
    case ControlKind::ListBox:
    case ControlKind::ComboBox: return makeChoiceList(c);
    case ControlKind::Tab: return makeTab(c, item);
    case ControlKind::Grid: return makeGrid(c);
  }
  // A kind without a case still gets a widget, since items_ must match the controls index for
  // index.
  return new QWidget(this);
}

QWidget* DialogPanel::makeDisplay(const Control& c) {
  if (c.kind == ControlKind::Label) {
    auto* w = new QLabel(this);
    w->setTextFormat(Qt::PlainText);
    w->setWordWrap(true);
    w->setAlignment(alignmentOf(c.align) | Qt::AlignTop);
    return w;
  }
  if (c.kind == ControlKind::ProgressBar) {
    auto* w = new QProgressBar(this);
    w->setTextVisible(false);
    return w;
  }
  if (c.kind == ControlKind::GroupBox) return new QGroupBox(this);
  auto* w = new QLabel(this);
  w->setFrameShape(QFrame::Box);
  w->setAlignment(Qt::AlignCenter);
  // syncDisplay() scales the picture itself to keep its proportions; letting the label scale it
  // would stretch it to fill the label.
  w->setScaledContents(false);
  return w;
}

QWidget* DialogPanel::makeTextEntry(const Control& c) {
  const int id = c.id;
  if (c.kind == ControlKind::MultiLine) {
    auto* w = new QPlainTextEdit(this);
    // textChanged also fires for setPlainText() from syncTextEntry(); the mirroring test in act()
    // keeps that from going back. QLineEdit's textEdited below is raised by the user's edits
    // alone.
    connect(w, &QPlainTextEdit::textChanged, this, [this, w, id] {
      act([&](Model& m, std::string& why) { m.userType(id, multiLineKit(w->toPlainText()), &why); });
    });
    return w;
  }
  auto* w = new QLineEdit(this);
  if (c.kind == ControlKind::Password) w->setEchoMode(QLineEdit::Password);
  w->setAlignment(alignmentOf(c.align) | Qt::AlignVCenter);
  connect(w, &QLineEdit::textEdited, this, [this, id](const QString& text) {
    act([&](Model& m, std::string& why) { m.userType(id, toKit(text), &why); });
  });
  return w;
}

QWidget* DialogPanel::makeButton(const Control& c) {
  const int id = c.id;
  if (c.kind == ControlKind::PushButton) {
    auto* w = new QPushButton(this);
    // With auto-default on, a button in a QDialog can take over the default role when it gets the
    // focus; here the role follows isDefault.
    w->setAutoDefault(false);
    w->setDefault(c.isDefault);
    connect(w, &QPushButton::clicked, this,
            [this, id] { act([&](Model& m, std::string& why) { m.userPressButton(id, &why); }); });
    return w;
  }
  if (c.kind == ControlKind::CheckBox) {
    auto* w = new QCheckBox(this);
    connect(w, &QCheckBox::clicked, this,
            [this, id](bool on) { act([&](Model& m, std::string& why) { m.userCheck(id, on, &why); }); });
    return w;
  }
  // The model turns the others of the group off.
  auto* w = new QRadioButton(this);
  // Qt's own exclusion covers all radio buttons with the same parent, here the whole panel.
  // Without it a press on a button already on toggles it off; the model is told on either way, and
  // syncButton() sets the widget back to the model's value.
  w->setAutoExclusive(false);
  connect(w, &QRadioButton::clicked, this,
          [this, id] { act([&](Model& m, std::string& why) { m.userCheck(id, true, &why); }); });
  return w;
}

QWidget* DialogPanel::makeChoiceList(const Control& c) {
  const int id = c.id;
  if (c.kind == ControlKind::ComboBox) {
    auto* w = new QComboBox(this);
    // activated is raised by a user's choice, also of the row already shown. Qt counts rows from 0
    // and the model from 1.
    connect(w, &QComboBox::activated, this, [this, id](int index) {
      if (index >= 0) act([&](Model& m, std::string& why) { m.userSelect(id, index + 1, &why); });
    });
    return w;
  }
  auto select = [this, id](int row) {
    if (row >= 0) act([&](Model& m, std::string& why) { m.userSelect(id, row + 1, &why); });
  };
  // The same handler serves both signals: ChoiceList calls it for a press on the current row,
  // which currentRowChanged leaves out. Row -1, which means no current row, is passed over.
  auto* w = new ChoiceList(this, select);
  connect(w, &QListWidget::currentRowChanged, this, select);
  // A double click is the row's choice followed by Enter.
  connect(w, &QListWidget::itemDoubleClicked, this, [this, w, id](QListWidgetItem* it) {
    const int row = w->row(it) + 1;
    act([&](Model& m, std::string& why) {
      // Enter follows only an accepted choice; both go through one act(), so acted() runs once
      // after the pair.
      if (m.userSelect(id, row, &why)) m.userKey("Enter", &why);
    });
  });
  return w;
}

QWidget* DialogPanel::makeTab(const Control& c, Item& item) {
  const int id = c.id;
  auto* box = new QWidget(this);
  item.bar = new QTabBar(box);
  item.bar->setDrawBase(false);
  item.pageFrame = new QFrame(box);
  item.pageFrame->setFrameShape(QFrame::StyledPanel);
  const QRect r = units_.rect(c.x, c.y, c.width, c.height);
  const int barHeight = item.bar->sizeHint().height() > 0 ? item.bar->sizeHint().height() : units_.y(12);
  item.bar->setGeometry(0, 0, r.width(), barHeight);
  item.pageFrame->setGeometry(0, barHeight - 1, r.width(), std::max(0, r.height() - barHeight + 1));
  std::vector<int> pages = c.pages;
  // currentChanged gives an index, but the model wants the page's id. The handler outlives this
  // call, so it holds its own copy of the list. Adding the first tab raises the signal too, and
  // act() stops that while mirroring.
  connect(item.bar, &QTabBar::currentChanged, this, [this, id, pages](int index) {
    if (index < 0 || index >= static_cast<int>(pages.size())) return;
    const int page = pages[static_cast<std::size_t>(index)];
    act([&](Model& m, std::string& why) { m.userTab(id, page, &why); });
  });
  return box;
}

QWidget* DialogPanel::makeGrid(const Control& c) {
  const int id = c.id;
  auto* w = new GridWidget(this);
  w->setSelectionMode(QAbstractItemView::SingleSelection);
  w->setSelectionBehavior(QAbstractItemView::SelectItems);
  connect(w, &QTableWidget::currentCellChanged, this, [this, id](int row, int column, int, int) {
    if (row >= 0 && column >= 0)
      act([&](Model& m, std::string& why) { m.userGridCell(id, column + 1, row + 1, &why); });
  });
  // itemChanged does not tell a user's edit from a text or colour set by syncGrid(); the mirroring
  // test in act() does.
  connect(w, &QTableWidget::itemChanged, this, [this, id](QTableWidgetItem* cell) {
    act([&](Model& m, std::string& why) {
      m.userTypeCell(id, cell->column() + 1, cell->row() + 1, toKit(cell->text()), &why);
    });
  });
  return w;
}

// Brings the panel level with the model. Signals fire on the way, so the view must be mirroring
// while this runs. Controls and widgets are paired by index, so nothing is touched once the counts
// differ.
void DialogPanel::sync(const Model& model) {
  const Dialog* dialog = model.dialog(id_);
  if (!dialog || dialog->controls.size() != items_.size()) return;
  const QSize size = pixelSize(*dialog);
  if (this->size() != size) resize(size);
  if (statusLine_) {
    const QSize strip(size.width(), std::max(0, wholeSize(*dialog).height() - statusTop_));
    if (statusLine_->size() != strip) statusLine_->resize(strip);
  }
  for (std::size_t i = 0; i < items_.size(); ++i) syncControl(model, dialog->controls[i], items_[i]);
}

void DialogPanel::applyColours(const Control& c, Item& item) {
  // Compared with the colours set last, which saves a new palette and a repaint at every sync;
  // coloured tells that a first pass has stored them.
  if (item.coloured && item.textColour == c.textColour && item.backColour == c.backColour) return;
  item.coloured = true;
  item.textColour = c.textColour;
  item.backColour = c.backColour;
  QWidget* w = item.widget;
  if (c.textColour == kDefaultColour && c.backColour == kDefaultColour) {
    w->setPalette(QPalette());
    w->setAutoFillBackground(false);
    return;
  }
  QPalette p = w->palette();
  if (c.textColour != kDefaultColour) {
    const QColor fore = colourOf(c.textColour);
    if (c.kind == ControlKind::ProgressBar) {
      p.setColor(QPalette::Highlight, fore);
    } else {
      p.setColor(QPalette::WindowText, fore);
      p.setColor(QPalette::Text, fore);
      p.setColor(QPalette::ButtonText, fore);
    }
  }
  if (c.backColour != kDefaultColour) {
    const QColor back = colourOf(c.backColour);
    p.setColor(QPalette::Window, back);
    p.setColor(QPalette::Base, back);
    p.setColor(QPalette::Button, back);
    w->setAutoFillBackground(true);
  }
  w->setPalette(p);
}

void DialogPanel::syncControl(const Model& model, const Control& c, Item& item) {
  QWidget* w = item.widget;
  if (c.state == Hidden) {
    if (!w->isHidden()) w->hide();
    return;
  }
  // isHidden() tells of the widget itself, whereas isVisible() would also be false for a control
  // on a page that is not in front.
  if (w->isHidden()) w->show();
  // ReadOnly leaves the widget enabled, so its text can still be selected and scrolled; editing is
  // barred further down, by kind.
  w->setEnabled(c.state != Disabled);
  const QFont font = controlFont(dialogFont_, c.font);
  if (item.font != font) {
    item.font = font;
    w->setFont(font);
  }
  applyColours(c, item);
  switch (c.kind) {
    case ControlKind::Label:
    case ControlKind::ProgressBar:
    case ControlKind::GroupBox:
    case ControlKind::Picture: syncDisplay(c, w); break;
    case ControlKind::Edit:
    case ControlKind::Password:
    case ControlKind::MultiLine: syncTextEntry(c, w); break;
    case ControlKind::PushButton:
    case ControlKind::CheckBox:
    case ControlKind::RadioButton: syncButton(c, static_cast<QAbstractButton*>(w)); break;
    case ControlKind::ListBox:
    case ControlKind::ComboBox: syncChoiceList(c, w); break;
    case ControlKind::Tab: syncTab(model, c, item); break;
    case ControlKind::Grid: {
      auto* g = static_cast<GridWidget*>(w);
      g->setEditTriggers(c.state == ReadOnly ? QAbstractItemView::NoEditTriggers
                                             : QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                                   QAbstractItemView::AnyKeyPressed);
      syncGrid(c, *g);
      break;
    }
  }
}

void DialogPanel::syncDisplay(const Control& c, QWidget* w) {
  const QString text = fromKit(c.text);
  if (c.kind == ControlKind::Label) {
    // A static text breaks its lines where the program put a CR, as the
    // system's static texts do.
    setTextIfOther(*static_cast<QLabel*>(w), multiLineText(c.text));
  } else if (c.kind == ControlKind::ProgressBar) {
    auto* p = static_cast<QProgressBar*>(w);
    p->setRange(c.rangeLow, std::max(c.rangeLow, c.rangeHigh));
    // Clamping matters because QProgressBar ignores a value outside its range: with 0 to 100, a
    // value of 120 shows as 100 instead of leaving the old one.
    p->setValue(std::clamp(c.value, p->minimum(), p->maximum()));
  } else if (c.kind == ControlKind::GroupBox) {
    auto* g = static_cast<QGroupBox*>(w);
    if (g->title() != text) g->setTitle(text);
  } else {
    auto* p = static_cast<QLabel*>(w);
    // The file is looked up once for a name, not at every sync. An empty name matches a property
    // not yet set, and the box frame from makeDisplay() stays.
    if (p->property("kitPicture").toString() == text) return;
    p->setProperty("kitPicture", text);
    QPixmap image;
    QString file = text;
    if (!file.isEmpty() && !file.contains('/')) file = QString::fromStdString(resourceFolder()) + '/' + file;
    if (!file.isEmpty() && QFile::exists(file) && image.load(file)) {
      p->setFrameShape(QFrame::NoFrame);
      p->setPixmap(image.scaled(p->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    } else {
      // Without the image file a frame keeps its place.
      p->setFrameShape(QFrame::Box);
      p->setPixmap(QPixmap());
    }
  }
}

void DialogPanel::syncTextEntry(const Control& c, QWidget* w) {
  if (c.kind == ControlKind::MultiLine) {
    auto* e = static_cast<QPlainTextEdit*>(w);
    if (e->isReadOnly() != (c.state == ReadOnly)) e->setReadOnly(c.state == ReadOnly);
    const QString lines = multiLineText(c.text);
    if (e->toPlainText() != lines) e->setPlainText(lines);
    return;
  }
  auto* e = static_cast<QLineEdit*>(w);
  // Each setter is called only for a change: setMaxLength sets the text
  // again, which loses the cursor, the selection and the undo steps.
  if (e->isReadOnly() != (c.state == ReadOnly)) e->setReadOnly(c.state == ReadOnly);
  // Code page 1251 has one byte for each character.
  const int maxLength = c.maxLength > 0 ? c.maxLength : 32767;
  // The limit goes before the text, as setText() cuts what is longer than the limit in force.
  if (e->maxLength() != maxLength) e->setMaxLength(maxLength);
  const QString text = fromKit(c.text);
  if (e->text() != text) {
    // A field entered with its text selected and not typed in yet stays so
    // when the program rewrites it (a bound follows the other one): typing
    // then replaces the new value instead of joining it.
    const bool wholeSelected = e->hasFocus() && (e->text().isEmpty() || e->selectedText() == e->text());
    const int cursor = e->cursorPosition();
    e->setText(text);
    if (wholeSelected)
      e->selectAll();
    else
      e->setCursorPosition(std::min(cursor, static_cast<int>(text.size())));
  }
}

void DialogPanel::syncButton(const Control& c, QAbstractButton* b) {
  const QString text = fromKit(c.text);
  if (b->text() != text) b->setText(text);
  // setChecked() raises toggled, not clicked, so the handlers of makeButton() do not hear it.
  if (c.kind != ControlKind::PushButton) b->setChecked(c.checked);
}

void DialogPanel::syncChoiceList(const Control& c, QWidget* w) {
  if (c.kind == ControlKind::ComboBox) {
    auto* box = static_cast<QComboBox*>(w);
    bool same = box->count() == static_cast<int>(c.items.size());
    for (int i = 0; same && i < box->count(); ++i)
      same = box->itemText(i) == fromKit(c.items[static_cast<std::size_t>(i)]);
    if (!same) {
      box->clear();
      for (const std::string& entry : c.items) box->addItem(fromKit(entry));
    }
    // Comes after the refill, because adding to an empty combo box makes its first row current.
    // selected counts from 1, so 0 becomes -1, no choice.
    if (box->currentIndex() != c.selected - 1) box->setCurrentIndex(c.selected - 1);
    return;
  }
  auto* l = static_cast<QListWidget*>(w);
  bool same = l->count() == static_cast<int>(c.items.size());
  for (int i = 0; same && i < l->count(); ++i)
    same = l->item(i)->text() == fromKit(c.items[static_cast<std::size_t>(i)]);
  if (!same) {
    l->clear();
    for (const std::string& entry : c.items) l->addItem(fromKit(entry));
  }
  if (l->currentRow() != c.selected - 1) l->setCurrentRow(c.selected - 1);
}

void DialogPanel::syncTab(const Model& model, const Control& c, Item& item) {
  QTabBar* bar = item.bar;
  while (bar->count() > static_cast<int>(c.pages.size())) bar->removeTab(bar->count() - 1);
  for (std::size_t i = 0; i < c.pages.size(); ++i) {
    const Dialog* page = model.dialog(c.pages[i]);
    const QString title = page ? fromKit(page->title) : QString::number(c.pages[i]);
    const int index = static_cast<int>(i);
    if (index >= bar->count())
      bar->addTab(title);
    else if (bar->tabText(index) != title)
      bar->setTabText(index, title);
    bar->setTabEnabled(index, i < c.pageStates.size() && c.pageStates[i] == Enabled);
  }
  for (std::size_t i = 0; i < c.pages.size(); ++i) {
    const int pageId = c.pages[i];
    const Dialog* page = model.dialog(pageId);
    auto it = item.pages.find(pageId);
    // A page the model does not have gets no panel; one made earlier is deleted together with its
    // map entry, so that no pointer to it stays behind.
    if (!page) {
      if (it != item.pages.end()) {
        delete it->second;
        item.pages.erase(it);
      }
      continue;
    }
    if (it == item.pages.end()) {
      auto* panel = new DialogPanel(view_, *page, item.pageFrame);
      // Inside the frame's one-pixel border, which growTabsToTheirPages() allows for.
      panel->move(1, 1);
      it = item.pages.emplace(pageId, panel).first;
    }
    DialogPanel* panel = it->second;
    // Filled before it is shown, so that the page does not appear with old contents.
    panel->sync(model);
    const bool current = pageId == c.currentPage;
    if (panel->isHidden() == current) panel->setVisible(current);
    if (current && bar->currentIndex() != static_cast<int>(i)) bar->setCurrentIndex(static_cast<int>(i));
  }
}

void DialogPanel::syncGrid(const Control& c, GridWidget& g) {
  const int columns = static_cast<int>(c.columns.size());
  if (g.columnCount() != columns) g.setColumnCount(columns);
  if (g.rowCount() != c.rows) g.setRowCount(c.rows);
  // Measured with the font that syncControl() has set by now, so that step has to come first. A
  // column of 10 characters at 7 pixels gets 78.
  const int charWidth = averageCharWidth(g.font());
  for (int col = 0; col < columns; ++col) {
    const GridColumn& column = c.columns[static_cast<std::size_t>(col)];
    QTableWidgetItem* head = g.horizontalHeaderItem(col);
    if (!head) g.setHorizontalHeaderItem(col, head = new QTableWidgetItem);
    if (head->text() != fromKit(column.title)) head->setText(fromKit(column.title));
    const int width = column.width * charWidth + 8;
    if (g.columnWidth(col) != width) g.setColumnWidth(col, width);
  }
  for (int row = 0; row < c.rows; ++row) {
    const QString label =
        static_cast<std::size_t>(row) < c.rowLabels.size() && !c.rowLabels[static_cast<std::size_t>(row)].empty()
            ? fromKit(c.rowLabels[static_cast<std::size_t>(row)])
            : QString::number(row + 1);
    QTableWidgetItem* head = g.verticalHeaderItem(row);
    if (!head) g.setVerticalHeaderItem(row, head = new QTableWidgetItem);
    if (head->text() != label) head->setText(label);
    for (int col = 0; col < columns; ++col) {
      // Cells lie row after row: with 3 columns, row 2 and column 1 give 7. The lists may be
      // shorter than the grid; what is missing counts as empty text and default colours.
      const std::size_t at = static_cast<std::size_t>(row * columns + col);
      QTableWidgetItem* cell = g.item(row, col);
      if (!cell) g.setItem(row, col, cell = new QTableWidgetItem);
      const QString text = at < c.cells.size() ? fromKit(c.cells[at]) : QString();
      if (cell->text() != text) cell->setText(text);
      const int fore = at < c.cellTextColours.size() ? c.cellTextColours[at] : kDefaultColour;
      const int back = at < c.cellBackColours.size() ? c.cellBackColours[at] : kDefaultColour;
      const QBrush foreBrush = fore == kDefaultColour ? QBrush() : QBrush(colourOf(fore));
      const QBrush backBrush = back == kDefaultColour ? QBrush() : QBrush(colourOf(back));
      if (cell->foreground() != foreBrush) cell->setForeground(foreBrush);
      if (cell->background() != backBrush) cell->setBackground(backBrush);
    }
  }
  // Model positions count from 1, so a row and column of 0 become -1, no current cell. A grid
  // without rows or columns has no cell to set.
  if (c.rows > 0 && columns > 0 && (g.currentRow() != c.currentRow - 1 || g.currentColumn() != c.currentColumn - 1))
    g.setCurrentCell(c.currentRow - 1, c.currentColumn - 1);
}

// Own controls are searched before any page, and of a tab's pages the current one alone, so a
// field on a page behind gives null, as does a panel that no longer matches its dialog.
QWidget* DialogPanel::fieldWidget(const Model& model, int field) const {
  const Dialog* dialog = model.dialog(id_);
  if (!dialog || dialog->controls.size() != items_.size()) return nullptr;
  for (std::size_t i = 0; i < items_.size(); ++i)
    if (dialog->controls[i].id == field) return items_[i].widget;
  for (std::size_t i = 0; i < items_.size(); ++i) {
    const Control& c = dialog->controls[i];
    if (c.kind != ControlKind::Tab) continue;
    if (auto it = items_[i].pages.find(c.currentPage); it != items_[i].pages.end())
      if (QWidget* w = it->second->fieldWidget(model, field)) return w;
  }
  return nullptr;
}

}  // namespace kit
