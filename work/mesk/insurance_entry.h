// The state of one run of insurance data entry: the engine, settings and
// month results it works on, and what the window and the person walk
// remember between events. Memory only; nothing of it is stored.
#pragma once

#include <string>

#include "shared/engine/record_engine.h"
#include "shared/payroll/month_results.h"
#include "shared/records/settings_records.h"
#include "work/mesk/declaration_rules.h"
#include "work/mesk/edition_rules.h"
#include "work/mesk/insurance_window.h"

namespace mesk {

// What happens after a step of the program.
enum class Flow { Continue, NextPerson, Exit, ErrorExit };

// How the next person is found.
inline constexpr int kByList = 9;
inline constexpr int kByNext = 2;
inline constexpr int kByPrevious = 7;

inline constexpr int kCalculatorNotStarted = -123;

struct InsuranceEntry {
  InsuranceEntry(engine::RecordEngine& e, records::SettingsImages& s, payroll::MonthResults& r)
      : engine(e), settings(s), results(r) {}

  engine::RecordEngine& engine;
  records::SettingsImages& settings;
  payroll::MonthResults& results;

  std::string title;      // 45 characters
  int currentPerson = 0;  // 0: none chosen
  int lockedPerson = -1;  // the person this run holds locked
  int navigationKey = kByList;
  int currentPage = kSocialPage;
  int otherPage = kHealthPage;
  int currentField = kWorkTimeCode1Field;
  int fieldLeft = kWorkTimeCode1Field;
  std::string enteredText;  // the whole text of the current field when it was entered
  bool unsaved = false;
  DeclarationCodes codes;
  int calculator = kCalculatorNotStarted;
  std::string calculatorProgram = "rudo";
  payroll::Edition edition = payroll::Edition::mesk;  // fixed by the executable

  DeclarationContext context() const {
    const records::SettingsRecords views(settings);
    return DeclarationContext{views.parameters, engine.header().get(engine::hdr::workDays),
                              engine.header().get(engine::hdr::monthDays), engine.session.openYear,
                              edition};
  }
};

// The first field of a page in an edition.
constexpr int FirstFieldOf(int page, payroll::Edition edition) {
  return page == kHealthPage ? kPersonalHealthPercentField : SocialFieldsOf(edition).firstField;
}

}  // namespace mesk
