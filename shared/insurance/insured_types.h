// The insured types of the declaration: the rows a clerk chooses the type
// from, and the lists of types the rules of the declaration values name.
#pragma once

#include <span>
#include <string>

#include "shared/payroll/edition.h"

namespace insurance {

inline constexpr int kInsuredTypeRows = 24;
inline constexpr std::size_t kInsuredTypeWidth = 40;

// The 24 rows of `InsuredTypeTable`, 40 characters each (1251), the first
// two characters the code. The editions for data years up to 2016 have
// tables of their own.
std::span<const std::string> InsuredTypeTable(payroll::Edition edition = payroll::Edition::mesk);

// The combo row (from 1) whose code is `choice`; 0 when none.
int InsuredTypeRow(int choice, payroll::Edition edition = payroll::Edition::mesk);

// The declaration's insured type of a choice: 57 is 13, 58 and 59 are 12
// (up to 2016: 97 is 13 and 98 is 12; before 2015 only 98 is 12), every
// other choice the type itself.
int InsuredTypeOfChoice(int choice, payroll::Edition edition = payroll::Edition::mesk);

// Types whose net remuneration (34) is declared 0.
bool InZeroNetList(int insuredType);
// `NoTerminationTypes`: types that carry no termination code (15.1).
bool InNoTerminationTypes(int insuredType);

}  // namespace insurance
