// Insurance data entry, every edition, as a real program on an X server with
// a window manager (Xvfb 1280 x 1024 and openbox): driven by keys and clicks
// as a hand drives it, judged by what the screen shows and by what the
// program saved. Person 1, ready for the declaration, shows no red line but
// the unsaved mark.
#include <gtest/gtest.h>

#include <QTabBar>

#include "platform/kit_qt/qt_view.h"
#include "shared/engine/record_engine.h"
#include "shared/fixtures/build_database.h"
#include "shared/fixtures/sample_company.h"
#include "shared/record_io/person_io.h"
#include "shared/record_io/settings_io.h"
#include "support/temp_dir.h"
#include "work/mesk/edition_rules.h"
#include "work/mesk/insurance_window.h"
#include "work/person_form/form_on_screen.h"

namespace mesk_test {
namespace {

using namespace person_form_test;
using namespace mesk;

const QRgb kSocialBack = qRgb(175, 220, 210);
const QRgb kLowerBlockBack = qRgb(125, 200, 180);
const QRgb kHealthBack = qRgb(10, 255, 255);

struct EditionCase {
  payroll::Edition edition;
  int year;
  const char* program;
};

std::string ProgramOf(payroll::Edition edition) {
  return std::string(ZUNTA_TEST_PROGRAM_DIR) + "/" + payroll::EditionProgram(edition);
}

class MeskDesktop : public ::testing::TestWithParam<EditionCase> {
 protected:
  void SetUp() override {
    if (!display.available()) GTEST_SKIP() << display.reason();
    ASSERT_TRUE(display.ready()) << display.reason();
    edition = GetParam().edition;
    database = fixtures::DatabaseFileName(3, GetParam().year);
    ASSERT_EQ(fixtures::BuildDatabase(dir.path(), fixtures::SampleCompany(3, GetParam().year)), 0);
    // The form is mesk's; the pages are the edition's own.
    form = ResourcesOf(std::string(ZUNTA_RESOURCE_SOURCE) + "/mesk.res");
    pages = edition == payroll::Edition::mesk
                ? form
                : ResourcesOf(std::string(ZUNTA_RESOURCE_SOURCE) + "/" + payroll::EditionProgram(edition) + ".res");
    program.emplace(ProgramOf(edition), dir.path(), std::vector<std::string>{database, "03"});
    ASSERT_TRUE(program->started());
    // Person 1: the first of the list in number order, the fourth in the
    // editions' list sorted by name.
    ASSERT_TRUE(ChooseFromList(display, ListFormOf(edition) == picklist::ListForm::WorkFiles ? 3 : 0));
    window = display.waitForWindow("^VIREL32 - О с и г у р я в а н е");
    ASSERT_NE(window, 0u);
  }

  const kit::DialogDef& page(int id) const { return *pages.dialog(id); }

  // The page shown, found by the first label of its lower block (page 1) or
  // its first coloured field (page 2).
  DialogOnScreen pageOnScreen(int id) {
    const std::optional<DialogOnScreen> found =
        id == kSocialPage ? WaitForDialog(window, page(id), firstLowerBlockLabel(), kLowerBlockBack)
                          : WaitForDialog(window, page(id), kHealthIncomeField, kHealthBack);
    EXPECT_TRUE(found.has_value()) << "page " << id << " not shown";
    return found.value_or(DialogOnScreen{QPoint(), kit::DialogUnits(kit::dialogFont(page(id).font))});
  }

  // The lower-block label that lies highest (then leftmost) on page 1.
  int firstLowerBlockLabel() const {
    const kit::ControlDef* first = nullptr;
    for (const kit::ControlDef& c : page(kSocialPage).controls)
      if (c.id >= kFirstLowerBlockLabel && c.id <= kLastLowerBlockLabel && c.y + c.height <= page(kSocialPage).height &&
          (!first || c.y < first->y || (c.y == first->y && c.x < first->x)))
        first = &c;
    return first ? first->id : 0;
  }

  bool click(const DialogOnScreen& on, int field) {
    const QPoint at = on.centre(*ControlOf(page(kSocialPage), field));
    return display.heldClick(window, at.x(), at.y());
  }

  // The tab of page 2, in the bar above the page's top edge.
  QPoint secondTab(const DialogOnScreen& social) const {
    const kit::ControlDef& tab = *ControlOf(*form.dialog(kInsuranceDialog), kPageTab);
    const kit::DialogUnits formUnits(kit::dialogFont(form.dialog(kInsuranceDialog)->font));
    QTabBar bar;
    bar.setFont(kit::dialogFont(form.dialog(kInsuranceDialog)->font));
    bar.setDrawBase(false);
    bar.addTab(kit::fromKit(page(kSocialPage).title));
    bar.addTab(kit::fromKit(page(kHealthPage).title));
    bar.resize(formUnits.x(tab.width), bar.sizeHint().height());
    // The page lies one pixel inside the frame under the bar.
    return QPoint(social.origin.x() - 1 + bar.tabRect(1).center().x(), social.origin.y() - 8);
  }

  bool unsavedShown() {
    return WaitForScreen(window, [](const QImage& i) { return RedPixels(i) > 20; });
  }
  bool unsavedGone() {
    return WaitForScreen(window, [](const QImage& i) { return RedPixels(i) == 0; });
  }

  // Person 1 as the program saved him, once it has ended.
  records::RecordImage storedPerson() {
    records::RecordImage image{};
    engine::RecordEngine reader;
    records::SettingsImages settings{};
    reader.setWorkFolder(dir.path());
    EXPECT_TRUE(reader.Defin({.databaseName = database, .userSlot = 9}).ok());
    EXPECT_TRUE(record_io::LoadSettingsRecords(reader, settings).ok());
    EXPECT_TRUE(record_io::ReadPerson(reader, records::SettingsRecords(settings).parameters, 1).ok());
    std::copy(reader.area(1).begin(), reader.area(1).end(), image.begin());
    reader.EndP().ignore();
    return image;
  }

  // F3 saves, the mark goes, Ctrl+E ends the program.
  void saveAndEnd() {
    ASSERT_TRUE(PressKeys(display, window, {"F3"}));
    ASSERT_TRUE(unsavedGone());
    ASSERT_TRUE(PressKeys(display, window, {"ctrl+e"}));
    ASSERT_EQ(program->awaitEnd(), 0);
  }

  testing_support::XDisplay display;
  testing_support::TempDir dir;
  payroll::Edition edition = payroll::Edition::mesk;
  std::string database;
  kit::Resources form, pages;
  std::optional<FormProgram> program;
  unsigned long window = 0;
};

// A value typed in 16.8 and left by F6 or by a click on the other page's
// tab is taken: back on page 1 it shows with the unsaved mark, and F3 saves it.
TEST_P(MeskDesktop, APageSwitchTakesTheValueBeingTyped) {
  const int overtime = SocialFieldsOf(edition).overtimeHours;
  DialogOnScreen social = pageOnScreen(kSocialPage);
  ASSERT_TRUE(click(social, overtime));
  ASSERT_TRUE(PressKeys(display, window, {"ctrl+a", "5", "F6"}));
  pageOnScreen(kHealthPage);
  ASSERT_TRUE(PressKeys(display, window, {"F6"}));
  social = pageOnScreen(kSocialPage);
  EXPECT_TRUE(unsavedShown()) << "16.8 dropped by F6";

  ASSERT_TRUE(click(social, overtime));
  ASSERT_TRUE(PressKeys(display, window, {"ctrl+a", "7"}));
  const QPoint tab = secondTab(social);
  ASSERT_TRUE(display.heldClick(window, tab.x(), tab.y()));
  pageOnScreen(kHealthPage);
  ASSERT_TRUE(PressKeys(display, window, {"F6"}));
  pageOnScreen(kSocialPage);
  saveAndEnd();
  const records::RecordImage stored = storedPerson();
  EXPECT_FLOAT_EQ(static_cast<float>(records::ConstPersonRecord(stored).overtimeHours()), 7.0f)
      << "16.8 dropped by the click on the tab";
}

// Tab out of the last field of page 1 takes it as any Tab does and goes on
// to the first button under the page: Enter there asks about the changes,
// and "Да" saves them.
TEST_P(MeskDesktop, TabOutOfThePagesLastFieldTakesItAndReachesAButton) {
  const SocialPageFields social = SocialFieldsOf(edition);
  ASSERT_TRUE(click(pageOnScreen(kSocialPage), social.lastInEnterOrder));
  ASSERT_TRUE(PressKeys(display, window, {"ctrl+a", "4", "Tab"}));
  EXPECT_TRUE(unsavedShown());
  ASSERT_TRUE(PressKeys(display, window, {"Return"}));
  const unsigned long question = display.waitForWindow("^VIREL32 - О с и г у р я в а н е", {window});
  ASSERT_NE(question, 0u) << "Enter after the Tab pressed no button";
  ASSERT_TRUE(PressKeys(display, question, {"Return"}));
  ASSERT_TRUE(PressKeys(display, window, {"ctrl+e"}));
  ASSERT_EQ(program->awaitEnd(), 0);
  const records::RecordImage stored = storedPerson();
  const records::ConstPersonRecord person(stored);
  const bool overtimeLast = social.lastInEnterOrder == social.overtimeHours;
  EXPECT_FLOAT_EQ(static_cast<float>(overtimeLast ? person.overtimeHours() : person.workedHoursTotal()), 4.0f);
}

// Every control a page lays out inside its area is seen whole: the lower
// block's labels and the coloured fields of both pages reach down to their
// last pixel row.
TEST_P(MeskDesktop, EveryRowOfBothPagesIsInSight) {
  const auto checkPage = [&](int id, QRgb back, const std::function<bool(const kit::ControlDef&)>& coloured) {
    const DialogOnScreen on = pageOnScreen(id);
    const QImage image = testing_support::shownImage(window);
    std::string cut;
    for (const kit::ControlDef& c : page(id).controls) {
      if (!coloured(c) || c.x + c.width > page(id).width || c.y + c.height > page(id).height) continue;
      // A label's fill reaches its edges; a field's lies inside its frame,
      // and at its right end no text (selected in the field with the
      // focus) lies on it.
      const QRect r = on.place(c);
      const QPoint corner = c.kind == kit::ControlKind::Edit ? QPoint(r.right() - 4, r.bottom() - 4)
                                                             : QPoint(r.left() + 1, r.bottom() - 1);
      if (!isColour(image.pixel(corner), back)) cut += " " + std::to_string(c.id);
    }
    EXPECT_EQ(cut, "") << "controls of page " << id << " cut at the bottom";
  };
  const SocialPageFields social = SocialFieldsOf(edition);
  checkPage(kSocialPage, kLowerBlockBack,
            [](const kit::ControlDef& c) { return c.id >= kFirstLowerBlockLabel && c.id <= kLastLowerBlockLabel; });
  checkPage(kSocialPage, kSocialBack, [&](const kit::ControlDef& c) {
    return c.kind == kit::ControlKind::Edit && c.id >= social.firstCleared && c.id <= social.lastCleared &&
           c.id != social.employerSickDays && !(c.id == kTerminationCodeField && HidesTerminationCode(edition));
  });
  ASSERT_TRUE(PressKeys(display, window, {"F6"}));
  checkPage(kHealthPage, kHealthBack, [&](const kit::ControlDef& c) {
    const bool hidden = (c.id == kMaternityIncomeField || c.id == kBenefitBaseField) && !ShowsBenefitParts(edition);
    return c.kind == kit::ControlKind::Edit && c.id >= kHealthIncomeField && c.id <= kMonthlyTaxField && !hidden;
  });
}

INSTANTIATE_TEST_SUITE_P(Editions, MeskDesktop,
                         ::testing::Values(EditionCase{payroll::Edition::mesk, 2026, "mesk"},
                                           EditionCase{payroll::Edition::ME20, 2020, "ME20"},
                                           EditionCase{payroll::Edition::ME18, 2018, "ME18"},
                                           EditionCase{payroll::Edition::ME16, 2016, "ME16"},
                                           EditionCase{payroll::Edition::ME14, 2014, "ME14"}),
                         [](const ::testing::TestParamInfo<EditionCase>& info) {
                           return std::string(info.param.program);
                         });

}  // namespace
}  // namespace mesk_test
