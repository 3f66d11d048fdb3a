// The personnel register as the user sees it: the program in-process shows a
// person and the Qt view (offscreen) draws the dialog from the same model.
// Every text shown fits its place and no two input fields or buttons cover
// each other. With PERSONNEL_PICTURE=<file.png> the dialog is also saved as a
// picture.
#include <QImage>
#include <cstdlib>

#include "main/virel32/menu_commands.h"
#include "main/virel32/personnel/personnel_fields.h"
#include "platform/kit/kit.h"
#include "platform/kit_qt/qt_view.h"
#include "platform/os/cp1251.h"
#include "shared/picklist/pick_list.h"
#include "shared/text/field.h"
#include "support/dialog_faults.h"
#include "support/message_recorder.h"
#include "virel32_fixture.h"

namespace virel32_test {
namespace {

using namespace cp1251::literals;

class PersonnelWindow : public Virel32Test {
 protected:
  static void SetUpTestSuite() { setenv("QT_QPA_PLATFORM", "offscreen", 0); }
};

TEST_F(PersonnelWindow, APersonShownFitsTheDialog) {
  testing_support::MessageRecorder recorder;
  std::string faults = "not drawn";
  auto draw = [&](const kit::Model&) -> std::string {
    {
      kit::QtView qt;
      qt.attach(kit::model());
      qt.processEvents();
      const QImage picture = qt.windowImage(virel32::kPersonnelDialog);
      if (const char* file = std::getenv("PERSONNEL_PICTURE")) picture.save(file, "PNG");
      faults = picture.isNull() ? "no picture" : testing_support::FaultsOfTheDialog(qt, virel32::kPersonnelDialog);
    }
    view.attach(kit::model());  // the script goes on driving the program
    return std::string();
  };
  passSplash();
  // Person 5, a foreigner with a wrong check digit typed, has every text the
  // dialog can show.
  view.menu(virel32::kChangePersonCommand)
      .select(picklist::kRecordList, 5)
      .button(1)
      .focus(virel32::kEgnField)
      .type(virel32::kEgnField, "1000001231")
      .focus(virel32::kFirstNameField);
  view.expect("the warning", [](const kit::Model& m) {
    const std::string& t = m.dialog(virel32::kPersonnelDialog)->control(virel32::kCheckDigitLine)->text;
    return t == "Грешка - 1000001237"_cp.str() ? std::string() : "warning: " + cp1251::toUtf8(t);
  });
  view.expect("drawn", draw).button(virel32::kPersonnelLeaveButton).menu(virel32::kExitCommand);
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(faults, "");
}

}  // namespace
}  // namespace virel32_test
