#include "platform/os/io_status.h"

#include <set>
#include <string>

#include <gtest/gtest.h>

namespace {

// The numbers appear inside the engine's error texts: they must not collide
// with the engine's own codes and must fit four digits.
TEST(IoStatus, NumbersKeepClearOfTheEngineCodesAndHaveTheirOwnTexts) {
  const int all[] = {os::kIoOk,           os::kIoNotFound,  os::kIoAlreadyExists, os::kIoSharingViolation,
                     os::kIoAccessDenied, os::kIoShortRead, os::kIoReadFailed,    os::kIoWriteFailed,
                     os::kIoNotOpen,      os::kIoBadName,   os::kIoCloseFailed,   os::kIoRemoveFailed,
                     os::kIoRenameFailed, os::kIoNoSpace,   os::kIoBadRecord,     os::kIoIsLink,
                     os::kIoReadOnly,     os::kIoFailed};
  std::set<std::string> texts;
  for (int status : all) {
    EXPECT_TRUE(status >= 0 && status <= 9999) << status;
    EXPECT_FALSE(status >= 70 && status <= 99) << status;
    EXPECT_NE(status, 101);
    EXPECT_NE(status, 1234);
    const std::string text(os::describeIoStatus(status));
    EXPECT_NE(text, os::describeIoStatus(-5)) << status;
    EXPECT_TRUE(texts.insert(text).second) << "two statuses share the text " << text;
  }
}

}  // namespace
