/*
 * Reads the file to its end, closes it and only then parses the text, so a failed read and a
 * rejected line share one message and one result.
 */
#include "shared/rights/rights_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <string>

#include "platform/os/cp1251.h"
#include "shared/dialogs/message_dialogs.h"

using namespace cp1251::literals;

namespace rights {

namespace {

void ShowReadError(std::string_view fileName) {
  std::string name(fileName.substr(0, 32));
  name.resize(32, ' ');
  dialogs::ShowMessageLines(1, 59, std::string("Грешка при четене на файла "_cp) + name);
}

// The whole file; false when it cannot be read.
bool ReadWhole(int fd, std::string& text) {
  char buffer[4096];
  for (;;) {
    // read may deliver fewer bytes than asked for, so only 0 marks the end of the file.
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0) return false;
    if (n == 0) return true;
    text.append(buffer, static_cast<size_t>(n));
  }
}

}  // namespace

RightsLoad ReadRightsFile(RightsTable& table, std::string_view fileName) {
  table = RightsTable();
  int fd = ::open(std::string(fileName).c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return RightsLoad::Loaded;
  std::string text;
  bool read = ReadWhole(fd, text);
  ::close(fd);
  // After a failed read the parser is not run on the partial text, so every flag stays 1.
  if (!read || !ParseRightsText(text, table)) {
    ShowReadError(fileName);
    return RightsLoad::ReadError;
  }
  return RightsLoad::Loaded;
}

}  // namespace rights
