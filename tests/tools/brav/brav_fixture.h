// The next-month builder run in-process on a sample company as user 1,
// through the scripted kit with the resources of the source tree; message
// boxes are answered from a queue and recorded.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>

#include "platform/kit/kit.h"
#include "platform/kit/script_view.h"
#include "platform/os/cp1251.h"
#include "platform/os/io_status.h"
#include "shared/connections/system_lock_file.h"
#include "shared/dates/database_name.h"
#include "shared/engine/check_database.h"
#include "shared/fixtures/sample_company.h"
#include "shared/record_io/person_io.h"
#include "shared/record_io/settings_io.h"
#include "support/kit_program_test.h"
#include "support/message_recorder.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"
#include "support/whole_file.h"
#include "tools/brav/run_brav.h"

namespace brav_test {

using namespace cp1251::literals;

inline constexpr int kOurSlot = 1;

using testing_support::readFile;

using testing_support::ScopedEnv;

// What a database file holds, read through an engine of its own.
struct Contents {
  engine::PeriodHeader header;
  records::SettingsImages settings{};
  // By personal number: the person record and its month record.
  std::map<int, std::pair<records::RecordImage, records::RecordImage>> persons;
  int records = 0;
};

inline Contents ReadContents(const std::string& folder, const std::string& name) {
  Contents c;
  engine::RecordEngine reader;
  reader.setWorkFolder(folder);
  EXPECT_TRUE(reader
                  .Defin({.databaseName = dates::DatabaseNameField(name),
                          .userSlot = 9,
                          .reporter = testing_support::hookedReporter()})
                  .ok())
      << name;
  if (!reader.isOpen()) return c;
  EXPECT_TRUE(record_io::LoadSettingsRecords(reader, c.settings).ok());
  const records::SettingsRecords views(c.settings);
  c.records = reader.header().get(engine::hdr::Records);
  for (int linom = 1; linom <= views.parameters.personNumberEnd(); ++linom) {
    if (!record_io::ReadPerson(reader, views.parameters, linom).ok()) continue;
    auto& both = c.persons[linom];
    std::copy(reader.area(1).begin(), reader.area(1).end(), both.first.begin());
    std::copy(reader.area(2).begin(), reader.area(2).end(), both.second.begin());
  }
  reader.EndP().ignore();
  c.header = reader.header();
  return c;
}

class BravTest : public testing_support::KitProgramTest {
 protected:
  // The sample company of a month as the current database named in vr4.tmp.
  void Build(const fixtures::FixtureDatabase& fixture) {
    ASSERT_EQ(fixtures::BuildDatabase(dir.path(), fixture), 0);
    ASSERT_EQ(connections::WriteSystemLockFile(dir.file("vr4.tmp"), fixture.layout.databaseName), os::kIoOk);
  }
  int run(const std::string& name) { return brav::RunNextMonthBuilder(next, {name, "01"}); }
  std::string systemLockName() { return readFile(dir.file("vr4.tmp")).substr(0, 10); }

  testing_support::MessageRecorder boxes;
  records::SettingsImages settings{};
  payroll::MonthResults results;
  brav::NextMonth next{engine, settings, results};
};

}  // namespace brav_test
