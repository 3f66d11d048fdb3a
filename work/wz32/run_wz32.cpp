/*
 * Carries a run through start-up, the event loop and the closing steps. The loop is entered only
 * when the start-up says to continue, but the closing steps follow in every case and decide the
 * exit code. The exit flag in the program state is what button presses and dispatched commands use
 * to stop the loop.
 */
#include "work/wz32/run_wz32.h"

#include "platform/kit/kit.h"
#include "shared/payroll_io/compute_person_month.h"
#include "shared/record_io/settings_io.h"
#include "work/wz32/dispatch.h"
#include "work/wz32/reports_window.h"
#include "work/wz32/start_up.h"

namespace wz32 {

int RunReportsProgram(int argc, const char* const* argv) {
  ReportsProgram program(engine::processEngine(), record_io::processSettings(), payroll_io::processMonthResults());
  std::vector<std::string> arguments;
  // Starts at 1 to leave out the program's own name.
  for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i]);
  return RunReportsProgram(program, arguments);
}

int RunReportsProgram(ReportsProgram& p, const std::vector<std::string>& arguments) {
  const Flow flow = StartReportsProgram(p, arguments);
  if (flow == Flow::Continue) RunReportEvents(p);
  return ExitReportsProgram(p, flow == Flow::ErrorExit);
}

void RunReportEvents(ReportsProgram& p) {
  while (!p.exitFlag) {
    const kit::Event event = kit::waitEvent();
    switch (event.type) {
      case kit::MenuSelect: DispatchReportCommand(p, event.value1, p.exitFlag); break;
      // Other buttons are posted again as menu selections, so a report started from the face or
      // from the menu takes the same path through the dispatcher.
      case kit::PushButton:
        if (event.value1 == kExitButton || event.value1 == kExitCommand)
          p.exitFlag = true;
        else
          kit::postEvent(kit::MenuSelect, event.value1);
        // Maintenance by another user ends the program even before the
        // command just posted runs.
        if (SingleUserMaintenance(p.engine)) p.exitFlag = true;
        break;
      case kit::CloseRequest: return;
      default: break;
    }
  }
}

int ExitReportsProgram(ReportsProgram& p, bool error) {
  engine::RecordEngine& e = p.engine;
  if (error) e.ReportDbError(p.startFailure);
  // A start-up can fail before the database is open, hence the test. The result of the close is
  // dropped because the run ends either way.
  if (e.isOpen()) e.EndP().ignore();
  p.calculator.end();
  kit::windowClose();
  return error ? 1 : 0;
}

}  // namespace wz32
