/*
 * Drives the choice of a month and then a year through a scripted view, and checks the rows marked
 * at the start, the texts returned and what a cancel leaves behind. The script is queued on the
 * view before ChoosePeriod is called, because that one call runs through both lists. The engine's
 * session period decides which rows open marked, and the fixture's options hold the database name
 * that a choice may rewrite. Where remaining() is checked, zero shows that the whole script was
 * used up.
 */
#include <gtest/gtest.h>

#include "connections_fixture.h"
#include "kit_session.h"
#include "platform/os/cp1251.h"
#include "shared/connections/choose_period.h"
#include "shared/dates/period.h"
#include "shared/engine/engine_test_access.h"

namespace connections_test {
namespace {

using namespace cp1251::literals;
using connections::ChoosePeriod;

const std::string kMonthTitle = "Изберете МЕСЕЦ"_cp;
const std::string kYearTitle = "Изберете ГОДИНА"_cp;

TEST(PeriodChooser, ListsAndPeriodTexts) {
  ASSERT_EQ(connections::MonthEntries().size(), 12u);
  EXPECT_EQ(connections::MonthEntries()[0], std::string(" Януари   "_cp));
  EXPECT_EQ(connections::MonthEntries()[8], std::string(" Септември"_cp));
  ASSERT_EQ(connections::YearEntries().size(), 24u);
  // The list runs from 2014 to 2037, 24 rows counted from 1, so a year stands on row year - 2013.
  EXPECT_EQ(connections::YearEntries().front(), "   2014 ");
  EXPECT_EQ(connections::YearEntries().back(), "   2037 ");
  // The text holds the period twice, as MM.YY and as MMYY, and ends in two blanks: 5 + 1 + 4 + 2 =
  // 12 characters.
  EXPECT_EQ(dates::Period::OfMonthYear2(3, 26).chooserText(), "03.26 0326  ");
  EXPECT_EQ(dates::Period::OfMonthYear2(12, 37).chooserText(), "12.37 1237  ");
}

TEST(PeriodChooser, PreselectsTheOpenPeriodWhenTheListsHoldIt) {
  // A month outside 1..12, zero and negative ones included, falls back to row 1 instead of
  // failing.
  const std::pair<int, int> months[] = {{0, 1}, {1, 1}, {5, 5}, {12, 12}, {13, 1}, {-3, 1}};
  for (auto [open, row] : months) EXPECT_EQ(connections::PreselectedMonth(open), row) << open;
  // 2026 gives row 2026 - 2013 = 13. The years 2013 and 2038 lie just outside the list and fall
  // back to row 1.
  const std::pair<int, int> years[] = {{0, 1}, {2013, 1}, {2014, 1}, {2026, 13}, {2037, 24}, {2038, 1}};
  for (auto [open, row] : years) EXPECT_EQ(connections::PreselectedYearRow(open), row) << open;
}

TEST(PeriodChooser, MonthThenYearGiveThePeriodAndInModeOneTheDatabaseName) {
  ConnectionsFixture f;
  KitSession kit;
  ASSERT_EQ(kit.loaded, connections::ResourceLoad::Loaded);
  engine::EngineTestAccess::session(f.engine).period = dates::Period::OfMonth(5, 2026);
  // May 2026 marks rows 5 and 13. The script moves the month to row 3 and accepts the year as
  // marked, so the result is 03.26.
  kit.view.expect("month list", listShows(5, kMonthTitle))
      .select(connections::kPeriodList, 3)
      .button(1)
      .expect("year list", listShows(13, kYearTitle))
      .key("Enter");
  std::string answer, period;
  ASSERT_EQ(ChoosePeriod(connections::kChooseDatabase, answer, period, f.engine, f.options.databaseName),
            connections::PeriodChoice::Chosen);
  EXPECT_EQ(period, "03.26 0326  ");
  EXPECT_FALSE(connections::IsCancelledAnswer(answer));
  EXPECT_EQ(answer.size(), 64u);
  // Only the month changes here; the name keeps its prefix and the trailing blank that makes it
  // ten characters.
  EXPECT_EQ(f.options.databaseName, "vr4-03.26 ");
  EXPECT_EQ(kit::model().dialog(connections::kPeriodDialog), nullptr);  // unloaded
  EXPECT_EQ(kit.view.remaining(), 0u);
}

TEST(PeriodChooser, ModeTwoLeavesTheDatabaseNameAlone) {
  ConnectionsFixture f;
  KitSession kit;
  engine::EngineTestAccess::session(f.engine).period = dates::Period::OfMonth(12, 2037);
  // December 2037 marks the last row of both lists. The month is accepted as it stands and the
  // year moves to row 1, 2014, which gives 12.14.
  kit.view.expect("month list", listShows(12, kMonthTitle))
      .button(1)
      .expect("year list", listShows(24, kYearTitle))
      .select(connections::kPeriodList, 1)
      .button(1);
  std::string answer, period;
  ASSERT_EQ(ChoosePeriod(connections::kChoosePeriodOnly, answer, period, f.engine, f.options.databaseName),
            connections::PeriodChoice::Chosen);
  EXPECT_EQ(period, "12.14 1214  ");
  EXPECT_EQ(f.options.databaseName, "vr4-05.26 ");
}

TEST(PeriodChooser, CancelOnEitherListChangesNothing) {
  struct Cancel {
    const char* label;
    std::function<void(kit::ScriptView&)> script;
  };
  // The two year-list cases accept a month first, so they show that a month already chosen is
  // dropped as well.
  const Cancel cancels[] = {
      {"Cancel on the month list", [](kit::ScriptView& v) { v.select(connections::kPeriodList, 7).button(2); }},
      {"Esc on the month list", [](kit::ScriptView& v) { v.key("Esc"); }},
      {"Cancel on the year list",
       [](kit::ScriptView& v) {
         v.select(connections::kPeriodList, 7).button(1).select(connections::kPeriodList, 3).button(2);
       }},
      {"Esc on the year list", [](kit::ScriptView& v) { v.button(1).key("Esc"); }},
  };
  for (const Cancel& c : cancels) {
    SCOPED_TRACE(c.label);
    ConnectionsFixture f;
    KitSession kit;
    c.script(kit.view);
    // Both strings start filled, so the checks can tell a value left alone from one overwritten:
    // the answer is replaced, the period is not.
    std::string answer = "previous", period = "01.25 0125  ";
    EXPECT_EQ(ChoosePeriod(connections::kChooseDatabase, answer, period, f.engine, f.options.databaseName),
              connections::PeriodChoice::Cancelled);
    EXPECT_TRUE(connections::IsCancelledAnswer(answer));
    // "esc" and 61 blanks make 64 characters, the same length as an accepted answer.
    EXPECT_EQ(answer, "esc" + std::string(61, ' '));
    EXPECT_EQ(period, "01.25 0125  ");
    EXPECT_EQ(f.options.databaseName, "vr4-05.26 ");
    EXPECT_EQ(kit::model().dialog(connections::kPeriodDialog), nullptr);
    EXPECT_EQ(kit.view.remaining(), 0u);
  }
}

TEST(SharedResources, JoinTheProgramsOwn) {
  KitSession kit;
  kit::Resources own;
  kit::ResourceError error;
  ASSERT_TRUE(kit::parseResources("dialog 101 100 50 \"main\"\nend\n", "own.res", own, error)) << error.text();
  // The program's own dialog goes in before the shared load, so finding both dialogs afterwards
  // proves that the load adds to the resources and does not replace them.
  kit::start(std::move(own));
  ASSERT_EQ(connections::LoadSharedResources(), connections::ResourceLoad::Loaded);
  EXPECT_NE(kit::model().resources().dialog(101), nullptr);
  EXPECT_NE(kit::model().resources().dialog(connections::kPeriodDialog), nullptr);
}

}  // namespace
}  // namespace connections_test
