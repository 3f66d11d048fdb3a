// Salary formation as a real program on an X server with a window manager
// (Xvfb 1280 x 1024 and openbox), driven by keys and clicks as a hand drives
// it: the unsaved mark (the only red text of Мария's form) and the question
// on leaving follow whether the person's values differ from what was read.
#include <gtest/gtest.h>

#include "shared/engine/record_engine.h"
#include "shared/fixtures/build_database.h"
#include "shared/fixtures/sample_company.h"
#include "shared/record_io/person_io.h"
#include "shared/record_io/settings_io.h"
#include "support/temp_dir.h"
#include "work/person_form/form_on_screen.h"
#include "work/tilo/salary_window.h"

namespace tilo_test {
namespace {

using namespace person_form_test;

const QRgb kComputedBack = qRgb(125, 200, 180);
const char* const kTitle = "^VIREL32 - Формиране на заплати";
constexpr int kOvertimeAmount = tilo::kAmountField + 3;  // "Извънреден тр.", an amount typed

class TiloOnScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!display.available()) GTEST_SKIP() << display.reason();
    ASSERT_TRUE(display.ready()) << display.reason();
    ASSERT_EQ(fixtures::BuildDatabase(dir.path(), fixtures::SampleCompany(3, 2026)), 0);
    resources = ResourcesOf(std::string(ZUNTA_RESOURCE_SOURCE) + "/tilo.res");
    program.emplace(std::string(ZUNTA_TEST_PROGRAM_DIR) + "/tilo", dir.path(),
                    std::vector<std::string>{fixtures::DatabaseFileName(3, 2026), "03"});
    ASSERT_TRUE(program->started());
    // Мария, person 2, the second of the list.
    ASSERT_TRUE(ChooseFromList(display, 1));
    window = display.waitForWindow(kTitle);
    ASSERT_NE(window, 0u);
    // The form, found by its first computed label (the percentage bonus).
    form = WaitForDialog(window, *resources.dialog(tilo::kSalaryDialog), tilo::kPercentBonusField, kComputedBack);
    ASSERT_TRUE(form.has_value());
  }

  const kit::ControlDef& control(int id) const { return *ControlOf(*resources.dialog(tilo::kSalaryDialog), id); }

  bool unsavedShown() {
    return WaitForScreen(window, [](const QImage& i) { return RedPixels(i) > 20; });
  }
  bool unsavedGone() {
    return WaitForScreen(window, [](const QImage& i) { return RedPixels(i) == 0; });
  }
  QImage headerLine() const {
    return testing_support::shownImage(window).copy(form->place(control(person_form::kHeaderLine)));
  }

  testing_support::XDisplay display;
  testing_support::TempDir dir;
  kit::Resources resources;
  std::optional<FormProgram> program;
  unsigned long window = 0;
  std::optional<DialogOnScreen> form;
};

TEST_F(TiloOnScreen, TheUnsavedMarkFollowsWhetherAValueDiffersFromWhatWasRead) {
  // 111 taken, then 0.00 typed back: the mark comes and goes.
  const QPoint overtime = form->centre(control(kOvertimeAmount));
  ASSERT_TRUE(display.heldClick(window, overtime.x(), overtime.y()));
  ASSERT_TRUE(PressKeys(display, window, {"ctrl+a", "1", "1", "1", "Tab"}));
  EXPECT_TRUE(unsavedShown());
  ASSERT_TRUE(PressKeys(display, window, {"shift+Tab", "0", "Tab"}));
  EXPECT_TRUE(unsavedGone()) << "the value read is back, the mark stays";

  // 111 typed, F2 and "Отказ" at the question, Esc in the field: the value
  // read comes back, and F2 goes on to the next person without asking.
  ASSERT_TRUE(PressKeys(display, window, {"shift+Tab", "1", "1", "1", "F2"}));
  const unsigned long question = display.waitForWindow(kTitle, {window});
  ASSERT_NE(question, 0u);
  ASSERT_TRUE(PressKeys(display, question, {"Escape"}));
  ASSERT_TRUE(testing_support::waitUntil([&] { return display.windows(kTitle).size() == 1; }));
  const QImage before = headerLine();
  ASSERT_TRUE(PressKeys(display, window, {"Escape", "F2"}));
  ASSERT_TRUE(testing_support::waitUntil([&] { return display.windows(kTitle).size() > 1 || headerLine() != before; },
                                         testing_support::kWaitBound, std::chrono::milliseconds(50)));
  EXPECT_EQ(display.windows(kTitle).size(), 1u) << "leaving asks to save a person that has no change";
  EXPECT_TRUE(unsavedGone());
}

}  // namespace
}  // namespace tilo_test
