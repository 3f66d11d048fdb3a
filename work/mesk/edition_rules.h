// What the editions for earlier data years do differently from mesk. The
// editions share every routine; each executable fixes its edition, and the
// rules ask it here.
#pragma once

#include <string>
#include <vector>

#include "shared/payroll/edition.h"
#include "shared/picklist/pick_list.h"

namespace mesk {

using payroll::Edition;

// Only mesk prints its window (F5, the print command and button).
constexpr bool PrintsWindow(Edition e) { return e == Edition::mesk; }

// mesk hides the termination code 15.1; the older editions let it be typed.
constexpr bool HidesTerminationCode(Edition e) { return e == Edition::mesk; }

// The largest work-time code of indicator 13 and the characters it is read in.
constexpr int MostWorkTimeCode(Edition e) { return e == Edition::mesk ? 12 : 6; }
constexpr int WorkTimeCodeWidth(Edition e) { return e == Edition::mesk ? 2 : 1; }

// The oldest edition has one field for indicator 13:
// its single code field is stored into both codes, and anything above 1 as 1.
constexpr bool OneWorkTimeCode(Edition e) { return e == Edition::ME14; }

// The editions up to 2018 keep the typed voluntary contributions 32 and 33.
constexpr bool KeepsVoluntaryContributions(Edition e) {
  return e == Edition::ME18 || e == Edition::ME16 || e == Edition::ME14;
}

// Where the fields of page 58051 stand in each edition. The start and stop
// days, the codes and the lower block are the same everywhere.
struct SocialPageFields {
  int typeCombo;     // 12, the insured-type combo
  int firstField;    // where the focus starts on the page
  int firstCleared;  // the fields cleared and coloured at start
  int lastCleared;
  int employerSickDays;  // 16.A, read-only
  int takenDays;         // 16.1.. taken from 58217 on
  int shownDays;         // 16.1.. shown from 58217 on
  int workedHours;       // 16.7
  int overtimeHours;     // 16.8
  int lastInEnterOrder;  // Enter there goes back to the first field
};

constexpr SocialPageFields SocialFieldsOf(Edition e) {
  switch (e) {
    case Edition::mesk:
    case Edition::ME20: return {58200, 58201, 58200, 58224, 58222, 4, 5, 58223, 58224, 58224};
    case Edition::ME18:
    case Edition::ME16: return {58200, 58201, 58200, 58223, 58221, 4, 4, 58222, 58223, 58223};
    case Edition::ME14: return {58201, 58202, 58201, 58225, 58223, 6, 6, 58225, 58224, 58225};
  }
  return SocialFieldsOf(Edition::mesk);
}

// The oldest edition shows and takes 17.1 and 17.2 and lets 22.2 be typed;
// the others hide the two and keep 22.2 and 31А read-only.
constexpr bool ShowsBenefitParts(Edition e) { return e == Edition::ME14; }

// Labels whose texts an edition writes at start (the oldest edition's
// captions), each blank-filled to its width.
struct Caption {
  int label;
  std::string text;
};
std::vector<Caption> EditionCaptions(Edition e);

// The person list of F9: the editions for 2015 to 2020 gather it in work
// files, the oldest stops at its first 5120 persons.
constexpr picklist::ListForm ListFormOf(Edition e) {
  switch (e) {
    case Edition::mesk: return picklist::ListForm::Current;
    case Edition::ME20:
    case Edition::ME18:
    case Edition::ME16: return picklist::ListForm::WorkFiles;
    case Edition::ME14: return picklist::ListForm::OldestEdition;
  }
  return picklist::ListForm::Current;
}

}  // namespace mesk
