// A test's engine connected to the database `databaseName` ("vr4-03.26 ") of
// `folder` as the main program of user `slot` would connect, its reports
// shown through the hooked message boxes (support/message_hook.h).
#pragma once

#include <string>

#include "shared/engine/record_engine.h"
#include "support/message_hook.h"

namespace testing_support {

inline engine::Status OpenAsMainProgram(engine::RecordEngine& engine, const std::string& folder,
                                        const std::string& databaseName, int slot = 1) {
  engine.setWorkFolder(folder);
  return engine.Defin(
      {.databaseName = databaseName, .userSlot = slot, .programId = "Vr32  ", .reporter = hookedReporter()});
}

}  // namespace testing_support
