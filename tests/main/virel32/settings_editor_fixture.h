// The main program's commands run in-process on the fixture's database as
// the single user: its resources and main dialog loaded, a user slot taken,
// the database open. The settings editors run so with the settings records
// loaded, and the shown dialogs are read back.
#pragma once

#include <functional>
#include <string>

#include "platform/kit/model.h"
#include "virel32_fixture.h"

namespace virel32_test {

class SingleUserCommandTest : public Virel32Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Runs a command as the loop would, ending the single-user state it set.
  void dispatch(int command);
};

class SettingsEditorTest : public SingleUserCommandTest {
 protected:
  void SetUp() override;
  // The bytes of file records first..first + count - 1 of the database.
  std::vector<std::uint8_t> storedBytes(int first, int count) const;
};

// A check of the text (trailing blanks dropped), the state or the check of a
// field of a dialog.
std::function<std::string(const kit::Model&)> shows(int dialog, int field, std::string text);
std::function<std::string(const kit::Model&)> hasState(int dialog, int field, int state);
std::function<std::string(const kit::Model&)> isChecked(int dialog, int field, bool on);

}  // namespace virel32_test
