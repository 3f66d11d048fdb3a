// The state of one run of salary formation: the engine, settings and month
// results it works on, and what the window and the person walk remember
// between events. Memory only; nothing of it is stored.
#pragma once

#include <string>

#include "shared/person_form/person_form.h"
#include "shared/print/print_channel.h"
#include "work/tilo/salary_fields.h"
#include "work/tilo/salary_rules.h"
#include "work/tilo/salary_window.h"

namespace tilo {

using namespace person_form;

struct SalaryFormation : PersonForm {
  SalaryFormation(engine::RecordEngine& e, records::SettingsImages& s, payroll::MonthResults& r)
      : PersonForm(e, s, r), channel(e) {
    currentField = kBaseSalaryField;
    fieldLeft = kDummyField;
  }

  print::ReportChannel channel;  // of the recapitulation (F5)
  int enterCandidate = kBaseSalaryField;  // where the last Enter went
  int daysOfMonth = 0;
  DailyRates rates;

  SalaryRules rules() {
    const records::SettingsRecords views(settings);
    return SalaryRules{views.payItemTables, views.parameters, engine.header.get(engine::hdr::workDays), daysOfMonth,
                       rates};
  }

  // Both records read, each of its own class (person_navigation.cpp).
  Flow readPerson() override;
  // The events that are tilo's own (events.cpp).
  void fieldChanged(int left, int entered) override;
  void buttonPressed(int focus) override;
  Flow pushButton(int button, int focus) override;
  bool leavePerson(int typedField) override;
  void menuCommand(int command) override;
  Flow save(bool active, int typedField) override;
  bool currentFieldChanged() const override;
  void backToForm() override;
};

}  // namespace tilo
