// SortRecordFile: sorts a direct-access file of fixed-length records by a key
// of single bytes into another file. Least significant byte first: one
// counting pass, then one stable distribution pass per key byte, alternating
// between the two work files "s5.NNN" and "s6.NNN" (NNN: the user slot). The
// memory used is fixed whatever the size of the file.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "shared/engine/record_engine.h"

namespace record_sort {

inline constexpr int kMaxKeys = 32;
inline constexpr int kCountedBytes = 32;  // the counting pass reads this much of each record

// The two work files of a user slot, in the order the passes write them.
std::string FirstWorkFile(int userSlot);
std::string SecondWorkFile(int userSlot);

// `keyPos` lists 1-based byte positions, least significant first; records
// compare by keyPos.back() first, as unsigned bytes, and equal keys keep their
// input order. Names without a folder lie in the engine's work folder. Sorted
// also when the final rename fails, after telling the user; Failed when the
// key is refused or on an I/O error, which is reported through ReportDbError
// under the program id "$sort ".
enum class [[nodiscard]] Sort{Sorted, Failed};
Sort SortRecordFile(engine::RecordEngine& engine, std::string_view inFile, std::string_view outFile,
                    std::span<const int> keyPos, int recLen);

}  // namespace record_sort
