/*
 * Checks how integers, reals and fixed-width texts are laid in a byte image, and how the guarded
 * forms of the same calls behave at its end. The tests compare the stored bytes as well as the
 * values read back, since a put and a get with the same mistake would still agree with each other.
 */
#include "shared/records/byte_codec.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Offsets 1 and 3 are odd, so no alignment is required. In 32 bits -123456789 is F8A432EB in hex,
// stored from EB up; the AA bytes on both sides show that the neighbours were left alone.
TEST(ByteCodec, IntegersAreLittleEndianTwosComplement) {
  Bytes image(16, 0xAA);
  codec::putInt16(image, 1, -2);
  codec::putInt32(image, 3, -123456789);
  EXPECT_EQ((Bytes{0xAA, 0xFE, 0xFF, 0xEB, 0x32, 0xA4, 0xF8, 0xAA}), Bytes(image.begin(), image.begin() + 8));
  EXPECT_EQ(-2, codec::getInt16(image, 1));
  EXPECT_EQ(-123456789, codec::getInt32(image, 3));
  codec::putInt16(image, 0, 0x1234);
  EXPECT_EQ(0x34, image[0]);
  EXPECT_EQ(0x12, image[1]);
}

TEST(ByteCodec, RealsAreIeeeLittleEndian) {
  Bytes image(12, 0);
  codec::putReal4(image, 0, 1.5f);
  codec::putReal8(image, 4, -2.25);
  EXPECT_EQ((Bytes{0x00, 0x00, 0xC0, 0x3F}), Bytes(image.begin(), image.begin() + 4));
  EXPECT_EQ((Bytes{0, 0, 0, 0, 0, 0, 0x02, 0xC0}), Bytes(image.begin() + 4, image.end()));
  EXPECT_EQ(1.5f, codec::getReal4(image, 0));
  EXPECT_EQ(-2.25, codec::getReal8(image, 4));
}

TEST(ByteCodec, Real4IsTheStoredFloatNotItsDecimal) {
  Bytes image(4, 0);
  codec::putReal4(image, 0, 4.8f);
  const double widened = codec::getReal4(image, 0);
  EXPECT_EQ(static_cast<double>(4.8f), widened);
  EXPECT_NE(4.8, widened);
  EXPECT_DOUBLE_EQ(4.800000190734863, widened);
}

TEST(ByteCodec, TextsAreCutOrBlankPaddedWithoutTerminator) {
  Bytes image(10, 'x');
  codec::putText(image, 1, 4, "ab");
  codec::putText(image, 5, 3, "abcdef");
  EXPECT_EQ("xab  abcxx", std::string(image.begin(), image.end()));
  EXPECT_EQ("ab  ", codec::getText(image, 1, 4));
}

// Offsets computed from a damaged file never reach past the image: what lies
// outside reads as 0 or blanks and is never written.
TEST(ByteCodec, GuardedFormsStayInsideTheImage) {
  Bytes image(6, 'x');
  // An integer at 5 would need bytes 5 and 6, and the image ends with byte 5.
  codec::guarded::putInt16(image, 5, 0x1234);
  codec::guarded::putInt16(image, 1000, 7);
  codec::guarded::putText(image, 4, 5, "abcde");
  codec::guarded::putText(image, 6, 2, "zz");
  EXPECT_EQ("xxxxab", std::string(image.begin(), image.end()));
  EXPECT_EQ(0, codec::guarded::getInt16(image, 5));
  // The largest offset plus 2 wraps round to 1, so a bounds check on that sum would let it pass.
  EXPECT_EQ(0, codec::guarded::getInt16(image, static_cast<std::size_t>(-1)));
  EXPECT_EQ(codec::getInt16(image, 4), codec::guarded::getInt16(image, 4));
  EXPECT_EQ("ab   ", codec::guarded::getText(image, 4, 5));
  EXPECT_EQ("   ", codec::guarded::getText(image, 9, 3));
}

}  // namespace
