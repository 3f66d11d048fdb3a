/*
 * Checks the small file in the work folder that names the current database: how it is read,
 * created through the period chooser when missing, rewritten, and what the user is told when it
 * cannot be used. The fixture starts with "vr4-05.26 " in its options, so finding that name after
 * a failed read shows that the options were left alone. Holding the file, changing the account and
 * remounting the folder are done in child processes, which keeps those states out of the test's
 * own process.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>

#include "connections_fixture.h"
#include "kit_session.h"
#include "platform/os/cp1251.h"
#include "platform/os/io_calls.h"
#include "platform/os/io_status.h"
#include "platform/os/system_reason.h"
#include "shared/connections/system_lock_file.h"
#include "shared/dates/database_name.h"
#include "shared/engine/engine_test_access.h"
#include "support/forked_user.h"
#include "support/mount_namespace.h"
#include "support/whole_file.h"

namespace connections_test {
namespace {

using namespace cp1251::literals;
using connections::ReadCurrentDatabaseName;
using testing_support::ForkedUser;
using testing_support::readFile;
using testing_support::writeFile;

// Only the shape counts: lower-case prefix, two digits, a point, two digits and at most one
// trailing blank. The month's range is not checked, so "vr4-00.00" passes.
TEST(DatabaseNames, AreVr4MonthPointYear) {
  for (const char* good : {"vr4-05.26", "vr4-05.26 ", "vr4-00.00", "vr4-12.99"})
    EXPECT_TRUE(dates::IsDatabaseName(good)) << good;
  for (const char* bad : {"", "vr4-05.26x", "vr4-05.26  ", "VR4-05.26", "vr4-5.26", "vr4-05,26", "vr4-05.2", "../05.26",
                          "vr4-05.26/", "vr4-a5.26 ", "/tmp/x"})
    EXPECT_FALSE(dates::IsDatabaseName(bad)) << bad;
}

TEST(SystemLockFile, NamesTheCurrentDatabase) {
  ConnectionsFixture f;
  writeFile(f.dir.file("vr4.tmp"), "vr4-11.25 \r\n");
  // Blanks replace the fixture's name, so the name found afterwards can only have come from the
  // read.
  f.options.databaseName = "          ";
  ASSERT_EQ(ReadCurrentDatabaseName("vr4.tmp", f.engine, f.options), connections::DatabaseNameRead::Read);
  EXPECT_EQ(f.options.databaseName, "vr4-11.25 ");
  // The tenth character is never read: a file written without it reads alike.
  writeFile(f.dir.file("vr4.tmp"), "vr4-10.25");
  ASSERT_EQ(ReadCurrentDatabaseName("vr4.tmp", f.engine, f.options), connections::DatabaseNameRead::Read);
  EXPECT_EQ(f.options.databaseName, "vr4-10.25 ");
  EXPECT_TRUE(f.messages.shown.empty());
}

TEST(SystemLockFile, AMissingFileIsCreatedWithTheChosenPeriod) {
  ConnectionsFixture f;
  KitSession kit;
  // Row 3 is March and row 13 is 2026 (2013 + 13), each accepted with button 1, which gives
  // vr4-03.26.
  kit.view.select(connections::kPeriodList, 3).button(1).select(connections::kPeriodList, 13).button(1);
  ASSERT_EQ(ReadCurrentDatabaseName("vr4.tmp", f.engine, f.options), connections::DatabaseNameRead::Read);
  EXPECT_EQ(f.options.databaseName, "vr4-03.26 ");
  // The file holds the ten-character name with its blank, then a carriage return and a line feed.
  EXPECT_EQ(readFile(f.dir.file("vr4.tmp")), "vr4-03.26 \r\n");
}

TEST(SystemLockFile, CancellingTheChoiceCreatesNothing) {
  ConnectionsFixture f;
  KitSession kit;
  // The month is accepted and the year list cancelled, so the file must not be created before both
  // answers are in.
  kit.view.button(1).button(2);
  EXPECT_EQ(ReadCurrentDatabaseName("vr4.tmp", f.engine, f.options), connections::DatabaseNameRead::Failed);
  EXPECT_FALSE(f.exists("vr4.tmp"));
  EXPECT_EQ(f.options.databaseName, "vr4-05.26 ");
  EXPECT_TRUE(f.messages.shown.empty());
}

TEST(SystemLockFile, HeldByAnotherProcessKeepsEveryoneOut) {
  ConnectionsFixture f;
  writeFile(f.dir.file("vr4.tmp"), "vr4-11.25 \r\n");
  const std::string path = f.dir.file("vr4.tmp");
  ForkedUser repair([path] {
    // Static, so that the file stays open after the lambda returns; a local would close it and let
    // go of the hold before the test looks.
    static os::ShareFile held;
    return std::vector<int>{held.open(path, os::OpenStatus::Old, os::Sharing::DenyReadWrite)};
  });
  // Waiting for the reported status makes sure the hold is in place before the reads below try the
  // file.
  ASSERT_EQ(repair.reported(), std::vector<int>{os::kIoOk});

  EXPECT_EQ(ReadCurrentDatabaseName("vr4.tmp", f.engine, f.options), connections::DatabaseNameRead::Failed);
  EXPECT_EQ(f.options.databaseName, "vr4-05.26 ");
  ASSERT_EQ(f.messages.shown.size(), 1u);
  EXPECT_EQ(f.messages.shown[0].text, std::string(" Временно е ограничен достъпът до системата."_cp));

  // Nor can it be rewritten meanwhile; the old content stays.
  EXPECT_EQ(connections::WriteSystemLockFile(path, "vr4-12.25"), os::kIoSharingViolation);
  EXPECT_EQ(readFile(path), "vr4-11.25 \r\n");

  // The end of the other process releases its hold, and the same read then works with nothing to
  // repair.
  EXPECT_EQ(repair.finish(), 0);
  EXPECT_EQ(ReadCurrentDatabaseName("vr4.tmp", f.engine, f.options), connections::DatabaseNameRead::Read);
  EXPECT_EQ(f.options.databaseName, "vr4-11.25 ");
}

TEST(SystemLockFile, AContentThatIsNoDatabaseNameIsNeverUsed) {
  // "../../etc/" is exactly ten characters long, so a check of the length alone would let it
  // through. The others are an empty file and a name cut short.
  for (const char* content : {"../../etc/", "", "vr4-1"}) {
    SCOPED_TRACE(content);
    ConnectionsFixture f;
    writeFile(f.dir.file("vr4.tmp"), content);
    EXPECT_EQ(ReadCurrentDatabaseName("vr4.tmp", f.engine, f.options), connections::DatabaseNameRead::Failed);
    EXPECT_EQ(f.options.databaseName, "vr4-05.26 ");
    EXPECT_EQ(engine::EngineTestAccess::session(f.engine).resultCode, 0);  // reported and cleared
    EXPECT_EQ(f.messages.shown.size(), 1u);
  }
}

TEST(SystemLockFile, IsRewrittenWholeAndNeverWithAForeignName) {
  ConnectionsFixture f;
  const std::string path = f.dir.file("vr4.tmp");
  writeFile(path, "vr4-11.25 \r\n");
  EXPECT_EQ(connections::WriteSystemLockFile(path, "vr4-12.25"), os::kIoOk);
  EXPECT_EQ(readFile(path), "vr4-12.25 \r\n");
  // A bad name is turned down with a status of its own, and the content stays as the previous call
  // wrote it.
  EXPECT_EQ(connections::WriteSystemLockFile(path, "../x"), os::kIoBadName);
  EXPECT_EQ(readFile(path), "vr4-12.25 \r\n");
  // Nothing is left beside it.
  int files = 0;
  // Counting the folder's entries would catch a temporary file left behind by the rewrite.
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(f.dir.path())) ++files;
  EXPECT_EQ(files, 1);

  // The new name is published by its rename only once the folder is synced:
  // a failed sync of the folder is a failure.
  os::io::failCall(os::io::callsMade(os::io::Call::Sync) + 2, EIO, os::io::Call::Sync);
  EXPECT_NE(connections::WriteSystemLockFile(path, "vr4-01.26"), os::kIoOk);
  // The armed failure is shared by the whole process, so it is cleared before other tests run.
  os::io::disarm();
}

// A file that cannot be opened for a cause other than another program holding
// it is not "the system restricted for a while": the message names the file
// and the cause, which stays until somebody mends it.
TEST(SystemLockFile, AFileThatCannotBeOpenedIsNamedWithItsReason) {
  enum class Cause { ReadOnlyMount, NoWriteAccess };
  const struct {
    Cause cause;
    const char* why;
    int status;
    const char* reason;
  } cases[] = {
      {Cause::NoWriteAccess, "an account that may only read", os::kIoAccessDenied, "няма права за достъп"},
      {Cause::ReadOnlyMount, "a read-only mount", os::kIoReadOnly, "само за четене"},
  };
  if (::geteuid() != 0) GTEST_SKIP() << "another account needs root to become it";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    ConnectionsFixture f;
    const std::string path = f.dir.file("vr4.tmp");
    writeFile(path, "vr4-11.25 \r\n");
    // Readable by all, written by its owner only.
    ASSERT_EQ(::chmod(f.dir.path().c_str(), 0755), 0);
    // The other account can enter the folder and read the file, so its failure comes from the
    // missing right to write.
    ASSERT_EQ(::chmod(path.c_str(), 0644), 0);
    // Built before the child starts, so that the child can compare the box it sees with it.
    const std::string expected = connections::SystemLockFileFailureText(path, c.status);
    // Becoming another account or remounting the folder would spoil the tests that follow, so a
    // child does it. Its result tells the step that failed: 20 the mount, 21 the change of
    // account, 10 a read that wrongly succeeded, 11 the number of boxes, 12 the text.
    const int result = testing_support::runInChild([&] {
      if (c.cause == Cause::ReadOnlyMount && !testing_support::MountReadOnly(f.dir.path())) return 20;
      if (c.cause == Cause::NoWriteAccess && !testing_support::BecomeNobody()) return 21;
      if (ReadCurrentDatabaseName("vr4.tmp", f.engine, f.options) == connections::DatabaseNameRead::Read) return 10;
      if (f.messages.shown.size() != 1) return 11;
      if (f.messages.shown[0].text != expected) return 12;
      return 0;
    });
    // Only a mount that is not possible here skips the test; a failed change of account, 21, fails
    // in the next check.
    if (result == 20) GTEST_SKIP() << "no private mount namespace here";
    EXPECT_EQ(result, 0);
    // Messages are in cp1251 while the path and the reason are UTF-8, so both are converted before
    // the search.
    EXPECT_NE(expected.find(cp1251::fromUtf8(path)), std::string::npos);
    EXPECT_NE(expected.find(cp1251::fromUtf8(c.reason)), std::string::npos);
    // This word belongs to the message about a file held by another program, which must not appear
    // for a lasting cause.
    EXPECT_EQ(expected.find("ограничен"_cp.str()), std::string::npos);
  }
}

}  // namespace
}  // namespace connections_test
