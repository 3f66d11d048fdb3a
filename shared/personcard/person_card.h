// The person card: one person's month as 26 lines of 80 characters - a title
// line, a rule, and 24 lines of three columns (accruals; compensations and
// totals; deductions). Each column cell is a 15-character item name from the
// pay-item set-up and a 10-character value. It is the person's pay slip: the
// reports program prints three a page, the record view prints one.
//
// Line 1 ('No',I5,' ',A48,A11,A5,'г /код',I2): the personal number, the 48
// bytes of names and position from person +16, the month name and the year of
// the open period, the payment code. Line 2: 40 "-", " дни -- сума", 28 "-".
// Lines 3..26: accrual cell, 3 blanks, compensation cell, 2 blanks, deduction
// cell.
//
// Overlays on a cell's name: an item's entered value (F6.2 for calculation
// methods 2, 3, 4, 7; F6.3 for 5, 6 and 8 and above; nothing for 0 and 1) in
// characters 10-15; a day count (I2) in 14-15; a percentage (F5.2 " %") in 8-14.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "shared/dates/period.h"
#include "shared/engine/record_engine.h"
#include "shared/payroll/month_results.h"
#include "shared/print/print_channel.h"
#include "shared/records/pay_item_tables.h"
#include "shared/records/person_month_record.h"
#include "shared/records/person_record.h"
#include "shared/records/settings_records.h"

namespace personcard {

inline constexpr int kCardLines = 26;
inline constexpr std::size_t kCardWidth = 80;
// `PrintWidthCode` of a printed card.
inline constexpr int kCardWidthCode = 10;

// `PersonCard`: the lines of the last card built (1251 bytes, 80 each).
using PersonCard = std::array<std::string, kCardLines>;

// Line 1 of the card; the person forms of mesk and tilo show it as their
// heading.
std::string PersonTitleLine(const records::PersonRecord& person, const dates::Period& period);

// The lines of a person whose month has been computed into `results`.
PersonCard LayOutPersonCard(const records::PersonRecord& person, const records::PersonMonthRecord& month,
                            const records::PayItemTables& payItems, const payroll::MonthResults& results,
                            const dates::Period& period);
// The same written over the lines of `card`, whose buffers are kept: a
// report printing card after card allocates nothing once they have grown.
void LayOutPersonCard(const records::PersonRecord& person, const records::PersonMonthRecord& month,
                      const records::PayItemTables& payItems, const payroll::MonthResults& results,
                      const dates::Period& period, PersonCard& card);

// `BuildPersonCard`. key > 0: reads the month record (key +
// monthRecordOffset) and the person (key) into their work areas first; key 0:
// uses the two records in the work areas. Either way the month is computed,
// the card built and printed through the report channel (width code 10,
// set-up without page headers, each line as a blank and its 80 characters)
// and shown. key < 0: the card is built from the work areas, not printed.
// 0 done; 1 a record is missing or not of its class (2 for the month record,
// 1 for the person); 2 a read error or a failure of the report channel (the
// channel's cause 89, for the caller to report).
engine::Status BuildPersonCard(int key, engine::RecordEngine& engine, records::SettingsImages& settings,
                               payroll::MonthResults& results, print::ReportChannel& channel, PersonCard& card);

// The F1 view of a person in the pick lists: BuildPersonCard of the person
// with the caller's engine, settings, results and report channel. The card's
// lines are kept from one view to the next.
class PersonCardView {
 public:
  PersonCardView(engine::RecordEngine& engine, records::SettingsImages& settings, payroll::MonthResults& results,
                 print::ReportChannel& channel)
      : engine_(engine), settings_(settings), results_(results), channel_(channel) {}

  engine::Status operator()(int key) { return BuildPersonCard(key, engine_, settings_, results_, channel_, card_); }

 private:
  engine::RecordEngine& engine_;
  records::SettingsImages& settings_;
  payroll::MonthResults& results_;
  print::ReportChannel& channel_;
  PersonCard card_;
};

}  // namespace personcard
