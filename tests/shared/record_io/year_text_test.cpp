/*
 * Checks that a year index counts from 2013 and gives a six-character year text, read from the
 * parameters record's table up to index 16 and worked out for the years outside it.
 */
#include <gtest/gtest.h>

#include "shared/fixtures/sample_company.h"
#include "shared/records/year_text.h"

namespace {

TEST(YearText, ComesFromTheTableAndFromTheYearBeyondIt) {
  records::SettingsImages settings = fixtures::SampleSettings(3, 2026);
  records::ParametersRecord parameters(settings.parameters);
  parameters.setYearText(13, "2026g.");
  // Index 32767 would be year 34780, too wide for four digits, hence the asterisks.
  const std::pair<int, std::string> cases[] = {
      {1, "2014  "},  {13, "2026g."}, {16, "2029  "},  // from the table
      {17, "2030  "}, {24, "2037  "}, {0, "2013  "},  {-2013, "0000  "}, {32767, "****  "},
  };
  for (const auto& [index, text] : cases) EXPECT_EQ(records::YearText(parameters, index), text) << index;
  EXPECT_EQ(records::PeriodYearText(parameters), "2026g.");
  parameters.setPeriodYearIndex(2031 - 2013);
  EXPECT_EQ(records::PeriodYearText(parameters), "2031  ");
}

}  // namespace
