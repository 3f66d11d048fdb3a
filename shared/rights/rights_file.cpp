#include "shared/rights/rights_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <string>

#include "platform/os/cp1251.h"
#include "shared/dialogs/message_dialogs.h"

using namespace cp1251::literals;

namespace rights {

RightsTable::RightsTable() {
  for (auto& operation : flags) operation.fill(1);
}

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
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0) return false;
    if (n == 0) return true;
    text.append(buffer, static_cast<size_t>(n));
  }
}

}  // namespace

int32_t ReadRightsFile(RightsTable& table, std::string_view fileName) {
  table = RightsTable();
  int fd = ::open(std::string(fileName).c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return 0;
  std::string text;
  bool read = ReadWhole(fd, text);
  ::close(fd);
  if (!read) {
    ShowReadError(fileName);
    return 1;
  }

  int user = 0;
  size_t pos = 0;
  while (user < kUsers && pos < text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string::npos) end = text.size();
    std::string_view line(text.data() + pos, end - pos);
    pos = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || (line[0] != '0' && line[0] != '1')) continue;

    std::array<int16_t, kOperations> digits{};
    for (int op = 0; op < kOperations && op < static_cast<int>(line.size()); ++op) {
      char c = line[static_cast<size_t>(op)];
      if (c == ' ') continue;
      if (c < '0' || c > '9') {
        ShowReadError(fileName);
        return 1;
      }
      digits[static_cast<size_t>(op)] = static_cast<int16_t>(c - '0');
    }
    for (int op = 0; op < kOperations; ++op)
      table.flags[static_cast<size_t>(op)][static_cast<size_t>(user)] = digits[static_cast<size_t>(op)];
    ++user;
  }
  return 0;
}

int32_t HasRight(const RightsTable& table, int16_t operation, int16_t user) {
  int op = operation;
  int who = user;
  if (op > kOperations) {
    int k = (op - 23) / kOperations;
    op -= kOperations * (k + 1);
    who += k + 1;
  }
  if (op < 1 || op > kOperations || who < 1 || who > kUsers) return 0;
  return table.flags[static_cast<size_t>(op - 1)][static_cast<size_t>(who - 1)] == 0 ? 1 : 0;
}

}  // namespace rights
