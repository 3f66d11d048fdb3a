#include "tools/kwy/report_file.h"

#include <algorithm>
#include <cstdlib>

#include "platform/os/cp1251.h"

namespace kwy {

namespace {

constexpr char kFormFeed = '\f';
constexpr char kDc2 = '\x12';
constexpr char kDel = '\x7f';

// Characters a reader cannot see become blanks, so columns stay in place.
std::string shownText(std::string_view bytes) {
  std::string out(bytes);
  for (char& c : out) {
    const auto b = static_cast<unsigned char>(c);
    if (b < 0x20 || b == 0x7f) c = ' ';
  }
  return cp1251::toUtf8(out);
}

std::size_t characters(const std::string& utf8) {
  return static_cast<std::size_t>(
      std::count_if(utf8.begin(), utf8.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

bool onlyBlanks(std::string_view s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return c == ' '; });
}

}  // namespace

bool IsSetUpLine(std::string_view line, int* dc2, bool* landscape) {
  if (line.size() != 10 || line[0] != ' ' || (line[9] != ' ' && line[9] != kDel)) return false;
  const std::string_view field = line.substr(1, 8);
  const std::size_t firstDc2 = field.find(kDc2);
  if (firstDc2 == std::string_view::npos) return false;
  if (!onlyBlanks(field.substr(0, firstDc2))) return false;
  const std::string_view tail = field.substr(firstDc2);
  if (!std::all_of(tail.begin(), tail.end(), [](char c) { return c == kDc2; })) return false;
  if (dc2) *dc2 = static_cast<int>(tail.size());
  if (landscape) *landscape = line[9] == kDel;
  return true;
}

Report ReadReport(std::string_view bytes) {
  Report report;
  report.pages.emplace_back();
  bool pendingPage = false;  // a form feed was read; the page starts with the next text
  auto addLine = [&](std::string_view text) {
    if (pendingPage) {
      report.pages.emplace_back();
      pendingPage = false;
    }
    std::string shown = shownText(text);
    report.columns = std::max(report.columns, characters(shown));
    report.pages.back().lines.push_back(std::move(shown));
  };
  std::size_t at = 0;
  while (at < bytes.size()) {
    std::size_t end = bytes.find('\n', at);
    const bool lastLine = end == std::string_view::npos;
    if (lastLine) end = bytes.size();
    std::string_view line = bytes.substr(at, end - at);
    at = lastLine ? bytes.size() : end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    int dc2 = 0;
    bool landscape = false;
    if (IsSetUpLine(line, &dc2, &landscape)) {
      report.widthCode = 13 - dc2;
      report.landscape = landscape;
      continue;
    }
    for (;;) {
      const std::size_t feed = line.find(kFormFeed);
      if (feed == std::string_view::npos) break;
      const std::string_view before = line.substr(0, feed);
      if (!onlyBlanks(before)) addLine(before);
      // Two form feeds in a row leave an empty page.
      if (pendingPage) report.pages.emplace_back();
      pendingPage = true;
      line.remove_prefix(feed + 1);
      if (line.empty()) break;
    }
    if (line.empty() && pendingPage) continue;
    if (lastLine && line.empty()) continue;
    addLine(line);
  }
  return report;
}

int PitchOf(int widthCode) {
  const int m = std::abs(widthCode);
  return m >= 5 && m <= 12 ? m : 10;
}

}  // namespace kwy
