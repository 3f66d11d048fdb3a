// Database information (SYnfo): the structure of the open period database,
// the state of this connection and, refreshed twice a second, the live
// fields of its header - used space, records, the user slots and the record
// locks. It changes nothing in the database.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "main/virel32/main_program.h"

namespace virel32 {

inline constexpr int kInfoColumn1 = 51101;  // 13 values
inline constexpr int kInfoColumn2 = 51121;  // 12 values
inline constexpr int kInfoColumn3 = 51141;  // 16 lock entries
inline constexpr int kInfoProgramPath = 51161;
inline constexpr int kInfoFilePath = 51162;
inline constexpr int kInfoOrigin = 51163;
inline constexpr int kInfoRefreshMs = 500;

// What the columns show of the connection, as the engine tells it.
struct ConnectionFacts {
  std::int32_t dataRecordBase = 0;  // file record of data slot 0
  int formatMajor = 0, formatMinor = 0, dataMajor = 0, dataMinor = 0;
  int currentNumber = 0, currentSlot = 0, addressBlock = 0;
  int userSlot = 0;
};
ConnectionFacts ConnectionFactsOf(const engine::RecordEngine& engine);

// The texts of the three columns.
std::vector<std::string> InfoStructureColumn(const engine::PeriodHeader& header, const ConnectionFacts& connection);
std::vector<std::string> InfoConnectionColumn(const engine::PeriodHeader& header, const ConnectionFacts& connection,
                                              int first, int second, int third);
std::vector<std::string> InfoLockColumn(const engine::PeriodHeader& header);

// Shows the dialog until the user closes it (Esc or the close box). The
// three arguments are only shown.
void SYnfo(MainProgram& p, int first, int second, int third);

}  // namespace virel32
