/*
 * Runs the salary formation program by handing a form, built over the process-wide objects or
 * given by the caller, to the shared person-form run.
 */
#include "work/tilo/run_tilo.h"

#include "shared/payroll_io/compute_person_month.h"
#include "shared/person_form/run_person_form.h"
#include "shared/person_form/start_up.h"
#include "shared/record_io/settings_io.h"

namespace tilo {

int RunSalaryFormation(int argc, const char* const* argv) {
  SalaryFormation form(engine::processEngine(), record_io::processSettings(), payroll_io::processMonthResults());
  return RunPersonForm(form, ArgumentsOf(argc, argv));
}

int RunSalaryFormation(SalaryFormation& form, const std::vector<std::string>& arguments) {
  return RunPersonForm(form, arguments);
}

}  // namespace tilo
