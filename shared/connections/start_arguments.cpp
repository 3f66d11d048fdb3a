/*
 * Turns the command line into a checked database name, a slot number and a padded extra text, or
 * shows one message and returns nothing. The argc/argv form drops the program name and hands the
 * rest to the vector form, which does the checking.
 */
#include "shared/connections/start_arguments.h"

#include "platform/os/cp1251.h"
#include "shared/connections/user_slots.h"
#include "shared/dates/database_name.h"
#include "shared/dialogs/message_dialogs.h"

namespace connections {

using dates::DatabaseNameField;
using dates::IsDatabaseName;

using namespace cp1251::literals;

namespace {

constexpr auto kWrongArguments = "Задали сте грешни аргументи"_cp;

std::nullopt_t refuse() {
  dialogs::ShowMessageLines(1, static_cast<int>(kWrongArguments.size()), kWrongArguments);
  return std::nullopt;
}

// The slot as the first two characters of the argument read as an integer:
// digits with blanks around them ("05", "5", " 5", "5 "); 0 when they are not
// a number.
int slotNumber(std::string_view argument) {
  // Characters after the second are not looked at: "123" gives 12, while "1x" gives 0, which the
  // range check in ReadStartArguments refuses.
  std::string_view digits = argument.substr(0, std::min<std::size_t>(2, argument.size()));
  while (!digits.empty() && digits.front() == ' ') digits.remove_prefix(1);
  while (!digits.empty() && digits.back() == ' ') digits.remove_suffix(1);
  if (digits.empty()) return 0;
  int value = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return 0;
    value = value * 10 + (c - '0');
  }
  return value;
}

}  // namespace

std::optional<StartArguments> ReadStartArguments(const std::vector<std::string>& arguments) {
  if (arguments.size() < 2) return refuse();
  const std::string_view first =
      std::string_view(arguments[0]).substr(0, std::min<std::size_t>(64, arguments[0].size()));
  // Ten characters decide: "vr4-05.26 x" is taken as "vr4-05.26 ", but "vr4-05.261" is refused
  // because its tenth character is not a blank.
  const std::string name = DatabaseNameField(first);
  const int slot = slotNumber(arguments[1]);
  if (!IsDatabaseName(name) || slot < 1 || slot > kUserSlotCount) return refuse();

  std::string extra;
  if (arguments.size() >= 3) extra = arguments[2].substr(0, std::min<std::size_t>(64, arguments[2].size()));
  // The text was cut to 64 characters at most, so this resize only pads.
  extra.resize(kExtraArgumentWidth, ' ');
  return StartArguments{name, slot, std::move(extra)};
}

std::optional<StartArguments> ReadStartArguments(int argc, const char* const* argv) {
  std::vector<std::string> arguments;
  for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i]);
  return ReadStartArguments(arguments);
}

}  // namespace connections
