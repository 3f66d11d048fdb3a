// The insurance form as the user sees it: the program in-process shows a
// person and the Qt view (offscreen) draws both pages from the same model.
// Every text shown fits its place and no two input fields or buttons cover
// each other. With MESK_PICTURE=<file> each page is also saved as a picture
// (<file>-<edition>-1.png, <file>-<edition>-2.png).
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

#include <cstdlib>
#include <vector>

#include "mesk_fixture.h"
#include "platform/kit_qt/qt_view.h"
#include "shared/text/field.h"

namespace mesk_test {
namespace {

using namespace mesk;

// Each edition draws its own pages on a database of its data years.
struct EditionYear {
  payroll::Edition edition;
  int year;
};

class MeskWindow : public MeskTest, public ::testing::WithParamInterface<EditionYear> {
 protected:
  static void SetUpTestSuite() { setenv("QT_QPA_PLATFORM", "offscreen", 0); }
};

// What is wrong with the drawn dialog; empty when nothing is.
std::string faultsOf(kit::QtView& qt, int dialog) {
  std::string faults;
  const kit::Dialog* form = kit::model().dialog(dialog);
  std::vector<const QWidget*> inputs;
  for (const kit::Control& c : form->controls) {
    QWidget* w = qt.field(dialog, c.id);
    if (w == nullptr || !w->isVisible()) continue;
    const bool inside =
        w->geometry().right() < w->parentWidget()->width() && w->geometry().bottom() < w->parentWidget()->height();
    if (c.kind == kit::ControlKind::Label) {
      const auto* label = static_cast<const QLabel*>(w);
      const QString text = kit::fromKit(std::string(text::trimRight(c.text)));
      if (inside && !text.isEmpty() &&
          QFontMetrics(label->font()).horizontalAdvance(text) > label->contentsRect().width())
        faults += "label " + std::to_string(c.id) + " cut: \"" + text.toStdString() + "\"\n";
    } else if (inside && (c.kind == kit::ControlKind::Edit || c.kind == kit::ControlKind::PushButton ||
                          c.kind == kit::ControlKind::ComboBox)) {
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

TEST_P(MeskWindow, BothPagesOfAPersonFitTheWindow) {
  const EditionYear edition = GetParam();
  const std::string database = fixtures::DatabaseFileName(3, edition.year);
  if (edition.year != 2026) {
    ASSERT_EQ(fixtures::BuildDatabase(dir.path(), fixtures::SampleCompany(3, edition.year)), 0);
  }
  entry.edition = edition.edition;
  const std::string program = EditionProgram(edition.edition);
  std::string faults;
  auto draw = [&](int page) {
    return [&, page](const kit::Model&) -> std::string {
      {
        kit::QtView qt;
        qt.attach(kit::model());
        qt.processEvents();
        const QImage picture = qt.windowImage(0);
        if (const char* file = std::getenv("MESK_PICTURE"))
          picture.save(QString::fromStdString(std::string(file) + "-" + program + "-" + std::to_string(page) + ".png"),
                       "PNG");
        faults += picture.isNull()
                      ? "no picture\n"
                      : faultsOf(qt, kInsuranceDialog) + faultsOf(qt, page == 1 ? kSocialPage : kHealthPage);
      }
      view.attach(kit::model());  // the script goes on driving the program
      return std::string();
    };
  };
  // Person 2 is not ready yet: with a change not saved both notices show.
  // Мария: the sixth of the sorted list of the editions for 2015 to 2020.
  choose(ListFormOf(edition.edition) == picklist::ListForm::WorkFiles ? 6 : 2)
      .focus(kFirstInsuredDaysField)
      .type(kFirstInsuredDaysField, "20")
      .key("Enter")
      .expect("drawn", draw(1))
      .key("F6")
      .expect("drawn", draw(2))
      .button(kExitButton)
      .answer(kit::Answer::No);  // the change is dropped
  EXPECT_EQ(mesk::RunInsuranceEntry(entry, {database, "03"}), 0);
  EXPECT_EQ(faults, "");
}

INSTANTIATE_TEST_SUITE_P(Editions, MeskWindow,
                         ::testing::Values(EditionYear{payroll::Edition::mesk, 2026},
                                           EditionYear{payroll::Edition::ME20, 2020},
                                           EditionYear{payroll::Edition::ME18, 2018},
                                           EditionYear{payroll::Edition::ME16, 2016},
                                           EditionYear{payroll::Edition::ME14, 2014}),
                         [](const ::testing::TestParamInfo<EditionYear>& info) {
                           return std::string(mesk::EditionProgram(info.param.edition));
                         });

}  // namespace
}  // namespace mesk_test
