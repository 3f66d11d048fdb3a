/*
 * Fetches a version file in the background and later compares it with the installed one.
 * StartVersionFetch first deletes the old file, so that a leftover of an earlier run is not taken
 * for a new answer, and keeps the process number in `p.versionFetch`. UpdateCheck puts itself off
 * while that process runs; after that it reads both lines, compares their first eight characters
 * and sets `p.updateChecked`.
 */
#include "main/virel32/update/update_check.h"

#include <fcntl.h>
#include <unistd.h>

#include "platform/kit/kit.h"
#include "platform/os/cp1251.h"
#include "platform/os/file_name.h"
#include "platform/os/process.h"
#include "platform/os/share_file.h"
#include "shared/dialogs/message_dialogs.h"

using namespace cp1251::literals;

namespace virel32 {

namespace {

constexpr size_t kLineLength = 32;

}  // namespace

// Zeros fill the columns of the release number, so the offer shows "000" as the number last
// installed.
std::string NoInstalledVersionLine() { return std::string("00000000              ") + "няма данни"_cp.str(); }

bool ReadVersionLine(const std::string& path, std::string& line) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  char buffer[kLineLength];
  ssize_t n = ::read(fd, buffer, sizeof buffer);
  bool closed = ::close(fd) == 0;
  if (n < 0 || !closed) return false;
  std::string text(buffer, static_cast<size_t>(n));
  size_t end = text.find_first_of("\r\n");
  if (end != std::string::npos) text.resize(end);
  // The full width keeps the `substr` calls on the line in range. An empty file gives 32 blanks
  // and still counts as read.
  text.resize(kLineLength, ' ');
  line = text;
  return true;
}

bool IsVersionLine(std::string_view line) {
  if (line.size() < 8) return false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const auto c = static_cast<unsigned char>(line[i]);
    // Bytes from 0x80 up pass after the digits, so Cyrillic letters in code page 1251 are allowed
    // there.
    if (i < 8 ? (c < '0' || c > '9') : (c < 0x20 || c == 0x7F)) return false;
  }
  return true;
}

std::string UpdateOfferText(const std::string& installedLine, const std::string& fetchedLine) {
  std::string text = "Последно сте обновили  No "_cp;
  // Only the last three of the eight digits are shown: 00000123 appears as 123.
  text += installedLine.substr(5, 3);
  text += "\r\r";
  text += "ОБНОВЯВАНЕ  No "_cp.str();
  text += fetchedLine.substr(5, 3);
  text += " / ";
  text += fetchedLine.substr(22, 10);
  text += "  е  ДОСТЪПНО за СВАЛЯНЕ."_cp.str();
  text += "\r\r";
  text += "   ЖЕЛАЕТЕ ЛИ ДА ОБНОВИТЕ СЕГА ?"_cp.str();
  return text;
}

std::vector<std::string> VersionFetchArguments(const std::string& address, const std::string& outputPath) {
  // Redirects may not leave HTTPS either.
  if (!address.starts_with("https://")) return {};
  // With --fail an HTTP error makes curl fail instead of saving the server's error page, and
  // --max-time ends a hanging fetch after 60 seconds, so the check is not put off for long.
  return {"--silent", "--fail",   "--proto",  "=https", "--proto-redir", "=https", "--max-time",
          "60",       "--output", outputPath, "--",     address};
}

void StartVersionFetch(MainProgram& p) {
  const std::string output = os::joinPath(p.programFolder, std::string(kFetchedVersionFile));
  os::removeFile(output);
  std::optional<std::string> address = p.installation.value(kUpdateAddressSetting);
  if (!address) return;
  std::vector<std::string> arguments = VersionFetchArguments(*address, output);
  if (arguments.empty()) return;
  std::string curl = settings::ResolveCommandProgram("curl");
  if (curl.empty()) return;
  int pid = os::startProgram(curl, arguments);
  // If the start fails, `versionFetch` stays unset and UpdateCheck has no process to wait for.
  if (pid > 0) p.versionFetch = pid;
}

void UpdateCheck(MainProgram& p) {
  if (p.updateChecked) return;
  // Returns before `updateChecked` is set, so the next call tries again.
  if (p.versionFetch && os::isRunning(*p.versionFetch)) return;

  std::string fetched;
  if (ReadVersionLine(os::joinPath(p.programFolder, std::string(kFetchedVersionFile)), fetched) &&
      IsVersionLine(fetched)) {
    std::string installed;
    bool known = ReadVersionLine(os::joinPath(p.programFolder, std::string(kInstalledVersionFile)), installed);
    if (!known) installed = NoInstalledVersionLine();
    // Byte order of unsigned codes is std::string's order.
    if (!known || fetched.substr(0, 8) > installed.substr(0, 8)) {
      kit::Answer answer = dialogs::showMessageBox(UpdateOfferText(installed, fetched), "Time for update !",
                                                   kit::Buttons::YesNo, kit::Icon::Information, 1);
      if (answer == kit::Answer::Yes) kit::postEvent(kit::MenuSelect, kUpdateCommand);
    }
  }
  // Also reached when the fetched file is absent or holds no version line, so the check is not
  // repeated in this run.
  p.updateChecked = true;
}

}  // namespace virel32
