// Insurance data entry run in-process on the sample company as user 3.
// Persons 1, 2 and 10 have their salary saved; person 1 is also ready for
// the declaration.
#pragma once

#include "work/mesk/run_mesk.h"
#include "work/person_form/person_form_fixture.h"

namespace mesk_test {

using namespace person_form_test;

class MeskTest : public PersonFormTest {
 protected:
  int run() { return mesk::RunInsuranceEntry(entry, {"vr4-03.26", "03"}); }

  mesk::InsuranceEntry entry{engine, settings, results};
};

}  // namespace mesk_test
