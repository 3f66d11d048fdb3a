/*
 * Shifts or flips bytes one for one, so lengths never change; the two converters work in place,
 * UnmaskFirmName on a copy.
 */
#include "shared/text/code_page.h"

namespace text {

namespace {

// char may be signed; without this, bytes from 0x80 up could compare as negative.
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

std::string UnmaskFirmName(std::string_view masked) {
  std::string name(masked);
  for (char& c : name) c = static_cast<char>(byteAt(c) ^ 0x80);
  return name;
}

}  // namespace text
