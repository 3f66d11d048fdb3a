// The copy centre's command line:
//   (none)                      ask for both files, convert
//   input output                plain copy, no dialog
//   input output /i | /I        ask for the input (proposed: input)
//   input output /o | /O        ask for the output (proposed: output)
//   input output /c | /C        convert, ask for the output (proposed: output)
//   input output /x (any other two characters)   plain copy, no dialog
// Anything else is "bad arguments". A name without a folder gets the
// working folder in front of it.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tx32 {

struct CopyRequest {
  std::string input;  // file-system names
  std::string output;
  bool askInput = false;
  bool askOutput = false;
  bool convert = false;
};

// nullopt for a bad command line.
std::optional<CopyRequest> ReadCopyArguments(const std::vector<std::string>& arguments,
                                             const std::string& workingFolder);

// True when the two names stand for one file: the same text ignoring letter
// case, or two names of one existing file.
bool SameFile(const std::string& a, const std::string& b);

}  // namespace tx32
