// The Qt view on an X server with a window manager (Xvfb 1280 x 1024 and
// openbox), driven by Tab pressed as a hand presses it: every control the
// focus comes to shows it on the screen, and shows it no longer once the
// focus has left. The pixels are read off the screen itself.
#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>

#include "platform/kit/model.h"
#include "platform/kit_qt/qt_view.h"
#include "support/wait_until.h"
#include "support/window_pixels.h"
#include "support/x_display.h"

namespace kit {
namespace {

using testing_support::waitUntil;

// A button, a combo box, a check box, a list, a read-only text (the bank
// editor's list of codes), a grid and a radio button after an input field,
// in Tab order.
const char* const kResources = R"(
dialog 500 300 170 "Фокус" font "Courier New" 8
  edit 10 8 8 80 12
  button 11 100 8 60 14 "Запис"
  combo 12 8 30 120 60 item "ЦКБ" item "ОББ"
  checkbox 13 140 30 60 12 "Да"
  list 14 8 50 120 50 item "ЦКБ" item "ОББ" item "ДСК"
  multiline 15 140 50 100 40 "ba04 ЦКБ" state 2
  grid 16 8 106 200 40 rows 2 column "Банка" 10 column "Код" 4
  radio 17 220 106 60 12 "аванс" first
  button 8 220 150 60 14 "Изход"
end
)";

struct Stop {
  int field;
  const char* what;
};

class FocusOnTheDesktop : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!display.available()) GTEST_SKIP() << display.reason();
    ASSERT_TRUE(display.ready()) << display.reason();
    // The pointer away from the window: no control shows a hover.
    testing_support::runCommand("/usr/bin/xdotool", {"mousemove", "0", "0"});
    view = std::make_unique<QtView>();
    Resources resources;
    ResourceError error;
    ASSERT_TRUE(parseResources(kResources, "focus.res", resources, error)) << error.text();
    model.useResources(std::move(resources));
    view->attach(model);
  }
  void TearDown() override { view.reset(); }

  // Waits for `reached` while the view goes on working.
  template <class Condition>
  bool waitFor(Condition reached) {
    return waitUntil([&] {
      view->processEvents();
      return reached();
    });
  }
  // The pixels of a field and a little round it, as the screen shows them.
  QImage look(QWidget* field) {
    const QRect place(field->mapTo(field->window(), QPoint(0, 0)), field->size());
    return testing_support::shownImage(windowId).copy(place.adjusted(-3, -3, 3, 3));
  }
  static int differing(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return a.width() * a.height();
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
      for (int x = 0; x < a.width(); ++x) n += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
    return n;
  }

  testing_support::XDisplay display;
  Model model;
  std::unique_ptr<QtView> view;
  unsigned long windowId = 0;
};

TEST_F(FocusOnTheDesktop, EveryControlTheFocusComesToShowsIt) {
  model.dialogLoad(500);
  // The lists show a row chosen, as the programs' lists do.
  model.dialogPutOption(12, 1);
  model.dialogPutOption(14, 1);
  model.dialogShowState(kDefaultPosition, kDefaultPosition, 10, ShowMode::SemiModeless);
  view->processEvents();
  QWidget* window = view->window(500);
  ASSERT_NE(window, nullptr);
  windowId = window->winId();
  ASSERT_TRUE(waitFor([&] { return display.hasFocus(windowId); }));
  ASSERT_TRUE(waitFor([&] { return testing_support::paintedShare(windowId) > 0.9; }));

  const Stop stops[] = {{11, "button"},    {12, "combo box"},  {13, "check box"}, {14, "list"},
                        {15, "read-only text"}, {16, "grid"}, {17, "radio button"}, {8, "button"}};
  QWidget* left = nullptr;
  QImage leftLook;  // how the field left looked before it had the focus
  for (const Stop& stop : stops) {
    SCOPED_TRACE(stop.what);
    QWidget* field = view->field(500, stop.field);
    ASSERT_NE(field, nullptr);
    const QImage before = look(field);
    ASSERT_TRUE(display.holdKeys({"Tab"}));
    ASSERT_TRUE(waitFor([&] { return model.dialog(500)->focus == stop.field; }));
    // The ring is at least the field's edge all round.
    const int marked = 2 * (field->width() + field->height());
    int changed = 0;
    EXPECT_TRUE(waitFor([&] { return (changed = differing(look(field), before)) >= marked; }))
        << "the " << stop.what << " with the focus differs in " << changed << " pixels from before";
    if (left) {
      EXPECT_TRUE(waitFor([&] { return differing(look(left), leftLook) == 0; }))
          << "the field left still shows the focus";
    }
    left = field;
    leftLook = before;
  }
}

}  // namespace
}  // namespace kit
