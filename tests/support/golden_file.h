// Compares what a writer made with a golden file kept in the source tree.
// With ZUNTA_UPDATE_GOLDEN=1 in the environment the golden file is written
// instead (look at it before committing it).
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "support/whole_file.h"

namespace testing_support {

inline void expectGolden(const std::string& bytes, const std::string& folder, const std::string& name) {
  const std::string path = folder + "/" + name;
  if (const char* update = std::getenv("ZUNTA_UPDATE_GOLDEN"); update && std::string(update) == "1") {
    std::ofstream(path, std::ios::binary) << bytes;
    return;
  }
  EXPECT_EQ(bytes, readFile(path)) << name;
}

}  // namespace testing_support
