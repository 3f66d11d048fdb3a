// The whole program in-process: start-up and its refusals, the window, the
// payroll sheet of every kind of scope with its pages, the remembered
// choices, the recapitulations, the single-user rule and F10.
#include <signal.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/os/system_reason.h"
#include "shared/connections/single_user.h"
#include "shared/engine/check_database.h"
#include "shared/engine/engine_test_access.h"
#include "shared/text/field.h"
#include "support/calculator_stand_in.h"
#include "wz32_fixture.h"

namespace wz32_test {
namespace {

using namespace wz32;

// Makes a check for view.expect: an empty string passes, any other text is the reason for failure.
// The row is captured by value because the check runs later, while the program plays the script.
// Row 0 stands for a list with nothing selected. A dialog that is not loaded gives a reason of its
// own instead of a null access.
std::function<std::string(const kit::Model&)> selectedScope(int row) {
  return [row](const kit::Model& m) -> std::string {
    const kit::Dialog* d = m.dialog(kScopeDialog);
    const kit::Control* c = d ? d->control(kScopeList) : nullptr;
    if (!c) return "no scope list";
    return c->selected == row ? std::string() : "scope option " + std::to_string(c->selected) + " selected";
  };
}

// The steps on the view are queued first and played once run() has the window up, so the
// expectation has to come before the call to run().
TEST_F(Wz32Test, TheWindowShowsTheFirmAndThePeriod) {
  view.expect("window",
              [](const kit::Model& m) -> std::string {
                const kit::MainWindow& w = m.mainWindow();
                if (w.title != "Virel32 - Справки, Ведомости, Списъци ..."_cp.str()) return "title";
                if (w.dialog != kFaceDialog || w.menu != kReportsMenu) return "face or menu";
                if (w.statusWidths != std::vector<int>{4500, 100, 2700, 2700}) return "status widths";
                // The status texts are compared with their padding: the program fills each of
                // these two parts to 48 characters, so the bare firm name would not match.
                if (m.statusBarGet(3) != text::padRight("Демо Търговия ООД"_cp, 48)) return "firm part";
                if (m.statusBarGet(4) != text::padRight("Месец март      2026 г."_cp, 48)) return "period part";
                return {};
              })
      .button(kExitButton);
  EXPECT_EQ(run(), 0);
  // After a normal end the engine must be closed and the file must pass the check for a closed
  // database. A missed disconnect would show here.
  EXPECT_FALSE(program.engine.isOpen());
  EXPECT_TRUE(engine::checkDatabase(dir.file("vr4-03.26"), {.closed = true}).empty());
}

// The five argument lists are a missing slot, a slot too high, a slot that is no number, a
// database name with a path in it, and nothing at all. All of them end with exit code 0 after a
// message, unlike a failed open, which gives 1.
TEST_F(Wz32Test, StartArgumentsThatAreWrongEndTheProgramWithoutOpeningTheDatabase) {
  const std::vector<std::vector<std::string>> wrong = {
      {"vr4-03.26"}, {"vr4-03.26", "17"}, {"vr4-03.26", "x3"}, {"../vr4-03.26", "03"}, {}};
  for (const auto& arguments : wrong) {
    // One answer is queued for each run because each run shows one message box.
    view.answer(kit::Answer::Ok);
    EXPECT_EQ(wz32::RunReportsProgram(program, arguments), 0);
    ASSERT_FALSE(view.messageBoxes().empty());
    EXPECT_EQ(view.messageBoxes().back().request.text, "Задали сте грешни аргументи"_cp.str());
    EXPECT_FALSE(program.engine.isOpen());
    kit::model().reset();
  }
  // The view keeps its message boxes when the model is reset, so the total over the loop must
  // equal the number of argument lists. A second box in some run would make it larger.
  EXPECT_EQ(view.messageBoxes().size(), wrong.size());
  EXPECT_TRUE(engine::checkDatabase(dir.file("vr4-03.26"), {.closed = true}).empty());
}

TEST_F(Wz32Test, ADatabaseThatCannotBeOpenedEndsTheProgram) {
  // A missing file: the open tells nobody, and neither does the program.
  EXPECT_EQ(wz32::RunReportsProgram(program, {"vr4-04.26", "03"}), 1);
  EXPECT_TRUE(view.messageBoxes().empty());
  EXPECT_FALSE(program.engine.isOpen());
  // Trying to open a missing database must not leave a new, empty file behind under that name.
  EXPECT_FALSE(std::filesystem::exists(dir.file("vr4-04.26")));
  kit::model().reset();

  // A damaged header: the engine's message.
  {
    // Opened for reading and writing together, so that the file keeps its content and a single
    // byte at offset 5 changes. Opening for output alone would cut the file to nothing and test a
    // different failure.
    std::fstream file(dir.file("vr4-03.26"), std::ios::in | std::ios::out | std::ios::binary);
    file.seekp(5);
    file.put('#');
  }
  view.answer(kit::Answer::Ok);
  EXPECT_EQ(run(), 1);
  ASSERT_EQ(view.messageBoxes().size(), 1u);
  EXPECT_NE(view.messageBoxes()[0].request.text.find("Файлът не е във формат"_cp.str()), std::string::npos)
      << cp1251::toUtf8(view.messageBoxes()[0].request.text);
  EXPECT_FALSE(program.engine.isOpen());
}

// Ten persons at six a page give two pages: one page break between them, and the title, the firm
// and a page number once on each.
TEST_F(Wz32Test, WholeFirmPayrollSheetSixPersonsAPage) {
  print_test::ViewerStandIn viewer;
  view.menu(kPayrollSheetCommand);
  scope(1).expect("the chooser again after the sheet", selectedScope(1)).button(2).button(kExitButton);
  EXPECT_EQ(run(), 0);

  const std::string file = report();
  EXPECT_EQ(viewer.starts().size(), 1u);
  // Person 4 has left, 12 has no saved salary.
  EXPECT_EQ(sheetPersons(file), (std::vector<int>{1, 2, 3, 5, 6, 7, 8, 9, 10, 11}));
  EXPECT_EQ(count(file, " \f\r\n"), 1u);
  EXPECT_EQ(count(file, "стр.  1"_cp), 1u);
  EXPECT_EQ(count(file, "стр.  2"_cp), 1u);
  EXPECT_EQ(count(file, "Р А З П Л А Щ А Т Е Л Н А"_cp), 2u);
  EXPECT_EQ(count(file, "/        Демо Търговия ООД   /"_cp), 2u);
  print_test::expectGolden(file, "payroll_sheet_firm.kwy");
}

// The seven persons of account 602 fill page 1 and one column of page 2.
TEST_F(Wz32Test, ScopesOfAGroupAShopAndAnAccount) {
  // One scope to try: the option and row to choose, then the heading and persons the sheet must
  // show for them.
  struct Case {
    int option, row;
    int key;  // the key value of that row, remembered in the user's word of its class
    std::string heading;
    std::vector<int> persons;
  };
  const Case cases[] = {
      {2, 2, 2, " Група: Търговия"_cp, {3, 9, 10}},
      {3, 3, 43, "   Цех: Цех"_cp, {5, 6, 7, 11}},
      {4, 1, 81, "Сметка: Сметка 604"_cp, {1, 2, 8}},
      {4, 2, 82, "Сметка: Сметка 602"_cp, {3, 5, 6, 7, 9, 10, 11}},
  };
  // The cases share one database, so the words remembered by one run are there in the next. Each
  // case therefore chooses its option and row explicitly and does not rely on what is preselected.
  for (const Case& c : cases) {
    print_test::ViewerStandIn viewer;
    view.menu(kPayrollSheetCommand);
    scope(c.option);
    keyValue(c.row).button(2).button(kExitButton);
    ASSERT_EQ(run(), 0);
    const std::string file = report();
    EXPECT_EQ(sheetPersons(file), c.persons) << cp1251::toUtf8(c.heading);
    // The sheet prints the scope between slashes in a field of 28 characters, so the padding is
    // part of the text searched for.
    const std::string heading = "/" + text::padRight(c.heading, 28) + "/";
    // Division rounded up: 3 persons give 8 / 6 = 1 page, 7 persons give 12 / 6 = 2.
    const std::size_t pages = (c.persons.size() + 5) / 6;
    EXPECT_EQ(count(file, heading), pages) << cp1251::toUtf8(c.heading);
    EXPECT_EQ(count(file, " \f\r\n"), pages - 1);
    EXPECT_EQ(viewer.starts().size(), 1u);
    // The last page has only as many cells as persons.
    const std::vector<std::string> all = lines(file);
    // What is left for the last page once the full pages have taken six each: 7 persons on 2 pages
    // leave 7 - 6 = 1.
    const std::size_t lastColumns = c.persons.size() - 6 * (pages - 1);
    // A row is 23 characters of label and frame and 18 for each person, so one column makes 41
    // characters and four make 95. Empty columns filled up to six would make the row longer.
    EXPECT_EQ(all.back().size(), 23 + 18 * lastColumns);
    EXPECT_EQ(UserWord(program.engine, kLastScopeOptionWord), c.option);
    // The key of a group, shop or account is kept in user word 1, 2 or 3, one less than the scope
    // option, so the three kinds do not overwrite each other.
    EXPECT_EQ(UserWord(program.engine, c.option - 1), c.key);
    // Clears the windows of this run, so that the next one starts with a fresh model.
    kit::model().reset();
  }
}

class SixPersons : public Wz32Test {
 protected:
  // The change is made in the constructor because SetUp writes the fixture to the database file
  // afterwards. With person 4 gone and those from 8 up inactive, persons 1, 2, 3, 5, 6 and 7
  // remain.
  SixPersons() {
    for (fixtures::FixturePerson& p : fixture.persons)
      if (p.linom >= 8) records::PersonRecord(p.person).setSalaryActiveWord(0);
  }
};

// The boundary case: a page that is exactly full must not be followed by a break or by an empty
// second page with its own heading.
TEST_F(SixPersons, ExactlySixPersonsMakeOnePage) {
  print_test::ViewerStandIn viewer;
  view.menu(kPayrollSheetCommand);
  scope(1).button(2).button(kExitButton);
  EXPECT_EQ(run(), 0);
  const std::string file = report();
  EXPECT_EQ(sheetPersons(file), (std::vector<int>{1, 2, 3, 5, 6, 7}));
  EXPECT_EQ(count(file, "\f"), 0u);
  EXPECT_EQ(count(file, "стр."_cp), 1u);
  EXPECT_EQ(viewer.starts().size(), 1u);
}

// Group 5 has no persons. The chooser comes back with the group option still selected, and the
// report file is not even created, so there is nothing old or empty to show.
TEST_F(Wz32Test, AScopeWithoutPersonsPrintsNothingAndAsksAgain) {
  print_test::ViewerStandIn viewer;
  view.menu(kPayrollSheetCommand);
  scope(2);
  keyValue(5).expect("asked again", selectedScope(2)).button(2).button(kExitButton);
  EXPECT_EQ(run(), 0);
  EXPECT_TRUE(viewer.starts().empty());
  EXPECT_FALSE(std::filesystem::exists(dir.file("PRN03.kwy")));
}

TEST_F(Wz32Test, TheScopeChoiceIsRememberedIntoTheNextRunAlsoWhenTheListIsCancelled) {
  print_test::ViewerStandIn viewer;
  // First run: no option remembered; a group chosen, then its list cancelled.
  view.menu(kPayrollSheetCommand)
      .expect("nothing preselected", selectedScope(0))
      .select(kScopeList, 2)
      .button(1)
      .button(2)
      .button(kExitButton);
  // The option is saved when the chooser is answered with OK, before the list of groups opens.
  // That is why cancelling the list does not lose it, and the next run finds option 2.
  EXPECT_EQ(run(), 0);
  EXPECT_TRUE(viewer.starts().empty());
  kit::model().reset();

  // The next run opens on the group, and its list on the group chosen last.
  view.menu(kPayrollSheetCommand).expect("the group option", selectedScope(2)).button(1);
  // This time the list is answered, so the key of row 3 is remembered too; the third run checks
  // that row as preselected.
  keyValue(3).button(2).button(kExitButton);
  EXPECT_EQ(run(), 0);
  kit::model().reset();
  view.menu(kPayrollSheetCommand)
      .expect("the group option", selectedScope(2))
      .button(1)
      .expect("Производство preselected",
              [](const kit::Model& m) -> std::string {
                const kit::Dialog* list = m.dialog(picklist::kKeyValueDialog);
                const kit::Control* c = list ? list->control(picklist::kKeyValueList) : nullptr;
                if (!c) return "no key-value list";
                return c->selected == 3 ? std::string() : "row " + std::to_string(c->selected);
              })
      .button(2)
      .button(kExitButton);
  EXPECT_EQ(run(), 0);
  // The third run was cancelled at its list and printed nothing, so the report file still holds
  // the sheet of the second run.
  EXPECT_EQ(sheetPersons(report()), (std::vector<int>{5, 6, 7, 11}));
}

TEST_F(Wz32Test, APersonWithoutAMonthRecordIsPassedSilently) {
  // The month record of person 5 is deleted by a separate process under another user slot, before
  // the program opens the database. The person's own record stays, so the walk still meets the
  // person and has to pass on without a message.
  ASSERT_EQ(AsOtherUser(
                dir.path(), 5,
                [](engine::RecordEngine& other) { return other.Delete(fixtures::kSampleMonthRecordOffset + 5).ok(); }),
            0);
  print_test::ViewerStandIn viewer;
  view.menu(kPayrollSheetCommand);
  scope(1).button(2).key("End");
  EXPECT_EQ(run(), 0);
  EXPECT_TRUE(view.messageBoxes().empty());
  EXPECT_EQ(sheetPersons(report()), (std::vector<int>{1, 2, 3, 6, 7, 8, 9, 10, 11}));
}

// The last three data slots (the month record of person 11 and both records
// of person 12) cut off the file: the walk fails at person 11.
TEST_F(Wz32Test, AReadFailureDuringTheWalkIsReportedAndTheSheetNotShown) {
  const std::string path = dir.file("vr4-03.26");
  // Three slots of 512 bytes are 1536 bytes off the end. The start of the file is untouched, so
  // the program still opens it and the failure comes in the middle of the report.
  std::filesystem::resize_file(path, std::filesystem::file_size(path) - 3 * 512);
  print_test::ViewerStandIn viewer;
  view.menu(kPayrollSheetCommand);
  scope(1)
      .answer(kit::Answer::Ok)
      .expect("back at the window, not at the chooser",
              [](const kit::Model& m) { return m.dialog(kScopeDialog) == nullptr ? std::string() : "chooser loaded"; })
      .key("End");
  // The failed read ends the report, not the program: the user is back at the window and the exit
  // code is still 0.
  EXPECT_EQ(run(), 0);
  ASSERT_EQ(view.messageBoxes().size(), 1u);
  EXPECT_NE(view.messageBoxes()[0].request.text.find("ReadK"), std::string::npos)
      << cp1251::toUtf8(view.messageBoxes()[0].request.text);
  EXPECT_TRUE(viewer.starts().empty());
  // The first page stays in the file as written.
  EXPECT_EQ(sheetPersons(report()), (std::vector<int>{1, 2, 3, 5, 6, 7}));
}

TEST_F(Wz32Test, AReportFileThatCannotBeWrittenIsReportedAndTheReportEnds) {
  print_test::ViewerStandIn viewer;
  // Replaces the folder that SetUp gave to the print channel. The database is opened from its own
  // folder as before, so only the writing of the report fails, with ENOENT for the folder that is
  // not there.
  program.channel.setFolder(dir.file("no such folder"));
  view.menu(kPayrollSheetCommand);
  scope(1)
      .answer(kit::Answer::Ok)
      .expect("back at the window, not at the chooser",
              [](const kit::Model& m) { return m.dialog(kScopeDialog) == nullptr ? std::string() : "chooser loaded"; })
      .key("End");
  EXPECT_EQ(run(), 0);
  ASSERT_EQ(view.messageBoxes().size(), 1u);
  // The system's reason, not a printer that nobody used.
  const std::string& shown = view.messageBoxes()[0].request.text;
  EXPECT_NE(shown.find("Справката не може да бъде записана"_cp.str()), std::string::npos) << cp1251::toUtf8(shown);
  EXPECT_NE(shown.find(os::SystemReasonText(ENOENT)), std::string::npos) << cp1251::toUtf8(shown);
  EXPECT_TRUE(viewer.starts().empty());
  EXPECT_EQ(engine::EngineTestAccess::session(program.engine).resultCode, 0);  // shown, so cleared
}

TEST_F(Wz32Test, ClosingTheWindowEndsTheProgram) {
  view.close();
  EXPECT_EQ(run(), 0);
  EXPECT_FALSE(program.engine.isOpen());
  EXPECT_TRUE(engine::checkDatabase(dir.file("vr4-03.26"), {.closed = true}).empty());
}

// OK with nothing selected acts like leaving: the script needs no second answer at the chooser,
// and user word 14, which holds the last scope option, stays 0.
TEST_F(Wz32Test, OkWithoutAnOptionLeavesTheReport) {
  print_test::ViewerStandIn viewer;
  view.menu(kPayrollSheetCommand).button(1).key("End");
  EXPECT_EQ(run(), 0);
  EXPECT_TRUE(viewer.starts().empty());
  EXPECT_EQ(program.engine.userWord(14), 0);
}

TEST_F(Wz32Test, ThePayLineChooserRemembersTheLineChosenForEachList) {
  // The chooser is called directly here, not through run(), so the test itself must start the kit
  // and load the dialog that the chooser opens over.
  ASSERT_EQ(kit::start("wz32"), 0);
  ASSERT_EQ(kit::dialogLoad(kFaceDialog), 0);  // the caller's dialog
  const records::SettingsRecords views(fixture.settings);
  int entry = -1;
  std::string entryText;
  SetUserWord(program.engine, kLastAccrualWord, 40);  // out of range: the last entry
  view.expect("the last accrual line preselected",
              [](const kit::Model& m) {
                const kit::Control* c = m.dialog(kItemDialog)->control(kItemList);
                if (c->selected != 21) return "row " + std::to_string(c->selected);
                const kit::Control* prompt = m.dialog(kItemDialog)->control(kItemPrompt);
                return prompt->text == "Изберете вид начисление "_cp.str() ? std::string() : std::string("prompt");
              })
      .select(kItemList, 3)
      .button(1);
  // The steps queued above are played inside this call, which returns once the dialog is answered.
  ChooseListItem(kFaceDialog, kAccrualLines, entry, entryText, program.engine, views.payItemTables);
  // The result is the row in the list, not the number of the pay line: the list leaves out some
  // lines, so the two differ. The row is also what the user word remembers.
  EXPECT_EQ(entry, 3);
  EXPECT_EQ(entryText, text::padRight("Осн. заплата"_cp, 15));  // accrual line 8
  EXPECT_EQ(UserWord(program.engine, kLastAccrualWord), 3);

  // Cancelled: nothing chosen, the remembered deduction line unchanged.
  SetUserWord(program.engine, kLastDeductionWord, 5);
  view.expect("the deduction remembered",
              [](const kit::Model& m) {
                const kit::Control* c = m.dialog(kItemDialog)->control(kItemList);
                return c->selected == 5 && c->items.size() == 24u ? std::string() : std::string("deduction list");
              })
      .select(kItemList, 7)
      .button(2);
  ChooseListItem(kFaceDialog, kDeductionLines, entry, entryText, program.engine, views.payItemTables);
  // Cancelling overwrites both results from the call before, with 0 and 15 spaces, so a caller can
  // tell it from a choice. Row 7 was selected but not confirmed, so the remembered word stays 5.
  EXPECT_EQ(entry, 0);
  EXPECT_EQ(entryText, std::string(15, ' '));
  EXPECT_EQ(UserWord(program.engine, kLastDeductionWord), 5);
}

TEST_F(Wz32Test, RecapitulationOfTheWholeFirmAndOfAShop) {
  print_test::ViewerStandIn viewer;
  std::string firmReport;
  view.menu(kRecapitulationsCommand);
  // Both recapitulations go to the same report file, so the first has to be read before the second
  // replaces it. The expectation step serves as the place to do that; its empty result lets the
  // script go on.
  scope(1).expect("first recapitulation shown", [&](const kit::Model&) {
    firmReport = report();
    return std::string();
  });
  scope(3);
  keyValue(3).button(2).button(kExitButton);
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(viewer.starts().size(), 2u);
  // The heading counts the persons included out of the current ones: twelve without person 4 are
  // 11, and person 12 has no saved salary, which leaves 10. The shop of persons 5, 6, 7 and 11
  // gives 4 of 4.
  EXPECT_NE(firmReport.find(" 03.2026г.- Демо Търговия ООД    - <<  Обща рекапитулация  >>  "_cp.str() +
                            std::string(4, ' ') + "/   10 от   11"_cp.str()),
            std::string::npos)
      << cp1251::toUtf8(firmReport.substr(0, 200));
  const std::string shopReport = report();
  EXPECT_NE(shopReport.find(" 03.2026г.- Демо Търговия ООД    -    Цех: Цех"_cp.str()), std::string::npos)
      << cp1251::toUtf8(shopReport.substr(0, 200));
  EXPECT_NE(shopReport.find("/    4 от    4"_cp.str()), std::string::npos);
}

TEST_F(Wz32Test, PersonnelViewPicksOnePersonAfterTheOther) {
  print_test::ViewerStandIn viewer;
  std::vector<std::string> reports;
  // Keeps a copy of the report after each person, since the next one is written to the same file.
  auto keep = [&](const kit::Model&) {
    reports.push_back(report());
    return std::string();
  };
  view.menu(kPersonnelViewCommand);
  scope(4);
  keyValue(1)
      .select(picklist::kRecordList, 2)
      .button(1)
      .expect("printed", keep)
      .select(picklist::kRecordList, 1)
      .button(1)
      .expect("printed", keep)
      .button(2)  // the list: back to the scope chooser
      .button(2)
      .button(kExitButton);
  EXPECT_EQ(run(), 0);
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_EQ(viewer.starts().size(), 2u);
  // Row 2 was chosen first and row 1 after it, so the second person's report must come before the
  // first's.
  EXPECT_NE(reports[0].find(" 03.2026г.- Демо Търговия ООД    - Мария"_cp.str()), std::string::npos)
      << cp1251::toUtf8(reports[0].substr(0, 200));
  EXPECT_NE(reports[1].find(" 03.2026г.- Демо Търговия ООД    - Иван"_cp.str()), std::string::npos);
}

TEST_F(Wz32Test, SingleUserMaintenanceEndsTheProgramAtTheNextButton) {
  // Another process claims the database for itself alone and ends; the claim still holds when the
  // program starts. The program opens all the same and notices it at the next button.
  ASSERT_EQ(AsOtherUser(dir.path(), 5,
                        [](engine::RecordEngine& other) {
                          return connections::RequireSingleUser(other) == connections::SingleUser::Alone;
                        }),
            0);
  print_test::ViewerStandIn viewer;
  view.button(kPayrollSheetCommand);  // ends the program before the sheet runs
  EXPECT_EQ(run(), 0);
  // The button step was used up, so the program did receive the press and ended on it, without
  // loading the scope chooser.
  EXPECT_EQ(view.remaining(), 0u);
  EXPECT_EQ(kit::model().dialog(kScopeDialog), nullptr);
  EXPECT_TRUE(viewer.starts().empty());
}

TEST_F(Wz32Test, SingleUserMaintenanceEndsTheProgramWhenTheUserLeavesAReport) {
  ASSERT_EQ(AsOtherUser(dir.path(), 5,
                        [](engine::RecordEngine& other) {
                          return connections::RequireSingleUser(other) == connections::SingleUser::Alone;
                        }),
            0);
  print_test::ViewerStandIn viewer;
  // Chosen from the menu, the sheet still runs and is shown once; the single-user rule takes
  // effect when the user leaves the report. With the button in the test before, it took effect
  // ahead of the sheet.
  view.menu(kPayrollSheetCommand);
  scope(1).button(2);  // nothing after it: the program must end by itself
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(viewer.starts().size(), 1u);
}

TEST_F(Wz32Test, F10StartsOneCalculatorEndedWithTheProgram) {
  const testing_support::CalculatorStandIn calculator(dir.path());
  program.calculator.program = calculator.program();
  calculator.askThreeTimes(view, kCalculatorCommand).key("Ctrl+E");
  EXPECT_EQ(run(), 0);
  // Three requests must give one process, and that process must be gone after the program ends.
  // The process number can still be read from the program object after the run.
  calculator.expectStartedOnceAndEnded(program.calculator.pid());
}

}  // namespace
}  // namespace wz32_test
