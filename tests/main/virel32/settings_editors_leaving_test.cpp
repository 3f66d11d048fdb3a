// Leaving the pay-slip set-up and the company data editor by Esc, the exit
// button or the close box: without changes at once; with changes (applied,
// still open in the pane, or still being typed) after the question, whose
// "Yes" saves them, "No" drops them on disk and in memory, and "Cancel" stays.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "main/virel32/menu_commands.h"
#include "main/virel32/settings/company_data_editor.h"
#include "main/virel32/settings/editor_frame.h"
#include "main/virel32/settings/pay_slip_editor.h"
#include "platform/kit/kit.h"
#include "platform/os/cp1251.h"
#include "settings_editor_fixture.h"
#include "shared/record_io/settings_io.h"
#include "shared/text/field.h"

namespace virel32_test {
namespace {

using namespace cp1251::literals;
using namespace virel32;

using Steps = std::function<void(kit::ScriptView&)>;

// Each case queues its edit, its way of leaving and its answers on the scripted view first, and
// only then dispatches the editor's command, which plays the whole script and returns once the
// editor has closed. The bytes of the editor's records and a copy of the settings in memory are
// taken before that, so both can be compared afterwards. The number of answers is also the number
// of questions expected, and the saved flag picks which outcome is checked. The steps are plain
// functions on the view, so one edit can be paired with different ways out.
enum class Editor { PaySlip, CompanyData };

struct LeaveCase {
  const char* name;
  Editor editor;
  // Queued before the leaving steps; it must suit the editor of the case, because its field
  // numbers belong to one dialog.
  Steps edit;  // nothing for no change
  Steps leave;
  std::vector<kit::Answer> answers;  // to the questions, in order
  // True when the last answer is Yes. A case without questions counts as not saved, since nothing
  // was changed.
  bool saved;
};

const Steps kNoEdit = [](kit::ScriptView&) {};
// Enter opens row 9 of the first list in the pane. The name is typed there but not applied, so the
// change exists only in the pane when the editor is left.
const Steps kPaneEdit = [](kit::ScriptView& v) {
  v.select(kPaySlipListField + 1, 9).key("Enter").type(kPaySlipNameEdit, "Клас"_cp.str());
};
// Applying takes the change out of the pane but does not write it: the case that applies and then
// answers No still expects the old bytes on disk.
const Steps kAppliedEdit = [](kit::ScriptView& v) {
  kPaneEdit(v);
  v.button(kPaySlipApply);
};
// No Enter follows the typing, so leaving has to take up text that is still being typed. Row 3 is
// the row read back at the end of the test.
const Steps kTypedPlace = [](kit::ScriptView& v) {
  v.focus(kCompanyDataEdit + 3).type(kCompanyDataEdit + 3, "Варна"_cp.str());
};
const Steps kEsc = [](kit::ScriptView& v) { v.key("Esc"); };
const Steps kCloseBox = [](kit::ScriptView& v) { v.close(); };
const Steps kPaySlipExitButton = [](kit::ScriptView& v) { v.button(kEditorExit); };
const Steps kExitButton = [](kit::ScriptView& v) { v.button(8); };

class SettingsEditorsLeaving : public SettingsEditorTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(SettingsEditorsLeaving, WithChangesTheUserIsAskedFirst) {
  const LeaveCase& c = GetParam();
  const bool paySlip = c.editor == Editor::PaySlip;
  // The record numbers are worked out from the database header, so the test does not depend on
  // where the settings lie in the sample.
  const records::SettingsRecordNumbers at = record_io::SettingsRecordNumbersOf(engine.header());
  const int first = paySlip ? at.payItemTables : at.companyData;
  // The pay item tables fill four records in a row, the company data a single one.
  const int count = paySlip ? 4 : 1;
  const int dialog = paySlip ? kPaySlipDialog : kCompanyDataDialog;
  const std::vector<std::uint8_t> before = storedBytes(first, count);
  // A copy, because the editor works on the settings themselves and the old state is needed for
  // the comparison after a No.
  const records::SettingsImages inMemory = settings;
  c.edit(view);
  c.leave(view);
  // Cancel leaves the editor open, so the way out is queued once more and raises a new question.
  // With Cancel and then No the script runs: leave, Cancel, check, leave, No, which makes two
  // questions.
  for (std::size_t i = 0; i < c.answers.size(); ++i) {
    view.answer(c.answers[i]);
    if (c.answers[i] == kit::Answer::Cancel) {
      view.expect("still in the editor", [dialog](const kit::Model& m) {
        return m.activeDialog() == dialog ? std::string() : "the editor is closed";
      });
      c.leave(view);
    }
  }
  dispatch(paySlip ? virel32::kPaySlipCommand : virel32::kCompanyDataCommand);
  // Steps left over would mean that the editor closed earlier than the script assumes.
  EXPECT_EQ(view.remaining(), 0u);
  EXPECT_EQ(kit::model().dialog(dialog), nullptr);
  // For a case without answers this proves that no question was asked at all.
  ASSERT_EQ(view.messageBoxes().size(), c.answers.size());
  for (const auto& box : view.messageBoxes())
    EXPECT_EQ(box.request.text, "Данните не са записани!\rДа ги запиша ли?"_cp.str());
  const std::vector<std::uint8_t> after = storedBytes(first, count);
  // Both images are compared, whichever editor ran, so a dropped edit may not disturb the other
  // settings either.
  if (!c.saved) {
    EXPECT_EQ(after, before);
    EXPECT_EQ(settings.payItemTables, inMemory.payItemTables);
    EXPECT_EQ(settings.companyData, inMemory.companyData);
    return;
  }
  EXPECT_NE(after, before);
  if (paySlip) {
    // Memory and disk must hold the same bytes after a save, over the length of the tables.
    EXPECT_TRUE(std::equal(settings.payItemTables.begin(),
                           settings.payItemTables.begin() + records::PayItemTables::kLength, after.begin()));
    // Names are stored at a fixed width, so the expected one is padded with blanks before the
    // comparison.
    EXPECT_EQ(records::PayItemTables(settings.payItemTables).name(records::PayItemList::Accruals, 9),
              text::padRight("Клас"_cp.str(), records::PayItemTables::kNameWidth));
  } else {
    EXPECT_TRUE(std::equal(settings.companyData.begin(),
                           settings.companyData.begin() + records::CompanyDataRecord::kLength, after.begin()));
    // Read back through the editor's own conversion, which gives the text of row 3 without the
    // layout of the record.
    EXPECT_EQ(CompanyDataEditText(3, records::CompanyDataRecord(settings.companyData)), "Варна"_cp.str());
  }
}

// The case names become part of the test names, so they have to be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsEditorsLeaving,
    ::testing::Values(
        LeaveCase{"PaySlipUnchangedEsc", Editor::PaySlip, kNoEdit, kEsc, {}, false},
        LeaveCase{"PaySlipAppliedExitNo", Editor::PaySlip, kAppliedEdit, kPaySlipExitButton, {kit::Answer::No}, false},
        LeaveCase{"PaySlipAppliedEscYes", Editor::PaySlip, kAppliedEdit, kEsc, {kit::Answer::Yes}, true},
        LeaveCase{"PaySlipOpenInThePaneCloseBoxYes", Editor::PaySlip, kPaneEdit, kCloseBox, {kit::Answer::Yes}, true},
        LeaveCase{"PaySlipAppliedCancelThenNo",
                  Editor::PaySlip,
                  kAppliedEdit,
                  kPaySlipExitButton,
                  {kit::Answer::Cancel, kit::Answer::No},
                  false},
        LeaveCase{"CompanyUnchangedExit", Editor::CompanyData, kNoEdit, kExitButton, {}, false},
        LeaveCase{"CompanyTypedEscNo", Editor::CompanyData, kTypedPlace, kEsc, {kit::Answer::No}, false},
        LeaveCase{"CompanyTypedExitYes", Editor::CompanyData, kTypedPlace, kExitButton, {kit::Answer::Yes}, true},
        LeaveCase{"CompanyTypedCloseBoxCancelThenYes",
                  Editor::CompanyData,
                  kTypedPlace,
                  kCloseBox,
                  {kit::Answer::Cancel, kit::Answer::Yes},
                  true}),
    [](const ::testing::TestParamInfo<LeaveCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace virel32_test
