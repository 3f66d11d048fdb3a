#include "shared/text/code_page.h"

#include "shared/text/field.h"

namespace text {

namespace {

unsigned char byteAt(char c) { return static_cast<unsigned char>(c); }

}  // namespace

void DosToWinCyrillic(std::span<char> text) {
  for (char& c : text) {
    const unsigned char b = byteAt(c);
    if (b >= 0x80 && b <= 0xBF) c = static_cast<char>(b + 0x40);
  }
}

void WinToDosCyrillic(std::span<char> text) {
  for (char& c : text) {
    const unsigned char b = byteAt(c);
    if (b >= 0xC0) c = static_cast<char>(b - 0x40);
  }
}

std::int32_t Cp1251ToUtf8(std::string_view input, std::span<char> output) {
  for (char& c : output) c = ' ';
  std::size_t n = 0;
  for (char c : trimRight(input)) {
    const unsigned char b = byteAt(c);
    char bytes[2];
    std::size_t len = 1;
    if (b < 0x80) {
      bytes[0] = c == '&' ? '+' : c;
    } else if (b >= 0xC0 && b <= 0xEF) {
      bytes[0] = static_cast<char>(0xD0);
      bytes[1] = static_cast<char>(b - 0x30);
      len = 2;
    } else if (b >= 0xF0) {
      bytes[0] = static_cast<char>(0xD1);
      bytes[1] = static_cast<char>(b - 0x70);
      len = 2;
    } else {
      bytes[0] = '?';
    }
    if (n + len > output.size()) break;
    for (std::size_t k = 0; k < len; ++k) output[n++] = bytes[k];
  }
  return static_cast<std::int32_t>(n);
}

std::string UnmaskFirmName(std::string_view masked) {
  std::string name(masked);
  for (char& c : name) c = static_cast<char>(byteAt(c) ^ 0x80);
  return name;
}

}  // namespace text
