// Tests of reports printed through the report channel: the report files go
// into a scratch folder, the stand-in viewer is started on them, message
// boxes are recorded and the clock of the report heads reads 2 April 2026,
// 9:30.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "shared/engine/record_engine.h"
#include "shared/fixtures/build_database.h"
#include "shared/fixtures/sample_company.h"
#include "shared/payroll/month_results.h"
#include "shared/print/print_channel.h"
#include "shared/print/print_fixture.h"
#include "shared/record_io/settings_io.h"
#include "shared/records/settings_records.h"
#include "support/message_hook.h"
#include "support/temp_dir.h"

namespace print_test {

class ReportTest : public ::testing::Test {
 protected:
  FixedClock clock{{2026, 4, 2, 9, 30, 0, 4}};
  testing_support::TempDir dir;
  ViewerStandIn viewer;
  MessageRecorder messages;
  engine::RecordEngine engine;
  print::ReportChannel channel{engine};
};

// Reports of the sample company of March 2026 (changed at will) opened as
// user 3: its report file is PRN03.kwy of the data folder.
class SampleCompanyReportTest : public ReportTest {
 protected:
  ~SampleCompanyReportTest() override { engine.EndP().ignore(); }

  // Builds `company` and opens it.
  void open(const fixtures::FixtureDatabase& company) {
    ASSERT_EQ(fixtures::BuildDatabase(dir.path(), company), 0);
    engine.setWorkFolder(dir.path());
    ASSERT_TRUE(
        engine.Defin({.databaseName = "vr4-03.26 ", .userSlot = 3, .reporter = testing_support::hookedReporter()})
            .ok());
    ASSERT_TRUE(record_io::LoadSettingsRecords(engine, settings).ok());
    channel.setFolder(dir.path());
  }
  std::string report() const { return readFile(dir.file("PRN03.kwy")); }

  records::SettingsImages settings{};
  payroll::MonthResults results;
};

}  // namespace print_test
