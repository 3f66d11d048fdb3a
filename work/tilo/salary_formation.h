// One run of salary formation: the person form with the report channel of
// F5, where Enter went last, the days and daily rates of the period, and what
// tilo gives the form. Memory only; nothing of it is stored.
#pragma once

#include <string>

#include "shared/person_form/person_form.h"
#include "shared/print/print_channel.h"
#include "shared/recapitulation/recapitulation.h"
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

  print::ReportChannel channel;           // of the recapitulation (F5)
  recapitulation::RecapState recap;       // its sums and heading
  int enterCandidate = kBaseSalaryField;  // where the last Enter went
  int daysOfMonth = 0;
  DailyRates rates;
  text::ShownNumbers shownNumbers;  // of the form's last showing

  SalaryRules rules() {
    const records::SettingsRecords views(settings);
    return SalaryRules{views.payItemTables, views.parameters, engine.header().get(engine::hdr::workDays), daysOfMonth,
                       rates};
  }

  // Its name and the daily rates of the period (start_up.cpp).
  FormIdentity identity() const override;
  void periodOpened() override;
  // Pay-item names, the fields that take input by the item types, colours
  // (window_preparation.cpp).
  void prepareWindow() override;
  // Both records read, each of its own class, and shown (person_navigation.cpp).
  Flow readPerson() override;
  void showPerson() override;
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
