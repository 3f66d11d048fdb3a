// The texts of the engine's error reports: fixed-width lines shown with
// reportLines. Codes 80, 82, 83, 86, 89 and 90..99 and every status
// outside 70..99 have built-in texts; the others come from the database's
// message blocks.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "shared/engine/status.h"

namespace engine {

struct MessageText {
  int lineCount = 0;
  int lineLength = 0;
  std::string text;  // lineCount x lineLength bytes, code page 1251
};

// `lineCount` lines of `lineLength` bytes taken one after the other from
// `text` (blank-filled when it is shorter), joined with CR LF, without a CR LF
// after the last line, at most 1800 bytes.
std::string joinMessageLines(int lineCount, int lineLength, std::string_view text);

// The code that chooses the text: statuses outside 70..99 become 99.
int reportedCode(int resultCode);

// The built-in text for `resultCode` (already made non-negative) shown for
// operation `opCode` of program `programId`; nullopt when the text comes from
// the message blocks. A report file that could not be written (code 89) is
// told by the system's reason when `systemError` gives it (a full disk is no
// printer's fault), else by the printer text. A file refused for writing (a
// read-only disk, no access for this account: os::kIoReadOnly,
// os::kIoAccessDenied) is told by its reason, not as a disk exchange fault,
// and named when `path` gives it.
std::optional<MessageText> builtInErrorText(int resultCode, int opCode, std::string_view programId,
                                            int systemError = 0, std::string_view path = {});

// The one-line text shown when no message block answers code `code`.
MessageText unknownMessageText(int code);

// The strange-record lines of the record reads (75 bytes each). `name` is the
// first 10 payload bytes, already in code page 1251 where the read converts them.
std::string strangeRecordLine(int n, int storedClass, int storedNumber, int keyWord1, std::string_view name);
std::string strangeSlotLine(int slot, int storedNumber, int keyWord1, std::string_view name);

// Right-aligned integer in `width` characters, with at least `digits` digits
// (leading zeros); asterisks when it does not fit.
std::string formatInt(long long value, int width, int digits = 1);

}  // namespace engine
