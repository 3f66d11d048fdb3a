// The demo firm that the run command starts on: the sample company's people
// set up as a real Bulgarian employer's month would be - every pay-item line
// that a report or the salary program prints named for what it holds, the
// days each person worked, the contribution percentages and insurance limits
// of the data year in the currency of its database (leva before 2026, euro
// from then on), a tax table the income-tax editor shows readably, the
// firm's company data, banks that each have a file layout, and the month's
// salaries formed and declarations made for every current person.
#pragma once

#include "shared/fixtures/build_database.h"

namespace demodata {

// The demo firm's settings and persons for month 1..12 of a (four-digit) year.
fixtures::FixtureDatabase DemoCompany(int month, int year);

}  // namespace demodata
