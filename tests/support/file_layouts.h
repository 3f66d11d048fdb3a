// Small checkers of the files the suite hands to the authorities and the
// banks, written apart from the writers: each returns an empty text for a
// well-formed file, else what is wrong. Files are code page 1251 bytes with
// CR LF line ends.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace testing_support {

// The lines of a file; a file whose last line has no CR LF, or with a CR or
// LF that is not part of a CR LF, gives a line "<broken line end>".
inline std::vector<std::string> CrLfLines(std::string_view file) {
  std::vector<std::string> lines;
  while (!file.empty()) {
    const std::size_t end = file.find("\r\n");
    if (end == std::string_view::npos) return {"<broken line end>"};
    const std::string_view line = file.substr(0, end);
    if (line.find_first_of("\r\n") != std::string_view::npos) return {"<broken line end>"};
    lines.emplace_back(line);
    file.remove_prefix(end + 2);
  }
  return lines;
}

inline bool HasControl(std::string_view line, char allowed = 0) {
  for (const char c : line)
    if ((static_cast<unsigned char>(c) < 0x20 && c != allowed) || c == 0x7F) return true;
  return false;
}

// A byte 0x80..0xBF: a sign of code page 1251 (a dash, "…", "€", "№", the
// no-break space ...) that a bank's system or an authority's code-page shift
// would take for something else; no file carries one.
inline bool HasCodePageSign(std::string_view line) {
  for (const char c : line)
    if (static_cast<unsigned char>(c) >= 0x80 && static_cast<unsigned char>(c) < 0xC0) return true;
  return false;
}

// The Cyrillic letters a file may carry for a 1251 text, in their order: its
// letters "А".."я", and "Е"/"е" for "Ё"/"ё" and "Є"/"є", "И"/"и" for "І"/"і"
// and "Ї"/"ї". The text ends at a zero byte.
inline std::string CyrillicLettersFor(std::string_view text) {
  std::string letters;
  for (const char c : text) {
    const auto b = static_cast<unsigned char>(c);
    if (b == 0) break;
    if (b >= 0xC0) letters += c;
    if (b == 0xA8 || b == 0xAA) letters += '\xC5';
    if (b == 0xB8 || b == 0xBA) letters += '\xE5';
    if (b == 0xB2 || b == 0xAF) letters += '\xC8';
    if (b == 0xB3 || b == 0xBF) letters += '\xE8';
  }
  return letters;
}

// Whether every Cyrillic letter of `line` is one of `letters`, in their
// order (texts cut to their fields keep a part of them): no sign became a
// letter on its way into the file.
inline bool LettersComeFrom(std::string_view line, std::string_view letters) {
  std::size_t next = 0;
  for (const char c : line) {
    if (static_cast<unsigned char>(c) < 0xC0) continue;
    next = letters.find(c, next);
    if (next == std::string_view::npos) return false;
    ++next;
  }
  return true;
}

// A line of quoted, comma-separated fields: each field either without any
// quote or quoted whole with no quote inside.
inline std::string CheckQuotedCsvLine(std::string_view line, int fields) {
  if (HasControl(line)) return "a control character";
  if (HasCodePageSign(line)) return "a sign 0x80..0xBF";
  int count = 0;
  std::size_t at = 0;
  for (;;) {
    ++count;
    std::size_t end;
    if (at < line.size() && line[at] == '"') {
      const std::size_t close = line.find('"', at + 1);
      if (close == std::string_view::npos) return "an open quote";
      end = close + 1;
      if (end < line.size() && line[end] != ',') return "a quote inside field " + std::to_string(count);
    } else {
      end = line.find(',', at);
      if (end == std::string_view::npos) end = line.size();
      if (line.substr(at, end - at).find('"') != std::string_view::npos)
        return "a quote inside field " + std::to_string(count);
    }
    if (end >= line.size()) break;
    at = end + 1;
  }
  return count == fields ? std::string() : std::to_string(count) + " fields, not " + std::to_string(fields);
}

// The NOI declaration-1 file: one line per record.
inline std::string CheckNoiFile(std::string_view file, int records, int fieldsPerLine) {
  const std::vector<std::string> lines = CrLfLines(file);
  if (static_cast<int>(lines.size()) != records) return std::to_string(lines.size()) + " lines";
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (std::string fault = CheckQuotedCsvLine(lines[i], fieldsPerLine); !fault.empty())
      return "line " + std::to_string(i + 1) + ": " + fault;
  return {};
}

// The declaration-6 file: one line of 59 fields with the end-of-file mark.
inline std::string CheckDeclaration6File(std::string_view file) {
  const std::vector<std::string> lines = CrLfLines(file);
  if (lines.size() != 1) return std::to_string(lines.size()) + " lines";
  std::string_view line = lines[0];
  if (line.empty() || line.back() != '\x1a') return "no end-of-file mark";
  line.remove_suffix(1);
  return CheckQuotedCsvLine(line, 59);
}

// "BANKI.LST": lines of 182 characters.
inline std::string CheckWorkList(std::string_view file, int payments) {
  const std::vector<std::string> lines = CrLfLines(file);
  if (static_cast<int>(lines.size()) != payments) return std::to_string(lines.size()) + " lines";
  for (const std::string& line : lines) {
    if (line.size() != 182) return "a line of " + std::to_string(line.size());
    if (HasControl(line) || line.find(';') != std::string::npos) return "a separator or control character";
    if (HasCodePageSign(line)) return "a sign 0x80..0xBF";
  }
  return {};
}

// "SLR.LST" in the layout of `code` (ba04..ba08): the separated layouts by
// their fields, the fixed ones by their widths.
inline std::string CheckBankFile(std::string_view code, std::string_view file, int payments) {
  const std::vector<std::string> lines = CrLfLines(file);
  const bool header = code != "ba04";
  if (static_cast<int>(lines.size()) != payments + (header ? 1 : 0)) return std::to_string(lines.size()) + " lines";
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    const bool isHeader = header && i == 0;
    auto count = [&line](char separator) {
      int n = 1;
      for (const char c : line) n += c == separator ? 1 : 0;
      return n;
    };
    if (HasCodePageSign(line)) return "line " + std::to_string(i + 1) + " has a sign 0x80..0xBF";
    bool ok = false;
    if (code == "ba05") ok = !HasControl(line, '\t') && count('\t') == (isHeader ? 6 : 5);
    if (code == "ba07") ok = !HasControl(line) && count(';') == (isHeader ? 11 : 12);
    if (code == "ba04") ok = !HasControl(line) && line.size() == 113;
    if (code == "ba06") ok = !HasControl(line) && line.size() == (isHeader ? 153u : 146u);
    if (code == "ba08") ok = !HasControl(line) && line.size() == (isHeader ? 56u : 160u);
    if (!ok) return "line " + std::to_string(i + 1) + " does not match " + std::string(code);
  }
  return {};
}

}  // namespace testing_support
