// Salary formation run in-process on the sample company as user 3; the
// recapitulation of F5 printed into the test's folder at a fixed time.
#pragma once

#include "shared/print/print_fixture.h"
#include "work/person_form/person_form_fixture.h"
#include "work/tilo/run_tilo.h"

namespace tilo_test {

using namespace person_form_test;

class TiloTest : public PersonFormTest {
 protected:
  void SetUp() override {
    PersonFormTest::SetUp();
    form.channel.setFolder(dir.path());
  }

  int run() { return tilo::RunSalaryFormation(form, {"vr4-03.26", "03"}); }

  print_test::FixedClock clock{{2026, 4, 2, 9, 30, 0, 4}};
  tilo::SalaryFormation form{engine, settings, results};
};

}  // namespace tilo_test
