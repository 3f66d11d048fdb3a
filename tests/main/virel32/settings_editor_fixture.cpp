/*
 * Prepares a started kit, a user slot and an open database, so that a test can queue its view
 * steps and dispatch one command without running the whole main program. Teardown closes what was
 * opened, and the editors' fixture adds the settings records on top. Stored results are read back
 * from the database file. The functions at the end build checks for the script: they look up a
 * control when their step runs and return an empty text on success or a description of the
 * mismatch.
 */
#include "settings_editor_fixture.h"

#include "main/virel32/commands.h"
#include "main/virel32/header_upkeep.h"
#include "platform/kit/kit.h"
#include "platform/os/cp1251.h"
#include "shared/connections/shared_resources.h"
#include "shared/connections/user_slots.h"
#include "shared/record_io/settings_io.h"
#include "shared/text/field.h"

namespace virel32_test {

void SingleUserCommandTest::SetUp() {
  ASSERT_EQ(kit::start("virel32"), 0);
  ASSERT_EQ(connections::LoadSharedResources(), connections::ResourceLoad::Loaded);
  ASSERT_EQ(kit::dialogLoad(virel32::kFaceDialog), 0);
  // The name goes in first, since both taking the slot and opening the database work from
  // program.open.
  program.open.databaseName = kDatabaseField;
  ASSERT_EQ(connections::AcquireUserSlot(engine, program.open, connection), connections::SlotTaking::Taken);
  ASSERT_TRUE(engine.Defin(program.open).ok());
}

// GoogleTest calls this even after a failed SetUp, so the engine may not be open. The slot is
// given back last, the reverse of the order in SetUp.
void SingleUserCommandTest::TearDown() {
  if (engine.isOpen()) engine.EndP().ignore();
  connections::ReleaseUserSlot(connection);
}

void SingleUserCommandTest::dispatch(int command) {
  virel32::DispatchCommand(program, command);
  // The state word is read from the file and is four characters long, blank included. Where the
  // command left the single-user state set, it is ended here, so that the next dispatch starts
  // without it.
  if (ReadHeader(databasePath()).get(engine::hdr::StateWord) == "SYS ") {
    EXPECT_TRUE(virel32::EndSingleUserState(program).ok());
  }
}

void SettingsEditorTest::SetUp() {
  SingleUserCommandTest::SetUp();
  // A failed assertion in the base SetUp only returns from that function, so without this test the
  // records would be loaded from an engine that may not be open.
  if (HasFatalFailure()) return;
  ASSERT_TRUE(record_io::LoadSettingsRecords(engine, settings).ok());
}

// Joins the records first to first + count - 1: with 7 and 2, records 7 and 8. A count of zero
// gives an empty result.
std::vector<std::uint8_t> SettingsEditorTest::storedBytes(int first, int count) const {
  std::vector<std::uint8_t> bytes;
  for (int record = first; record < first + count; ++record) {
    const engine::Block block = ReadRecord(databasePath(), record);
    bytes.insert(bytes.end(), block.begin(), block.end());
  }
  return bytes;
}

namespace {
// Fills `why` only when it returns nullptr, so callers test the pointer and then hand the text on.
const kit::Control* controlOf(const kit::Model& m, int dialog, int field, std::string& why) {
  const kit::Dialog* d = m.dialog(dialog);
  if (!d) {
    why = "dialog " + std::to_string(dialog) + " is not loaded";
    return nullptr;
  }
  const kit::Control* c = d->control(field);
  if (!c) why = "no field " + std::to_string(field);
  return c;
}
}  // namespace

std::function<std::string(const kit::Model&)> shows(int dialog, int field, std::string text) {
  return [=](const kit::Model& m) -> std::string {
    std::string why;
    const kit::Control* c = controlOf(m, dialog, field, why);
    if (!c) return why;
    // The selection counts from 1 and 0 means none: a value of 3 reads items[2], and 0 gives an
    // empty text.
    const std::string shown = c->kind == kit::ControlKind::ListBox || c->kind == kit::ControlKind::ComboBox
                                  ? (c->selected > 0 ? c->items[static_cast<std::size_t>(c->selected - 1)] : "")
                                  : c->text;
    // Trailing blanks are ignored on both sides, so a test need not write out the fill of a
    // fixed-width field.
    if (text::trimRight(shown) == text::trimRight(text)) return {};
    return "field " + std::to_string(field) + " shows \"" + cp1251::toUtf8(shown) + "\"";
  };
}

std::function<std::string(const kit::Model&)> hasState(int dialog, int field, int state) {
  return [=](const kit::Model& m) -> std::string {
    std::string why;
    const kit::Control* c = controlOf(m, dialog, field, why);
    if (!c) return why;
    return c->state == state ? std::string()
                             : "field " + std::to_string(field) + " has state " + std::to_string(c->state);
  };
}

std::function<std::string(const kit::Model&)> isChecked(int dialog, int field, bool on) {
  return [=](const kit::Model& m) -> std::string {
    std::string why;
    const kit::Control* c = controlOf(m, dialog, field, why);
    if (!c) return why;
    // The text names the state found, the opposite of the one wanted.
    return c->checked == on ? std::string() : "field " + std::to_string(field) + (on ? " is off" : " is on");
  };
}

}  // namespace virel32_test
