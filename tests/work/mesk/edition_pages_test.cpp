// Each edition on a database of its data years, in-process through the
// scripted kit: its own pages (fields, captions, read-only fields, the focus
// start and the Enter order), what typed keys store and show, and what F3
// writes, as one table per edition.
#include <optional>

#include "mesk_fixture.h"
#include "shared/engine/check_database.h"
#include "shared/records/person_month_record.h"
#include "shared/records/person_record.h"
#include "shared/text/field.h"

namespace mesk_test {
namespace {

using namespace mesk;
using payroll::Edition;
namespace mf = records::month_field;
namespace pf = records::person_field;

// A check for the script returns an empty string when it holds and otherwise a text saying what
// was found instead. The number is captured by value because the check runs later, while the
// program plays the script. The insurance dialog must exist by then, as its pointer is used
// directly.
std::function<std::string(const kit::Model&)> focusOn(int id) {
  return [id](const kit::Model& m) -> std::string {
    const int focus = m.dialog(kInsuranceDialog)->focus;
    return focus == id ? std::string() : "focus on " + std::to_string(focus);
  };
}

// Both the number of rows and the chosen row must match. A missing page or combo gives a failure
// text rather than a null pointer, so an edition without this combo is reported by its field
// number.
std::function<std::string(const kit::Model&)> comboRow(int combo, std::size_t rows, int row) {
  return [=](const kit::Model& m) -> std::string {
    const kit::Dialog* d = m.dialog(kSocialPage);
    const kit::Control* c = d ? d->control(combo) : nullptr;
    if (c == nullptr) return "no combo " + std::to_string(combo);
    return c->items.size() == rows && c->selected == row
               ? std::string()
               : "combo rows " + std::to_string(c->items.size()) + ", row " + std::to_string(c->selected);
  };
}

// Stricter than the hidden state: a hidden control still exists on the page and would fail this
// check. The page itself has to exist.
std::function<std::string(const kit::Model&)> absent(int page, int id) {
  return [=](const kit::Model& m) -> std::string {
    return m.dialog(page)->control(id) == nullptr ? std::string() : "field " + std::to_string(id) + " exists";
  };
}

// The list row of person 2 (Мария): the editions for 2015 to 2020 sort
// their list by the first five characters, the others list in file order.
int ListRowOfPerson2(Edition e) { return ListFormOf(e) == picklist::ListForm::WorkFiles ? 6 : 2; }

// One step of a table: a combo row chosen, or a text typed (nullptr: the
// field entered again as it is) and Enter pressed; then what the field shows
// and where the focus is.
struct Step {
  int field;
  const char* typed;
  // nullptr leaves the shown text unchecked, which the combo steps use.
  const char* shown;  // UTF-8
  // 0 leaves the focus unchecked.
  int focusAfter;
  // Because 0 means an ordinary field, a step cannot choose row 0 of a combo.
  int comboRow = 0;  // > 0: choose this row of the combo `field` instead
};

// A value F3 wrote: a field of the person (P) or month (M) record, element
// `element` of it; a text field holds `text`.
struct StoredValue {
  // 'P' is read from the engine's area 1; another letter means area 2, the month.
  char record;
  const records::FieldLayout* field;
  // One double serves the integer and both real types; the type in the field's layout decides how
  // it is compared. It is ignored for a text field.
  double value;
  // Counted from 1, so the field at offset 3 from the first insured days is element 4.
  int element = 1;
  // Compared only for a text field. Such a row still has to give a value and an element before it,
  // as in 0, 1, "20000 ".
  const char* text = "";
};

// What one edition is expected to show and store. The social steps are played before the health
// steps, and the stored values are those left after both, so a value typed early may be replaced
// by a later step.
struct EditionTable {
  Edition edition;
  int year;
  int firstField;
  std::vector<std::pair<int, int>> states;            // field, state when the person is shown
  std::vector<std::pair<int, const char*>> captions;  // label, text (UTF-8, trailing blanks dropped)
  std::vector<int> absentFields;                      // of the social page
  int combo;
  std::size_t comboRows;
  std::vector<Step> social, health;
  std::vector<StoredValue> stored;
};

class EditionPages : public MeskTest {
 protected:
  // First a database is built for the year, then the script is put together, and only
  // RunInsuranceEntry plays it against the window. After the program has ended, a second engine
  // reads the person back from the file and compares the stored values.
  void Run(const EditionTable& t) {
    SCOPED_TRACE(EditionProgram(t.edition));
    const std::string database = fixtures::DatabaseFileName(3, t.year);
    ASSERT_EQ(fixtures::BuildDatabase(dir.path(), fixtures::SampleCompany(3, t.year)), 0);
    entry.edition = t.edition;

    kit::ScriptView& s = choose(ListRowOfPerson2(t.edition));
    // The combo is checked before any step, so row 1 is the choice of person 2 as the sample
    // company has it.
    s.expect("focus start", focusOn(t.firstField)).expect("the combo", comboRow(t.combo, t.comboRows, 1));
    for (const auto& [id, st] : t.states) s.expect("state of " + std::to_string(id), state(id, st));
    // Trailing blanks are dropped from the label before the comparison, but leading ones count,
    // since some captions are indented. The wanted text is converted to code page 1251 once and
    // turned back to UTF-8 only for the message.
    for (const auto& [id, text] : t.captions)
      s.expect("caption " + std::to_string(id), [id, want = cp1251::fromUtf8(text)](const kit::Model& m) {
        const kit::Control* c = control(m, id);
        if (c == nullptr) return "no label " + std::to_string(id);
        const std::string shown(text::trimRight(c->text));
        return shown == want ? std::string()
                             : "label " + std::to_string(id) + " reads \"" + cp1251::toUtf8(shown) + "\"";
      });
    for (int id : t.absentFields) s.expect("no field " + std::to_string(id), absent(kSocialPage, id));
    // Adds the steps of one page to the script in table order. The order matters, because a choice
    // in the combo can open, close or clear the fields that later steps use.
    auto steps = [&](const std::vector<Step>& list) {
      for (const Step& step : list) {
        const std::string what =
            std::to_string(step.field) + (step.typed ? std::string(" \"") + step.typed + "\"" : "");
        // A combo step needs no Enter: choosing the row is the whole action.
        if (step.comboRow > 0) {
          s.focus(step.field).select(step.field, step.comboRow);
        } else {
          // The focus is put on the field first, so each step starts from its own field wherever
          // the previous Enter led. Without a typed text Enter confirms what is already there,
          // which shows that passing through a field does not change its value.
          s.focus(step.field);
          if (step.typed != nullptr) s.type(step.field, cp1251::fromUtf8(step.typed));
          s.key("Enter");
        }
        if (step.shown != nullptr) s.expect(what + " shows", field(step.field, cp1251::fromUtf8(step.shown)));
        if (step.focusAfter != 0) s.expect(what + ": focus", focusOn(step.focusAfter));
      }
    };
    steps(t.social);
    // The key stands between the two lists because the health steps use fields of the other page.
    s.key("F6");
    steps(t.health);
    // An empty inactive line is the sign that the save went through; after a refused save it reads
    // "Записът не е активен!", as the last test expects. The exit button then ends the program so
    // that the call below can return.
    s.key("F3").expect("saved", field(kInactiveLine, "")).button(kExitButton);
    // A failure here stops the test, since the stored values mean nothing if the program did not
    // end properly.
    ASSERT_EQ(mesk::RunInsuranceEntry(entry, {database, "03"}), 0);
    // The check asks for a closed database, so it belongs after the program has ended and before
    // the reader below opens the file.
    EXPECT_TRUE(engine::checkDatabase(dir.file(database), {.closed = true}).empty());

    // A separate engine reads the file from the work folder, so a value that the program only kept
    // in memory and never wrote does not pass.
    engine::RecordEngine reader;
    records::SettingsImages settings{};
    reader.setWorkFolder(dir.path());
    ASSERT_TRUE(reader.Defin({.databaseName = database + " ", .userSlot = 9}).ok());
    // The settings have to be loaded before the person, because ReadPerson is given the parameters
    // from them.
    ASSERT_TRUE(record_io::LoadSettingsRecords(reader, settings).ok());
    ASSERT_TRUE(record_io::ReadPerson(reader, records::SettingsRecords(settings).parameters, 2).ok());
    for (const StoredValue& v : t.stored) {
      // ReadPerson has filled both areas by now: the person in area 1, the month in area 2.
      const records::ConstImageView<records::kFileRecordBytes> stored(reader.area(v.record == 'P' ? 1 : 2));
      const records::FieldLayout& f = *v.field;
      const std::string where = std::string(1, v.record) + " " + std::string(f.name) + " " + std::to_string(v.element);
      // The layout's type picks the getter. For a 4-byte real both sides are narrowed to float,
      // because 12.35 held in four bytes is not equal to 12.35 as a double. Whatever is not one of
      // the three number types is compared as text.
      switch (f.type) {
        case records::FieldType::Int16: EXPECT_EQ(stored.getInt16(f, v.element), v.value) << where; break;
        case records::FieldType::Real4:
          EXPECT_FLOAT_EQ(static_cast<float>(stored.getReal4(f, v.element)), static_cast<float>(v.value)) << where;
          break;
        case records::FieldType::Real8: EXPECT_DOUBLE_EQ(stored.getReal8(f, v.element), v.value) << where; break;
        default: EXPECT_EQ(stored.getText(f, v.element), v.text) << where; break;
      }
    }
    // Holds for each edition after F3, whatever its table lists.
    EXPECT_EQ(records::ConstPersonRecord(reader.area(1)).insuranceActiveWord(), 1);
    reader.EndP().ignore();
  }
};

constexpr int kEnabled = kit::Enabled, kReadOnly = kit::ReadOnly, kHidden = kit::Hidden;

// Indicator 13 is read-only at first, so the combo step comes before it: row 13 is type 16, which
// opens both work time codes. A 7 is refused, the field shows 0 again and keeps the focus, while 3
// and 6 are stored. The hours 8,5 typed with a comma show as 8.5. The typed termination code 2
// ends as "20000 ", with the other four digits at 0.
TEST_F(EditionPages, ME20) {
  Run({.edition = Edition::ME20,
       .year = 2020,
       .firstField = kWorkTimeCode1Field,
       .states = {{kWorkTimeCode1Field, kReadOnly},
                  {kTerminationCodeField, kEnabled},
                  {kTerminationCodeLabel, kEnabled},
                  {kFirstInsuredDaysField + 4, kEnabled},
                  {kEmployerSickDaysField, kReadOnly},
                  {kMaternityIncomeField, kHidden},
                  {kPersonalHealthPercentField, kReadOnly}},
       .captions = {{kTerminationCodeLabel, "15.1. Код за прекратяване на осигуряването"}},
       .absentFields = {},
       .combo = kInsuredTypeCombo,
       .comboRows = 24,
       .social = {{kInsuredTypeCombo, nullptr, nullptr, 0, 13},          // 16: indicator 13 opens
                  {kWorkTimeCode1Field, "7", "0", kWorkTimeCode1Field},  // above 6: refused
                  {kWorkTimeCode1Field, "3", "3", kWorkTimeCode2Field},
                  {kWorkTimeCode1Field, nullptr, "3", kWorkTimeCode2Field},  // entered again, kept
                  {kWorkTimeCode2Field, "6", "6", kFirstStartDayField},
                  {kTerminationCodeField, "2", "2", kInsuredDaysCodeField},  // 15.1 typed
                  {kWorkedHoursField, "8,5", "  8.5", kOvertimeHoursField},
                  {kOvertimeHoursField, "2", "  2.0", kWorkTimeCode1Field}},  // the last field: back to 13
       .health = {{kGrossPayField, "1000", "   1000.00", kTaxableIncomeField}},
       .stored = {{'P', &pf::insuredTypeChoice, 16},
                  {'P', &pf::insuredType, 16},
                  {'P', &pf::workTimeCode1, 3},
                  {'P', &pf::workTimeCode2, 6},
                  {'P', &pf::workedHoursTotal, 8.5},
                  {'P', &pf::overtimeHours, 2.0},
                  {'P', &pf::declaredGrossPay, 1000},
                  {'P', &pf::terminationCodes, 0, 1, "20000 "}}});
}

// The controls hold other indicators than their names say: the sick days field takes the 160 hours
// of 16.7, stored in workedHoursTotal, and the worked hours field takes the 4 hours of 16.8,
// stored in overtimeHours. The overtime field does not exist here. Indicator 16.5 is read-only
// when the person is shown but keeps its place in the Enter order. A sum of 12,345 is shown and
// stored as 12.35.
TEST_F(EditionPages, ME18) {
  Run({.edition = Edition::ME18,
       .year = 2018,
       .firstField = kWorkTimeCode1Field,
       .states = {{kFirstInsuredDaysField + 4, kReadOnly},
                  {kEmployerSickDaysField, kEnabled},
                  {kWorkedHoursField, kEnabled},
                  {kTerminationCodeField, kEnabled},
                  {kVoluntaryPensionField, kEnabled},
                  {kMaternityIncomeField, kHidden}},
       .captions = {{kTerminationCodeLabel, "15.1. Код за прекратяване на осигуряването"},
                    {kFirstHealthLabel + 3, "17.Осигур. доход при временна неработоспособност със ЗО"},
                    {kFirstHealthLabel + 10, "31. Облагаем доход"}},
       .absentFields = {kOvertimeHoursField, kLastSocialField, kFirstSocialLabel + 9},  // no row 16.5
       .combo = kInsuredTypeCombo,
       .comboRows = 24,
       .social = {{kInsuredTypeCombo, nullptr, nullptr, 0, 13},
                  {kWorkTimeCode1Field, "2", "2", kWorkTimeCode2Field},
                  {kWorkTimeCode2Field, "7", "0", kWorkTimeCode2Field},
                  {kWorkTimeCode2Field, "5", "5", kFirstStartDayField},
                  {kFirstInsuredDaysField, "20", "20", kFirstInsuredDaysField + 1},
                  {kFirstInsuredDaysField + 3, "2", " 2", kFirstInsuredDaysField + 4},
                  {kEmployerSickDaysField, "160", "160.0", kWorkedHoursField},              // 16.7
                  {kWorkedHoursField, "4", "  4.0", kWorkTimeCode1Field}},                  // 16.8, then back to 13
       .health = {{kVoluntaryPensionField, "12,345", "     12.35", kVoluntaryHealthField},  // 32 and 33 kept
                  {kVoluntaryHealthField, "7", "      7.00", kNetPayField}},
       .stored = {{'P', &pf::workTimeCode1, 2},
                  {'P', &pf::workTimeCode2, 5},
                  {'P', &pf::insuredDays, 20, 1},
                  {'P', &pf::insuredDays, 2, 4},
                  {'P', &pf::workedHoursTotal, 160},
                  {'P', &pf::overtimeHours, 4},
                  {'P', &pf::voluntaryPensionContributions, 12.35},
                  {'P', &pf::voluntaryHealthContributions, 7}}});
}

// Type 16 is row 14 here, not 13 as in the table for 2020. The first choice sets the termination
// code to 2 without typing. The second, row 21, is type 28 and undoes it: the codes return to 0,
// the insured days code shows 00, and the work time code 3 typed in between is stored as 0. The
// table lists what is left after the second choice, so type 16 no longer appears in it.
TEST_F(EditionPages, ME16) {
  Run({.edition = Edition::ME16,
       .year = 2016,
       .firstField = kWorkTimeCode1Field,
       .states = {{kFirstInsuredDaysField + 4, kReadOnly},
                  {kTerminationCodeField, kEnabled},
                  {kVoluntaryPensionField, kEnabled}},
       .captions = {{kFirstSocialLabel + 4, "16.Дни в осигуряване – общо /зачетени за трудов стаж/"},
                    {kFirstSocialLabel + 16, "21.Осигур.доход, върху който се дължат осиг. вноски /без т.19/"},
                    {kFirstHealthLabel, "    Осигурителен доход за ЗО  /т.19 + т.21 /"}},
       .absentFields = {kTerminationCodeLabel, kOvertimeHoursField},  // no row 15.1
       .combo = kInsuredTypeCombo,
       .comboRows = 24,
       .social = {{kInsuredTypeCombo, nullptr, nullptr, 0, 14},  // 16: the codes become "20000 "
                  {kTerminationCodeField, nullptr, "2", kInsuredDaysCodeField},
                  {kWorkTimeCode1Field, "3", "3", kWorkTimeCode2Field},
                  {kWorkTimeCode1Field, nullptr, "3", kWorkTimeCode2Field},
                  {kInsuredTypeCombo, nullptr, nullptr, 0, 21},  // 28: codes 0 and indicator 21 0
                  {kTerminationCodeField, nullptr, "0", kInsuredDaysCodeField},
                  {kInsuredDaysCodeField, nullptr, "00", kCode3Field}},
       .health = {},
       .stored = {{'P', &pf::insuredTypeChoice, 28},
                  {'P', &pf::insuredType, 28},
                  {'P', &pf::terminationCodes, 0, 1, "00000 "},
                  {'M', &mf::socialInsurableIncome, 0.0},
                  {'P', &pf::workTimeCode1, 0}}});
}

// The same edition also serves 2015. The choice and the type part ways here: row 23 stores 98 as
// the choice but 12 as the type. Enter in the first insured days field then shows 0 and moves on,
// although nothing was typed there.
TEST_F(EditionPages, ME16PensionersChoice98IsType12) {
  Run({.edition = Edition::ME16,
       .year = 2015,
       .firstField = kWorkTimeCode1Field,
       .states = {},
       .captions = {},
       .absentFields = {},
       .combo = kInsuredTypeCombo,
       .comboRows = 24,
       .social = {{kInsuredTypeCombo, nullptr, nullptr, 0, 23},
                  {kFirstInsuredDaysField, nullptr, " 0", kFirstInsuredDaysField + 1}},
       .health = {},
       .stored = {{'P', &pf::insuredTypeChoice, 98},
                  {'P', &pf::insuredType, 12},
                  {'P', &pf::terminationCodes, 0, 1, "00000 "}}});
}

// There is no insured type combo; its place is taken by the work time code 1 field, whose row 1 is
// stored as 1. A 5 in indicator 13 is not refused as a high value is in the tables for 2018 and
// 2020: it becomes 1 and the focus moves on. The sick days field takes 16.6 and is stored in
// sixthDayWord. Enter reaches 16.8 before 16.7, and also stops at the worked hours field, which is
// read-only.
TEST_F(EditionPages, ME14) {
  Run({.edition = Edition::ME14,
       .year = 2014,
       .firstField = kWorkTimeCode2Field,
       .states = {{kWorkTimeCode2Field, kEnabled},
                  {kWorkedHoursField, kReadOnly},
                  {kTerminationCodeField, kEnabled},
                  {kPersonalHealthPercentField, kEnabled},
                  {kMaternityIncomeField, kEnabled},
                  {kBenefitBaseField, kEnabled},
                  {kEmployerHealthPercentField, kReadOnly},
                  {kTaxableIncomeField, kReadOnly},
                  {kMonthlyTaxField, kEnabled}},
       .captions = {{kFirstSocialLabel, "12.Вид социално осигурен"},
                    {kFirstSocialLabel + 10, "   16.6 Дни в професионална болест без т.16А"},
                    {kTerminationCodeLabel, "   16.8 Часове извънреден труд"},
                    {kFirstSocialLabel + 13, "   16.7 Общо отработени часове"},
                    {kMaternityIncomeLabel, "17.1  Доход за Майчинство със ЗО"},
                    {kFirstHealthLabel + 14, "31А Начислен месечен данък"}},
       .absentFields = {kInsuredTypeCombo},
       .combo = kWorkTimeCode1Field,
       .comboRows = 24,
       .social = {{kWorkTimeCode2Field, "5", "1", kFirstStartDayField},  // above 1 stored as 1
                  {kFirstInsuredDaysField, "20", "20", kFirstInsuredDaysField + 1},
                  {kFirstInsuredDaysField + 4, "1", " 1", kEmployerSickDaysField},  // 16.5
                  {kEmployerSickDaysField, "1", " 1", kWorkedHoursField},           // 16.6
                  {kOvertimeHoursField, "3", "  3.0", kLastSocialField},            // 16.8
                  {kLastSocialField, "170", "170.0", kWorkTimeCode2Field}},         // 16.7, then back to 13
       .health = {{kPersonalHealthPercentField, "2,5", "     2.500", kBenefitsHealthIncomeField},  // 22.2 typed
                  {kBenefitsHealthIncomeField, nullptr, nullptr, kMaternityIncomeField},  // 17.1 and 17.2 not skipped
                  {kMaternityIncomeField, "100", "    100.00", kBenefitBaseField},
                  {kBenefitBaseField, "50", "     50.00", kBenefitsHealthPercentField}},
       .stored = {{'P', &pf::workTimeCode1, 1},
                  {'P', &pf::workTimeCode2, 1},
                  {'P', &pf::insuredDays, 20, 1},
                  {'P', &pf::insuredDays, 1, 5},
                  {'P', &pf::sixthDayWord, 1},
                  {'P', &pf::overtimeHours, 3},
                  {'P', &pf::workedHoursTotal, 170},
                  {'P', &pf::personalHealthRate, 2.5},
                  {'P', &pf::maternityHealthIncome, 100},
                  {'P', &pf::benefitCalculationBase, 50}}});
}

// F3 first takes the field being typed; a refused value stops the save and
// the user is told what the field accepts.
TEST_F(EditionPages, ARefusedValueUnderF3IsExplained) {
  // Each value fails for its own reason: x is not a number, 40 is above 31 days, and 800 is above
  // 748 hours. A number that is too high would not do in the first row, because that edition
  // lowers it to 1 instead of refusing it.
  const struct {
    Edition edition;
    int year;
    int field;
    const char* typed;
    const char* why;
  } cases[] = {
      {Edition::ME14, 2014, kWorkTimeCode2Field, "x", " Показател 13 се въвежда като цяло число от 0 нагоре."},
      {Edition::ME18, 2018, kFirstInsuredDaysField, "40", " Дните се въвеждат като цяло число от 0 до 31."},
      {Edition::ME14, 2013, kLastSocialField, "800", " Часовете трябва да са от 0 до 748."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    // The cases share one fixture, so each gets a new script and a reset model. With the old view,
    // the message boxes of earlier cases would be counted again below.
    view = kit::ScriptView();
    kit::installView(&view);
    kit::model().reset();
    const std::string database = fixtures::DatabaseFileName(3, c.year);
    ASSERT_EQ(fixtures::BuildDatabase(dir.path(), fixtures::SampleCompany(3, c.year)), 0);
    entry.edition = c.edition;
    // No Enter is pressed after typing, so the text is still only in the field when F3 comes and
    // the save itself has to take it. The answer closes the message box; after it the record must
    // still be inactive and the focus on the refused field, so that the user can correct it.
    choose(ListRowOfPerson2(c.edition))
        .focus(c.field)
        .type(c.field, c.typed)
        .key("F3")
        .answer(kit::Answer::Ok)
        .expect("not saved", field(kInactiveLine, "Записът не е активен!"_cp))
        .expect("the focus stays", focusOn(c.field))
        .button(kExitButton);
    // A refused value is no failure of the program: it still ends with 0 through the exit button.
    ASSERT_EQ(mesk::RunInsuranceEntry(entry, {database, "03"}), 0);
    // Exactly one message is expected, and the check stops the case before element 0 is read from
    // an empty list.
    ASSERT_EQ(view.messageBoxes().size(), 1u);
    // The message is kept in code page 1251 and is converted for the comparison. Its leading blank
    // is part of the text.
    EXPECT_EQ(cp1251::toUtf8(view.messageBoxes()[0].request.text), c.why);
  }
}

}  // namespace
}  // namespace mesk_test
