// The insurance data-entry program comes in one edition per range of data
// years; each computes the month with the rules of its years.
#pragma once

namespace payroll {

enum class Edition {
  mesk,  // 2021 and later
  ME20,  // 2019 and 2020
  ME18,  // 2017 and 2018
  ME16,  // 2015 and 2016
  ME14,  // before 2015
};

constexpr Edition EditionForDataYear(int year) {
  if (year >= 2021) return Edition::mesk;
  if (year >= 2019) return Edition::ME20;
  if (year >= 2017) return Edition::ME18;
  if (year >= 2015) return Edition::ME16;
  return Edition::ME14;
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

// What differs between the editions' computations.
struct EditionRules {
  bool disabilityReliefFrom2026;     // from data year 2026 the relief is a parameter, not 660.00
  bool socialExpensesRuleFrom2017;   // from 2017 social expenses are insurable and carry no own contribution
  bool benefitsCutInsurableIncomes;  // incapacity benefits cut both insurable incomes down to the maximum
  bool cutIncomesStopAtZero;         // ... and a cut income does not go below 0
  bool maximumFromHalfMinimum;       // a person's maximum of 0 means ten times `halfMinimumIncome`
  bool reliefDeductions;             // deduction targets 4 and 5 (children, Art. 19) count
};

constexpr EditionRules RulesOf(Edition e) {
  switch (e) {
    case Edition::mesk: return {true, true, true, true, false, true};
    case Edition::ME20: return {false, true, true, false, false, true};
    case Edition::ME18: return {false, true, false, false, false, true};
    case Edition::ME16:
    case Edition::ME14: return {false, false, false, false, true, false};
  }
  return RulesOf(Edition::mesk);
}

}  // namespace payroll
