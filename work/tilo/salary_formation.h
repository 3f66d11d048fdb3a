// The state of one run of salary formation: the engine, settings and month
// results it works on, and what the window and the person walk remember
// between events. Memory only; nothing of it is stored.
#pragma once

#include <string>

#include "shared/engine/record_engine.h"
#include "shared/payroll/month_results.h"
#include "shared/print/print_channel.h"
#include "shared/records/settings_records.h"
#include "work/tilo/salary_fields.h"
#include "work/tilo/salary_rules.h"
#include "work/tilo/salary_window.h"

namespace tilo {

// What happens after a step of the program.
enum class Flow { Continue, NextPerson, Exit, ErrorExit };

// How the next person is found.
inline constexpr int kByList = 9;
inline constexpr int kByNext = 2;
inline constexpr int kByPrevious = 7;

inline constexpr int kCalculatorNotStarted = -123;

struct SalaryFormation {
  SalaryFormation(engine::RecordEngine& e, records::SettingsImages& s, payroll::MonthResults& r)
      : engine(e), settings(s), results(r), channel(e) {}

  engine::RecordEngine& engine;
  records::SettingsImages& settings;
  payroll::MonthResults& results;
  print::ReportChannel channel;  // of the recapitulation (F5)

  std::string title;        // 45 characters
  int currentPerson = 0;    // 0: none chosen
  int lockedPerson = -1;    // the person this run holds locked
  int navigationKey = kByList;
  int currentField = kBaseSalaryField;
  int fieldLeft = kDummyField;
  int enterCandidate = kBaseSalaryField;  // where the last Enter went
  std::string enteredText;  // the whole text of the current field when it was entered
  bool unsaved = false;
  int daysOfMonth = 0;
  DailyRates rates;
  int calculator = kCalculatorNotStarted;
  std::string calculatorProgram = "rudo";

  SalaryRules rules() {
    const records::SettingsRecords views(settings);
    return SalaryRules{views.payItemTables, views.parameters, engine.header().get(engine::hdr::workDays), daysOfMonth,
                       rates};
  }
};

}  // namespace tilo
