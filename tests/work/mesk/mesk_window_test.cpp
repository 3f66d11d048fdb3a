// The insurance form as the user sees it: the program in-process shows a
// person and the Qt view (offscreen) draws both pages from the same model.
// Every text shown fits its place and no two input fields or buttons cover
// each other. With MESK_PICTURE=<file> each page is also saved as a picture
// (<file>-<edition>-1.png, <file>-<edition>-2.png).
#include <QImage>
#include <QLineEdit>

#include <cstdlib>

#include "mesk_fixture.h"
#include "platform/kit_qt/qt_view.h"
#include "support/dialog_faults.h"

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

// The input fields and buttons of the pages, which must not cover each other.
bool isInput(kit::ControlKind kind) {
  return kind == kit::ControlKind::Edit || kind == kit::ControlKind::PushButton || kind == kit::ControlKind::ComboBox;
}

// What is wrong with the drawn dialog; empty when nothing is. A label that
// lies outside the page's area is not shown.
std::string faultsOf(kit::QtView& qt, int dialog) {
  return testing_support::FaultsOfTheDialog(qt, dialog,
                                            {.mustNotOverlap = isInput, .labelLines = false, .labelsInsideOnly = true});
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
                           return std::string(payroll::EditionProgram(info.param.edition));
                         });

}  // namespace
}  // namespace mesk_test
