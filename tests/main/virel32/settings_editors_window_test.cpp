// The settings editors as the user sees them: the main program in-process
// opens each editor from its menu and the Qt view (offscreen) draws it from
// the same model. Every text shown fits its place, no two input fields or
// buttons cover each other, and the editor's window carries its own title.
// With EDITOR_PICTURES=<folder> each picture is also saved as <dialog>-<n>.png.
#include <QImage>
#include <QWidget>
#include <cstdlib>

#include "main/virel32/menu_commands.h"
#include "main/virel32/settings/company_data_editor.h"
#include "main/virel32/settings/editor_frame.h"
#include "main/virel32/settings/pay_slip_editor.h"
#include "platform/kit/kit.h"
#include "platform/kit_qt/qt_view.h"
#include "platform/os/cp1251.h"
#include "support/dialog_faults.h"
#include "virel32_fixture.h"

namespace virel32_test {
namespace {

using namespace cp1251::literals;

class SettingsEditorWindows : public Virel32Test {
 protected:
  static void SetUpTestSuite() { setenv("QT_QPA_PLATFORM", "offscreen", 0); }

  // Draws the dialog in front when the script reaches this point.
  void draw(int dialog, std::string title) {
    const int n = ++pictures;
    view.expect("drawn", [this, dialog, title, n](const kit::Model&) -> std::string {
      {
        kit::QtView qt;
        qt.attach(kit::model());
        qt.processEvents();
        const QImage picture = qt.windowImage(dialog);
        if (const char* folder = std::getenv("EDITOR_PICTURES"))
          picture.save(QString::fromUtf8(folder) + "/" + QString::number(dialog) + "-" + QString::number(n) + ".png",
                       "PNG");
        std::string found = picture.isNull() ? "no picture\n" : testing_support::FaultsOfTheDialog(qt, dialog);
        const QWidget* window =
            qt.field(dialog, virel32::kEditorHeading) ? qt.field(dialog, virel32::kEditorHeading)->window() : nullptr;
        if (!window || window->windowTitle() != kit::fromKit(title))
          found += "window title \"" + (window ? window->windowTitle().toStdString() : std::string()) + "\"\n";
        faults += found.empty() ? "" : std::to_string(dialog) + ": " + found;
      }
      view.attach(kit::model());  // the script goes on driving the program
      return std::string();
    });
  }
  std::string faults;
  int pictures = 0;
};

TEST_F(SettingsEditorWindows, EachEditorFitsItsWindowUnderItsOwnTitle) {
  passSplash();
  // The pay-slip set-up with a deduction in edit mode: every control shown.
  view.menu(virel32::kPaySlipCommand).select(virel32::kPaySlipListField + 3, 5).key("Enter");
  draw(virel32::kPaySlipDialog, "VIREL32 - Настройване на ФИША"_cp.str());
  view.button(virel32::kPaySlipCancel).select(virel32::kPaySlipListField + 1, 10);
  draw(virel32::kPaySlipDialog, "VIREL32 - Настройване на ФИША"_cp.str());
  view.key("Esc");
  // The company data with a wrong BULSTAT and every row at its full width.
  view.menu(virel32::kCompanyDataCommand)
      .focus(virel32::kCompanyDataEdit + 1)
      .type(virel32::kCompanyDataEdit + 1, "831641792");
  for (int row = 2; row <= virel32::kCompanyDataRows; ++row)
    view.focus(virel32::kCompanyDataEdit + row)
        .type(virel32::kCompanyDataEdit + row,
              std::string(row <= 6 ? 20 : 40, "ЖШЩЮ"_cp.str()[static_cast<std::size_t>(row % 4)]));
  view.focus(virel32::kCompanyDataEdit + 1);
  draw(virel32::kCompanyDataDialog, "VIREL32 - О с н о в н и  данни за фирмата"_cp.str());
  view.key("Esc").answer(kit::Answer::No);  // the edits are dropped
  view.expect("the main window's title kept", [](const kit::Model& m) {
    return m.mainWindow().title.find("VIREL32 -") == std::string::npos ? std::string() : "the main window was renamed";
  });
  view.menu(virel32::kExitCommand);
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(view.remaining(), 0u);
  EXPECT_EQ(faults, "");
}

}  // namespace
}  // namespace virel32_test
