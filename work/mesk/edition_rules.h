// What the editions for earlier data years do differently from mesk. The
// editions share every routine; each executable fixes its edition, and the
// rules ask it here.
#pragma once

#include "shared/payroll/edition.h"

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

// Where the day count 3 of the salary data goes: 16.5 in mesk and ME20, 16.4
// in the editions up to 2018, which leave 16.5 as it was.
constexpr bool SalaryDaysThreeInSixteenFour(Edition e) {
  return e == Edition::ME18 || e == Edition::ME16 || e == Edition::ME14;
}

// The editions up to 2018 keep the typed voluntary contributions 32 and 33.
constexpr bool KeepsVoluntaryContributions(Edition e) {
  return e == Edition::ME18 || e == Edition::ME16 || e == Edition::ME14;
}

// The executable of each edition.
constexpr const char* EditionProgram(Edition e) {
  switch (e) {
    case Edition::mesk: return "mesk";
    case Edition::ME20: return "ME20";
    case Edition::ME18: return "ME18";
    case Edition::ME16: return "ME16";
    case Edition::ME14: return "ME14";
  }
  return "mesk";
}

}  // namespace mesk
