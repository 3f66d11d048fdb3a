// The state of one run of the reports program: the engine, settings, month
// results, report channel and recapitulation it works on, and what the window
// remembers between commands. Memory only; the program writes no record.
#pragma once

#include <string>

#include "platform/os/child_program.h"
#include "shared/connections/start_arguments.h"
#include "shared/engine/record_engine.h"
#include "shared/payroll/month_results.h"
#include "shared/picklist/pick_list.h"
#include "shared/print/print_channel.h"
#include "shared/recapitulation/recapitulation.h"
#include "shared/records/settings_records.h"
#include "work/wz32/report_scope.h"

namespace wz32 {

inline constexpr const char* kProgramId = "WZ32  ";

struct ReportsProgram {
  ReportsProgram(engine::RecordEngine& e, records::SettingsImages& s, payroll::MonthResults& r)
      : engine(e), settings(s), results(r), channel(e) {}

  engine::RecordEngine& engine;
  records::SettingsImages& settings;
  payroll::MonthResults& results;
  connections::StartArguments start;  // the command line, as read at start-up
  print::ReportChannel channel;
  recapitulation::RecapState recap;
  picklist::PickListMemory pickListMemory;  // where the person list of this run was left

  bool exitFlag = false;
  engine::Status startFailure;              // what the exit shows after an ErrorExit of the start-up
  os::ChildProgram calculator{"rudo.exe"};  // F10
  ReportScope scope;
  // Prepared before every command: the firm name (20 characters, code page
  // 1251) and `PeriodFirmText` (34 characters).
  std::string firmName = std::string(20, ' ');
  std::string periodFirmText = std::string(34, ' ');
};

// How a report command ended: the user left it (cancelled the scope choice),
// or an engine or print failure ended it at once.
enum class ReportEnd { Left, Failed };

// The end of a report after a failure: the report file stays as written but
// is closed and not shown, so that the next report starts a fresh one, and
// the engine's or the channel's failure is shown.
inline ReportEnd FailReport(ReportsProgram& program, const engine::Status& failure) {
  program.channel.Abandon();
  program.engine.ReportDbError(failure);
  return ReportEnd::Failed;
}

}  // namespace wz32
