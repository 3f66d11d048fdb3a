// The Qt view against the scripted driver: the same user actions, done once
// through real widgets (synthetic key and mouse events, offscreen) and once
// through the script, leave the same events and texts in the model.
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTabBar>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include "platform/kit/codepage.h"
#include "platform/kit/script_view.h"
#include "platform/kit_qt/dialog_units.h"
#include "platform/kit_qt/qt_view.h"
#include "platform/os/cp1251.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"

namespace kit {
namespace {

using namespace cp1251::literals;

// Resource text parsed once for each model. The tests rely on the order of the controls in a
// dialog (Tab goes 10, 11, 12), on the preset states (edit 11 is read-only, buttons 3 and 41 are
// disabled) and on the number 300 being shared by a dialog, a menu and an accelerator table. A
// change here can break tests that don't name the changed line.
const char* const kResources = R"(
dialog 200 260 150 "Данни за лицето" font "MS Sans Serif" 8
  label 0 8 10 60 10 "Име:"
  edit 10 70 8 180 12 max 30
  label 0 8 26 60 10 "ЕГН:"
  edit 11 70 24 70 12 font "Courier New" 10 state 2
  edit 12 70 40 100 12 notify lower
  checkbox 13 12 58 110 10 "Пенсионер"
  list 14 12 72 100 30 item "Първи" item "Втори" item "Трети"
  combo 15 130 72 100 60 item "Шофьор" item "Чистачка"
  button 1 70 126 55 14 "Запиши" default
  button 2 135 126 55 14 "Отказ"
  button 3 195 126 55 14 "Изтрий" state 0
  label 16 8 104 60 20 ""
end

dialog 300 120 60 "Калкулатор"
  edit 20 4 4 100 12
  button 21 4 24 40 14 "Смятай"
end

dialog 400 200 120 "Страници"
  tab 30 4 4 190 90 pages 401 402
  button 1 4 100 40 14 "OK" default
end
dialog 401 180 70 "Първа"
  edit 31 4 4 100 12
end
dialog 402 180 70 "Втора"
  edit 32 4 4 100 12
end

dialog 500 220 120 "Таблица"
  grid 40 4 4 210 90 rows 3 column "Име" 12 column "Сума" 8
  button 1 4 100 40 14 "OK" default
end

dialog 600 120 70 "Настройване"
  button 41 8 8 100 14 "Достъп" default state 0
  button 42 8 26 100 14 "Параметри"
  button 43 8 44 100 14 "Банки"
end

menu 300
  popup "&Файл"
    item 501 "&Отвори" key "Ctrl+O"
    item 502 "Ведомост" key "F7" grayed
  end
end
accelerators 300
  Ctrl+O 501
  F7 502
end
)";

using EventRow = std::tuple<int, int, int, int, int, int>;

// Flattens the pending events into tuples, which gtest can compare and which leave the queue
// untouched. Two events count as the same when these six values agree; anything else an Event
// holds is not compared.
std::vector<EventRow> events(const Model& model) {
  std::vector<EventRow> out;
  for (const Event& e : model.pendingEvents()) out.emplace_back(e.type, e.value1, e.value2, e.dialog, e.column, e.row);
  return out;
}

// Uses EXPECT rather than ASSERT because ASSERT needs a function that returns void. After a parse
// error the test is marked failed but still goes on with whatever was parsed.
Resources fixtureResources() {
  Resources resources;
  ResourceError error;
  EXPECT_TRUE(parseResources(kResources, "fixture.res", resources, error)) << error.text();
  return resources;
}

// Holds two separate models fed with the same resources. Real widgets drive one through the
// QtView, the script drives the other through the ScriptView, and program steps go to both through
// both(). A typical test shows a dialog, acts on the widgets, queues the same actions in the
// script, calls runScript() and then compares the two event queues. Nothing is compared until
// runScript() has worked off the queued actions.
class QtViewTest : public ::testing::Test {
 protected:
  // Qt reads this variable when the application object is built, so it has no effect on one that
  // already exists. The last argument 0 keeps a value already set outside, so the tests can also
  // be run on a real display.
  static void SetUpTestSuite() { setenv("QT_QPA_PLATFORM", "offscreen", 0); }

  // Both models must have the same events enabled, or the queues would differ for reasons that
  // have nothing to do with the view. Tests that need other event types enable them themselves.
  void SetUp() override {
    view = std::make_unique<QtView>();
    for (Model* m : {&qt, &scripted}) {
      m->useResources(fixtureResources());
      m->enableEvent(FieldChanged, true);
      m->enableEvent(TabChanged, true);
    }
    view->attach(qt);
    script.attach(scripted);
  }

  // The view goes while the model it is attached to still exists.
  void TearDown() override { view.reset(); }

  // The same program step on both sides.
  template <typename Step>
  void both(Step step) {
    // The step runs twice, once for each model, so it must not change anything it captures: the
    // second run would see another state. The widgets then catch up before the test looks at them.
    step(qt);
    step(scripted);
    view->processEvents();
  }

  // The 0 asks for no particular field to start on. In dialog 200 the focus then lands on edit 10,
  // which the typing tests assert before they type.
  void showDialog(int id) {
    both([id](Model& m) {
      m.dialogLoad(id);
      m.dialogShowState(kCentred, kCentred, 0, ShowMode::Modeless);
    });
  }

  // The widget that takes keys now: the focus widget of the window in front.
  QWidget* keyTarget() {
    // Falls back from the active dialog to the main window, and from a missing focus widget to the
    // window itself. The result may change after any key, so callers ask again each time instead
    // of keeping it.
    QWidget* top = view->window(qt.activeDialog());
    if (!top) top = view->mainWindow();
    return top && top->focusWidget() ? top->focusWidget() : top;
  }

  void key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(keyTarget(), k, modifiers);
    view->processEvents();
  }

  // Characters as a keyboard types them, Cyrillic ones included.
  void typeText(const QString& text) {
    for (QChar ch : text) {
      // Only Latin letters and digits get a key code: 'c' gives Key_A + 2 and '7' gives Key_0 + 7.
      // Cyrillic letters, spaces and signs get 0, and the field takes them from the text of the
      // event.
      const int k = ch.isLetter() && ch.unicode() < 0x80 ? Qt::Key_A + (ch.toUpper().unicode() - 'A')
                    : ch.isDigit()                       ? Qt::Key_0 + (ch.unicode() - '0')
                                                         : 0;
      QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier, QString(ch));
      QKeyEvent release(QEvent::KeyRelease, k, Qt::NoModifier, QString(ch));
      // sendEvent delivers at once, so the events can live on the stack. The target is looked up
      // again for the release because the press may have moved the focus.
      QApplication::sendEvent(keyTarget(), &press);
      QApplication::sendEvent(keyTarget(), &release);
      view->processEvents();
    }
  }

  // Works off the script's queue as the program's waits would, keeping the
  // events in order; a marker event ends the run where the script ends.
  void runScript() {
    constexpr int kEnd = -1;
    // Queued after all the actions of the test, so its marker is posted once they are done. An
    // action added to the script after runScript() has returned needs another run.
    script.expect("end of script", [this](const Model&) {
      scripted.postEvent(Event{kEnd});
      return std::string();
    });
    std::deque<Event> all;
    // The batch holding the marker is still read to its end, so nothing beside the marker is lost.
    // The marker itself is not kept and does not show up in the comparison.
    for (bool done = false; !done;) {
      script.waitForEvent(scripted);
      for (const Event& e : scripted.setAsideEvents()) {
        if (e.type == kEnd)
          done = true;
        else
          all.push_back(e);
      }
    }
    // Puts the collected events back as pending, which is where expectSameEvents() reads them.
    scripted.putBackEvents(std::move(all));
  }

  void expectSameEvents() {
    // Two empty queues would also be equal, so the second check makes sure that the actions
    // reached the models at all.
    EXPECT_EQ(events(qt), events(scripted));
    EXPECT_FALSE(events(qt).empty());
  }

  // The models are declared before the view and the script attached to them, so they are destroyed
  // after them.
  Model qt, scripted;
  std::unique_ptr<QtView> view;
  ScriptView script;
};

TEST_F(QtViewTest, DialogIsBuiltFromTheModelInDialogUnitsOfItsFont) {
  showDialog(200);
  QWidget* window = view->window(200);
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(window->windowTitle(), QString("Данни за лицето"));

  // Expected sizes are worked out from the numbers in the resource text: 260 by 150 units for the
  // dialog and 70 8 180 12 for edit 10, converted with the dialog's own font. No pixel count is
  // fixed here, so the test holds for other font metrics.
  const DialogUnits units(dialogFont(Font{"MS Sans Serif", 8}));
  EXPECT_EQ(window->size(), QSize(units.x(260), units.y(150)));
  auto* name = qobject_cast<QLineEdit*>(view->field(200, 10));
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(name->geometry(), units.rect(70, 8, 180, 12));
  // "Courier New" is served by its metric twin.
  EXPECT_EQ(QFontInfo(view->field(200, 11)->font()).family(), QString("Liberation Mono"));
  auto* save = qobject_cast<QPushButton*>(view->field(200, 1));
  ASSERT_NE(save, nullptr);
  EXPECT_EQ(save->text(), QString("Запиши"));
  EXPECT_FALSE(view->field(200, 3)->isEnabled());
  EXPECT_EQ(qobject_cast<QListWidget*>(view->field(200, 14))->count(), 3);
  EXPECT_EQ(qobject_cast<QComboBox*>(view->field(200, 15))->itemText(1), QString("Чистачка"));

  // What the program puts later reaches the widgets.
  qt.dialogSelect(200);
  qt.dialogPutString(10, "Петър Петров"_cp);
  qt.dialogColour(10, rgb(255, 0, 0), rgb(255, 255, 0));
  qt.dialogPutCheckBox(13, true);
  // Options count from 1 in the model and from 0 in the combo box, so option 2 is index 1,
  // "Чистачка".
  qt.dialogPutOption(15, 2);
  qt.dialogTitle("Ново лице"_cp);
  qt.dialogPutString(16, "Първи ред\rВтори ред"_cp);
  view->processEvents();
  // A static text breaks its lines at each CR.
  EXPECT_EQ(qobject_cast<QLabel*>(view->field(200, 16))->text(), QString("Първи ред\nВтори ред"));
  EXPECT_EQ(name->text(), QString("Петър Петров"));
  EXPECT_EQ(name->palette().color(QPalette::Text), QColor(255, 0, 0));
  EXPECT_EQ(name->palette().color(QPalette::Base), QColor(255, 255, 0));
  EXPECT_TRUE(qobject_cast<QCheckBox*>(view->field(200, 13))->isChecked());
  EXPECT_EQ(qobject_cast<QComboBox*>(view->field(200, 15))->currentIndex(), 1);
  EXPECT_EQ(window->windowTitle(), QString("Ново лице"));
}

TEST_F(QtViewTest, HiddenFieldsAreNotSeenAndReadOnlyFieldsTakeNoTyping) {
  showDialog(200);
  both([](Model& m) { m.dialogFieldState(10, Hidden); });
  EXPECT_TRUE(view->field(200, 10)->isHidden());
  both([](Model& m) { m.dialogFieldState(10, Enabled); });
  EXPECT_FALSE(view->field(200, 10)->isHidden());

  // Edit 11 starts with state 2. It stays enabled and can take the focus, but the three typed
  // digits leave the model's text empty.
  auto* number = qobject_cast<QLineEdit*>(view->field(200, 11));
  ASSERT_NE(number, nullptr);
  EXPECT_TRUE(number->isReadOnly());
  EXPECT_TRUE(number->isEnabled());
  number->setFocus();
  QTest::keyClicks(number, "123");
  view->processEvents();
  EXPECT_EQ(qt.findControl(200, 11)->text, "");

  both([](Model& m) { m.dialogFieldState(11, Enabled); });
  EXPECT_FALSE(number->isReadOnly());
  both([](Model& m) { m.dialogFieldState(11, Disabled); });
  EXPECT_FALSE(number->isEnabled());
}

TEST_F(QtViewTest, TypingAndEnterGiveTheScriptedEvents) {
  showDialog(200);
  ASSERT_EQ(keyTarget(), view->field(200, 10));
  typeText("Иван Abc");
  key(Qt::Key_Return);

  // Edit 10 has no notify, so eight keystrokes in the widget must leave the same events as one
  // scripted entry of the whole value.
  script.type(10, "Иван Abc"_cp).key("Enter");
  runScript();

  expectSameEvents();
  EXPECT_EQ(qt.findControl(200, 10)->text, "Иван Abc"_cp.str());
}

// The field keeps its cursor, selection and undo steps while the model
// follows every key: a digit corrected in the middle stays in the middle.
TEST_F(QtViewTest, EditFieldKeepsCursorSelectionAndUndoAcrossKeys) {
  showDialog(200);
  auto* name = qobject_cast<QLineEdit*>(view->field(200, 10));
  ASSERT_EQ(keyTarget(), name);
  typeText("8001011234");
  EXPECT_EQ(name->cursorPosition(), 10);

  key(Qt::Key_Home);
  EXPECT_EQ(name->cursorPosition(), 0);
  key(Qt::Key_Right);
  key(Qt::Key_Right);
  // The cursor stands after "80", so the 7 gives "80701011234" with the cursor at 3. Delete then
  // takes the 0 behind it, leaving "8071011234". If the view wrote the model's text back on each
  // key, the cursor would jump and the wrong digit would go.
  typeText("7");
  EXPECT_EQ(qt.findControl(200, 10)->text, "80701011234");
  EXPECT_EQ(name->cursorPosition(), 3);
  key(Qt::Key_Delete);
  EXPECT_EQ(qt.findControl(200, 10)->text, "8071011234");
  EXPECT_EQ(name->cursorPosition(), 3);

  key(Qt::Key_End);
  EXPECT_EQ(name->cursorPosition(), 10);
  key(Qt::Key_Home, Qt::ShiftModifier);
  EXPECT_EQ(name->selectedText(), QString("8071011234"));
  // End drops the selection of the whole text, so the two steps to the left select just "34". The
  // 9 then replaces both digits.
  key(Qt::Key_End);
  key(Qt::Key_Left, Qt::ShiftModifier);
  key(Qt::Key_Left, Qt::ShiftModifier);
  EXPECT_EQ(name->selectedText(), QString("34"));
  typeText("9");
  EXPECT_EQ(qt.findControl(200, 10)->text,
            "80710112"
            "9");

  // One undo brings back both replaced digits, so typing over a selection is a single step.
  key(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(qt.findControl(200, 10)->text, "8071011234");
  key(Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(name->selectedText(), name->text());

  // A field entered by Tab (a focus move of the model) has its text
  // selected: typing replaces the value.
  both([](Model& m) {
    m.dialogSelect(200);
    m.dialogPutString(12, "Старо"_cp);
  });
  // Two steps, because the read-only edit 11 between 10 and 12 takes the focus too.
  key(Qt::Key_Tab);
  key(Qt::Key_Tab);
  auto* other = qobject_cast<QLineEdit*>(view->field(200, 12));
  ASSERT_EQ(keyTarget(), other);
  EXPECT_EQ(other->selectedText(), QString("Старо"));
  typeText("5");
  EXPECT_EQ(qt.findControl(200, 12)->text, "5");
  key(Qt::Key_Backtab, Qt::ShiftModifier);
  key(Qt::Key_Backtab, Qt::ShiftModifier);

  // A program's own change of the text still reaches the field.
  both([](Model& m) {
    m.dialogSelect(200);
    m.dialogPutString(10, "Иван"_cp);
  });
  EXPECT_EQ(name->text(), QString("Иван"));
}

// Home, End and the arrows inside an edit field are the field's, even where
// the main window has them as accelerators; outside a field the accelerator
// works.
TEST_F(QtViewTest, EditingKeysInAFieldAreNotAccelerators) {
  std::string text = kResources;
  // The 9 is the length of the searched line with its two leading spaces and its line end. If that
  // line changes in kResources, find() returns npos and replace() throws.
  text.replace(text.find("  F7 502\n"), 9, "  F7 502\n  End 501\n  Home 501\n");
  Resources resources;
  ResourceError error;
  ASSERT_TRUE(parseResources(text, "fixture.res", resources, error)) << error.text();
  qt.useResources(resources);
  qt.enableEvent(FieldChanged, true);
  qt.windowOpen(WindowRequest{"Заплати"_cp, 300, 300});
  view->processEvents();
  // After Home, End and Left the cursor stands before the 5, so the 0 gives "123405". An empty
  // queue shows that neither Home nor End was taken as accelerator 501.
  typeText("12345");
  key(Qt::Key_Home);
  key(Qt::Key_End);
  key(Qt::Key_Left);
  typeText("0");
  EXPECT_TRUE(qt.pendingEvents().empty());
  EXPECT_EQ(qt.findControl(300, 20)->text, "123405");

  // Moves the focus to the button, where End has no editing meaning. The same key now gives
  // exactly one menu event.
  qt.dialogSelect(300);
  qt.dialogSetField(21);
  view->processEvents();
  ASSERT_EQ(keyTarget(), view->field(300, 21));
  key(Qt::Key_End);
  ASSERT_EQ(qt.pendingEvents().size(), 1u);
  EXPECT_EQ(qt.pendingEvents().back().type, MenuSelect);
  EXPECT_EQ(qt.pendingEvents().back().value1, 501);
}

TEST_F(QtViewTest, TabMovesTheFocusThroughTheModel) {
  showDialog(200);
  key(Qt::Key_Tab);
  key(Qt::Key_Tab);
  key(Qt::Key_Backtab, Qt::ShiftModifier);
  key(Qt::Key_Escape);

  script.key("Tab").key("Tab").key("Shift+Tab").key("Esc");
  runScript();

  expectSameEvents();
  // The focus is still on edit 11 after Esc: the key is reported to the program, and the dialog
  // stays open until the program closes it.
  EXPECT_EQ(keyTarget(), view->field(200, 11));
}

// A panel of buttons opened on a button the program has disabled: the arrows
// move the shown focus from button to button, and Enter presses the button
// that shows it, as a click on it would.
TEST_F(QtViewTest, EnterPressesTheButtonTheArrowsMovedTo) {
  // Button 41 is both the requested field and the default button, but it is disabled. An Enter
  // that went to the default button instead of the focused one would therefore not give 43.
  both([](Model& m) {
    m.dialogLoad(600);
    m.dialogShowState(kCentred, kCentred, 41, ShowMode::Modeless);
  });
  // Qt shows the focus on the first button that can take it.
  EXPECT_EQ(keyTarget(), view->field(600, 42));
  key(Qt::Key_Down);
  key(Qt::Key_Up);
  key(Qt::Key_Down);
  EXPECT_EQ(keyTarget(), view->field(600, 43));
  key(Qt::Key_Return);

  // The arrows are not scripted as keys. Each one is matched by the focus move it causes: 43, 42,
  // 43.
  script.focus(43).focus(42).focus(43).key("Enter");
  runScript();

  expectSameEvents();
  // Stops here on an empty queue, since back() needs at least one event.
  ASSERT_FALSE(qt.pendingEvents().empty());
  EXPECT_EQ(qt.pendingEvents().back().type, PushButton);
  EXPECT_EQ(qt.pendingEvents().back().value1, 43);
}

TEST_F(QtViewTest, FieldThatReportsEveryChangeGivesOneEventAKeystroke) {
  showDialog(200);
  // The click brings the focus to the field, which the script has to state as focus(12).
  QTest::mouseClick(view->field(200, 12), Qt::LeftButton);
  view->processEvents();
  typeText("AbВ");

  // Each scripted entry gives the whole new text, not the added letter, so three entries match
  // three keystrokes. Both sides enter mixed case and leave the lowering to the field.
  script.focus(12).type(12, "A"_cp).type(12, "Ab"_cp).type(12, "AbВ"_cp);
  runScript();

  expectSameEvents();
  // The field turns typed letters to lower case; the widget shows it.
  EXPECT_EQ(qt.findControl(200, 12)->text, "abв"_cp.str());
  EXPECT_EQ(qobject_cast<QLineEdit*>(view->field(200, 12))->text(), QString("abв"));
}

TEST_F(QtViewTest, ClicksChoicesAndButtonsGiveTheScriptedEvents) {
  showDialog(200);
  // On the box itself: a check box takes clicks on its box and text only.
  QTest::mouseClick(view->field(200, 13), Qt::LeftButton, {}, QPoint(6, view->field(200, 13)->height() / 2));
  view->processEvents();
  auto* list = qobject_cast<QListWidget*>(view->field(200, 14));
  // Mouse events for items go to the viewport, not to the list widget. Item 1 of the widget is
  // choice 2 of the model.
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
  view->processEvents();
  QTest::mouseClick(view->field(200, 2), Qt::LeftButton);
  view->processEvents();
  // A disabled button cannot be pressed at all.
  QTest::mouseClick(view->field(200, 3), Qt::LeftButton);
  view->processEvents();

  // The click on button 2 also takes the focus, hence focus(2) before the press. The click on the
  // disabled button 3 has no counterpart, so any event from it would make the queues differ.
  script.check(13, true).select(14, 2).focus(2).button(2);
  runScript();

  expectSameEvents();
  EXPECT_TRUE(qt.findControl(200, 13)->checked);
  EXPECT_EQ(qt.findControl(200, 14)->selected, 2);
}

TEST_F(QtViewTest, TabPagesSwitchThroughTheModel) {
  showDialog(400);
  auto* bar = view->window(400)->findChild<QTabBar*>();
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->tabText(0), QString("Първа"));
  // Controls of a page are looked up under the dialog that holds the tab, 400, and not under the
  // page's own number 401.
  ASSERT_NE(view->field(400, 31), nullptr);
  EXPECT_TRUE(view->field(400, 31)->isVisible());

  // The second tab stands for page 402. The widget counts tabs from 0, while the script names the
  // page by its dialog number.
  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
  view->processEvents();
  script.tab(30, 402);
  runScript();

  expectSameEvents();
  ASSERT_NE(view->field(400, 32), nullptr);
  EXPECT_TRUE(view->field(400, 32)->isVisible());

  // A disabled page cannot be chosen.
  both([](Model& m) { m.dialogTabState(30, 401, Disabled); });
  EXPECT_FALSE(bar->isTabEnabled(0));
}

TEST_F(QtViewTest, MainWindowMenuAndAcceleratorsGoThroughTheModel) {
  both([](Model& m) {
    m.windowOpen(WindowRequest{"Заплати"_cp, 300, 300});
    m.statusBarLayout({3000, -1});
    m.statusBarPut(1, "Месец 03.2026"_cp);
  });
  auto* main = qobject_cast<QMainWindow*>(view->mainWindow());
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(main->windowTitle(), QString("Заплати"));
  // Dialog 300 is the content of the main window, so its edit 20 is found inside the central
  // widget and not in a window of its own.
  EXPECT_EQ(main->centralWidget()->findChild<QLineEdit*>(), view->field(300, 20));
  const QList<QAction*> popups = main->menuBar()->actions();
  ASSERT_EQ(popups.size(), 1);
  EXPECT_EQ(popups[0]->text(), QString("&Файл"));
  const QList<QAction*> items = popups[0]->menu()->actions();
  ASSERT_EQ(items.size(), 2);
  // Qt shows the part of a menu text after the tab character in the shortcut column.
  EXPECT_EQ(items[0]->text(), QString("&Отвори\tCtrl+O"));
  EXPECT_FALSE(items[1]->isEnabled());
  bool statusShown = false;
  for (QLabel* label : main->findChildren<QLabel*>()) statusShown = statusShown || label->text() == "Месец 03.2026";
  EXPECT_TRUE(statusShown);

  // Item 501 is reached in two ways, by its accelerator and by its menu action, and the script
  // repeats both. F7 is pressed on both sides as well, so an event for the grayed item would show
  // as a difference.
  key(Qt::Key_O, Qt::ControlModifier);
  key(Qt::Key_F7);  // grayed: silent
  items[0]->trigger();
  view->processEvents();
  typeText("7");

  script.key("Ctrl+O").key("F7").menu(501).type(20, "7");
  runScript();

  expectSameEvents();
  EXPECT_EQ(qt.findControl(300, 20)->text, "7");
}

TEST_F(QtViewTest, GridCellsAreTypedIntoThroughTheModel) {
  showDialog(500);
  both([](Model& m) {
    // The model takes column before row and counts from 1, the table widget takes row before
    // column and counts from 0. Column 2, row 3 is therefore item(2, 1).
    m.gridPutCell(40, 2, 3, "12,50"_cp);
    m.gridCellColour(40, 2, 3, rgb(0, 0, 255), kKeepColour);
  });
  auto* grid = qobject_cast<QTableWidget*>(view->field(500, 40));
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(grid->horizontalHeaderItem(0)->text(), QString("Име"));
  EXPECT_EQ(grid->item(2, 1)->text(), QString("12,50"));
  EXPECT_EQ(grid->item(2, 1)->foreground().color(), QColor(0, 0, 255));

  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualItemRect(grid->item(1, 0)).center());
  view->processEvents();
  typeText("Ана");
  key(Qt::Key_Return);

  // The clicked item(1, 0) is column 1, row 2 for the script.
  script.focus(40).typeCell(40, 1, 2, "Ана"_cp).key("Enter");
  runScript();

  expectSameEvents();
  // Cells are stored row by row: with two columns, row 2 and column 1 give (2 - 1) * 2 + (1 - 1) =
  // 2.
  EXPECT_EQ(qt.findControl(500, 40)->cells[2], "Ана"_cp.str());
}

TEST_F(QtViewTest, TimersExpireIntoTheModel) {
  showDialog(300);
  // SetUp() does not enable timer events, so the test has to do it before the timer is set.
  qt.enableEvent(TimerExpired, true);
  qt.timerSet(7, 20, false);
  view->waitForEvent(qt);
  ASSERT_EQ(events(qt).size(), 1u);
  EXPECT_EQ(qt.pendingEvents().front().type, TimerExpired);
  EXPECT_EQ(qt.pendingEvents().front().value1, 7);
}

// Presses a key in the next modal dialog Qt shows.
void answerNextModal(Qt::Key k) {
  // Must be called before the call that opens the dialog, because that call blocks and only its
  // event loop lets this timer run. The timer lives on the heap since this function returns long
  // before the dialog appears. Each call needs a dialog to follow: the timer polls until it finds
  // one.
  auto* poll = new QTimer;
  QObject::connect(poll, &QTimer::timeout, [poll, k] {
    if (QWidget* modal = QApplication::activeModalWidget()) {
      // Stopped before the key is sent, so that it can't fire again and press the key in another
      // dialog. It is deleted later because this code runs inside its own signal.
      poll->stop();
      poll->deleteLater();
      QTest::keyClick(modal, k);
    }
  });
  poll->start(10);
}

TEST_F(QtViewTest, MessageBoxShowsLinesAndAnswersWithItsDefaultButton) {
  QString shown;
  auto* peek = new QTimer;
  QObject::connect(peek, &QTimer::timeout, [&shown, peek] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      shown = box->text();
      peek->stop();
      peek->deleteLater();
    }
  });
  // Polls every 5 ms against the 10 ms of answerNextModal(), so that the text is read before the
  // key closes the box.
  peek->start(5);
  answerNextModal(Qt::Key_Return);
  // The last value picks the default button, counted from 1. With YesNo and 2, Enter answers No,
  // and the CR in the text arrives as a line break.
  const Answer a = view->messageBox(qt, {"Да изтрия ли\rлицето?"_cp, "Внимание"_cp, Buttons::YesNo, Icon::Question, 2});
  EXPECT_EQ(a, Answer::No);
  EXPECT_EQ(shown, QString("Да изтрия ли\nлицето?"));

  // The default is button 1 here, yet Escape answers Cancel.
  answerNextModal(Qt::Key_Escape);
  EXPECT_EQ(view->messageBox(qt, {"Готово"_cp, ""_cp, Buttons::OkCancel, Icon::Information, 1}), Answer::Cancel);
}

// Qt's own buttons speak Bulgarian (Qt's translations are installed with
// the suite).
TEST_F(QtViewTest, StandardButtonsOfAMessageBoxAreBulgarian) {
  QStringList buttons;
  auto* peek = new QTimer;
  QObject::connect(peek, &QTimer::timeout, [&buttons, peek] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      // The '&' only marks the shortcut letter, so it is removed before the comparison.
      for (QAbstractButton* b : box->buttons()) buttons << b->text().remove('&');
      peek->stop();
      peek->deleteLater();
    }
  });
  peek->start(5);
  answerNextModal(Qt::Key_Escape);
  view->messageBox(qt, {"Да запиша ли?"_cp, ""_cp, Buttons::YesNoCancel, Icon::Question, 1});
  // The order of the buttons in a box depends on the platform's style, so they are compared
  // sorted.
  buttons.sort();
  EXPECT_EQ(buttons, QStringList({"Да", "Не", "Отказ"}));
}

// A field that gets the focus back when its window comes to front again (a
// list or a message box over it has closed) has its text selected, as on
// Tab: the digits typed then replace the shown value. A menu or popup that
// closes leaves the cursor where it was.
TEST_F(QtViewTest, FieldGettingTheFocusBackWithItsWindowHasItsTextSelected) {
  both([](Model& m) {
    m.dialogLoad(200);
    m.dialogPutString(10, "2150.00");
    m.dialogShowState(kCentred, kCentred, 10, ShowMode::Modeless);
  });
  auto* salary = qobject_cast<QLineEdit*>(view->field(200, 10));
  ASSERT_EQ(keyTarget(), salary);
  // Home clears any selection, so the one found later can only come from the focus returning. The
  // End keys further down do the same before the next two cases.
  key(Qt::Key_Home);
  ASSERT_FALSE(salary->hasSelectedText());

  showDialog(300);
  ASSERT_EQ(keyTarget(), view->field(300, 20));
  // Closes dialog 300 and makes 200 the current one again, as a program does after a list has been
  // used.
  both([](Model& m) {
    m.dialogSelect(300);
    m.dialogUnload();
    m.dialogSelect(200);
  });
  ASSERT_EQ(keyTarget(), salary);
  EXPECT_EQ(salary->selectedText(), QString("2150.00"));
  typeText("2500");
  EXPECT_EQ(qt.findControl(200, 10)->text, "2500");

  key(Qt::Key_End);
  answerNextModal(Qt::Key_Return);
  view->messageBox(qt, {"Стойността е отхвърлена."_cp, ""_cp, Buttons::Ok, Icon::Exclamation, 1});
  // The window manager gives the window under the box back its focus; the
  // offscreen platform leaves no window active.
  view->window(200)->activateWindow();
  view->processEvents();
  ASSERT_EQ(keyTarget(), salary);
  EXPECT_EQ(salary->selectedText(), QString("2500"));
  typeText("1");
  EXPECT_EQ(qt.findControl(200, 10)->text, "1");

  key(Qt::Key_End);
  // Moves the focus away and back with the reason Qt gives when a popup closes. The text is "1"
  // and End left the cursor behind it, so the position must still be 1 with nothing selected.
  view->field(200, 11)->setFocus(Qt::PopupFocusReason);
  salary->setFocus(Qt::PopupFocusReason);
  EXPECT_FALSE(salary->hasSelectedText());
  EXPECT_EQ(salary->cursorPosition(), 1);
}

TEST_F(QtViewTest, WindowImagePrintsThroughTheCommandAsAPdf) {
  testing_support::TempDir dir;
  const std::string command = dir.file("print.sh");
  {
    FILE* f = std::fopen(command.c_str(), "w");
    ASSERT_NE(f, nullptr);
    // The command gets the path of the finished file as its first argument and copies it into the
    // test's directory, where it can be looked at after printing is over.
    std::fprintf(f, "#!/bin/sh\ncp \"$1\" '%s'\n", dir.file("printed.pdf").c_str());
    std::fclose(f);
  }
  // The file is started as a program, so it needs the execute right.
  ASSERT_EQ(chmod(command.c_str(), 0755), 0);
  int printed = -1;
  {
    // The variable is set only inside this block, so later tests don't print through a script
    // whose directory is gone.
    testing_support::ScopedEnv printCommand("ZUNTA_PRINT_COMMAND", command);
    showDialog(200);
    answerNextModal(Qt::Key_Return);
    printed = view->printWindowImage(qt, PrintRequest{200, "Лице"_cp, 100, false});
  }
  EXPECT_EQ(printed, 1);
  FILE* pdf = std::fopen(dir.file("printed.pdf").c_str(), "rb");
  ASSERT_NE(pdf, nullptr);
  // One byte longer than what is read and filled with zeros, so the four bytes form a terminated
  // string for EXPECT_STREQ.
  char head[5] = {};
  EXPECT_EQ(std::fread(head, 1, 4, pdf), 4u);
  std::fclose(pdf);
  EXPECT_STREQ(head, "%PDF");
}

// The windows go on while the print command runs: the command waits for a
// file that only the running event loop makes, and gives up after five seconds.
TEST_F(QtViewTest, WindowsGoOnWhileThePrintCommandRuns) {
  testing_support::TempDir dir;
  const std::string command = dir.file("print.sh");
  const std::string started = dir.file("started"), go = dir.file("go");
  {
    FILE* f = std::fopen(command.c_str(), "w");
    ASSERT_NE(f, nullptr);
    // Touches the first file to say that it runs, then looks for the second one up to 100 times
    // with 0.05 s between, which makes the five seconds. If it gives up it exits with 1, and the
    // result checked below would not be a success.
    std::fprintf(f,
                 "#!/bin/sh\ntouch '%s'\nn=0\nwhile [ ! -f '%s' ]; do\n  n=$((n+1)); [ $n -gt 100 ] && exit 1\n"
                 "  sleep 0.05\ndone\nexit 0\n",
                 started.c_str(), go.c_str());
    std::fclose(f);
  }
  ASSERT_EQ(chmod(command.c_str(), 0755), 0);
  testing_support::ScopedEnv printCommand("ZUNTA_PRINT_COMMAND", command);
  showDialog(200);
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    struct stat st;
    // The go file is made only after the command has reported its start. This proves that the
    // event loop ran during the command and not just before it.
    if (::stat(started.c_str(), &st) != 0) return;
    if (FILE* f = std::fopen(go.c_str(), "w")) std::fclose(f);
  });
  poll.start(10);
  answerNextModal(Qt::Key_Return);
  // The poll timer is a local of the test, so it outlives this blocking call and fires within it.
  const int printed = view->printWindowImage(qt, PrintRequest{200, "Лице"_cp, 100, false});
  EXPECT_EQ(printed, 1);
}

TEST_F(QtViewTest, ClipboardCarriesCyrillicBothWays) {
  view->clipboardPut("Сума 12,50"_cp);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QString("Сума 12,50"));
  // The euro sign lies outside the Cyrillic letters but has a place in code page 1251, so it must
  // survive the way back as well.
  QGuiApplication::clipboard()->setText("Нето \u20AC 5");
  EXPECT_EQ(view->clipboardGet(), "Нето € 5"_cp.str());
}

}  // namespace
}  // namespace kit
