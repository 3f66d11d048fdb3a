// The bank, income-tax and other-parameters editors when the disk refuses
// their record: a refused read at the open is told and opens nothing; a
// refused write, from the save button or from the question at the close, is
// told and leaves the editor open with the edits.
#include <gtest/gtest.h>

#include <functional>

#include "main/virel32/menu_commands.h"
#include "main/virel32/settings/bank_editor.h"
#include "main/virel32/settings/editor_frame.h"
#include "main/virel32/settings/other_parameters_editor.h"
#include "main/virel32/settings/tax_table_editor.h"
#include "platform/kit/kit.h"
#include "platform/os/cp1251.h"
#include "settings_editor_fixture.h"
#include "shared/record_io/settings_io.h"

namespace virel32_test {
namespace {

using namespace cp1251::literals;
using namespace virel32;

// A table of three editors drives both tests, each row giving the command, a sample edit, a check
// that the edit is still visible and the record it belongs to. A refusing disk is imitated by
// moving the settings anchor in the header, so that the editor's record number falls on a block
// the engine will not transfer. The read test moves the anchor before the command starts; the
// write test moves it from within the script, after the editor has opened and been edited. Each
// round puts the old anchor back, because the next editor needs its real record.
struct Editor {
  const char* name;
  int command;
  int dialog;
  int saveButton;
  // The header's settings anchor that puts the editor's record on one of the
  // engine's own blocks, where every transfer is refused.
  int refusingAnchor;
  std::function<void(kit::ScriptView&)> edit;
  // Gives an empty string when the edit is visible, otherwise a text saying what is shown instead,
  // as the script's checks expect.
  std::function<std::string(const kit::Model&)> editShown;
  // Must be given the numbers that belong to the undisturbed anchor; after the anchor is moved
  // they point elsewhere.
  std::function<int(const records::SettingsRecordNumbers&)> recordOf;
};

std::vector<Editor> editors() {
  return {
      {"banks", virel32::kBanksCommand, kBankDialog, virel32::kEditorSave, 4,
       [](kit::ScriptView& v) { v.typeCell(kBankGrid, 1, 1, "Друга"_cp.str()).gridCell(kBankGrid, 2, 1); },
       [](const kit::Model&) {
         // Grid cells are read through the kit and not from the model passed in. The text comes
         // back with its trailing blanks, so the expected value carries them too.
         const std::string shown = kit::gridGetCell(kBankGrid, 1, 1);
         return shown == "Друга                   "_cp.str() ? std::string()
                                                             : "the cell shows " + cp1251::toUtf8(shown);
       },
       [](const records::SettingsRecordNumbers& at) { return at.bankTable; }},
      {"tax table", virel32::kTaxTableCommand, kTaxTableDialog, virel32::kEditorSave, 3,
       [](kit::ScriptView& v) { v.focus(kTaxRateField + 2).type(kTaxRateField + 2, "33").key("Enter"); },
       shows(kTaxTableDialog, kTaxRateField + 2, " 33.00"),
       [](const records::SettingsRecordNumbers& at) { return at.taxTable; }},
      {"other parameters", virel32::kOtherParametersCommand, kOtherParametersDialog, kEditorSave, 5,
       [](kit::ScriptView& v) { v.focus(kOtherParameterEdit + 3).type(kOtherParameterEdit + 3, "55").key("Enter"); },
       shows(kOtherParametersDialog, kOtherParameterEdit + 3, "  55.00"),
       [](const records::SettingsRecordNumbers& at) { return at.parameters; }},
  };
}

class SettingsSaveFaults : public SettingsEditorTest {
 protected:
  // The anchor is stored as a 16-bit number, and the header's sum is renewed in the same change so
  // that it agrees with the new contents.
  void setAnchor(int anchor) {
    changeHeader([&](engine::PeriodHeader& h) {
      h.put(engine::hdr::settingsAnchor, static_cast<std::int16_t>(anchor));
      h.storeSum();
    });
  }
};

TEST_F(SettingsSaveFaults, ARefusedReadIsToldAndOpensNothing) {
  for (const Editor& editor : editors()) {
    SCOPED_TRACE(editor.name);
    // The view keeps its message boxes from one round to the next, so each round counts from the
    // number already there.
    const std::size_t shown = view.messageBoxes().size();
    const int anchor = header().get(engine::hdr::settingsAnchor);
    const records::SettingsImages inMemory = settings;
    // Moved before the command, so the read at the opening of the editor is the one refused.
    setAnchor(editor.refusingAnchor);
    // Answers the message about the refused read; no further step is queued, since no editor
    // should open.
    view.answer(kit::Answer::Ok);
    dispatch(editor.command);
    EXPECT_EQ(view.remaining(), 0u);
    EXPECT_EQ(view.messageBoxes().size(), shown + 1);
    EXPECT_EQ(kit::model().dialog(editor.dialog), nullptr);
    // The three images are compared in each round: a failed read may not leave part of a record in
    // memory.
    EXPECT_EQ(settings.bankTable, inMemory.bankTable);
    EXPECT_EQ(settings.taxTable, inMemory.taxTable);
    EXPECT_EQ(settings.parameters, inMemory.parameters);
    setAnchor(anchor);
  }
}

TEST_F(SettingsSaveFaults, ARefusedWriteIsToldAndTheEditsStay) {
  for (const Editor& editor : editors()) {
    SCOPED_TRACE(editor.name);
    const std::size_t shown = view.messageBoxes().size();
    const int anchor = header().get(engine::hdr::settingsAnchor);
    // Taken while the anchor is still right, and kept as a plain number, so the same record can be
    // read again while the anchor is displaced.
    const int record = editor.recordOf(record_io::SettingsRecordNumbersOf(header()));
    const std::vector<std::uint8_t> before = storedBytes(record, 1);
    // Runs inside the dispatch below. It looks first at which dialog is active, because the edit
    // can be checked only in an open editor.
    const auto stillOpen = [&](const kit::Model& m) {
      if (m.activeDialog() != editor.dialog) return std::string("the editor is closed");
      return editor.editShown(m);
    };
    editor.edit(view);
    // The anchor moves only after the edit, so the opening read succeeds and the first refused
    // transfer is the write. The save button then brings a message, Esc a question, Yes a second
    // message, and the second Esc another question, whose No finally closes the editor.
    view.expect("refuse the write",
                [&](const kit::Model&) {
                  setAnchor(editor.refusingAnchor);
                  return std::string();
                })
        .button(editor.saveButton)
        .answer(kit::Answer::Ok)
        .expect("open with the edit after the save button", stillOpen)
        .key("Esc")
        .answer(kit::Answer::Yes)  // save them
        .answer(kit::Answer::Ok)
        .expect("open with the edit after the question", stillOpen)
        .key("Esc")
        .answer(kit::Answer::No);  // drop them
    dispatch(editor.command);
    EXPECT_EQ(view.remaining(), 0u);
    // Four boxes in order: refusal, question, refusal, question.
    ASSERT_EQ(view.messageBoxes().size(), shown + 4);
    const auto text = [&](std::size_t i) { return view.messageBoxes()[shown + i].request.text; };
    EXPECT_EQ(text(1), "Данните не са записани!\rДа ги запиша ли?"_cp.str());
    // The refusal reads the same whether the save came from the button or from the question.
    EXPECT_EQ(text(0), text(2));
    EXPECT_NE(text(0), text(1));
    EXPECT_EQ(kit::model().dialog(editor.dialog), nullptr);
    // Neither refused write nor the final No may have reached the record.
    EXPECT_EQ(storedBytes(record, 1), before);
    setAnchor(anchor);
  }
}

}  // namespace
}  // namespace virel32_test
