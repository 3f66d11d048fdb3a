/*
 * Turns a typed amount into a double and rewrites its field. readLayout decodes the layout first;
 * the typed text is then cleaned into a plain number string, read with readReal and printed back
 * with formatF. Each refusal returns before the first write to the field, which is how the typed
 * text survives it.
 */
#include "shared/text/amount.h"

#include <algorithm>
#include <string>

#include "shared/text/field.h"
#include "shared/text/fixed_format.h"

namespace text {

namespace {

constexpr std::size_t kReadWidth = 20;
constexpr char kCyrillicEl = static_cast<char>(0xEB);         // "л" in 1251
constexpr char kCyrillicCapitalEl = static_cast<char>(0xCB);  // "Л" in 1251

struct FixedPointLayout {
  int w = 0;
  int d = 0;
};

// "(Fw.d)" with blanks allowed around it; w at least 1.
bool readLayout(std::string_view layout, FixedPointLayout& out) {
  std::string s(layout);
  s.erase(std::remove(s.begin(), s.end(), ' '), s.end());
  // The shortest layout has six characters, as in "(F8.2)"; inner is then the 6 - 3 = 3 characters
  // "8.2".
  if (s.size() < 6 || s.front() != '(' || s.back() != ')' || (s[1] != 'F' && s[1] != 'f')) return false;
  const std::string_view inner = std::string_view(s).substr(2, s.size() - 3);
  const std::size_t point = inner.find('.');
  if (point == std::string_view::npos || point == 0 || point + 1 == inner.size()) return false;
  long long w = 0;
  long long d = 0;
  const std::string_view wText = inner.substr(0, point);
  const std::string_view dText = inner.substr(point + 1);
  // readInteger would take a sign, so "(F+8.2)" is turned away here.
  if (wText.find_first_not_of("0123456789") != std::string_view::npos ||
      dText.find_first_not_of("0123456789") != std::string_view::npos)
    return false;
  if (readInteger(wText, w) != Parsed::Number || readInteger(dText, d) != Parsed::Number) return false;
  if (w < 1 || w > 1000 || d > 1000) return false;
  out.w = static_cast<int>(w);
  out.d = static_cast<int>(d);
  return true;
}

}  // namespace

Parsed ParseAmount(std::span<char> text, double& value, std::string_view layout) {
  value = 0;
  FixedPointLayout fixed;
  if (!readLayout(layout, fixed) || static_cast<std::size_t>(fixed.w) > text.size()) return Parsed::NotANumber;

  double read = 0;
  const std::string_view typed = trimRight(std::string_view(text.data(), text.size()));
  if (!typed.empty()) {
    std::string work;
    // The cut to 20 comes before the blanks are dropped, so blanks use up places too.
    for (char c : typed.substr(0, kReadWidth)) {
      if (c == ' ') continue;
      work += c == ',' || c == '=' || c == kCyrillicEl || c == kCyrillicCapitalEl ? '.' : c;
    }
    if (work.empty() || readReal(work, read) != Parsed::Number) return Parsed::NotANumber;
  }

  const std::string written = formatF(fixed.w, fixed.d, read);
  std::fill(text.begin(), text.end(), ' ');
  // Fits because w was checked against the field's size above.
  std::copy(written.begin(), written.end(), text.end() - static_cast<std::ptrdiff_t>(written.size()));
  // The number as read, not as shown: "1,239" under "(F8.2)" still gives 1.239.
  value = read;
  return Parsed::Number;
}

}  // namespace text
