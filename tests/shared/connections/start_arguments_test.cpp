#include <gtest/gtest.h>

#include "connections_fixture.h"
#include "platform/os/cp1251.h"
#include "shared/connections/start_arguments.h"

namespace connections_test {
namespace {

using namespace cp1251::literals;

struct ArgumentsCase {
  std::vector<std::string> arguments;
  int result;
  std::string databaseName;  // when accepted
  int userSlot;
  std::string extra;  // without its trailing blanks
};

TEST(StartArguments, AreTakenOnlyWhenTheyNameADatabaseAndASlot) {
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
    f.engine.setDatabaseName("untouched ");
    f.engine.setUserSlot(0);
    engine::putText(f.engine.area(0), connections::kExtraArgumentOffset, 80, "old line");

    EXPECT_EQ(connections::ReadStartArguments(c.arguments, f.engine), c.result);
    if (c.result == 0) {
      EXPECT_EQ(f.engine.databaseName(), c.databaseName);
      EXPECT_EQ(f.engine.userSlot(), c.userSlot);
      std::string extra = c.extra;
      extra.resize(80, ' ');
      EXPECT_EQ(connections::ExtraArgument(f.engine), extra);
      EXPECT_TRUE(f.messages.shown.empty());
    } else {
      EXPECT_EQ(f.engine.databaseName(), "untouched ");
      EXPECT_EQ(f.engine.userSlot(), 0);
      EXPECT_EQ(connections::ExtraArgument(f.engine).substr(0, 8), "old line");
      ASSERT_EQ(f.messages.shown.size(), 1u);
      EXPECT_EQ(f.messages.shown[0].text, std::string("Задали сте грешни аргументи"_cp));
    }
  }
}

TEST(StartArguments, TheExtraLineLeavesTheKeyScanFilterAlone) {
  ConnectionsFixture f;
  const engine::Block before = f.engine.area(0);
  const char* argv[] = {"tilo", "vr4-05.26", "02", "payslips"};
  ASSERT_EQ(connections::ReadStartArguments(4, argv, f.engine), 0);
  constexpr std::size_t kLineEnd = connections::kExtraArgumentOffset + connections::kExtraArgumentWidth;
  EXPECT_TRUE(std::equal(before.begin(), before.begin() + connections::kExtraArgumentOffset, f.engine.area(0).begin()));
  EXPECT_TRUE(std::equal(before.begin() + kLineEnd, before.end(), f.engine.area(0).begin() + kLineEnd));
}

}  // namespace
}  // namespace connections_test
