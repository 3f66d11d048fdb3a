#include "work/tilo/run_tilo.h"

#include "shared/dialogs/kit_reporter.h"
#include "shared/payroll_io/compute_person_month.h"
#include "shared/record_io/settings_io.h"
#include "work/tilo/events.h"
#include "work/tilo/exit.h"
#include "work/tilo/person_navigation.h"
#include "work/tilo/start_up.h"
#include "work/tilo/window_preparation.h"

namespace tilo {

int RunSalaryFormation(int argc, const char* const* argv) {
  SalaryFormation form(engine::processEngine(), record_io::processSettings(), payroll_io::processMonthResults());
  std::vector<std::string> arguments;
  for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i]);
  return RunSalaryFormation(form, arguments);
}

int RunSalaryFormation(SalaryFormation& form, const std::vector<std::string>& arguments) {
  dialogs::installKitReporter();
  Flow flow = StartSalaryFormation(form, arguments);
  if (flow == Flow::Continue) {
    PrepareSalaryWindow(form);
    for (;;) {
      flow = ChoosePerson(form);
      if (flow != Flow::Continue) break;
      ShowPerson(form);
      flow = RunPersonEvents(form);
      if (flow != Flow::NextPerson) break;
    }
  }
  if (flow == Flow::Exit && !form.engine.isOpen()) return 0;
  return ExitSalaryFormation(form, flow == Flow::ErrorExit);
}

}  // namespace tilo
