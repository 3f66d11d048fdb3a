// One line of the NOI declaration-1 file: one person's insurance data of the
// month as comma-separated values, texts in double quotes. The data year of
// the open period chooses the layout. The person's values are adjusted and
// pre-formatted on copies of his records (nothing goes back to the
// database), filled into a fixed layout of 1024 characters and compacted.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "shared/records/record_image.h"

namespace virel32 {

enum class NoiRecordLayout { Layout2010, Layout2015, Layout2017, Layout2019, Layout2021 };

NoiRecordLayout NoiLayoutForYear(int year);

// Everything a line takes from outside the person's two records.
struct NoiRecordContext {
  int year = 0;  // the data year of the open period
  int periodMonth = 0;
  std::string yearText;     // the period's year text (6)
  std::string bulstat;      // company_field::bulstat (20)
  int mainActivity = 0;     // mainActivityRow of the parameters
  int employerSickRow = 0;  // the compensation row of the employer's sick days
  char correctionFlag = '0';
};

// The person's values as the line uses them, after the adjustments; the
// counters of the summary read them.
struct NoiAdjustedRecords {
  records::RecordImage person{};
  records::RecordImage month{};
  // The person's texts that had to change to fit the quoted fields, by name.
  std::vector<std::string> changedTexts;
  // The fields the layout put into the line.
  int fieldCount = 0;
};

// The layout's quote and separator: texts reach the line only through
// text::MakeOutgoingText with them.
// Applies the adjustments and the pre-formatting and returns the compacted
// line (without line end). `adjusted` receives the records as adjusted.
std::string BuildNoiRecord(const NoiRecordContext& context, const records::RecordImage& person,
                           const records::RecordImage& month, NoiAdjustedRecords* adjusted = nullptr);

// The same for the lines of a whole walk: the builder keeps its buffers from
// line to line, and the line it returns lasts until its next build.
class NoiRecordBuilder {
 public:
  std::string_view build(const NoiRecordContext& context, const records::RecordImage& person,
                         const records::RecordImage& month, NoiAdjustedRecords& adjusted);

 private:
  std::string layout_;
  std::string line_;
};

// The compaction of a filled layout: DOS Cyrillic letters to Windows, blanks
// dropped, "#" written as a blank, a "." right after a "," gets a "0".
std::string CompactNoiRecord(std::string_view layout);

// The address walk: inner blanks of the postal code, region, place and
// street become "#", quotes and commas blanks (62 bytes from +74).
void MarkAddressBlanks(records::RecordImage& person);

}  // namespace virel32
