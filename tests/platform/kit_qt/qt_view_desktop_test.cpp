// The Qt view as a clerk meets it (offscreen, whose screen is 800 x 600):
// a field the program rewrites while it is selected, a button held down
// while the program moves the focus, a window larger than the screen, and
// the access keys of the menus.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include "platform/kit/model.h"
#include "platform/kit_qt/menu_access_keys.h"
#include "platform/kit_qt/qt_view.h"
#include "platform/os/cp1251.h"

namespace kit {
namespace {

using namespace cp1251::literals;

// The bound of a wait for what the view does in its own time: reached only
// when something is wrong, so generous for a loaded machine.
constexpr int kPatienceMs = 60000;

const char* const kResources = R"(
dialog 200 200 80 "Доходи"
  edit 10 70 8 80 12
  edit 11 70 24 80 12
  button 3 70 50 55 14 "Запис"
  button 1 300 300 40 14 "OK" default
end

dialog 400 600 262 "Декларация" font "Courier New" 12
  edit 40 10 10 80 14
  edit 41 500 240 80 14
  button 8 520 224 70 14 "Изход"
end

dialog 300 120 40 "Лице"
  edit 20 4 4 100 12
end

menu 300
  popup "File"
    item 501 "Смяна на данните"
    item 502 "Следващ период"
  end
  popup "Персонал"
    item 503 "Промяна"
  end
  popup "Справки"
    item 504 "Справки за период"
  end
  popup "&Help"
    item 505 "About"
  end
end
)";

class QtViewDesktop : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { setenv("QT_QPA_PLATFORM", "offscreen", 0); }

  void SetUp() override {
    view = std::make_unique<QtView>();
    Resources resources;
    ResourceError error;
    ASSERT_TRUE(parseResources(kResources, "desktop.res", resources, error)) << error.text();
    model.useResources(std::move(resources));
    model.enableEvent(FieldChanged, true);
    view->attach(model);
  }
  void TearDown() override { view.reset(); }

  void show(int dialog, ShowMode mode = ShowMode::SemiModeless) {
    model.dialogLoad(dialog);
    model.dialogShowState(kDefaultPosition, kDefaultPosition, 0, mode);
    view->processEvents();
  }
  // What the program's loop takes, in order.
  std::vector<std::tuple<int, int, int>> takeEvents() {
    std::vector<std::tuple<int, int, int>> out;
    while (model.hasEvent()) {
      const Event e = model.takeEvent();
      out.emplace_back(e.type, e.value1, e.value2);
    }
    return out;
  }

  Model model;
  std::unique_ptr<QtView> view;
};

// The minimum income typed, Tab, and the program raises the maximum to it
// while the focus is in the maximum: the new value is selected, and what the
// user types next replaces it.
TEST_F(QtViewDesktop, AFieldTheProgramRewritesWhileItIsSelectedStaysSelected) {
  show(200);
  auto* low = qobject_cast<QLineEdit*>(view->field(200, 10));
  auto* high = qobject_cast<QLineEdit*>(view->field(200, 11));
  ASSERT_TRUE(low && high);
  QTest::keyClicks(low, "620,20");
  view->processEvents();
  QTest::keyClick(low, Qt::Key_Tab);
  view->processEvents();
  ASSERT_EQ(QApplication::focusWidget(), high);
  takeEvents();
  model.dialogSelect(200);
  model.dialogPutString(10, "   620.20");
  model.dialogPutString(11, "   620.20");
  view->processEvents();
  EXPECT_EQ(high->selectedText(), QString("   620.20"));
  QTest::keyClicks(high, "2111.64");
  view->processEvents();
  EXPECT_EQ(model.findControl(200, 11)->text, "2111.64");

  // A field being typed in keeps its cursor when the program rewrites it.
  QTest::keyClick(high, Qt::Key_Home);
  model.dialogPutString(11, "2111.65");
  view->processEvents();
  EXPECT_FALSE(high->hasSelectedText());
  EXPECT_EQ(high->cursorPosition(), 0);
}

// The press moves the focus onto the button; the program, taking that move,
// puts the focus back into a field while the button is still held down. The
// release still clicks, and the focus then goes where the program put it.
TEST_F(QtViewDesktop, AButtonHeldDownKeepsItsClickWhileTheProgramMovesTheFocus) {
  show(200);
  auto* button = qobject_cast<QPushButton*>(view->field(200, 3));
  ASSERT_NE(button, nullptr);
  QTest::mousePress(button, Qt::LeftButton);
  view->processEvents();
  EXPECT_EQ(takeEvents(), (std::vector<std::tuple<int, int, int>>{{FieldChanged, 10, 3}}));
  model.dialogSelect(200);
  model.dialogSetField(10);
  view->processEvents();
  EXPECT_TRUE(button->isDown());
  QTest::mouseRelease(button, Qt::LeftButton);
  view->processEvents();
  EXPECT_EQ(takeEvents(), (std::vector<std::tuple<int, int, int>>{{PushButton, 3, 10}}));
  EXPECT_EQ(QApplication::focusWidget(), view->field(200, 10));
}

// A dialog of 1500 x 590 pixels on a screen of 800 x 600: the window takes
// the room the screen has, lies inside it, and shows the rest through scroll
// bars. It opens on its top left corner, wherever the program puts the
// focus; once the user works in it, a field out of view that the focus goes
// to or that a key is typed into is scrolled into view.
TEST_F(QtViewDesktop, AWindowLargerThanTheScreenOpensInsideItWithScrollBars) {
  const QRect room = QGuiApplication::primaryScreen()->availableGeometry();
  show(400);
  QWidget* window = view->window(400);
  ASSERT_NE(window, nullptr);
  QWidget* exit = view->field(400, 8);
  ASSERT_NE(exit, nullptr);
  ASSERT_GT(exit->parentWidget()->width(), room.width()) << "the dialog is to be larger than the screen";
  const QRect frame = window->frameGeometry();
  EXPECT_TRUE(room.contains(frame)) << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height()
                                    << " in " << room.width() << "x" << room.height();
  auto* area = window->findChild<QScrollArea*>();
  ASSERT_NE(area, nullptr);
  EXPECT_TRUE(area->horizontalScrollBar()->isVisible());
  EXPECT_EQ(area->focusPolicy(), Qt::NoFocus);
  const QRect seen(QPoint(0, 0), area->viewport()->size());
  QWidget* far = view->field(400, 41);
  EXPECT_FALSE(seen.contains(QRect(far->mapTo(area->viewport(), QPoint(0, 0)), far->size())));

  auto inView = [&](QWidget* field) {
    return seen.contains(QRect(field->mapTo(area->viewport(), QPoint(0, 0)), field->size()));
  };
  model.dialogSelect(400);
  model.dialogSetField(41);
  view->processEvents();
  EXPECT_EQ(QApplication::focusWidget(), far);
  EXPECT_FALSE(inView(far));
  EXPECT_EQ(area->horizontalScrollBar()->value(), 0);
  EXPECT_EQ(area->verticalScrollBar()->value(), 0);
  QTest::keyClick(far, Qt::Key_5);
  view->processEvents();
  EXPECT_TRUE(inView(far));
  EXPECT_EQ(model.findControl(400, 41)->text, "5");
  model.dialogSelect(400);
  model.dialogSetField(40);
  view->processEvents();
  EXPECT_TRUE(inView(view->field(400, 40)));
  // The window's image is the whole dialog.
  EXPECT_EQ(view->windowImage(400).size(), exit->parentWidget()->size());

  // A window that fits is shown whole, without bars.
  show(200);
  EXPECT_FALSE(view->window(200)->findChild<QScrollArea*>()->horizontalScrollBar()->isVisible());
  EXPECT_EQ(view->window(200)->size(), view->field(200, 10)->parentWidget()->size());
}

struct KeysCase {
  QStringList texts, marked;
};

TEST(MenuAccessKeys, EachTextGetsAFreeLetterAndMarkedLettersStay) {
  const std::vector<KeysCase> cases = {
      // The capital that starts a word first; a taken one gives way to the
      // next word, then to any letter.
      {{"File", "Персонал", "Справки, Ведомисти и ...", "Справки за Период", "С е р в и з", "Help"},
       {"&File", "&Персонал", "&Справки, Ведомисти и ...", "Справки &за Период", "С &е р в и з", "&Help"}},
      // A letter marked already keeps its key and is taken from the others.
      {{"&File", "Fish", "E&xit", "Exact"}, {"&File", "F&ish", "E&xit", "&Exact"}},
      // Digits are keys; a text without a free letter or digit stays as it is.
      {{"0", "1", "+", "M+", "M-"}, {"&0", "&1", "+", "&M+", "M-"}},
  };
  for (const KeysCase& c : cases) {
    EXPECT_EQ(withAccessKeys(c.texts), c.marked) << c.texts.join(" | ").toStdString();
    // The texts themselves are unchanged.
    for (qsizetype i = 0; i < c.texts.size(); ++i)
      EXPECT_EQ(QString(c.marked[i]).remove('&'), QString(c.texts[i]).remove('&'));
  }
}

// Alt and the marked letter opens a menu of the bar from the keyboard; the
// letter alone then chooses an item.
TEST_F(QtViewDesktop, AltAndTheMarkedLetterOpensTheMenu) {
  const auto kCyrillicPe = static_cast<Qt::Key>(0x041F);  // П
  model.windowOpen(WindowRequest{"Заплати"_cp, 300, 300});
  view->processEvents();
  auto* main = qobject_cast<QMainWindow*>(view->mainWindow());
  ASSERT_NE(main, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(main, kPatienceMs));
  const QList<QAction*> popups = main->menuBar()->actions();
  ASSERT_EQ(popups.size(), 4);
  EXPECT_EQ(popups[1]->text(), QString("&Персонал"));
  EXPECT_EQ(popups[1]->menu()->actions()[0]->text(), QString("&Промяна"));
  main->activateWindow();
  QTest::sendKeyEvent(QTest::Click, view->field(300, 20), kCyrillicPe, QString(QChar(kCyrillicPe)), Qt::AltModifier);
  QTRY_VERIFY_WITH_TIMEOUT(QApplication::activePopupWidget() != nullptr, kPatienceMs);
  EXPECT_EQ(QApplication::activePopupWidget(), popups[1]->menu());
  QTest::sendKeyEvent(QTest::Click, QApplication::activePopupWidget(), kCyrillicPe, QString(QChar(kCyrillicPe)),
                      Qt::NoModifier);
  QTRY_VERIFY_WITH_TIMEOUT(model.hasEvent(), kPatienceMs);
  EXPECT_EQ(takeEvents(), (std::vector<std::tuple<int, int, int>>{{MenuSelect, 503, 0}}));
}

}  // namespace
}  // namespace kit
