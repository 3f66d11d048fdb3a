/*
 * Builds the engine's messages as fixed-width blocks: a line count, a line length and one string
 * holding the lines end to end without separators. builtInErrorText chooses a text by status, with
 * the helpers above it building those whose width depends on the system's reason or a file name.
 * joinMessageLines cuts such a block back into lines for display. Texts are code page 1251, one
 * byte a character, so byte counts serve as column widths, and each literal must keep its exact
 * length or the later lines shift.
 */
#include "shared/engine/error_texts.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "platform/os/cp1251.h"
#include "platform/os/io_status.h"
#include "platform/os/system_reason.h"
#include "shared/engine/db_session.h"
#include "shared/text/field.h"
#include "shared/text/fixed_format.h"

namespace engine {

using namespace cp1251::literals;

namespace {

// Four digits with leading zeros: 83 becomes "0083". The fixed widths of the texts below count on
// these four characters.
std::string code4(int code) { return formatInt(code, 4, 4); }

constexpr std::size_t kMaxJoinedText = 1800;

// Two lines as wide as the longer of them.
MessageText reportFileText(int systemError) {
  const std::string first = " Справката не може да бъде записана:"_cp.str();
  const std::string second = " " + os::SystemReasonText(systemError) + ".";
  // Both lines are padded to the same width, because the second is found only by its offset, one
  // width into the text.
  const std::size_t width = std::max(first.size(), second.size());
  return MessageText{2, static_cast<int>(width), text::padRight(first, width) + text::padRight(second, width)};
}

// A file the program must write that this account may not, or that lies on a
// read-only disk: the number, the operation and the program as the "Err"
// text has them, the file when it is known, then the reason, which no retry
// mends.
MessageText writeRefusedText(int resultCode, const std::string& op, const std::string& id, std::string_view path) {
  std::vector<std::string> lines{"Err " + code4(resultCode) + "  " + op + "  " + id};
  if (path.empty()) {
    lines.push_back(" Данните не могат да бъдат записани:"_cp);
  } else {
    // The error_code form of absolute reports a failure by an empty path instead of throwing, and
    // the path is then shown as it was given.
    std::error_code ignored;
    const std::filesystem::path whole = std::filesystem::absolute(std::filesystem::path(path), ignored);
    // File names are UTF-8 on this system; the box shows 1251.
    lines.push_back(" Файлът "_cp.str() + cp1251::fromUtf8(whole.empty() ? std::string(path) : whole.string()));
    lines.push_back(" не може да бъде записан:"_cp);
  }
  lines.push_back(" " + os::IoStatusReasonText(resultCode) + ".");
  // The width is known only once the lines are complete, since the file name and the reason vary
  // in length. Hence one pass to measure and a second to pad.
  std::size_t width = 0;
  for (const std::string& line : lines) width = std::max(width, line.size());
  std::string text;
  for (const std::string& line : lines) text += text::padRight(line, width);
  return MessageText{static_cast<int>(lines.size()), static_cast<int>(width), text};
}

}  // namespace

// Line i is taken from byte i x lineLength. A block of 3 lines of 36 bytes gives 3 x 36 + 2 x 2 =
// 112 bytes. A count or length of 0 or less gives an empty string.
std::string joinMessageLines(int lineCount, int lineLength, std::string_view text) {
  std::string joined;
  if (lineCount <= 0 || lineLength <= 0) return joined;
  const auto length = static_cast<std::size_t>(lineLength);
  for (int i = 0; i < lineCount; ++i) {
    const std::size_t start = static_cast<std::size_t>(i) * length;
    std::string line(length, ' ');
    // A line that starts past the end of the text stays blank; one that the text ends in keeps its
    // blanks on the right.
    if (start < text.size()) {
      const std::size_t n = std::min(length, text.size() - start);
      line.replace(0, n, text.substr(start, n));
    }
    if (i > 0) joined += "\r\n";
    joined += line;
    // Ends the loop early, so a large line count costs no more than the limit. The cut below may
    // fall inside a line.
    if (joined.size() >= kMaxJoinedText) break;
  }
  if (joined.size() > kMaxJoinedText) joined.resize(kMaxJoinedText);
  return joined;
}

std::string formatInt(long long value, int width, int digits) {
  return digits > 1 ? text::formatI(width, digits, value) : text::formatI(width, value);
}

std::string operationName(int opCode) {
  // The order must follow the OpCode values, and each name is six characters wide, which the
  // message widths below rely on.
  static constexpr std::string_view kNames[16] = {"NoName", "Defin ", "EndP  ", "ReadK ", "Writ  ", "Delete",
                                                  "SetPoi", "Adres ", "NextK ", "BusyK ", "FreeK ", "ReadF ",
                                                  "SYnfo ", "LockR ", "Nesi 1", "User15"};
  if (opCode < 0 || opCode > 15) return std::string(kNames[0]);
  return std::string(kNames[opCode]);
}

// 70 to 99 pass unchanged; 1234, and 0 as well, become 99.
int reportedCode(int resultCode) { return resultCode > 99 || resultCode < 70 ? 99 : resultCode; }

std::optional<MessageText> builtInErrorText(int resultCode, int opCode, std::string_view programId, int systemError,
                                            std::string_view path) {
  const int c = reportedCode(resultCode);
  const std::string op = operationName(opCode);
  const std::string id = text::padRight(programId, 6);
  // Tested on the raw status and ahead of the ranges, because the folded code no longer tells
  // which status it came from.
  if (resultCode == os::kIoReadOnly || resultCode == os::kIoAccessDenied) return writeRefusedText(resultCode, op, id, path);
  // The first line fills its 36 columns exactly: 4 for "Err ", 4 for the code, 2 + 6 for the
  // operation, 2 + 6 for the program, 2 blanks and 10 for the words.
  if (c == kDiskExchange || (c >= 90 && c <= 99)) {
    return MessageText{3, 36,
                       "Err " + code4(resultCode) + "  " + op + "  " + id + "  " + "Грешка при"_cp.str() +
                           "Обмен с Диска.  Евентуално Претова- "_cp.str() +
                           "рена Мрежа или  Сървера не отговаря."_cp.str()};
  }
  if (c == kDamagedData) {
    return MessageText{3, 24,
                       "Err " + code4(resultCode) + "  " + op + "  " + id + " Неизправност в данните."_cp.str() +
                           "  Повикайте специалист. "_cp.str()};
  }
  if (c == kNotThisFormat) return MessageText{2, 24, " Файлът не е във формат "_cp.str() + "   M o r v a s k  8.xx  "};
  if (c == kImplausibleDate)
    return MessageText{2, 24, "Съмнителна системна дата"_cp.str() + "   Повикайте специалист."_cp.str()};
  // Must come before the plain printer test, which accepts the same code without looking at
  // systemError.
  if (c == kPrinterFailure && systemError != 0) return reportFileText(systemError);
  if (c == kPrinterFailure)
    return MessageText{2, 24, " Грешка  с  Принтера !  "_cp.str() + "   Повикайте специалист."_cp.str()};
  // No text here: reportCause then searches the database's message blocks for the code.
  return std::nullopt;
}

MessageText unknownMessageText(int code) {
  // 18 characters, two quotes and the four digits make the 24 columns.
  return MessageText{1, 24, " Грешно съобщение "_cp.str() + "\"" + code4(code) + "\""};
}

// 6 + 26 + 7 columns lead up to " Keys=", the same 39 as in strangeSlotLine, so the two kinds of
// line agree from there on.
std::string strangeRecordLine(int n, int storedClass, int storedNumber, int keyWord1, std::string_view name) {
  return formatInt(n, 6) + " A strange record ? i_buf=" + formatInt(storedClass, 7) +
         " Keys=" + formatInt(storedNumber, 7) + formatInt(keyWord1, 7) + " name=" + text::padRight(name, 10);
}

std::string strangeSlotLine(int slot, int storedNumber, int keyWord1, std::string_view name) {
  return "ReadF. A strange record? Number=" + formatInt(slot, 7) + " Keys=" + formatInt(storedNumber, 7) +
         formatInt(keyWord1, 7) + " name=" + text::padRight(name, 10);
}

}  // namespace engine
