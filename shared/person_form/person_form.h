// The person form that mesk and tilo share: one dialog over the persons of
// the open month, chosen from the list or person by person, each person
// locked while it is shown. `PersonForm` is what a run remembers between
// events; a program derives from it and gives what is its own (its fields,
// its saving, its rules) through the hooks below. Memory only; nothing of it
// is stored.
#pragma once

#include <optional>
#include <string>

#include "platform/os/child_program.h"
#include "shared/connections/start_arguments.h"
#include "shared/engine/record_engine.h"
#include "shared/payroll/month_results.h"
#include "shared/picklist/pick_list.h"
#include "shared/print/print_channel.h"
#include "shared/records/settings_records.h"

namespace person_form {

// What happens after a step of the program.
enum class Flow { Continue, NextPerson, Exit, ErrorExit };

// How the next person is found: the key of the button, less 58070.
inline constexpr int kByList = 9;
inline constexpr int kByNext = 2;
inline constexpr int kByPrevious = 7;

// What a program is called at start-up.
struct FormIdentity {
  std::string kitName;    // the program's name for the kit
  std::string programId;  // 6 characters, the program in the engine's user table
  std::string title;      // of the window, 45 characters
};

struct PersonForm {
  PersonForm(engine::RecordEngine& e, records::SettingsImages& s, payroll::MonthResults& r)
      : engine(e), settings(s), results(r), channel(e) {}
  PersonForm(const PersonForm&) = delete;
  PersonForm& operator=(const PersonForm&) = delete;
  virtual ~PersonForm() = default;

  engine::RecordEngine& engine;
  records::SettingsImages& settings;
  payroll::MonthResults& results;
  connections::StartArguments start;  // the command line, as read at start-up
  // What the person card of the list's F1 view is printed through.
  print::ReportChannel channel;

  std::string title;      // 45 characters
  int currentPerson = 0;  // 0: none chosen
  int lockedPerson = -1;  // the person this run holds locked
  int navigationKey = kByList;
  int currentField = 0;
  int fieldLeft = 0;
  std::string enteredText;  // the whole text of the current field when it was entered
  int enteredField = 0;     // the field enteredText belongs to
  bool unsaved = false;
  // The person's two records as the form first showed them after reading or
  // saving: the unsaved mark follows whether the work areas still hold them.
  struct ShownRecords {
    engine::Block person{}, month{};
  };
  std::optional<ShownRecords> shownRecords;
  // The writes of the two records this run: a save that wrote nothing was refused.
  int writes = 0;
  os::ChildProgram calculator{"rudo"};  // F10
  // The engine's failure that an ErrorExit shows as the run ends.
  engine::Status failure;
  Flow errorExit(const engine::Status& cause) {
    failure = cause;
    return Flow::ErrorExit;
  }

  // Start-up, in this order, and the window made ready.
  virtual FormIdentity identity() const = 0;
  // The program's own resources, after the shared ones; not 0 ends the run.
  virtual int loadOwnResources() { return 0; }
  // The period is open, its settings and pay-item tables read.
  virtual void periodOpened() {}
  // The program's own fields made ready once, after the frame.
  virtual void prepareWindow() = 0;

  // The person chosen is locked: its records are to be read into the work
  // areas and made ready. Continue shows it, NextPerson passes over it,
  // ErrorExit ends the run with the engine's error.
  virtual Flow readPerson() = 0;
  // The form of the list that F9 shows.
  virtual picklist::ListForm listForm() const { return picklist::ListForm::Current; }
  // The person read shown, before its events are worked off.
  virtual void showPerson() = 0;

  // The events; events.cpp answers the exit, the calculator, F2, F3, F4, F7
  // and F9 alike and hands the rest to these.
  // A field left for another: fieldLeft and currentField are set already.
  virtual void fieldChanged(int left, int entered) = 0;
  // A tab page chosen; a form without pages lets it pass.
  virtual void tabChanged(int /*page*/) {}
  // Any push button, with the focus it was pressed in, before it is answered.
  virtual void buttonPressed(int /*focus*/) {}
  // The push buttons that are the program's own: Enter, Esc, F5 and others.
  virtual Flow pushButton(int button, int focus) = 0;
  // F2, F7 or F9 pressed: false keeps the person shown.
  virtual bool leavePerson(int /*typedField*/) { return true; }
  // The menu commands that are the program's own.
  virtual void menuCommand(int command) = 0;
  // F3 (`ready`) or F4: the text typed in `typedField` taken first (0: no
  // field to take), then the person saved. Continue also when a refusal keeps
  // the person on screen; ErrorExit when a write fails.
  virtual Flow save(bool ready, int typedField) = 0;
  // The current field shows other than the text it was entered with.
  virtual bool currentFieldChanged() const = 0;
  // The exit question answered with Cancel: back to the form as it was left.
  virtual void backToForm() = 0;
};

}  // namespace person_form
