// A program read once into a sealed in-memory file, so that the bytes a
// caller checks (a checksum, say) are the very bytes that run: nobody can
// change or swap the file between the check and the start.
#pragma once

#include <string>

namespace os {

class SealedProgram {
 public:
  SealedProgram() = default;
  SealedProgram(const SealedProgram&) = delete;
  SealedProgram& operator=(const SealedProgram&) = delete;
  ~SealedProgram();

  // Reads the regular file at `path` (never through a link) into a sealed
  // copy; 0 or the errno of the failing step.
  int load(const std::string& path);
  bool isLoaded() const { return fd_ >= 0; }
  const std::string& bytes() const { return bytes_; }

  // The path that starts the sealed copy, for os::startProgram
  // ("/proc/self/fd/N": the started program inherits the copy's descriptor,
  // so a script's interpreter can read it too).
  std::string startPath() const;

 private:
  int fd_ = -1;
  std::string bytes_;
};

}  // namespace os
