// The updater's digest: the published examples of the SHA-256 standard, and
// every length around the 64-byte block and its 9 bytes of padding checked
// against the system's sha256sum.
#include "main/virel32/update/sha256.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/os/process.h"
#include "support/temp_dir.h"
#include "support/whole_file.h"

namespace {

// Compares the digest, written as lowercase hexadecimal text, with fixed values here and with the
// system's own tool in the next test. A failure names the length of the input, as one input is a
// million bytes long.
TEST(Sha256, PublishedExamples) {
  const struct {
    std::string bytes;
    const char* digest;
  } cases[] = {
      {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
      {std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
  };
  for (const auto& c : cases) EXPECT_EQ(virel32::Sha256(c.bytes), c.digest) << c.bytes.size() << " bytes";
}

TEST(Sha256, EveryLengthAroundTheBlocksAgreesWithSha256sum) {
  testing_support::TempDir dir;
  std::string names;
  std::vector<std::string> contents;
  // The 9 bytes of padding still fit at 55 bytes (64 in all) but need another block at 56. The
  // same step comes at 119 to 120 and 183 to 184, so 200 covers three of them.
  for (std::size_t length = 0; length <= 200; ++length) {
    std::string bytes;
    // Contents differ by place and by length: length 3 gives 3, 40, 77.
    for (std::size_t i = 0; i < length; ++i) bytes += static_cast<char>((i * 37 + length) & 0xFF);
    contents.push_back(bytes);
    const std::string name = dir.file("bytes" + std::to_string(length));
    testing_support::writeFile(name, bytes);
    names += " \"" + name + "\"";
  }
  const std::string sums = dir.file("sums");
  // One call sums the files in the order they are named, so line n belongs to length n.
  ASSERT_EQ(os::runAndWait("/bin/sh", {"-c", "sha256sum" + names + " > \"" + sums + "\""}), 0);
  std::istringstream lines(testing_support::readFile(sums));
  for (std::size_t length = 0; length < contents.size(); ++length) {
    std::string digest, name;
    // The name is read only to get past it to the next digest.
    ASSERT_TRUE(lines >> digest >> name);
    EXPECT_EQ(virel32::Sha256(contents[length]), digest) << length << " bytes";
  }
}

}  // namespace
