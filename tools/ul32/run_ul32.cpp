/*
 * Carries one archive or restore from the opening of the window to its closing. The arguments are
 * checked only after the window is open, so a bad command line is shown there as a result and the
 * process still returns 0. The operation runs to its end before the wait for "Exit" begins.
 */
#include "tools/ul32/run_ul32.h"

#include <stdlib.h>

#include <filesystem>

#include "platform/kit/kit.h"
#include "tools/ul32/arguments.h"
#include "tools/ul32/operations.h"
#include "tools/ul32/window.h"

namespace ul32 {

namespace {

std::string currentFolder() {
  std::error_code error;
  const std::filesystem::path here = std::filesystem::current_path(error);
  return error ? std::string(".") : here.string();
}

// Temporary files of the archiver and of every child go to the working
// folder; TMPDIR is the name programs read here.
bool setTemporaryFolder(const std::string& folder) {
  return ::setenv("tmp", folder.c_str(), 1) == 0 && ::setenv("TMPDIR", folder.c_str(), 1) == 0;
}

std::optional<Result> runOperation(const std::vector<std::string>& arguments, const std::string& workingFolder) {
  // Checked first because the lines below index the arguments.
  if (arguments.size() != 3) return Result::BadArguments;
  if (!setTemporaryFolder(workingFolder)) return Result::EnvironmentFull;
  // An operation such as "/X" passes this length check, so its names are shown before
  // ReadArchiveArguments refuses it.
  if (arguments[0].size() != 2) return Result::BadArguments;
  ShowArguments(arguments[1], arguments[2]);
  ShowWaiting();
  const std::optional<ArchiveRequest> request = ReadArchiveArguments(arguments);
  if (!request) return Result::BadArguments;
  return request->operation == Operation::Archive ? ArchiveDatabase(*request, workingFolder)
                                                  : RestoreDatabase(*request, workingFolder);
}

}  // namespace

int RunArchiveCentre(const std::vector<std::string>& arguments) {
  const std::string workingFolder = currentFolder();
  if (kit::start("ul32") != 0 || OpenCentreWindow(workingFolder) == CentreWindow::NotOpened) return 1;
  // No result means the user cancelled the file dialog; nothing more is shown here.
  if (const std::optional<Result> result = runOperation(arguments, workingFolder)) ShowResult(*result);
  WaitForExit();
  kit::windowClose();
  return 0;
}

}  // namespace ul32
