#include "platform/kit/codepage.h"

#include "platform/os/cp1251.h"

namespace kit {

std::string toUtf8(std::string_view cp1251Text) {
  std::string out;
  out.reserve(cp1251Text.size() * 2);
  for (char c : cp1251Text) {
    const char32_t cp = cp1251::toUnicode(static_cast<unsigned char>(c));
    if (cp < 0x80) {
      out += static_cast<char>(cp);
    } else if (cp < 0x800) {
      out += static_cast<char>(0xC0 | (cp >> 6));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      out += static_cast<char>(0xE0 | (cp >> 12));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    }
  }
  return out;
}

bool fromUtf8(std::string_view utf8, std::string& out, std::size_t* badOffset) {
  out.clear();
  std::size_t i = 0;
  while (i < utf8.size()) {
    const std::size_t start = i;
    const char32_t cp = cp1251::detail::decodeUtf8(utf8.data(), utf8.size(), i);
    const int byte = cp == 0xFFFFFFFF ? -1 : cp1251::fromUnicode(cp);
    if (byte < 0) {
      if (badOffset) *badOffset = start;
      return false;
    }
    out += static_cast<char>(byte);
  }
  return true;
}

std::string lowerCase(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    const unsigned char b = static_cast<unsigned char>(c);
    if (b >= 'A' && b <= 'Z') c = static_cast<char>(b + 0x20);
    else if (b >= 0xC0 && b <= 0xDF) c = static_cast<char>(b + 0x20);
    else if (b == 0xA8) c = static_cast<char>(0xB8);  // Ё
  }
  return out;
}

}  // namespace kit
