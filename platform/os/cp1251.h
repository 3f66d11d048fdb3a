// Code page 1251 (Windows Cyrillic): the byte form of every text inside the
// programs. Sources are written in UTF-8; a Cyrillic literal becomes 1251
// bytes at compile time through the _cp suffix:
//
//   using namespace cp1251::literals;
//   std::string_view title = "Запиши промените"_cp;   // 16 bytes
//
// A character that code page 1251 cannot hold is a compile error.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace cp1251 {

// Unicode code point of each byte 0x80..0xFF. Bytes below 0x80 are ASCII.
// 0x98 has no character in the code page; it maps to U+0098 so that every byte
// survives a round trip.
inline constexpr std::array<char32_t, 64> kHighHalf = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409, 0x2039, 0x040A,
    0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x0098, 0x2122,
    0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6,
    0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406, 0x0456,
    0x0491, 0x00B5, 0x00B6, 0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,
};

constexpr char32_t toUnicode(unsigned char byte) {
  if (byte < 0x80) return byte;
  if (byte >= 0xC0) return 0x0410 + (byte - 0xC0);  // А..я
  return kHighHalf[byte - 0x80];
}

// The 1251 byte of a code point, or -1 when the code page has none.
constexpr int fromUnicode(char32_t cp) {
  if (cp < 0x80) return static_cast<int>(cp);
  if (cp >= 0x0410 && cp <= 0x044F) return static_cast<int>(0xC0 + (cp - 0x0410));
  for (std::size_t i = 0; i < kHighHalf.size(); ++i)
    if (kHighHalf[i] == cp) return static_cast<int>(0x80 + i);
  return -1;
}

namespace detail {

// Decodes one UTF-8 sequence starting at s[i]; advances i. Returns
// 0xFFFFFFFF on a malformed sequence.
constexpr char32_t decodeUtf8(const char* s, std::size_t n, std::size_t& i) {
  auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char b0 = byte(i);
  std::size_t len = b0 < 0x80 ? 1 : (b0 >> 5) == 0x6 ? 2 : (b0 >> 4) == 0xE ? 3 : (b0 >> 3) == 0x1E ? 4 : 0;
  if (len == 0 || i + len > n) {
    ++i;
    return 0xFFFFFFFF;
  }
  char32_t cp = len == 1 ? b0 : len == 2 ? (b0 & 0x1F) : len == 3 ? (b0 & 0x0F) : (b0 & 0x07);
  for (std::size_t k = 1; k < len; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) {
      ++i;
      return 0xFFFFFFFF;
    }
    cp = (cp << 6) | (byte(i + k) & 0x3F);
  }
  i += len;
  return cp;
}

template <std::size_t N>
struct Utf8Source {
  char bytes[N]{};
  consteval Utf8Source(const char (&s)[N]) {
    for (std::size_t i = 0; i < N; ++i) bytes[i] = s[i];
  }
  consteval std::size_t encodedLength() const {
    std::size_t count = 0;
    for (std::size_t i = 0; i + 1 < N;) {
      char32_t cp = decodeUtf8(bytes, N - 1, i);
      if (cp == 0xFFFFFFFF || fromUnicode(cp) < 0) throw "character outside code page 1251";
      ++count;
    }
    return count;
  }
};

}  // namespace detail

// Run-time conversions for the views, which show texts in UTF-8.
// Every byte has a character (0x98 becomes U+0098), so toUtf8 never fails and
// fromUtf8(toUtf8(bytes)) == bytes. fromUtf8 puts `replacement` in place of a
// character that the code page cannot hold and of each malformed sequence.
std::string toUtf8(std::string_view cp1251Bytes);
std::string fromUtf8(std::string_view utf8, char replacement = '?');

// The strict form, for texts that must be exact (resource and script files):
// false, with `out` filled up to the fault and `badOffset` naming its byte, when
// the text is not valid UTF-8 or holds a character the code page has not.
bool fromUtf8Strict(std::string_view utf8, std::string& out, std::size_t* badOffset = nullptr);

// Letters of a 1251 text in lower case, Latin and Cyrillic (Ё included); the
// case folding of searches and comparisons.
std::string lowerCase(std::string_view cp1251Bytes);

// A compile-time 1251 text of N bytes (not counting the terminating zero).
template <std::size_t N>
struct Literal {
  char data[N + 1]{};
  constexpr std::size_t size() const { return N; }
  constexpr const char* c_str() const { return data; }
  constexpr std::string_view view() const { return {data, N}; }
  constexpr operator std::string_view() const { return view(); }
  std::string str() const { return std::string(data, N); }
  operator std::string() const { return str(); }
};

namespace literals {

template <detail::Utf8Source S>
consteval auto operator""_cp() {
  constexpr std::size_t kLength = S.encodedLength();
  Literal<kLength> out{};
  std::size_t o = 0;
  for (std::size_t i = 0; i + 1 < sizeof(S.bytes);) {
    char32_t cp = detail::decodeUtf8(S.bytes, sizeof(S.bytes) - 1, i);
    out.data[o++] = static_cast<char>(fromUnicode(cp));
  }
  return out;
}

}  // namespace literals

}  // namespace cp1251
