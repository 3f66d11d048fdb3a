// The editor of the other parameters through the scripted kit: the values
// shown, typed entries taken or refused by their ranges, the save of the
// parameters record and the header (whose sum still checks), a leave without
// saving, and a save that keeps what another user wrote meanwhile.
#include <gtest/gtest.h>

#include <cstring>

#include "main/virel32/commands.h"
#include "main/virel32/header_upkeep.h"
#include "main/virel32/menu_commands.h"
#include "main/virel32/settings/editor_frame.h"
#include "main/virel32/settings/other_parameters_editor.h"
#include "platform/kit/kit.h"
#include "platform/os/cp1251.h"
#include "settings_editor_fixture.h"
#include "shared/connections/shared_resources.h"
#include "shared/connections/user_slots.h"
#include "shared/record_io/settings_io.h"
#include "shared/text/fixed_format.h"
#include "support/forked_user.h"
#include "support/other_user.h"
#include "virel32_fixture.h"

namespace virel32_test {

using testing_support::OtherUser;

namespace {

using namespace cp1251::literals;
using virel32::kOtherParameterEdit;
using virel32::kOtherParametersDialog;
using virel32::kOtherParameterStored;

// Builds a check for the script: an empty string means the field reads as wanted, any other is the
// reason of the failure. Texts are compared in code page 1251 and turned into UTF-8 only for the
// message. Captures are by value because the check runs after this call has returned.
std::function<std::string(const kit::Model&)> fieldText(int field, std::string text) {
  return [=](const kit::Model& m) -> std::string {
    const kit::Dialog* d = m.dialog(kOtherParametersDialog);
    if (!d) return "the dialog is not loaded";
    const kit::Control* c = d->control(field);
    if (!c) return "no field " + std::to_string(field);
    return c->text == text ? std::string()
                           : "field " + std::to_string(field) + " reads \"" + cp1251::toUtf8(c->text) + "\"";
  };
}

TEST(OtherParameterRows, RangesOfTheTypedRows) {
  records::ParametersImage image{};
  records::ParametersRecord r(image);
  engine::PeriodHeader h;
  h.put(engine::hdr::monthDays, 28);
  h.put(engine::hdr::workDays, 20);
  r.setEmployerSickPercent(100);
  // The cases run in order on one record and one header, so a row keeps the last value it took.
  // Row 2 takes 70 but refuses 69 and 100.5. Row 6 takes 16 and 28 but refuses 15 and 29, its
  // upper end being the 28 days put into monthDays above.
  const struct {
    int row;
    const char* typed;
    bool taken;
  } cases[] = {
      {1, "123.45", true}, {1, "-1", false}, {1, "abc", false}, {2, "69", false}, {2, "70", true},
      {2, "100.5", false}, {3, "50", true},  {6, "15", false},  {6, "16", true},  {6, "28", true},
      {6, "29", false},    {7, "0", false},  {7, "12", true},   {8, "5", false},  {12, "3", false},
      {15, "1", false},    {16, "2", false}, {16, "1", true},   {20, "x", false}, {20, "0", true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(virel32::TakeOtherParameter(c.row, c.typed, r, h), c.taken)
        << "row " << c.row << " \"" << c.typed << "\"";
  }
  // A refused entry must leave the earlier value: 100.5 follows 70 in row 2 and 29 follows 28 in
  // row 6, yet 70 and 28 remain. workDays began at 20, so the 28 also shows that row 6 writes to
  // the header.
  EXPECT_FLOAT_EQ(r.halfMinimumIncome(), 123.45f);
  EXPECT_FLOAT_EQ(r.employerSickPercent(), 70.f);
  EXPECT_EQ(h.get(engine::hdr::workDays), 28);
  EXPECT_EQ(r.mainActivityRow(), 12);
  EXPECT_EQ(r.highRateFlag(), 1);
  EXPECT_EQ(virel32::OtherParameterEditText(1, r, h), " 123.45");
  EXPECT_EQ(virel32::OtherParameterEditText(6, r, h), "28");
  EXPECT_EQ(virel32::OtherParameterEditText(16, r, h), "1");
  EXPECT_EQ(virel32::OtherParameterStoredText(16, r, h), "      1");
  // Set directly, to get a number too wide for the edit field: 123 needs three characters where
  // two fit, so two asterisks show.
  r.setMainActivityRow(123);
  EXPECT_EQ(virel32::OtherParameterEditText(7, r, h), "**");
}

// The amounts and percentages read the same in the editor as on every
// printed page: the reports' own notation (halves away from zero, no minus
// sign on a zero, asterisks when too wide), in the stored column and in the
// edit field alike.
TEST(OtherParameterRows, AmountsShowAsTheReportsWriteThem) {
  // 1234.125, 0.125 and -0.375 are exact in binary, hence true halves; rounding to even would give
  // 1234.12 and 0.12. 9999.995 rounds to 10000.00 and -1000.5 becomes -1000.50, eight characters
  // each, so seven asterisks stand instead.
  const struct {
    float value;
    const char* shown;  // F7.2
  } cases[] = {
      {1234.125f, "1234.13"}, {0.125f, "   0.13"},  {-0.375f, "  -0.38"}, {2.5f, "   2.50"},      {0.0f, "   0.00"},
      {-0.0f, "   0.00"},     {-0.001f, "   0.00"}, {99.995f, " 100.00"}, {9999.995f, "*******"}, {-1000.5f, "*******"},
  };
  for (const auto& c : cases) {
    records::ParametersImage image{};
    records::ParametersRecord r(image);
    engine::PeriodHeader h;
    // The setters are used because row 2 would refuse values such as 1234.125 when typed. A zero
    // percentage reads 0.00 here, so the 100 that the editor shows for a stored zero does not come
    // from these text functions.
    r.setHalfMinimumIncome(c.value);
    r.setEmployerSickPercent(c.value);
    for (int row : {1, 2}) {
      EXPECT_EQ(virel32::OtherParameterEditText(row, r, h), c.shown) << "row " << row << " " << c.value;
      EXPECT_EQ(virel32::OtherParameterStoredText(row, r, h), c.shown) << "row " << row << " " << c.value;
      EXPECT_EQ(virel32::OtherParameterEditText(row, r, h), text::FixedLine().f(7, 2, c.value).str()) << c.value;
    }
  }
}

class OtherParameters : public SettingsEditorTest {
 protected:
  void SetUp() override {
    SettingsEditorTest::SetUp();
    // A fatal failure in the base SetUp returns from that function alone; without this check the
    // lines below would go on with an engine that may not be ready.
    if (HasFatalFailure()) return;
    program.settingsUnlocked = true;
    parametersRecord = record_io::SettingsRecordNumbersOf(engine.header()).parameters;
  }
  records::ParametersImage storedParameters() {
    const engine::Block block = ReadRecord(databasePath(), parametersRecord);
    records::ParametersImage image{};
    std::memcpy(image.data(), block.data(), image.size());
    return image;
  }
  // Changes the record in the file alone, not the settings in memory. The accessor works on the
  // image in place, so the copy back must follow the change; the bytes of the block past the image
  // are written back as read.
  void storeParameters(const std::function<void(records::ParametersRecord&)>& change) {
    engine::Block block = ReadRecord(databasePath(), parametersRecord);
    records::ParametersImage image{};
    std::memcpy(image.data(), block.data(), image.size());
    records::ParametersRecord r(image);
    change(r);
    std::memcpy(block.data(), image.data(), image.size());
    WriteRecord(databasePath(), parametersRecord, block);
  }
  int parametersRecord = 0;
};

TEST_F(OtherParameters, TypedValuesAreSavedToTheRecordAndTheHeader) {
  // The stored zero must be shown as 100.00 and saved as 100 though nobody types it, so this field
  // is among the three changed ones below. The snapshot is taken afterwards and holds the zero.
  storeParameters([](records::ParametersRecord& r) { r.setEmployerSickPercent(0); });
  const records::ParametersImage before = storedParameters();
  const int monthDays = header().get(engine::hdr::monthDays);
  // These steps are only queued; the dispatch runs them. The comma of 456,5 is read as a decimal
  // point. The text expected after the refused 15 is worked out here, before the editor opens, so
  // it is the value shown at the start. The 77 in row 8 and the 2 in row 17 must leave no trace in
  // the saved record. Row 18 goes straight to the save button, so its entry has to be taken
  // without Enter.
  view.expect("title", fieldText(virel32::kEditorHeading, "Други параметри за фирмата"_cp.str()))
      .expect("sick percent shown as 100", fieldText(kOtherParameterEdit + 2, " 100.00"))
      .expect("label", fieldText(virel32::kOtherParameterLabel + 20, "пок.31 = Данъчна основа       "_cp.str()))
      .focus(kOtherParameterEdit + 1)
      .type(kOtherParameterEdit + 1, "456,5")
      .key("Enter")
      .expect("amount rewritten", fieldText(kOtherParameterEdit + 1, " 456.50"))
      .focus(kOtherParameterEdit + 6)
      .type(kOtherParameterEdit + 6, "15")
      .key("Enter")
      .expect("15 days refused", fieldText(kOtherParameterEdit + 6,
                                           virel32::OtherParameterEditText(
                                               6, records::ParametersRecord(settings.parameters), engine.header())))
      .focus(kOtherParameterEdit + 6)
      .type(kOtherParameterEdit + 6, std::to_string(monthDays))
      .key("Enter")
      .focus(kOtherParameterEdit + 8)
      .type(kOtherParameterEdit + 8, "77")
      .key("Enter")
      .focus(kOtherParameterEdit + 17)
      .type(kOtherParameterEdit + 17, "2")
      .focus(kOtherParameterEdit + 3)
      .focus(kOtherParameterEdit + 18)
      .type(kOtherParameterEdit + 18, "1")
      .button(virel32::kEditorSave);
  dispatch(virel32::kOtherParametersCommand);
  EXPECT_EQ(view.remaining(), 0u);
  EXPECT_EQ(kit::model().dialog(kOtherParametersDialog), nullptr);
  // The three refused entries bring no message box.
  EXPECT_EQ(messageTexts().size(), 0u);

  records::ParametersImage after = storedParameters();
  records::ParametersRecord saved(after);
  EXPECT_FLOAT_EQ(saved.halfMinimumIncome(), 456.5f);
  EXPECT_FLOAT_EQ(saved.employerSickPercent(), 100.f);
  EXPECT_EQ(saved.wholeUnitsFlag(), 1);
  const records::ConstParametersRecord old(before);
  EXPECT_EQ(saved.maternityRow(), old.maternityRow());
  EXPECT_EQ(saved.benefitFactorsFlag(), old.benefitFactorsFlag());
  // Every byte but the three changed values is as it was.
  for (std::size_t i = 0; i < after.size(); ++i) {
    namespace field = records::parameters_field;
    const auto in = [i](const records::FieldLayout& f) { return i >= f.offset && i < f.end(); };
    const bool changed = in(field::halfMinimumIncome) || in(field::employerSickPercent) || in(field::wholeUnitsFlag);
    if (!changed) {
      EXPECT_EQ(after[i], before[i]) << "byte " << i;
    }
  }
  const engine::PeriodHeader h = header();
  EXPECT_EQ(h.get(engine::hdr::workDays), monthDays);
  EXPECT_TRUE(h.sumMatches());
  // Closing first makes Defin open the database anew, with the header the editor wrote.
  engine.EndP().ignore();
  EXPECT_TRUE(engine.Defin(program.open).ok());  // the database still opens
}

TEST_F(OtherParameters, EscapeLeavesTheDatabaseAsItWas) {
  const records::ParametersImage before = storedParameters();
  const engine::PeriodHeader headerBefore = header();
  // Row 3 belongs to the record and row 6 to the header, so dropping the edits has to spare both
  // places on the disk.
  view.focus(kOtherParameterEdit + 3)
      .type(kOtherParameterEdit + 3, "99")
      .key("Enter")
      .focus(kOtherParameterEdit + 6)
      .type(kOtherParameterEdit + 6, "20")
      .key("Enter")
      .key("Esc")
      .answer(kit::Answer::No);  // the edits are dropped
  dispatch(virel32::kOtherParametersCommand);
  EXPECT_EQ(view.remaining(), 0u);
  EXPECT_EQ(kit::model().dialog(kOtherParametersDialog), nullptr);
  EXPECT_EQ(storedParameters(), before);
  EXPECT_EQ(header().get(engine::hdr::workDays), headerBefore.get(engine::hdr::workDays));
}

// A change written by another process between the editor's read and its save
// (a field the editor does not type) survives the save.
TEST_F(OtherParameters, SaveKeepsWhatWasWrittenMeanwhile) {
  // The middle expect step serves as a hook that writes after the entry and before the save. The
  // write is done in a child process, so this one's memory stays as it was and the 1234 can reach
  // the editor through the file alone.
  view.focus(kOtherParameterEdit + 3)
      .type(kOtherParameterEdit + 3, "75")
      .key("Enter")
      .expect("another program writes",
              [this](const kit::Model&) {
                const int code = testing_support::runInChild([&] {
                  storeParameters([](records::ParametersRecord& r) { r.setPersonNumberEnd(1234); });
                  return 0;
                });
                return code == 0 ? std::string() : "the other process failed";
              })
      .button(virel32::kEditorSave);
  dispatch(virel32::kOtherParametersCommand);
  records::ParametersImage after = storedParameters();
  records::ParametersRecord saved(after);
  // Both values must be there: saving the whole image as it was read on opening would bring the 75
  // but put the old personNumberEnd back.
  EXPECT_FLOAT_EQ(saved.overtimePercent(), 75.f);
  EXPECT_EQ(saved.personNumberEnd(), 1234);
}

TEST_F(OtherParameters, RefusedWhileAnotherUserWorks) {
  const records::ParametersImage before = storedParameters();
  // This user keeps its slot until the test ends, so it is still connected when the command is
  // dispatched.
  OtherUser other(dataDir.path(), kDatabaseField);
  ASSERT_TRUE(other.connected());
  view.answer(kit::Answer::Ok);
  dispatch(virel32::kOtherParametersCommand);
  ASSERT_EQ(messageTexts().size(), 1u);
  EXPECT_EQ(messageTexts()[0], "Тази дейност е достъпна, когато е включен само един потребител");
  EXPECT_EQ(kit::model().dialog(kOtherParametersDialog), nullptr);
  EXPECT_EQ(storedParameters(), before);
}

}  // namespace
}  // namespace virel32_test
