// The state of one run of the next-month builder: the engine, settings and
// month results it works on, and what the build has reached. Memory only.
#pragma once

#include <string>

#include "platform/os/share_file.h"
#include "shared/engine/record_engine.h"
#include "shared/payroll/month_results.h"
#include "shared/records/settings_records.h"
#include "tools/brav/carry_rules.h"

namespace brav {

inline constexpr const char* kProgramId = "BRAV  ";

// The progress line of the builder's window.
inline constexpr int kProgressField = 1005;

// The carried persons wait here between the close of the current database
// and the open of the new one.
inline constexpr const char* kCarryOverFile = "vr4-00.00";
// The new month's database is built in this folder beside the databases and
// moved out under its own name only once it is complete.
inline constexpr const char* kBuildFolder = "brav-new.tmp";

struct NextMonth {
  NextMonth(engine::RecordEngine& e, records::SettingsImages& s, payroll::MonthResults& r)
      : engine(e), settings(s), results(r) {}

  engine::RecordEngine& engine;
  records::SettingsImages& settings;
  payroll::MonthResults& results;

  std::string workFolder;     // of the databases; the engine's at start
  engine::OpenOptions open;   // of the current month's database, from the start arguments
  bool settingsRead = false;  // of the database open now
  os::ShareFile systemLock;   // "vr4.tmp", held from the newest-database check to the naming
  dates::Period newPeriod;
  std::string newName;  // "vr4-MM.YY "
  int persons = 0;      // carried into the carry-over file
};

}  // namespace brav
