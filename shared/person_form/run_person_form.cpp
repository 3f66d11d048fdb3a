/*
 * Drives a person form from start-up to exit code. After one preparation, it loops through
 * choosing, showing and editing a person, going round again only while the events answer
 * NextPerson.
 */
#include "shared/person_form/run_person_form.h"

#include "shared/person_form/events.h"
#include "shared/person_form/exit.h"
#include "shared/person_form/person_walk.h"
#include "shared/person_form/start_up.h"
#include "shared/person_form/window_frame.h"

namespace person_form {

int RunPersonForm(PersonForm& form, const std::vector<std::string>& arguments) {
  Flow flow = StartPersonForm(form, arguments);
  if (flow == Flow::Continue) {
    PreparePersonForm(form);
    for (;;) {
      flow = ChoosePerson(form);
      if (flow != Flow::Continue) break;
      form.showPerson();
      flow = RunPersonEvents(form);
      if (flow != Flow::NextPerson) break;
    }
  }
  // A plain Exit with the engine closed skips ExitPersonForm.
  if (flow == Flow::Exit && !form.engine.isOpen()) return 0;
  return ExitPersonForm(form, flow == Flow::ErrorExit);
}

}  // namespace person_form
