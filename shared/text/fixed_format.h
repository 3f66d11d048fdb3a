// The fixed notation in which every report, declaration, bank file and
// numeric dialog field is written and read.
//
//   Iw    an integer right-aligned in w characters
//   Iw.m  the same with at least m digits, leading zeros (I2.2 of 3 is "03");
//         Iw.0 writes a zero as w blanks
//   Fw.d  a number right-aligned in w characters with d decimals, rounded
//         halves away from zero by the rule of rounding.h (2.675 -> "2.68")
//   Aw    a text of w characters, cut or blank-padded on the right
//         (padRight of field.h; the line builder's a())
//   wX    w blanks
//
// A number that does not fit its width is written as w asterisks; a minus
// sign takes a position. Fw.d, like Fortran's F editing:
//   - the "0" before the point is written whenever there is room for it and
//     left out only when the field would otherwise overflow (0.5 in F3.2 is
//     ".50", -0.5 in F4.2 is "-.50");
//   - a value that rounds to zero has no minus sign (-0.001 in F5.2 is
//     " 0.00");
//   - with d = 0 the point stays (12 in F5.0 is "  12.");
//   - infinity and NaN do not fit any width.
// Texts are code page 1251 bytes and widths count bytes.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace text {

std::string formatI(int w, long long value);
std::string formatI(int w, int m, long long value);
std::string formatF(int w, int d, double value);

// The same items written over a field of a line that is being built, w
// being the field's size: reports lay out their lines in one buffer that
// they keep from line to line, with no string made for a cell.
void putI(std::span<char> field, int m, long long value);
void putF(std::span<char> field, int d, double value);

// Reading a field: Number when the field reads, NotANumber when it does not
// (the value is then 0). Blanks around the number are allowed, nothing else:
// no blanks inside, no thousands separators, no trailing text.
enum class [[nodiscard]] Parsed{Number, NotANumber};
//
// A real in free form: optional sign, digits with at most one decimal point
// (at least one digit), optional exponent (E or D, optional sign, digits).
// "inf", "nan", hexadecimal and a field of blanks do not read; a value beyond
// the range of a double does not read, one too small for it reads as 0.
// There are no implied decimals: "1234" is 1234 whatever the layout.
Parsed readReal(std::string_view field, double& value);

// An integer: optional sign and digits; a value beyond 64 bits does not read.
Parsed readInteger(std::string_view field, long long& value);

// Iw input: the first w characters of the text (all of it when shorter),
// read as by readInteger, except that a field of blanks only reads as 0
// (blanks count as nothing, as in Fortran's formatted input; blanks inside
// the number are still refused).
Parsed readI(std::string_view text, int w, long long& value);

// One line of fixed-notation items, written left to right:
//
//   FixedLine line;
//   line.i(5, number).x(2).f(10, 2, amount).a(20, name).text(" лв."_cp);
//   out << line.str() << "\r\n";
//
// A report that writes many lines keeps one FixedLine and clears it before
// each line: the buffer stays, so a line costs no allocation. A line kept
// elsewhere is written again in its own buffer: FixedLine(std::move(kept))
// takes the buffer over, empty, and release() gives it back.
class FixedLine {
 public:
  FixedLine() = default;
  explicit FixedLine(std::string&& buffer) : line_(std::move(buffer)) { line_.clear(); }

  FixedLine& clear() {
    line_.clear();
    return *this;
  }
  FixedLine& i(int w, long long value);         // Iw
  FixedLine& i(int w, int m, long long value);  // Iw.m
  FixedLine& f(int w, int d, double value);     // Fw.d
  FixedLine& a(int w, std::string_view text);   // Aw
  FixedLine& x(int w);                          // wX
  FixedLine& text(std::string_view literal);    // a quoted text, as it is

  const std::string& str() const { return line_; }
  std::string release() { return std::move(line_); }
  std::size_t size() const { return line_.size(); }

 private:
  std::string line_;
};

}  // namespace text
