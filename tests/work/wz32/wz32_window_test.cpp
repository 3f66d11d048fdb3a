// The reports window, the scope chooser and the debit-card dialog as the
// user sees them: the program in-process, the Qt view (offscreen) drawing the
// same model. Every button text and label fits its control, and no two
// buttons cover each other. With WZ32_PICTURES=<folder> the pictures are saved there.
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QWidget>

#include <cstdlib>
#include <vector>

#include "platform/kit_qt/qt_view.h"
#include "shared/text/field.h"
#include "work/wz32/debit_cards.h"
#include "wz32_fixture.h"

namespace wz32_test {
namespace {

using namespace wz32;

// The platform is set once before the suite's tests, since Qt reads it when the application object
// is created. The last argument 0 keeps a platform already chosen in the environment.
class Wz32Window : public Wz32Test {
 protected:
  static void SetUpTestSuite() { setenv("QT_QPA_PLATFORM", "offscreen", 0); }
};

// What is wrong with the drawn dialog; empty when nothing is.
std::string faultsOf(kit::QtView& qt, int dialog) {
  std::string faults;
  std::vector<const QWidget*> buttons;
  for (const kit::Control& c : kit::model().dialog(dialog)->controls) {
    QWidget* w = qt.field(dialog, c.id);
    // Controls that have no widget or are hidden cannot be cut or covered for the user, so they
    // are passed over.
    if (w == nullptr || !w->isVisible()) continue;
    // Trailing blanks are padding; measured with the text, they would report a cut that nobody
    // sees.
    const QString text = kit::fromKit(std::string(text::trimRight(c.text)));
    int room = 0, needed = 0;
    if (const auto* label = qobject_cast<const QLabel*>(w)) {
      room = label->contentsRect().width();
      needed = QFontMetrics(label->font()).horizontalAdvance(text);
    } else if (const auto* button = qobject_cast<const QPushButton*>(w)) {
      room = button->width();
      needed = QFontMetrics(button->font()).horizontalAdvance(text);
      buttons.push_back(w);
    } else {
      continue;
    }
    if (!text.isEmpty() && needed > room)
      faults += "control " + std::to_string(c.id) + " cut: \"" + text.toStdString() + "\"\n";
  }
  // Each pair is compared once. geometry() is given in the parent's coordinates, so the comparison
  // holds for buttons of the same parent.
  for (std::size_t i = 0; i < buttons.size(); ++i)
    for (std::size_t j = i + 1; j < buttons.size(); ++j)
      if (buttons[i]->geometry().intersects(buttons[j]->geometry()))
        faults += "buttons " + buttons[i]->property("kitField").toString().toStdString() + " and " +
                  buttons[j]->property("kitField").toString().toStdString() + " overlap\n";
  return faults;
}

TEST_F(Wz32Window, TheWindowTheScopeChooserAndTheDebitCardDialogShowEveryText) {
  std::string faults;
  std::string options;
  auto draw = [&](int dialog, const char* picture) {
    // The dialog number and picture name are captured by value because the step outlives this call
    // of draw; the collected texts belong to the test and are captured by reference.
    return [&, dialog, picture](const kit::Model&) -> std::string {
      {
        // The Qt view lives only inside this block, drawing the model as it stands at this step of
        // the script.
        kit::QtView qt;
        qt.attach(kit::model());
        qt.processEvents();
        const QImage image = qt.windowImage(dialog == kFaceDialog ? 0 : dialog);
        if (const char* folder = std::getenv("WZ32_PICTURES"))
          image.save(QString::fromStdString(std::string(folder) + "/" + picture), "PNG");
        if (image.isNull()) faults += std::string("no picture of ") + picture + "\n";
        faults += faultsOf(qt, dialog);
        if (const auto* list = qobject_cast<const QListWidget*>(qt.field(kScopeDialog, kScopeList)))
          for (int i = 0; i < list->count(); ++i) options += list->item(i)->text().trimmed().toStdString() + "|";
      }
      // Gives the model back to the scripted view, which has to carry out the steps that follow.
      view.attach(kit::model());
      return std::string();
    };
  };
  // The chooser is left with button 2 before the debit-card command, whose dialog opens only after
  // a bank is picked and Enter pressed.
  view.expect("window drawn", draw(kFaceDialog, "wz32-window.png"))
      .menu(kPayrollSheetCommand)
      .expect("chooser drawn", draw(kScopeDialog, "wz32-scope.png"))
      .button(2)
      .menu(kDebitCardCommand)
      .select(kBankList, 1)
      .key("Enter")
      .expect("debit-card dialog drawn", draw(kDebitCardDialog, "wz32-debit-cards.png"))
      .button(kDebitCardExit)
      .button(kExitButton);
  EXPECT_EQ(run(), 0);
  // The drawing steps fill faults and options, so both are compared after run() has returned.
  // Faults are gathered as text, which lets one run report all of them.
  EXPECT_EQ(faults, "");
  EXPECT_EQ(options, "Общо / Всички/|За Група /Кат.персонал/|За Цех /Отдел/|За Сметка|");
}

}  // namespace
}  // namespace wz32_test
