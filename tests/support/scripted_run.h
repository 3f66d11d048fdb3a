// A program run as a real process the way a user starts it from a folder,
// driven by a script file of the scripted kit: ZUNTA_KIT_SCRIPT names the
// script and ZUNTA_KIT_TRANSCRIPT the transcript for the run, and `folder` is
// the current folder meanwhile. Gives the program's exit code.
#pragma once

#include <string>
#include <vector>

#include "platform/os/process.h"
#include "support/in_folder.h"
#include "support/scoped_env.h"

namespace testing_support {

inline int runScripted(const std::string& program, const std::vector<std::string>& arguments, const std::string& folder,
                       const std::string& script, const std::string& transcript) {
  ScopedEnv scriptFile("ZUNTA_KIT_SCRIPT", script);
  ScopedEnv transcriptFile("ZUNTA_KIT_TRANSCRIPT", transcript);
  InFolder here(folder);
  return os::runAndWait(program, arguments);
}

}  // namespace testing_support
