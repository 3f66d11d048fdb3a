// Makes a folder the current one for the life of the object, as a user's
// program started there has it; the earlier current folder comes back at the
// end.
#pragma once

#include <filesystem>
#include <string>

namespace testing_support {

class InFolder {
 public:
  explicit InFolder(const std::string& folder) : old_(std::filesystem::current_path()) {
    std::filesystem::current_path(folder);
  }
  ~InFolder() { std::filesystem::current_path(old_); }
  InFolder(const InFolder&) = delete;
  InFolder& operator=(const InFolder&) = delete;

 private:
  std::filesystem::path old_;
};

}  // namespace testing_support
