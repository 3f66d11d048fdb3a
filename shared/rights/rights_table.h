// The access rights table: one flag for each of 22 operations and 16 user
// slots, taken from the rights file's text. A flag 0 grants the operation,
// anything else withholds it.
//
// The file holds one line per user, users 1 to 16 in order. A user's line
// begins with '0' or '1' and its first 22 characters are the flags of
// operations 1-22 ('0' or '1'; a blank, or a line that ends early, counts
// as 0). Lines that begin with anything else (headings, comments) are
// skipped and take no user; lines after the 16th user are not read.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace rights {

inline constexpr int kOperations = 22;
inline constexpr int kUsers = 16;

struct RightsTable {
  // flags[operation - 1][user - 1]
  std::array<std::array<int16_t, kUsers>, kOperations> flags;
  RightsTable();
};

// The users of the rights file's `text` taken into `table`, every flag 1
// first. False at a user's line that holds a character that is not a digit:
// the users before it keep their flags, the rest stay 1.
bool ParseRightsText(std::string_view text, RightsTable& table);

// Whether the table grants `operation` to `user`. Operations above 22
// continue on the next user: 23 with user 3 asks for operation 1 of user 4.
bool HasRight(const RightsTable& table, int16_t operation, int16_t user);

}  // namespace rights
