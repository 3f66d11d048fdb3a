// The word syntax shared by resource files and script files: a line is words
// and quoted texts separated by blanks; '#' outside quotes starts a comment.
// Quoted texts are UTF-8 in the file and code page 1251 bytes once read; they
// know the escapes \n \r \t \" and \\.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kit {

struct Word {
  std::string text;  // 1251 bytes for a quoted text, the word as written otherwise
  bool quoted = false;
};

// Splits one line into `words`. Returns an error message, empty on success.
std::string splitWords(std::string_view line, std::vector<Word>& words);

// The whole number a bare word writes (an optional '-' and digits), if any.
std::optional<int> wordNumber(const Word& word);

// A 1251 text as the files write it: UTF-8 in double quotes, with the escapes
// above, so that transcripts and screen dumps read back the same way.
std::string quotedText(std::string_view cp1251);

}  // namespace kit
