// The repair's window as the user sees it: the program in-process, the Qt
// view (offscreen) drawing the window from the same model while the salvage
// runs and once the repair has succeeded. Every text shown fits its place.
// With KELV_PICTURE=<prefix> the two pictures are saved as <prefix>-1.png
// and <prefix>-2.png.
#include <QFontMetrics>
#include <QImage>
#include <QLabel>

#include "kelv_fixture.h"
#include "platform/kit_qt/qt_view.h"
#include "shared/progress_window/progress_window.h"
#include "tools/kelv/repair_texts.h"

namespace kelv_test {
namespace {

class KelvWindow : public KelvTest {
 protected:
  static void SetUpTestSuite() { setenv("QT_QPA_PLATFORM", "offscreen", 0); }

  // Draws the window and lists every label whose text does not fit.
  std::string drawn(std::vector<std::string>& shown) {
    std::string faults;
    {
      kit::QtView qt;
      qt.attach(kit::model());
      qt.processEvents();
      const QImage picture = qt.windowImage(0);
      if (const char* prefix = std::getenv("KELV_PICTURE"))
        picture.save(QString::fromStdString(std::string(prefix) + "-" + std::to_string(++pictures_) + ".png"), "PNG");
      if (picture.isNull()) return "no picture";
      for (const kit::Control& c : kit::model().dialog(progress_window::kDialog)->controls) {
        if (c.kind != kit::ControlKind::Label) continue;
        const auto* label = qobject_cast<const QLabel*>(qt.field(progress_window::kDialog, c.id));
        const QString text = label->text();
        shown.push_back(text.toStdString());
        const QRect room = label->contentsRect();
        const QRect needed = QFontMetrics(label->font())
                                 .boundingRect(room, static_cast<int>(label->alignment()) | Qt::TextWordWrap, text);
        if (needed.height() > room.height() || needed.width() > room.width())
          faults += "label " + std::to_string(c.id) + " cut: \"" + text.toStdString() + "\"\n";
      }
    }
    view.attach(kit::model());
    return faults;
  }

  int pictures_ = 0;
};

TEST_F(KelvWindow, TheWarningWhileItRunsAndTheSuccessAfterwardsFitTheWindow) {
  Build();
  {
    DatabaseImage image(database());
    image.changeRecord(3, [](engine::Block& r) { engine::setRecordNumber(r, 4); });
    image.save();
  }
  // The read's notice of the damaged record comes while the salvage runs.
  std::string whileRunning = "not drawn";
  std::vector<std::string> runningTexts;
  testing_support::hookMessageBoxes([&](std::string_view, std::string_view, kit::Buttons, kit::Icon, int) {
    whileRunning = drawn(runningTexts);
    return kit::Answer::Ok;
  });
  std::string afterwards = "not drawn";
  std::vector<std::string> finalTexts;
  view.expect("drawn", [&](const kit::Model&) {
    afterwards = drawn(finalTexts);
    return std::string();
  });
  view.button(progress_window::kExitButton);

  EXPECT_EQ(run(), 0);
  testing_support::hookMessageBoxes({});

  EXPECT_EQ(whileRunning, "");
  EXPECT_EQ(afterwards, "");
  ASSERT_EQ(runningTexts.size(), 3u);
  EXPECT_EQ(runningTexts[0], "Проверка и възстановяване на БазаДанни");
  EXPECT_EQ(runningTexts[1], cp1251::toUtf8(kelv::WarningText()));
  EXPECT_EQ(runningTexts[2], "Извличане на \"читавите\" записи");
  ASSERT_EQ(finalTexts.size(), 3u);
  EXPECT_EQ(finalTexts[1], "\nПроцедурата е успешна.");
}

}  // namespace
}  // namespace kelv_test
