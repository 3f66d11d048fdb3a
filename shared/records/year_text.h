// The year text of a period from the parameters' table of year texts.
#pragma once

#include <algorithm>
#include <string>

#include "shared/records/parameters_record.h"

namespace records {

// The parameters keep the period's year as its entry in `yearTexts`: entry 1
// is kFirstYear, and an entry may lie outside the table.
constexpr int YearOfIndex(int index) { return ParametersRecord::kFirstYear - 1 + index; }
constexpr int YearIndexOf(int year) { return year - (ParametersRecord::kFirstYear - 1); }

// Entry `index` (year 2013 + index) of `yearTexts`. The table holds the years
// 2014..2029 only; for an index outside it the text is built from the year
// itself - four digits and two blanks, like the entries - so that a period
// after 2029 (or a damaged index) never reads outside the table.
inline std::string YearText(const ParametersRecord& parameters, int index) {
  if (index >= 1 && index <= ParametersRecord::kYearTexts) return std::string(parameters.yearText(index));
  const int year = YearOfIndex(index);
  std::string text = year >= 0 && year <= 9999 ? std::to_string(year) : std::string("****");
  text.insert(0, 4 - std::min<std::size_t>(4, text.size()), '0');
  text.resize(6, ' ');
  return text;
}

// The year text of the period itself (`periodYearIndex`).
inline std::string PeriodYearText(const ParametersRecord& parameters) {
  return YearText(parameters, parameters.periodYearIndex());
}

}  // namespace records
