/*
 * Puts a matching delivered copy in the updater's place and starts the updater, working on file
 * paths throughout. FileSha256 reads a file whole and gives its digest as text, and
 * MatchesTrustedChecksum compares that with the setting. RunUpdaterAtExit asks it twice: for the
 * delivered copy before copying, and for the updater before starting.
 */
#include "main/virel32/updater_at_exit.h"

#include <openssl/evp.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/os/cp1251.h"
#include "platform/os/file_name.h"
#include "platform/os/process.h"
#include "platform/os/share_file.h"
#include "shared/engine/message_dialogs.h"

using namespace cp1251::literals;

namespace virel32 {

std::string FileSha256(const std::string& path) {
  std::error_code error;
  // The `error_code` form does not throw; a missing path or a folder simply gives the empty
  // digest.
  if (!std::filesystem::is_regular_file(path, error)) return {};
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return {};
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha256(), nullptr) != 1) return {};
  static const char kHex[] = "0123456789abcdef";
  std::string hex;
  for (unsigned int i = 0; i < length; ++i) {
    // The high half of the byte comes first: 0xA7 becomes "a7".
    hex += kHex[digest[i] >> 4];
    hex += kHex[digest[i] & 15];
  }
  return hex;
}

bool MatchesTrustedChecksum(const MainProgram& p, const std::string& path) {
  std::optional<std::string> trusted = p.installation.value(kUpdaterChecksumSetting);
  // Any length but the 64 digits of a SHA-256 is refused before the file is read.
  if (!trusted || trusted->size() != 64) return false;
  std::string want;
  for (char c : *trusted) want += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  std::string have = FileSha256(path);
  // An empty digest stands for a file that could not be read or hashed, and counts as no match.
  return !have.empty() && have == want;
}

void RunUpdaterAtExit(MainProgram& p) {
  const std::string updater = os::joinPath(p.programFolder, std::string(kUpdaterProgram));
  const std::string delivered = os::joinPath(p.programFolder, std::string(kDeliveredUpdater));
  if (os::fileExists(delivered) && MatchesTrustedChecksum(p, delivered)) {
    // A failed copy is not reported here; whatever then stands at the updater's path still has to
    // pass the checks below.
    std::error_code ignored;
    std::filesystem::copy_file(delivered, updater, std::filesystem::copy_options::overwrite_existing, ignored);
  }
  if (!os::fileExists(updater)) {
    engine::showMessageBox("Файлът \"PEVU.EXE\" не е намерен !"_cp, "Zunta Message", kit::Buttons::Ok,
                           kit::Icon::Information, 1);
    return;
  }
  if (!MatchesTrustedChecksum(p, updater)) {
    engine::showMessageBox(
        "Програмата за обновяване не съвпада с контролната сума от настройките и не е стартирана."_cp,
        "Zunta Message", kit::Buttons::Ok, kit::Icon::Exclamation, 1);
    return;
  }
  if (os::startProgram(updater, {"6"}) < 0)
    engine::showMessageBox("Файлът \"PEVU.EXE\" не е намерен !"_cp, "Zunta Message", kit::Buttons::Ok,
                           kit::Icon::Information, 1);
}

}  // namespace virel32
