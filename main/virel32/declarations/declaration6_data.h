// The declaration-6 data of the month: the contributions and the tax the
// employer owes for its staff, summed over the current persons with the
// monthly computation, in two declaration blocks the user may correct; the
// agency's one-line file "NRA62007.TXT" and the printed form built from them.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/os/outgoing_file.h"
#include "shared/engine/record_engine.h"
#include "shared/payroll/month_results.h"
#include "shared/records/settings_records.h"

namespace virel32 {

inline constexpr const char* kDeclaration6File = "NRA62007.TXT";
// The fields of the file's line, with one block or two.
inline constexpr std::size_t kDeclaration6Fields = 59;

// Rows 10-17 of a block are amounts[0..7]; row 18 is the date text (10).
struct Declaration6Block {
  std::array<double, 8> amounts{};
  std::string date = std::string(10, ' ');
  int paymentKind = 0;
  int correction = 0;
};

// The sums over the persons (rows 10-15 of block A and the income tax).
struct Declaration6Sums {
  std::array<double, 6> blockA{};
  double incomeTax = 0;
  int persons = 0;
};

// Adds one computed person; row 10's running total is rounded to cents after
// every person.
void AddDeclaration6Person(Declaration6Sums& sums, const payroll::MonthResults& r);

// Walks the current persons of the open database whose salary data is active
// and who are not kept out of declaration 6, computes each and adds it.
// ok() summed (persons may be 0), or the engine's failure.
engine::Status SumDeclaration6(engine::RecordEngine& e, records::SettingsImages& settings,
                               payroll::MonthResults& results, Declaration6Sums& sums);

// Block A (kind 5) and block B (kind 8) from the sums; both dated the last
// day of the period month.
std::array<Declaration6Block, 2> InitialDeclaration6Blocks(const Declaration6Sums& sums, int monthDays, int month,
                                                           int year);

// The block as the dialog shows it: eight F10.2 amounts, the date, the kind
// and the correction digit (92 characters).
std::string Declaration6DisplayText(const Declaration6Block& block);

// What the file takes from the firm and the period.
struct Declaration6Firm {
  std::string bulstat;  // company_field::bulstat
  std::string name;     // company_field::firmName (40)
  std::string mail;     // company_field::email (20)
  std::string phone;    // company_field::phones (20)
  int periodMonth = 0;
  std::string yearText;  // the period's year text
};

// The period's year text: the entry of the parameters' year-text table for
// the years it holds, else the year itself (4 digits and 2 blanks).
std::string PeriodYearText(const records::ParametersRecord& parameters);

// The fixed-width record of 512 characters: block A, and block B when
// `blockB` is given. The firm's texts go in as text::MakeOutgoingText makes
// them safe for quoted, comma-separated fields.
std::string Declaration6Layout(const Declaration6Firm& firm, const Declaration6Block& blockA,
                               const Declaration6Block* blockB);

// Whether block B goes into the file: its eight amounts do not add up to 0.
bool Declaration6HasSecondBlock(const Declaration6Block& blockB);

// The file's line: the layout with the name's inner blanks kept, compacted,
// then the end-of-file mark 26 (no line end).
std::string Declaration6Record(std::string layout);

// Whether the line has the layout's fields, no control character and the
// end-of-file mark at its end.
bool Declaration6RecordIsWellFormed(std::string_view record);

// Writes the line and a line end to `path` whole, replacing the old file,
// or leaves the old file as it was. The file takes `access`.
os::OutgoingWrite WriteDeclaration6File(const std::string& path, const std::string& record,
                                        const os::SharedAccess& access = {});

// The printed form: 29 lines of 4 blanks and 60 characters, filled from a
// layout of Declaration6Layout (its first block).
std::vector<std::string> Declaration6Form(std::string_view layout);

// Puts '/' into characters 3 and 6 of a date text.
void SlashDeclaration6Date(std::string& date);

}  // namespace virel32
