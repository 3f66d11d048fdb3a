// What every printed report of wz32 is built on: the walk over the persons of
// a scope with their month records, the month title, the scope heading, the
// page and line counting of the list reports and each report's print width.
#pragma once

#include <string>
#include <string_view>

#include "shared/engine/record_engine.h"
#include "shared/print/print_channel.h"
#include "shared/records/parameters_record.h"
#include "work/wz32/report_scope.h"

namespace wz32 {

// `PrintWidthCode` of each report.
inline constexpr int kPayrollSheetWidth = 7;
inline constexpr int kPayslipsWidth = 7;
inline constexpr int kDebitCardListWidth = 8;
inline constexpr int kNetSumsListWidth = 9;
inline constexpr int kListReportWidth = 10;  // advance sheet, personnel list, per-item lists

enum class WalkStep { Person, End, Failed };

// The person walk of one scope. Each Person step leaves the person record in
// class area 1 and its month record in class area 2. Failed: an engine
// failure, kept in failure(); the report must end at once.
class PersonWalk {
 public:
  struct Rules {
    bool hasData = false;          // take only persons whose active-data word is set
    bool fromFirstRecord = false;  // also forget a remembered scan start
  };
  PersonWalk(engine::RecordEngine& engine, const records::ParametersRecord& parameters, const ReportScope& scope,
             Rules rules);
  WalkStep next();
  const engine::Status& failure() const { return failure_; }

 private:
  engine::RecordEngine& engine_;
  records::ParametersRecord parameters_;
  ReportScope scope_;
  Rules rules_;
  engine::Status failure_;
};

// `MonthTitle`, 24 characters: month name (10), a blank, year text (6),
// "година."; the month of the period, or the one after it (December wraps to
// January of the next year). A year the table of year texts does not hold is
// written from the year itself; a month outside the table gives blanks.
std::string MonthTitle(const records::ParametersRecord& parameters, bool followingMonth);

// The 8-character label of a group, shop or account and the name of its key
// value (20 characters, code page 1251): 28 characters.
std::string KeyValueHeading(int kind, engine::RecordEngine& engine, int keyValue);

// `ScopeHeading`, 28 characters: the key value's label and name, or for the
// whole firm 8 blanks and the firm name.
std::string ScopeHeading(const ReportScope& scope, engine::RecordEngine& engine);

// Page and line counting of a list report with threshold T: T - 15 lines a
// page, the first page opened by the first person.
class ListPaging {
 public:
  static constexpr int kRestartValue = 16;
  explicit ListPaging(int threshold) : threshold_(threshold), lineCounter_(threshold) {}

  // Counts the line of a person taken: true when it opens a page, which the
  // report then starts with PrintChannel(pageCode()) and its heading block.
  bool lineOpensPage();
  print::ChannelCode pageCode() const { return pageCode_; }
  void pageStarted() { pageCode_ = print::ChannelCode::NextPage; }
  // The person's row number.
  int addRow(double amount);
  int rows() const { return rowNumber_; }
  double total() const { return total_; }

 private:
  int threshold_;
  int lineCounter_;
  print::ChannelCode pageCode_ = print::ChannelCode::FirstPage;
  int rowNumber_ = 0;
  double total_ = 0;
};

}  // namespace wz32
