/*
 * Checks how a program's start arguments become a database name, a slot number and a padded extra
 * text, or a refusal. The table goes through the form that takes a vector, with a new fixture for
 * each row so that the message boxes counted belong to that row alone. Accepted arguments show no
 * box and refused ones show exactly one. The last test covers the form that takes main's own
 * arguments.
 */
#include <gtest/gtest.h>

#include "connections_fixture.h"
#include "platform/os/cp1251.h"
#include "shared/connections/start_arguments.h"

namespace connections_test {
namespace {

using namespace cp1251::literals;

struct ArgumentsCase {
  std::vector<std::string> arguments;
  // 0 for accepted, 1 for refused. In refused rows the fields after it are fillers and are not
  // compared.
  int result;
  std::string databaseName;  // when accepted
  int userSlot;
  std::string extra;  // without its trailing blanks
};

TEST(StartArguments, AreTakenOnlyWhenTheyNameADatabaseAndASlot) {
  // With "cut" added the argument has 67 characters, of which the first 64 are kept.
  const std::string text64(64, 'x');
  const ArgumentsCase cases[] = {
      {{"vr4-05.26", "05"}, 0, "vr4-05.26 ", 5, ""},
      {{"vr4-05.26 ", "16", "report 3"}, 0, "vr4-05.26 ", 16, "report 3"},
      {{"vr4-12.30", "1"}, 0, "vr4-12.30 ", 1, ""},
      {{"vr4-01.26", " 7"}, 0, "vr4-01.26 ", 7, ""},
      {{"vr4-01.26", "07extra"}, 0, "vr4-01.26 ", 7, ""},  // two characters are read
      {{"vr4-01.26", "03", ""}, 0, "vr4-01.26 ", 3, ""},
      {{"vr4-01.26", "03", text64 + "cut"}, 0, "vr4-01.26 ", 3, text64},
      // Refused: missing slot, slot outside 1..16 or not a number, not a database name.
      {{}, 1, "", 0, ""},
      {{"vr4-05.26"}, 1, "", 0, ""},
      {{"vr4-05.26", "00"}, 1, "", 0, ""},
      {{"vr4-05.26", "17"}, 1, "", 0, ""},
      {{"vr4-05.26", "-1"}, 1, "", 0, ""},
      {{"vr4-05.26", "ab"}, 1, "", 0, ""},
      {{"vr4-05.26", ""}, 1, "", 0, ""},
      {{"../etc/pas", "01"}, 1, "", 0, ""},
      {{"vr4-05.26/", "01"}, 1, "", 0, ""},
      {{"vr4-5.26", "01"}, 1, "", 0, ""},
      {{"vr4-05-26", "01"}, 1, "", 0, ""},
      {{"VR4-05.26", "01"}, 1, "", 0, ""},
      {{"vr4-0a.26", "01"}, 1, "", 0, ""},
      {{"", "01"}, 1, "", 0, ""},
  };
  for (const ArgumentsCase& c : cases) {
    std::string label;
    for (const std::string& a : c.arguments) label += "[" + a + "]";
    SCOPED_TRACE(label);
    ConnectionsFixture f;

    const std::optional<connections::StartArguments> start = connections::ReadStartArguments(c.arguments);
    EXPECT_EQ(start ? 0 : 1, c.result);
    // Testing `start` as well keeps a wrongly refused row from reading an empty optional.
    if (c.result == 0 && start) {
      EXPECT_EQ(start->databaseName, c.databaseName);
      EXPECT_EQ(start->userSlot, c.userSlot);
      std::string extra = c.extra;
      // The extra text has a fixed width of 80, so the 64 kept characters are followed by 16
      // blanks, and a missing argument gives 80 blanks.
      extra.resize(80, ' ');
      EXPECT_EQ(start->extraArgument, extra);
      EXPECT_TRUE(f.messages.shown.empty());
    } else {
      ASSERT_EQ(f.messages.shown.size(), 1u);
      EXPECT_EQ(f.messages.shown[0].text, std::string("Задали сте грешни аргументи"_cp));
    }
  }
}

TEST(StartArguments, AreReadFromMainsArgumentsAfterTheProgramName) {
  const char* argv[] = {"tilo", "vr4-05.26", "02", "payslips"};
  // The count of 4 includes the program name, which is skipped, so the database name is taken from
  // argv[1].
  const std::optional<connections::StartArguments> start = connections::ReadStartArguments(4, argv);
  ASSERT_TRUE(start);
  EXPECT_EQ(start->databaseName, "vr4-05.26 ");
  EXPECT_EQ(start->userSlot, 2);
  // Nine characters are compared to take in the first blank of the padding after the eight
  // letters.
  EXPECT_EQ(start->extraArgument.substr(0, 9), "payslips ");
}

}  // namespace
}  // namespace connections_test
