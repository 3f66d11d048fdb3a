// The period chooser: asks for a month and then a year in one small list
// dialog (51020, list 52200, buttons OK = 1 and Cancel = 2, from the shared
// resources) and gives the period as a 12-character text, "MM.YY MMYY" and
// two blanks (March 2026: "03.26 0326  "). Characters 1-5 follow "vr4-" in a
// database name; characters 7-10 go into archive names.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "shared/engine/record_engine.h"

namespace connections {

inline constexpr int kPeriodDialog = 51020;
inline constexpr int kPeriodList = 52200;
inline constexpr int kOkButton = 1;
inline constexpr int kCancelButton = 2;

inline constexpr std::size_t kAnswerWidth = 64;
inline constexpr std::size_t kPeriodTextWidth = 12;
inline constexpr int kYearRows = 24;  // 2014 .. 2037
inline constexpr int kFirstListYear = 2014;

// Mode 1: a choice also gives the database name of the period.
inline constexpr int kChooseDatabase = 1;
inline constexpr int kChoosePeriodOnly = 2;

// "esc" blank-padded to 64: the answer text of a cancelled choice.
std::string CancelledAnswer();
bool IsCancelledAnswer(std::string_view answer);

// The twelve month entries (" Януари" ...) and the 24 year entries
// ("   2014 " ...), 1251, blank-padded to 10 and 8 bytes.
const std::vector<std::string>& MonthEntries();
const std::vector<std::string>& YearEntries();

// The rows marked when the lists open: the open period's month when it lies
// in 1..12 and its year's row (year - 2013) when that lies in 1..24, else 1.
int PreselectedMonth(int openMonth);
int PreselectedYearRow(int openYear);

// Asks for the period. Chosen: `answer` no longer reads "esc" (it holds the
// period text, blank-padded to 64), `periodText` is set and, in mode 1,
// `databaseName` becomes "vr4-" + characters 1-5 + a blank. Cancelled on
// either list (or the dialog is missing): `answer` is "esc", `periodText` and
// `databaseName` keep their values. The lists open on the engine's period.
enum class [[nodiscard]] PeriodChoice{Chosen, Cancelled};
PeriodChoice ChoosePeriod(int mode, std::string& answer, std::string& periodText, const engine::RecordEngine& engine,
                          std::string& databaseName);

}  // namespace connections
