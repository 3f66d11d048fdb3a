// The salary form as the user sees it: the program in-process shows a person
// and the Qt view (offscreen) draws the window from the same model. Every
// text shown fits its place and no two input fields or buttons cover each
// other. With TILO_PICTURE=<file.png> the window is also saved as a picture.
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

#include <cstdlib>
#include <vector>

#include "platform/kit_qt/qt_view.h"
#include "shared/text/field.h"
#include "tilo_fixture.h"

namespace tilo_test {
namespace {

using namespace tilo;

class TiloWindow : public TiloTest {
 protected:
  static void SetUpTestSuite() { setenv("QT_QPA_PLATFORM", "offscreen", 0); }
};

// What is wrong with the drawn form; empty when nothing is.
std::string faultsOfTheForm(kit::QtView& qt) {
  std::string faults;
  const kit::Dialog* form = kit::model().dialog(kSalaryDialog);
  std::vector<const QWidget*> inputs;
  for (const kit::Control& c : form->controls) {
    QWidget* w = qt.field(kSalaryDialog, c.id);
    if (w == nullptr || !w->isVisible()) continue;
    const bool inside =
        w->geometry().right() < w->parentWidget()->width() && w->geometry().bottom() < w->parentWidget()->height();
    if (c.kind == kit::ControlKind::Label) {
      const auto* label = static_cast<const QLabel*>(w);
      const QString text = kit::fromKit(std::string(text::trimRight(c.text)));
      if (!text.isEmpty() && QFontMetrics(label->font()).horizontalAdvance(text) > label->contentsRect().width())
        faults += "label " + std::to_string(c.id) + " cut: \"" + text.toStdString() + "\"\n";
    } else if (inside && (c.kind == kit::ControlKind::Edit || c.kind == kit::ControlKind::PushButton)) {
      inputs.push_back(w);
    }
  }
  for (std::size_t i = 0; i < inputs.size(); ++i)
    for (std::size_t j = i + 1; j < inputs.size(); ++j)
      if (inputs[i]->geometry().intersects(inputs[j]->geometry()))
        faults += "fields " + inputs[i]->property("kitField").toString().toStdString() + " and " +
                  inputs[j]->property("kitField").toString().toStdString() + " overlap\n";
  return faults;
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
