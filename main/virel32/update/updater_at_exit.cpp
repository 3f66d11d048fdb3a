/*
 * Starts the updater from bytes held in memory whose digest equals the one in the settings.
 * RunUpdaterAtExit loads the delivered copy first; if that is absent or does not match, it loads
 * the installed updater into the same object. Both paths then share the check and the start.
 */
#include "main/virel32/update/updater_at_exit.h"

#include <sys/stat.h>

#include <cctype>

#include "platform/os/cp1251.h"
#include "platform/os/file_name.h"
#include "platform/os/outgoing_file.h"
#include "platform/os/process.h"
#include "platform/os/sealed_program.h"
#include "platform/os/share_file.h"
#include "shared/dialogs/message_dialogs.h"

using namespace cp1251::literals;

namespace virel32 {

std::string FileSha256(const std::string& path) {
  os::SealedProgram program;
  return program.load(path) == 0 ? Sha256(program.bytes()) : std::string();
}

bool MatchesTrustedChecksum(const MainProgram& p, std::string_view bytes) {
  std::optional<std::string> trusted = p.installation.value(kUpdaterChecksumSetting);
  // A SHA-256 has 64 hexadecimal digits; a missing setting or one of another length matches
  // nothing, so no updater is started.
  if (!trusted || trusted->size() != 64) return false;
  std::string want;
  // The setting may be written in capitals, while Sha256 gives lower case.
  for (char c : *trusted) want += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  std::string have = Sha256(bytes);
  return !have.empty() && have == want;
}

void RunUpdaterAtExit(MainProgram& p) {
  const std::string updater = os::joinPath(p.programFolder, std::string(kUpdaterProgram));
  const std::string delivered = os::joinPath(p.programFolder, std::string(kDeliveredUpdater));
  os::SealedProgram program;
  // A delivered copy that matches takes the updater's place and is the one
  // started, from the bytes that were checked.
  if (program.load(delivered) == 0 && MatchesTrustedChecksum(p, program.bytes())) {
    // The start below takes `program.startPath()`, not this file, so a failed write does not
    // prevent it.
    if (os::writeOutgoingFile(updater, program.bytes()).ok()) ::chmod(updater.c_str(), 0755);
  } else if (program.load(updater) != 0) {
    dialogs::showMessageBox("Файлът \"PEVU.EXE\" не е намерен !"_cp, "Zunta Message", kit::Buttons::Ok,
                            kit::Icon::Information, 1);
    return;
  }
  // For a delivered copy this repeats the check above; for the installed updater it is the first
  // one.
  if (!MatchesTrustedChecksum(p, program.bytes())) {
    dialogs::showMessageBox(
        "Програмата за обновяване не съвпада с контролната сума от настройките и не е стартирана."_cp, "Zunta Message",
        kit::Buttons::Ok, kit::Icon::Exclamation, 1);
    return;
  }
  if (os::startProgram(program.startPath(), {"6"}) < 0)
    dialogs::showMessageBox("Файлът \"PEVU.EXE\" не е намерен !"_cp, "Zunta Message", kit::Buttons::Ok,
                            kit::Icon::Information, 1);
}

}  // namespace virel32
