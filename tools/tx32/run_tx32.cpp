/*
 * Runs one copy from start to exit code: open the window, read the arguments, ask for open names,
 * copy, show the result. The working folder is taken first, because it completes bare names and is
 * restored after each dialog. A cancelled dialog travels as nullopt, apart from the Result values,
 * since it is not a failure.
 */
#include "tools/tx32/run_tx32.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>

#include "platform/kit/kit.h"
#include "platform/os/cp1251.h"
#include "platform/os/system_reason.h"
#include "tools/tx32/arguments.h"
#include "tools/tx32/byte_copy.h"
#include "tools/tx32/file_dialogs.h"
#include "tools/tx32/window.h"

namespace tx32 {

using namespace cp1251::literals;

namespace {

std::string currentFolder() {
  // The error_code form does not throw; "." keeps names relative to the current folder when its
  // path cannot be read.
  std::error_code error;
  const std::filesystem::path here = std::filesystem::current_path(error);
  return error ? std::string(".") : here.string();
}

// A file dialog may leave another current folder behind.
void backTo(const std::string& workingFolder) {
  std::error_code ignored;
  std::filesystem::current_path(workingFolder, ignored);
}

// The result of the copy; nullopt when the user cancelled a file dialog.
// `reason` gets the system's reason of a failed copy.
std::optional<Result> copyFiles(const CopyRequest& request, const std::string& workingFolder, std::string& reason) {
  // A working copy, because the dialogs replace the names while the request stays const.
  CopyRequest names = request;
  if (names.askInput) {
    bool cancelled = false;
    ShowStatus("Изберете файла за копиране"_cp.str());
    FILEOPEN(names.input, cancelled, workingFolder);
    backTo(workingFolder);
    if (cancelled) return std::nullopt;
    ShowNames(names.input, names.output);
  }
  if (names.askOutput) {
    bool cancelled = false;
    ShowStatus("Изберете къде за запиша изходния файл"_cp.str());
    FILESAVE(names.output, cancelled, workingFolder);
    backTo(workingFolder);
    if (cancelled) return std::nullopt;
    ShowNames(names.input, names.output);
  }
  // Checked after the dialogs, since the user may have picked the input as the output, and before
  // the copy touches the target.
  if (SameFile(names.input, names.output)) return Result::SameFile;

  ShowStatus("М о л я, п о ч а к а й т е ..."_cp.str());
  PrepareProgress();
  // Cleared so that a value left by an earlier call is not reported as the reason for this copy's
  // failure.
  errno = 0;
  if (!CopyBytes(names.input, names.output, names.convert, ShowProgress)) {
    if (errno != 0) reason = os::SystemReasonText(errno);
    return Result::IoError;
  }
  // Leaves the bar full whatever position the copy reported last.
  ShowProgress(100);
  return Result::Copied;
}

}  // namespace

int WinMain(const std::vector<std::string>& arguments) {
  const std::string workingFolder = currentFolder();
  // The order matters: the window is opened only once the kit has started.
  if (kit::start("tx32") != 0 || !OpenCopyWindow()) {
    ShowResult(Result::InitFailed);
    return ExitCodeOf(Result::InitFailed);
  }
  const std::optional<CopyRequest> request = ReadCopyArguments(arguments, workingFolder);
  if (!request) {
    ShowResult(Result::BadArguments);
    return ExitCodeOf(Result::BadArguments);
  }
  if (request->convert) ShowConversionAction();
  ShowNames(request->input, request->output);
  kit::dialogFieldState(kStatusField, kit::Enabled);

  std::string reason;
  const std::optional<Result> result = copyFiles(*request, workingFolder, reason);
  // Cancelling gives the sound without a message box, and exit code 0.
  if (!result) {
    kit::playSound(kInformationSound);
    return 0;
  }
  ShowResult(*result, reason);
  return ExitCodeOf(*result);
}

// Copied has the number 6 but must exit as 0; the failures keep theirs, for example 5 for IoError.
int ExitCodeOf(Result result) { return result == Result::Copied ? 0 : static_cast<int>(result); }

}  // namespace tx32
