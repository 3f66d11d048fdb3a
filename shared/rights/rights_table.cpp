/*
 * Turns text into columns of flags and answers questions from them. The parser fills one user's
 * column per accepted line; HasRight reads a single cell, its 1-based numbers turned into 0-based
 * indices.
 */
#include "shared/rights/rights_table.h"

#include <cstddef>

namespace rights {

RightsTable::RightsTable() {
  for (auto& operation : flags) operation.fill(1);
}

bool ParseRightsText(std::string_view text, RightsTable& table) {
  table = RightsTable();
  int user = 0;
  size_t pos = 0;
  while (user < kUsers && pos < text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || (line[0] != '0' && line[0] != '1')) continue;

    // Collected here first, so a bad character leaves this user's column at 1. The zeros stand for
    // positions past the end of a short line.
    std::array<int16_t, kOperations> digits{};
    for (int op = 0; op < kOperations && op < static_cast<int>(line.size()); ++op) {
      char c = line[static_cast<size_t>(op)];
      if (c == ' ') continue;
      if (c < '0' || c > '9') return false;
      digits[static_cast<size_t>(op)] = static_cast<int16_t>(c - '0');
    }
    for (int op = 0; op < kOperations; ++op)
      table.flags[static_cast<size_t>(op)][static_cast<size_t>(user)] = digits[static_cast<size_t>(op)];
    ++user;
  }
  return true;
}

bool HasRight(const RightsTable& table, int16_t operation, int16_t user) {
  int op = operation;
  int who = user;
  if (op > kOperations) {
    // Operation 45 of user 3: k = 22 / 22 = 1, so it becomes operation 1 of user 5.
    int k = (op - 23) / kOperations;
    op -= kOperations * (k + 1);
    who += k + 1;
  }
  // A carry past the last user is refused: operation 23 of user 16 gives user 17.
  if (op < 1 || op > kOperations || who < 1 || who > kUsers) return false;
  return table.flags[static_cast<size_t>(op - 1)][static_cast<size_t>(who - 1)] == 0;
}

}  // namespace rights
