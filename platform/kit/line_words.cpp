/*
 * Reads a line into bare and quoted words, and writes a text back in the quoted form that the
 * reader takes. The quoted flag travels with each word, so wordNumber can tell the number 12 from
 * the text "12".
 */
#include "platform/kit/line_words.h"

#include <cctype>

#include "platform/kit/codepage.h"

namespace kit {

namespace {

// The carriage return counts as blank so that lines ending in CR LF leave no stray byte on the
// last word.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

}  // namespace

std::string splitWords(std::string_view line, std::vector<Word>& words) {
  words.clear();
  std::size_t i = 0;
  while (i < line.size()) {
    const char c = line[i];
    if (isBlank(c)) {
      ++i;
      continue;
    }
    // Tested only where a word begins: a#b stays one bare word.
    if (c == '#') break;
    if (c == '"') {
      std::string utf8;
      bool closed = false;
      for (++i; i < line.size();) {
        char d = line[i++];
        if (d == '"') {
          closed = true;
          break;
        }
        if (d == '\\' && i < line.size()) {
          const char e = line[i++];
          if (e == 'n')
            d = '\n';
          else if (e == 'r')
            d = '\r';
          else if (e == 't')
            d = '\t';
          else if (e == '"' || e == '\\')
            d = e;
          else
            return std::string("unknown escape \\") + e;
        }
        utf8 += d;
      }
      if (!closed) return "text without closing quote";
      Word w{{}, true};
      // Converted once the text is complete, since a UTF-8 character may span several bytes. On an
      // error `words` keeps what was read before it.
      if (!fromUtf8(utf8, w.text)) return "text holds a character outside code page 1251";
      words.push_back(std::move(w));
      continue;
    }
    const std::size_t start = i;
    while (i < line.size() && !isBlank(line[i]) && line[i] != '"') ++i;
    words.push_back({std::string(line.substr(start, i - start)), false});
  }
  return {};
}

std::optional<int> wordNumber(const Word& word) {
  const std::string& t = word.text;
  if (word.quoted || t.empty()) return std::nullopt;
  std::size_t i = t[0] == '-' ? 1 : 0;
  if (i == t.size()) return std::nullopt;
  long value = 0;
  for (; i < t.size(); ++i) {
    if (!std::isdigit(static_cast<unsigned char>(t[i]))) return std::nullopt;
    value = value * 10 + (t[i] - '0');
    if (value > 2147483647L) return std::nullopt;
  }
  // For "-12" the loop starts at index 1, builds 1 and then 12, and the sign is applied here.
  return static_cast<int>(t[0] == '-' ? -value : value);
}

std::string quotedText(std::string_view cp1251) {
  std::string out = "\"";
  for (char c : toUtf8(cp1251)) {
    if (c == '"' || c == '\\') out += '\\';
    if (c == '\r')
      out += "\\r";
    else if (c == '\n')
      out += "\\n";
    else
      out += c;
  }
  return out + "\"";
}

}  // namespace kit
