// Insurance data entry as the user reaches it: the main program, a real
// process driven by a script file, starts the real mesk from its program
// folder for the data year of the open period; the same script drives both.
// What mesk saved is read back from the file.
#include <filesystem>
#include <fstream>

#include "mesk_fixture.h"
#include "platform/os/io_status.h"
#include "shared/connections/system_lock_file.h"
#include "shared/engine/check_database.h"
#include "support/scripted_programs.h"

namespace mesk_test {
namespace {

using namespace mesk;

class MeskProcess : public MeskTest {};

TEST_F(MeskProcess, TheMainProgramStartsMeskWhichMarksAPersonReadyForTheDeclaration) {
  testing_support::ScriptedPrograms programs(dir.path(), {{"virel32", VIREL32_PROGRAM}, {"mesk", MESK_PROGRAM}});
  ASSERT_EQ(connections::WriteSystemLockFile(dir.file("vr4.tmp"), kDatabase), os::kIoOk);

  // Person 10 (ninth in the list): 22 days worked declared, saved.
  programs.script(ChosenFromTheMainProgram(9)
                      .expectField(kInactiveLine, "Записът не е активен!")
                      .expectField(kInsuredDaysCodeField, "22")
                      .focus(kFirstInsuredDaysField)
                      .type(kFirstInsuredDaysField, "22")
                      .key("Enter")
                      .expectField(kUnsavedLine, "Данните не са записани!")
                      .key("F3")
                      .expectField(kInactiveLine, "")
                      .expectField(kUnsavedLine, "")
                      .key("Ctrl+E"));
  ASSERT_NO_FATAL_FAILURE(programs.runMainProgramThrough("mesk", "vr4-03.26"));

  Stored s = stored(10);
  EXPECT_TRUE(locks.empty());
  records::PersonRecord person(s.person);
  EXPECT_EQ(person.insuranceActiveWord(), 1);
  EXPECT_EQ(person.salaryActiveWord(), 1);
  EXPECT_EQ(person.statusMark(), "++");
  EXPECT_EQ(person.insuredDays(1), 22);
  EXPECT_EQ(person.terminationCodes().substr(1, 2), "22");
}

}  // namespace
}  // namespace mesk_test
