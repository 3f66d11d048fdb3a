#include "work/mesk/run_mesk.h"

#include "shared/dialogs/kit_reporter.h"
#include "shared/payroll_io/compute_person_month.h"
#include "shared/record_io/settings_io.h"
#include "work/mesk/events.h"
#include "work/mesk/exit.h"
#include "work/mesk/person_navigation.h"
#include "work/mesk/start_up.h"
#include "work/mesk/window_preparation.h"

namespace mesk {

int RunInsuranceEntry(int argc, const char* const* argv, payroll::Edition edition) {
  InsuranceEntry entry(engine::processEngine(), record_io::processSettings(), payroll_io::processMonthResults());
  entry.edition = edition;
  std::vector<std::string> arguments;
  for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i]);
  return RunInsuranceEntry(entry, arguments);
}

int RunInsuranceEntry(InsuranceEntry& entry, const std::vector<std::string>& arguments) {
  dialogs::installKitReporter();
  Flow flow = StartInsuranceEntry(entry, arguments);
  if (flow == Flow::Continue) {
    PrepareInsuranceWindow(entry);
    for (;;) {
      flow = ChoosePerson(entry);
      if (flow != Flow::Continue) break;
      ShowPerson(entry);
      flow = RunPersonEvents(entry);
      if (flow != Flow::NextPerson) break;
    }
  }
  if (flow == Flow::Exit && !entry.engine.isOpen()) return 0;
  return ExitInsuranceEntry(entry, flow == Flow::ErrorExit);
}

}  // namespace mesk
