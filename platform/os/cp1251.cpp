#include "platform/os/cp1251.h"

namespace cp1251 {
namespace {

void appendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {  // every character of the code page lies in the Basic Multilingual Plane
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// Decodes one well-formed UTF-8 sequence at text[i] and advances i past it.
// A malformed sequence (overlong forms, surrogates, values above U+10FFFF,
// missing continuation bytes) yields false, and i skips its longest valid
// prefix, at least one byte, as Unicode recommends for replacement.
bool decode(std::string_view text, std::size_t& i, char32_t& cp) {
  const auto at = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char b0 = at(i);
  if (b0 < 0x80) {
    cp = b0;
    ++i;
    return true;
  }
  std::size_t length;
  unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    length = 2;
    cp = b0 & 0x1F;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    length = 3;
    cp = b0 & 0x0F;
    if (b0 == 0xE0) low = 0xA0;
    if (b0 == 0xED) high = 0x9F;
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    length = 4;
    cp = b0 & 0x07;
    if (b0 == 0xF0) low = 0x90;
    if (b0 == 0xF4) high = 0x8F;
  } else {
    ++i;
    return false;
  }
  for (std::size_t k = 1; k < length; ++k) {
    const bool inRange =
        i + k < text.size() && (k == 1 ? at(i + k) >= low && at(i + k) <= high : (at(i + k) & 0xC0) == 0x80);
    if (!inRange) {
      i += k;
      return false;
    }
    cp = (cp << 6) | (at(i + k) & 0x3F);
  }
  i += length;
  return true;
}

}  // namespace

std::string toUtf8(std::string_view cp1251Bytes) {
  std::string out;
  out.reserve(cp1251Bytes.size() * 2);
  for (const char c : cp1251Bytes) appendUtf8(out, toUnicode(static_cast<unsigned char>(c)));
  return out;
}

std::string fromUtf8(std::string_view utf8, char replacement) {
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    char32_t cp = 0;
    const int byte = decode(utf8, i, cp) ? fromUnicode(cp) : -1;
    out += byte < 0 ? replacement : static_cast<char>(byte);
  }
  return out;
}

bool fromUtf8Strict(std::string_view utf8, std::string& out, std::size_t* badOffset) {
  out.clear();
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    const std::size_t start = i;
    char32_t cp = 0;
    const int byte = decode(utf8, i, cp) ? fromUnicode(cp) : -1;
    if (byte < 0) {
      if (badOffset != nullptr) *badOffset = start;
      return false;
    }
    out += static_cast<char>(byte);
  }
  return true;
}

std::string lowerCase(std::string_view cp1251Bytes) {
  std::string out(cp1251Bytes);
  for (char& c : out) {
    const auto b = static_cast<unsigned char>(c);
    if ((b >= 'A' && b <= 'Z') || (b >= 0xC0 && b <= 0xDF))
      c = static_cast<char>(b + 0x20);
    else if (b == 0xA8)
      c = static_cast<char>(0xB8);  // Ё
  }
  return out;
}

}  // namespace cp1251
