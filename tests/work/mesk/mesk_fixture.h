// Insurance data entry run in-process on the sample company as user 3.
// Persons 1, 2 and 10 have their salary saved; person 1 is also ready for
// the declaration.
#pragma once

#include "main/virel32/menu_commands.h"
#include "work/mesk/run_mesk.h"
#include "work/person_form/person_form_fixture.h"

namespace mesk_test {

using namespace person_form_test;

class MeskTest : public PersonFormTest {
 protected:
  int run() { return mesk::RunInsuranceEntry(entry, {"vr4-03.26", "03"}); }

  mesk::InsuranceEntry entry{engine, settings, results};
};

// The clerk starts insurance data entry from the main program's menu and
// chooses row `listRow` of its person list.
inline testing_support::KitScript ChosenFromTheMainProgram(int listRow) {
  return person_form_test::ChosenFromTheMainProgram(virel32::kInsuranceDataCommand, "mesk", listRow);
}

}  // namespace mesk_test
