#include "tools/kwy/report_file.h"

#include <algorithm>
#include <cctype>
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
    // Blanks after the last character take no room on paper: a report that
    // pads its lines would otherwise be printed smaller than it needs.
    const std::size_t inked = shown.find_last_not_of(' ');
    report.columns = std::max(report.columns, inked == std::string::npos ? 0 : characters(shown.substr(0, inked + 1)));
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

namespace kwy {

namespace {

// The letters of a UTF-8 line: Latin and Cyrillic, with their case.
struct LetterCount {
  int letters = 0, capitals = 0;
};

LetterCount countLetters(std::string_view line) {
  LetterCount n;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const auto c = static_cast<unsigned char>(line[i]);
    if (c < 0x80) {
      if (std::isalpha(c)) {
        ++n.letters;
        if (std::isupper(c)) ++n.capitals;
      }
      continue;
    }
    // Cyrillic А..я is U+0410..U+044F: D0 90..D0 BF, D1 80..D1 8F.
    if ((c == 0xD0 || c == 0xD1) && i + 1 < line.size()) {
      const auto d = static_cast<unsigned char>(line[i + 1]);
      ++n.letters;
      if (c == 0xD0 && d >= 0x90 && d <= 0xAF) ++n.capitals;
      ++i;
    }
  }
  return n;
}

// Words separated by at least `minimumGap` blanks (shorter gaps stay inside).
std::vector<std::string> wordsOf(std::string_view text, std::size_t minimumGap) {
  std::vector<std::string> words;
  std::string current;
  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] != ' ') {
      current += text[i++];
      continue;
    }
    std::size_t gap = i;
    while (gap < text.size() && text[gap] == ' ') ++gap;
    if (gap - i >= minimumGap || gap == text.size()) {
      if (!current.empty()) words.push_back(current);
      current.clear();
    } else if (!current.empty()) {
      current.append(gap - i, ' ');
    }
    i = gap;
  }
  if (!current.empty()) words.push_back(current);
  return words;
}

// "Р А З П Л А Щ А Т Е Л Н А   В Е Д О М О С Т" -> "РАЗПЛАЩАТЕЛНА ВЕДОМОСТ";
// rules of dashes beside a title ("Д Е К Л А Р А Ц И Я    -------") are left out.
std::string closedUp(std::string_view line) {
  std::string out;
  for (const std::string& word : wordsOf(line, 2)) {
    if (word.size() >= 3 && countLetters(word).letters == 0 &&
        std::none_of(word.begin(), word.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
      continue;
    std::string joined;
    const std::vector<std::string> parts = wordsOf(word, 1);
    bool spaced = parts.size() > 1;
    for (const std::string& p : parts) spaced = spaced && countLetters(p).letters == 1;
    for (const std::string& p : parts) joined += (joined.empty() || spaced ? "" : " ") + p;
    out += (out.empty() ? "" : " ") + joined;
  }
  return out;
}

// A title opens with a word of at least three capitals, plain or letter-spaced:
// "СПИСЪК  за  БЕЗКАСОВО ...", "В Е Д О М О С Т   за  получен  А В А Н С".
bool opensWithCapitals(std::string_view line) {
  const std::vector<std::string> words = wordsOf(line, 2);
  if (words.empty()) return false;
  const std::vector<std::string> parts = wordsOf(words.front(), 1);
  bool spaced = parts.size() > 1;
  for (const std::string& p : parts) spaced = spaced && countLetters(p).letters == 1;
  std::string first;
  for (const std::string& p : parts) first += p;
  const LetterCount n = countLetters(spaced ? first : parts.front());
  return n.letters >= 3 && n.capitals == n.letters;
}

std::string titleOf(const ReportPage& page) {
  const std::size_t lines = std::min<std::size_t>(page.lines.size(), 12);
  for (std::size_t i = 0; i < lines; ++i) {
    // The print channel's page header (firm, page, period, date) is no title.
    if (page.lines[i].find("отпечатано на") != std::string::npos) {
      ++i;
      continue;
    }
    if (opensWithCapitals(page.lines[i])) return closedUp(page.lines[i]);
  }
  return {};
}

std::string periodOf(const ReportPage& page) {
  static const char* const kMonths[] = {"януари", "февруари", "март",      "април",    "май",     "юни",
                                        "юли",    "август",   "септември", "октомври", "ноември", "декември"};
  const std::size_t lines = std::min<std::size_t>(page.lines.size(), 12);
  for (std::size_t i = 0; i < lines; ++i) {
    const std::vector<std::string> words = wordsOf(page.lines[i], 1);
    for (std::size_t w = 0; w + 1 < words.size(); ++w)
      for (const char* month : kMonths) {
        const std::string& year = words[w + 1];
        if (words[w] == month && year.size() >= 4 && std::isdigit(static_cast<unsigned char>(year[0])) &&
            std::all_of(year.begin(), year.begin() + 4,
                        [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
          return words[w] + " " + year.substr(0, 4);
      }
  }
  return {};
}

}  // namespace

std::string ReportDocumentName(const Report& report, const std::string& fallback) {
  std::string title = report.pages.empty() ? std::string() : titleOf(report.pages.front());
  const std::string period = report.pages.empty() ? std::string() : periodOf(report.pages.front());
  if (title.empty()) title = fallback;
  std::string name = period.empty() ? title : title + " " + period;
  for (char& c : name)
    if (c == '/' || c == '\\' || c == ':' || c == '*' || c == '?' || c == '"' || c == '<' || c == '>' || c == '|' ||
        (static_cast<unsigned char>(c) < 0x20))
      c = '-';
  return name;
}

std::string ProposedPdfName(const Report& report, const std::string& fallback) {
  return ReportDocumentName(report, fallback) + ".pdf";
}

}  // namespace kwy
