// The salary form as the user sees it: the program in-process shows a person
// and the Qt view (offscreen) draws the window from the same model. Every
// text shown fits its place and no two input fields or buttons cover each
// other. With TILO_PICTURE=<file.png> the window is also saved as a picture.
#include <QImage>
#include <QLineEdit>

#include <cstdlib>

#include "platform/kit_qt/qt_view.h"
#include "support/dialog_faults.h"
#include "tilo_fixture.h"

namespace tilo_test {
namespace {

using namespace tilo;

class TiloWindow : public TiloTest {
 protected:
  static void SetUpTestSuite() { setenv("QT_QPA_PLATFORM", "offscreen", 0); }
};

// The input fields and buttons of the form, which must not cover each other.
bool isInput(kit::ControlKind kind) { return kind == kit::ControlKind::Edit || kind == kit::ControlKind::PushButton; }

// What is wrong with the drawn form; empty when nothing is.
std::string faultsOfTheForm(kit::QtView& qt) {
  return testing_support::FaultsOfTheDialog(qt, kSalaryDialog, {.mustNotOverlap = isInput, .labelLines = false});
}

TEST_F(TiloWindow, ThePersonShownFitsTheWindow) {
  std::string faults = "not drawn";
  std::string salary;
  auto draw = [&](const kit::Model&) -> std::string {
    {
      kit::QtView qt;
      qt.attach(kit::model());
      qt.processEvents();
      const QImage picture = qt.windowImage(0);
      if (const char* file = std::getenv("TILO_PICTURE")) picture.save(file, "PNG");
      faults = picture.isNull() ? "no picture" : faultsOfTheForm(qt);
      if (const auto* edit = qobject_cast<const QLineEdit*>(qt.field(kSalaryDialog, kBaseSalaryField)))
        salary = edit->text().toStdString();
    }
    view.attach(kit::model());  // the script goes on driving the program
    return std::string();
  };
  // Person 3 is not active yet: with a change not saved both notices show.
  choose(3)
      .focus(kHoursField)
      .type(kHoursField, "8")
      .key("Enter")
      .expect("both notices", field(kUnsavedLine, "Данните не са записани!"_cp))
      .expect("drawn", draw)
      .button(kExitButton)
      .answer(kit::Answer::No);  // the change is dropped
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(faults, "");
  EXPECT_EQ(salary, "   1300.00");
}

}  // namespace
}  // namespace tilo_test
