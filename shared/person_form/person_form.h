// The person form that mesk and tilo share: one dialog over the persons of
// the open month, chosen from the list or person by person, each person
// locked while it is shown. `PersonForm` is what a run remembers between
// events; a program derives from it and gives what is its own (its fields,
// its saving, its rules) through the hooks below. Memory only; nothing of it
// is stored.
#pragma once

#include <string>

#include "shared/engine/record_engine.h"
#include "shared/payroll/month_results.h"
#include "shared/picklist/pick_list.h"
#include "shared/records/settings_records.h"

namespace person_form {

// What happens after a step of the program.
enum class Flow { Continue, NextPerson, Exit, ErrorExit };

// How the next person is found: the key of the button, less 58070.
inline constexpr int kByList = 9;
inline constexpr int kByNext = 2;
inline constexpr int kByPrevious = 7;

inline constexpr int kCalculatorNotStarted = -123;

struct PersonForm {
  PersonForm(engine::RecordEngine& e, records::SettingsImages& s, payroll::MonthResults& r)
      : engine(e), settings(s), results(r) {}
  PersonForm(const PersonForm&) = delete;
  PersonForm& operator=(const PersonForm&) = delete;
  virtual ~PersonForm() = default;

  engine::RecordEngine& engine;
  records::SettingsImages& settings;
  payroll::MonthResults& results;

  std::string title;      // 45 characters
  int currentPerson = 0;  // 0: none chosen
  int lockedPerson = -1;  // the person this run holds locked
  int navigationKey = kByList;
  int currentField = 0;
  int fieldLeft = 0;
  std::string enteredText;  // the whole text of the current field when it was entered
  bool unsaved = false;
  int calculator = kCalculatorNotStarted;
  std::string calculatorProgram = "rudo";

  // The person chosen is locked: its records are to be read into the work
  // areas and made ready. Continue shows it, NextPerson passes over it,
  // ErrorExit ends the run with the engine's error.
  virtual Flow readPerson() = 0;
  // The form of the list that F9 shows.
  virtual picklist::ListForm listForm() const { return picklist::ListForm::Current; }
};

}  // namespace person_form
