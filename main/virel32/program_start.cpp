#include "main/virel32/program_start.h"

#include <filesystem>

#include "main/virel32/child_programs.h"
#include "platform/kit/kit.h"
#include "platform/os/cp1251.h"
#include "platform/os/file_name.h"
#include "platform/os/io_status.h"
#include "platform/os/process.h"
#include "platform/os/share_file.h"
#include "shared/connections/system_lock_file.h"
#include "shared/dates/database_name.h"
#include "shared/dialogs/message_dialogs.h"

namespace virel32 {

using namespace cp1251::literals;

namespace {

std::string inFolder(const MainProgram& p, std::string_view name) {
  const std::string folder = p.engine.workFolder();
  return folder.empty() ? os::trimmedName(name) : os::joinPath(folder, os::trimmedName(name));
}

// Runs a program and waits with the main window out of sight; no event of
// the window is taken meanwhile.
void runHidden(const std::string& program, const std::vector<std::string>& arguments) {
  kit::windowState(0);
  kit::waitOutside([&] { return os::runAndWait(program, arguments); });
  kit::windowState(1);
  kit::dialogSelect(kFaceDialog);
}

}  // namespace

bool OutsideCommand(const MainProgram& p, std::string_view name, std::string_view what,
                    std::vector<std::string>& command) {
  command.clear();
  if (const auto value = p.installation.value(name)) command = settings::SplitCommand(*value);
  if (!command.empty()) return true;
  const std::string text = "Няма зададена програма за "_cp.str() + std::string(what) + ".\r" +
                           "Задайте я с \""_cp.str() + std::string(name) + " = ...\" във файла "_cp.str() +
                           std::string(settings::kInstallationSettingsFile) + " в папката на програмите."_cp.str();
  dialogs::showMessageBox(text, "Zunta Message", kit::Buttons::Ok, kit::Icon::Information, 1);
  return false;
}

std::string WorkingFolder(const MainProgram& p) {
  if (!p.engine.workFolder().empty()) return p.engine.workFolder();
  std::error_code error;
  const std::filesystem::path here = std::filesystem::current_path(error);
  return error ? std::string(".") : here.string();
}

bool DatabaseIsFree(const MainProgram& p, std::string_view name) {
  const std::string path = inFolder(p, name);
  if (!os::fileExists(path)) return true;
  os::ShareFile systemLock, database;
  if (systemLock.open(inFolder(p, connections::kSystemLockFile), os::OpenStatus::Old, os::Sharing::DenyReadWrite) !=
      os::kIoOk)
    return false;
  return database.open(path, os::OpenStatus::Old, os::Sharing::DenyReadWrite) == os::kIoOk;
}

Next StartPendingProgram(MainProgram& p) {
  p.ownSingleUserState = p.engine.header().get(engine::hdr::StateWord) == engine::kStateSingleUser;
  if (const engine::Status closed = p.engine.EndP(); !closed.ok()) {
    p.engine.ReportDbError(closed);
    p.engine.EndP().ignore();
    return Next::exitFrom(ExitStep::ReportCause);
  }
  std::vector<std::string> arguments = StartArguments(p.start);
  std::string program;
  if (!p.outsideCommand.empty()) {
    program = settings::ResolveCommandProgram(p.outsideCommand.front());
    std::vector<std::string> all(p.outsideCommand.begin() + 1, p.outsideCommand.end());
    all.insert(all.end(), arguments.begin(), arguments.end());
    arguments = std::move(all);
  } else {
    program = os::resolveProgram(os::trimmedName(p.start.program));
  }
  switch (p.pendingAction) {
    case kFileBrowser:
      if (!program.empty()) os::startUnattended(program, arguments);
      return Next::to(Stage::ReRead);
    case kCommandPrompt:
      if (!program.empty()) kit::waitOutside([&] { return os::runAndWait(program, arguments); });
      return Next::to(Stage::ReRead);
    case kUpdate:
      // The updater runs at the end of the exit sequence.
      return Next::exitFrom(ExitStep::ReportCause);
    case kRestore:
      // Nobody may work on the database the archive is restored over.
      if (!DatabaseIsFree(p, p.restoreDatabase)) {
        dialogs::showMessageBox("Тази дейност е достъпна, когато е включен само един потребител"_cp, "Zunta Message",
                                kit::Buttons::Ok, kit::Icon::Information, 1);
        return Next::to(Stage::ReRead);
      }
      // An archive of the month is made under this program's single-user
      // mark and brings it back: the mark found in the database restored
      // over the open one is this program's own as well.
      if (os::trimmedName(p.restoreDatabase) == os::trimmedName(dates::DatabaseFileName(p.engine.databaseName())))
        p.ownSingleUserState = true;
      break;
    default: break;
  }
  // A program that cannot be started shows nothing; the database is
  // re-opened as after a normal run.
  if (!program.empty()) runHidden(program, arguments);
  return Next::to(Stage::ReRead);
}

}  // namespace virel32
