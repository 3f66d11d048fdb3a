/*
 * Checks the single-user test of a database against real processes that share it: it passes and
 * marks the header when nobody else is connected, refuses with a message while another user lives,
 * and does not count one that was killed. SetUp creates the database and connects as slot 1, so
 * the other user is expected in slot 2. The header is read back from the file itself, not asked of
 * the engine.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <thread>

#include "connections_fixture.h"
#include "platform/os/cp1251.h"
#include "platform/os/file_name.h"
#include "shared/connections/single_user.h"
#include "shared/engine/data_record.h"
#include "shared/engine/new_database.h"
#include "support/forked_user.h"
#include "support/other_user.h"

namespace connections_test {
namespace {

using namespace cp1251::literals;
using testing_support::ForkedUser;

// Reads the header as record 1 of 512-byte records through a handle of its own. DenyNone keeps
// this look from shutting out the users who are connected.
engine::PeriodHeader headerOf(const std::string& path) {
  engine::PeriodHeader h;
  os::RecordFile f;
  f.open(path, 512, os::OpenStatus::Old, os::Sharing::DenyNone);
  f.read(1, h.bytes.data(), h.bytes.size());
  return h;
}

class SingleUser : public ::testing::Test {
 protected:
  // The order matters: the database must exist before anyone connects, and AcquireUserSlot fills
  // in the slot number in the options that Defin then receives.
  void SetUp() override {
    engine::NewDatabase layout;
    layout.databaseName = "vr4-05.26";
    layout.maxKey = 2000;
    path = f.dir.file(layout.databaseName);
    ASSERT_EQ(engine::createPeriodDatabase(path, layout), 0);
    f.options.programId = "Vr32  ";
    ASSERT_EQ(connections::AcquireUserSlot(f.engine, f.options, f.connection), connections::SlotTaking::Taken);
    ASSERT_EQ(f.options.userSlot, 1);
    ASSERT_TRUE(f.engine.Defin(f.options).ok());
  }
  void TearDown() override { f.engine.EndP().ignore(); }

  // The main program of another user, connected to the same database.
  std::unique_ptr<testing_support::OtherUser> secondUser() {
    return std::make_unique<testing_support::OtherUser>(f.dir.path(), "vr4-05.26 ");
  }
  // The same, writing records once connected, until it is killed.
  std::unique_ptr<ForkedUser> writingUser() {
    const std::string folder = f.dir.path();
    return std::make_unique<ForkedUser>([folder](ForkedUser::Line& test) {
      engine::RecordEngine e;
      connections::UserConnection connection;
      e.setWorkFolder(folder);
      // The child needs an engine, connection and options of its own, since the fixture's already
      // stand for the user in slot 1.
      engine::OpenOptions open{
          .databaseName = "vr4-05.26 ", .programId = "Vr32  ", .reporter = testing_support::hookedReporter()};
      if (connections::AcquireUserSlot(e, open, connection) == connections::SlotTaking::NotTaken || !e.Defin(open).ok())
        return 1;
      // The slot is reported only after Defin succeeded, so a test that has read it knows this
      // user is fully connected.
      test.report({e.userSlot()});
      // Numbers run 1..500 and start over (500 % 500 + 1 = 1), which stays below the maxKey of
      // 2000. The loop has no normal end: it stops on a failed write or by the kill.
      for (int n = 1;; n = n % 500 + 1) {
        e.area(1).fill(' ');
        engine::setRecordClass(e.area(1), 1);
        engine::setRecordNumber(e.area(1), n);
        if (!e.Writ(n, 1).ok()) return 2;
      }
    });
  }

  ConnectionsFixture f;
  std::string path;
};

TEST_F(SingleUser, TheOnlyUserMarksTheDatabaseForSingleUserWork) {
  EXPECT_EQ(connections::RequireSingleUser(f.engine), connections::SingleUser::Alone);
  EXPECT_EQ(headerOf(path).get(engine::hdr::StateWord), "SYS ");
  EXPECT_TRUE(f.messages.shown.empty());
}

TEST_F(SingleUser, ASecondConnectedUserIsRefusedAndNothingIsMarked) {
  auto other = secondUser();
  ASSERT_EQ(other->slot(), 2);
  ASSERT_EQ(headerOf(path).get(engine::hdr::usersOnLine), 2);

  EXPECT_EQ(connections::RequireSingleUser(f.engine), connections::SingleUser::Refused);
  // A refusal must leave the state word as it was; "SYS " here would mean the mark was set before
  // the users were counted.
  EXPECT_EQ(headerOf(path).get(engine::hdr::StateWord), "O.K.");
  EXPECT_EQ(headerOf(path).get(engine::hdr::usersOnLine), 2);
  ASSERT_EQ(f.messages.shown.size(), 1u);
  EXPECT_EQ(f.messages.shown[0].text, std::string("Тази дейност е достъпна, когато е включен само един потребител"_cp));
  EXPECT_EQ(f.messages.shown[0].title, "Zunta Message");

  // Once the other user has closed, the check passes.
  EXPECT_EQ(other->leave(), 0);
  EXPECT_EQ(connections::RequireSingleUser(f.engine), connections::SingleUser::Alone);
  EXPECT_EQ(headerOf(path).get(engine::hdr::StateWord), "SYS ");
}

// A user whose main program was killed, at any moment of its work, is no
// user: the check counts the main programs that live and puts the stored
// count right, without waiting for anybody's start-up.
TEST_F(SingleUser, AUserWhoseMainProgramWasKilledIsNoLongerCounted) {
  std::mt19937 rng(std::random_device{}());
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    auto other = writingUser();
    ASSERT_EQ(other->reported(), std::vector<int>{2});
    // The wait is 0 to 19999 microseconds and differs from run to run, so the kill lands at
    // varying points of the writing.
    std::this_thread::sleep_for(std::chrono::microseconds(rng() % 20000));
    other->kill();
    // A killed process cannot tidy up after itself. This makes sure there really is a leftover for
    // the check below to find.
    ASSERT_TRUE(f.exists("2.tmp")) << "the killed program leaves its slot file";

    f.messages.clear();
    EXPECT_EQ(connections::RequireSingleUser(f.engine), connections::SingleUser::Alone);
    EXPECT_TRUE(f.messages.shown.empty());
    EXPECT_EQ(headerOf(path).get(engine::hdr::StateWord), "SYS ");
    EXPECT_EQ(headerOf(path).get(engine::hdr::usersOnLine), 1);
    // The deletion also frees slot 2, which the next round's user is expected to get again.
    EXPECT_FALSE(f.exists("2.tmp")) << "a leftover slot file is deleted on the way";
  }
}

}  // namespace
}  // namespace connections_test
