#include <gtest/gtest.h>

#include "connections_fixture.h"
#include "platform/os/cp1251.h"
#include "platform/os/file_name.h"
#include "shared/connections/single_user.h"
#include "shared/engine/new_database.h"
#include "support/forked_user.h"

namespace connections_test {
namespace {

using namespace cp1251::literals;
using testing_support::ForkedUser;

engine::PeriodHeader headerOf(const std::string& path) {
  engine::PeriodHeader h;
  os::RecordFile f;
  f.open(path, 512, os::OpenStatus::Old, os::Sharing::DenyNone);
  f.read(1, h.bytes.data(), h.bytes.size());
  return h;
}

// The engine of the forked second user (made in the child only).
engine::RecordEngine& otherEngine() {
  static engine::RecordEngine e;
  return e;
}

class SingleUser : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::NewDatabase layout;
    layout.databaseName = "vr4-05.26";
    layout.maxKey = 2000;
    path = f.dir.file(layout.databaseName);
    ASSERT_EQ(engine::createPeriodDatabase(path, layout), 0);
    f.options.programId = "Vr32  ";
    f.options.userSlot = 1;
    ASSERT_TRUE(f.engine.Defin(f.options).ok());
  }
  void TearDown() override { f.engine.EndP().ignore(); }

  // A work program of user slot 2 connected to the same database.
  std::unique_ptr<ForkedUser> secondUser() {
    const std::string folder = f.dir.path();
    return std::make_unique<ForkedUser>(
        [folder] {
          engine::RecordEngine& other = otherEngine();
          other.setWorkFolder(folder);
          return std::vector<int>{other
                                      .Defin({.databaseName = "vr4-05.26 ",
                                              .userSlot = 2,
                                              .programId = "TiLo  ",
                                              .reporter = testing_support::hookedReporter()})
                                      .outcome()};
        },
        [] { otherEngine().EndP().ignore(); });
  }

  ConnectionsFixture f;
  std::string path;
};

TEST_F(SingleUser, TheOnlyUserMarksTheDatabaseForSingleUserWork) {
  EXPECT_EQ(connections::RequireSingleUser(f.engine), 0);
  EXPECT_EQ(headerOf(path).get(engine::hdr::StateWord), "SYS ");
  EXPECT_TRUE(f.messages.shown.empty());
}

TEST_F(SingleUser, ASecondConnectedUserIsRefusedAndNothingIsMarked) {
  auto other = secondUser();
  ASSERT_EQ(other->reported(), std::vector<int>{0});
  ASSERT_EQ(headerOf(path).get(engine::hdr::usersOnLine), 2);

  EXPECT_EQ(connections::RequireSingleUser(f.engine), 1);
  EXPECT_EQ(headerOf(path).get(engine::hdr::StateWord), "O.K.");
  ASSERT_EQ(f.messages.shown.size(), 1u);
  EXPECT_EQ(f.messages.shown[0].text, std::string("Тази дейност е достъпна, когато е включен само един потребител"_cp));
  EXPECT_EQ(f.messages.shown[0].title, "Zunta Message");

  // Once the other user has closed, the check passes.
  EXPECT_EQ(other->finish(), 0);
  EXPECT_EQ(connections::RequireSingleUser(f.engine), 0);
  EXPECT_EQ(headerOf(path).get(engine::hdr::StateWord), "SYS ");
}

}  // namespace
}  // namespace connections_test
