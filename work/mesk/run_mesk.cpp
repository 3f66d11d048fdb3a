/*
 * Runs the insurance entry program by handing an entry to the shared person-form run.
 */
#include "work/mesk/run_mesk.h"

#include "shared/payroll_io/compute_person_month.h"
#include "shared/person_form/run_person_form.h"
#include "shared/person_form/start_up.h"
#include "shared/record_io/settings_io.h"

namespace mesk {

int RunInsuranceEntry(int argc, const char* const* argv, payroll::Edition edition) {
  InsuranceEntry entry(engine::processEngine(), record_io::processSettings(), payroll_io::processMonthResults());
  // The edition is set before the run because loading the pages and preparing the window both read
  // it.
  entry.edition = edition;
  return RunPersonForm(entry, ArgumentsOf(argc, argv));
}

int RunInsuranceEntry(InsuranceEntry& entry, const std::vector<std::string>& arguments) {
  return RunPersonForm(entry, arguments);
}

}  // namespace mesk
