// An edition for earlier data years as the user reaches it: in-process
// through the scripted kit, and started by the main program as a real
// process for a database of its data year.
#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "mesk_fixture.h"
#include "platform/os/io_status.h"
#include "shared/connections/system_lock_file.h"
#include "shared/engine/check_database.h"
#include "support/scoped_env.h"
#include "support/scripted_programs.h"

namespace mesk_test {
namespace {

using mesk::kPrintButton;
using mesk::kTerminationCodeField;
using mesk::kTerminationCodeLabel;

class EditionProgram : public MeskTest {
 protected:
  void SetUp() override {
    MeskTest::SetUp();
    entry.edition = payroll::Edition::ME20;
  }
};

TEST_F(EditionProgram, F5PrintsNothingAndTheTerminationCodeCanBeTyped) {
  choose(6)  // the list of the editions is sorted: Мария is the sixth
      .expect("15.1 shown", state(kTerminationCodeField, kit::Enabled))
      .expect("its label shown", state(kTerminationCodeLabel, kit::Enabled))
      .expect("its caption", field(kTerminationCodeLabel, "15.1. Код за прекратяване на осигуряването"_cp.str()))
      .key("F5")
      .button(kPrintButton)
      .button(mesk::kExitButton);
  EXPECT_EQ(run(), 0);
  EXPECT_TRUE(view.prints().empty());
}

TEST(EditionProcess, TheMainProgramStartsTheEditionOfTheDataYear) {
  testing_support::TempDir dir;
  ASSERT_EQ(fixtures::BuildDatabase(dir.path(), fixtures::SampleCompany(3, 2018)), 0);
  testing_support::ScriptedPrograms programs(dir.path(), {{"virel32", VIREL32_PROGRAM}, {"ME18", ME18_PROGRAM}});
  ASSERT_EQ(connections::WriteSystemLockFile(dir.file("vr4.tmp"), "vr4-03.18 "), os::kIoOk);

  // The tenth person of the (sorted) list, person 10: the salary data's day count 3 is in 16.4;
  // F5 prints nothing; 22 days worked are saved.
  programs.script(ChosenFromTheMainProgram(10)
                      .expectState(kTerminationCodeField, 1)
                      .key("F5")
                      .focus(mesk::kFirstInsuredDaysField)
                      .type(mesk::kFirstInsuredDaysField, "22")
                      .key("Enter")
                      .key("F3")
                      .expectField(mesk::kUnsavedLine, "")
                      .key("Ctrl+E"));
  {
    testing_support::ScopedEnv resources("ZUNTA_RESOURCE_DIR", ZUNTA_RESOURCE_SOURCE);
    ASSERT_NO_FATAL_FAILURE(programs.runMainProgramThrough("mesk", "vr4-03.18"));
  }
  EXPECT_EQ(programs.transcript().find("print"), std::string::npos) << programs.transcript();

  engine::RecordEngine reader;
  records::SettingsImages settings{};
  reader.setWorkFolder(dir.path());
  ASSERT_TRUE(reader.Defin({.databaseName = "vr4-03.18 ", .userSlot = 9}).ok());
  ASSERT_TRUE(record_io::LoadSettingsRecords(reader, settings).ok());
  ASSERT_TRUE(record_io::ReadPerson(reader, records::SettingsRecords(settings).parameters, 10).ok());
  records::RecordImage image{};
  std::copy(reader.area(1).begin(), reader.area(1).end(), image.begin());
  const records::PersonRecord person(image);
  EXPECT_EQ(person.insuranceActiveWord(), 1);
  EXPECT_EQ(person.insuredDays(1), 22);
  EXPECT_EQ(person.insuredDays(4), person.dayCount(3));
  reader.EndP().ignore();
}

}  // namespace
}  // namespace mesk_test
