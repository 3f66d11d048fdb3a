// The system lock file "vr4.tmp" in the working folder: one text line with
// the name of the current period database. It doubles as a system-wide lock:
// whoever holds it open exclusively (the repair and next-month programs, the
// currency conversion) keeps every program from starting.
#pragma once

#include <string>
#include <string_view>

#include "shared/engine/record_engine.h"

namespace connections {

inline constexpr std::string_view kSystemLockFile = "vr4.tmp";

// The path of a system lock file name (blank-padded field) in the engine's
// work folder.
std::string SystemLockFilePath(const engine::RecordEngine& engine, std::string_view fileName);

// Writes `databaseName` (10 characters, one line ending CR LF) as the whole
// content of the file at `path`: a new file beside it is written, flushed and
// renamed over the old one, and the folder synced, so that a reader never
// finds the file empty or half written. Refused (kIoSharingViolation) while another open holds the
// file. Returns an os::IoStatus; a name that is not a database name is
// kIoBadName.
int WriteSystemLockFile(const std::string& path, std::string_view databaseName);

// Sets open.databaseName from the file (called with "vr4.tmp"); the engine
// gives the folder and the period the chooser starts on. A missing file is
// first created with the period the user chooses (mode 1); cancelling that
// choice creates nothing. Read, or Failed: cancelled, the file held by
// another process (" Временно е ограничен достъпът до системата." shown), the
// file not to be found, made or opened for another reason (no access, a
// read-only disk: SystemLockFileFailureText shown), or a read failure or a
// content that is no database name (engine code 82 reported through
// open.reporter).
enum class [[nodiscard]] DatabaseNameRead{Read, Failed};
DatabaseNameRead ReadCurrentDatabaseName(std::string_view fileName, const engine::RecordEngine& engine,
                                         engine::OpenOptions& open);

// What the user is told when the file at `path` cannot be opened for a
// reason other than another program holding it: its name and the system's
// reason (an os::IoStatus).
std::string SystemLockFileFailureText(const std::string& path, int ioStatus);

// Why the file at `path` could not be opened (an os::IoStatus): held by
// another program, " Временно е ограничен достъпът до системата."; any other
// reason, SystemLockFileFailureText. Shown by ShowSystemLockFileFailure.
std::string SystemLockFileRefusalText(const std::string& path, int ioStatus);
void ShowSystemLockFileFailure(const std::string& path, int ioStatus);

}  // namespace connections
