// New files in the shared folder take the access of the database they belong
// to, or of their folder while there is none, whatever the creator's umask;
// a file that is there keeps its mode, and nothing is made through a link.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include "platform/os/file_copy.h"
#include "platform/os/io_status.h"
#include "platform/os/outgoing_file.h"
#include "platform/os/share_file.h"
#include "platform/os/shared_access.h"
#include "support/temp_dir.h"

namespace {

// The umask of a clerk that would keep the group out.
class StrictUmask {
 public:
  StrictUmask() : before_(::umask(077)) {}
  ~StrictUmask() { ::umask(before_); }

 private:
  mode_t before_;
};

mode_t modeOf(const std::string& path) {
  struct stat info {};
  EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
  return info.st_mode & 07777;
}

std::string makeFolder(const testing_support::TempDir& dir, const std::string& name, mode_t mode) {
  const std::string folder = dir.file(name);
  EXPECT_EQ(::mkdir(folder.c_str(), 0700), 0);
  EXPECT_EQ(::chmod(folder.c_str(), mode), 0);
  return folder;
}

void makeFile(const std::string& path, mode_t mode) {
  std::ofstream(path) << "x";
  ASSERT_EQ(::chmod(path.c_str(), mode), 0);
}

TEST(SharedAccess, WithoutADatabaseTheFolderSaysWhoMayReadAndWrite) {
  testing_support::TempDir dir;
  const StrictUmask umask;
  const struct {
    mode_t folder, file;
  } cases[] = {
      {02770, 0660}, {02775, 0664}, {0775, 0664}, {0755, 0644},
      {0750, 0640},  {0700, 0600},  {0777, 0664},  // the others never write
      {01777, 0664},
  };
  int n = 0;
  for (const auto& c : cases) {
    const std::string folder = makeFolder(dir, "f" + std::to_string(++n), c.folder);
    const std::string path = folder + "/new";
    const int fd = os::createFile(path, O_RDWR, os::SharedAccess{});
    ASSERT_GE(fd, 0);
    ::close(fd);
    EXPECT_EQ(modeOf(path), c.file) << std::oct << c.folder;
  }
}

TEST(SharedAccess, ANewFileTakesTheReadAndWriteBitsOfItsDatabase) {
  testing_support::TempDir dir;
  const StrictUmask umask;
  const std::string folder = makeFolder(dir, "office", 0700);
  const struct {
    mode_t database, file;
  } cases[] = {
      {0660, 0660}, {0640, 0640}, {0666, 0666}, {0664, 0664}, {0400, 0600},  // its creator always reads and writes it
      {0771, 0660},                                                          // never executable
  };
  for (const auto& c : cases) {
    const std::string database = folder + "/vr4-05.26";
    makeFile(database, c.database);
    const std::string path = folder + "/PRN01.kwy";
    ::unlink(path.c_str());
    const int fd = os::createFile(path, O_WRONLY, os::SharedAccess::ofDatabase(database));
    ASSERT_GE(fd, 0);
    ::close(fd);
    EXPECT_EQ(modeOf(path), c.file) << std::oct << c.database;
    ::unlink(database.c_str());
  }
  // A database not made yet: its folder stands for it.
  const std::string groupFolder = makeFolder(dir, "group", 02770);
  const int fd = os::createFile(folder + "/lock", O_RDWR, os::SharedAccess::ofDatabase(groupFolder + "/vr4-06.26"));
  ASSERT_GE(fd, 0);
  ::close(fd);
  EXPECT_EQ(modeOf(folder + "/lock"), 0660u);
}

// A folder the group may not enter, holding a database the group may read
// and write: only the database can give the group its files.
class OfficeFolder : public ::testing::Test {
 protected:
  OfficeFolder() { makeFile(database, 0660); }

  testing_support::TempDir dir;
  const StrictUmask umask;
  const std::string folder = makeFolder(dir, "office", 0700);
  const std::string database = folder + "/vr4-05.26";
  const os::SharedAccess access = os::SharedAccess::ofDatabase(database);
};

TEST_F(OfficeFolder, AFileThatIsThereKeepsItsModeAndNoLinkIsFollowed) {
  const std::string kept = folder + "/1.tmp";
  makeFile(kept, 0600);
  bool created = true;
  int fd = os::openOrCreateFile(kept, O_RDWR, access, &created);
  ASSERT_GE(fd, 0);
  ::close(fd);
  EXPECT_FALSE(created);
  EXPECT_EQ(modeOf(kept), 0600u);

  fd = os::openOrCreateFile(folder + "/2.tmp", O_RDWR, access, &created);
  ASSERT_GE(fd, 0);
  ::close(fd);
  EXPECT_TRUE(created);
  EXPECT_EQ(modeOf(folder + "/2.tmp"), 0660u);

  // A dangling link is not created through, whether links are followed or not.
  ASSERT_EQ(::symlink((folder + "/target").c_str(), (folder + "/planted").c_str()), 0);
  for (const int flags : {O_RDWR, O_RDWR | O_NOFOLLOW}) {
    EXPECT_EQ(os::openOrCreateFile(folder + "/planted", flags, access), -1);
    EXPECT_EQ(errno, ELOOP);
    EXPECT_EQ(os::createFile(folder + "/planted", flags, access), -1);
  }
  EXPECT_NE(::access((folder + "/target").c_str(), F_OK), 0);
}

TEST_F(OfficeFolder, EveryWayOfMakingAFileInTheFolderTakesTheAccess) {
  os::ShareFile file;
  ASSERT_EQ(file.open(folder + "/new", os::OpenStatus::New, os::Sharing::DenyNone, os::Links::Refuse, access),
            os::kIoOk);
  file.close();
  ASSERT_EQ(file.open(folder + "/unknown", os::OpenStatus::Unknown, os::Sharing::DenyNone, os::Links::Refuse, access),
            os::kIoOk);
  file.close();
  os::RecordFile records;
  ASSERT_EQ(
      records.open(folder + "/records", 64, os::OpenStatus::New, os::Sharing::DenyReadWrite, os::Links::Follow, access),
      os::kIoOk);
  records.close();

  // An outgoing file replacing one of another mode, and a held work file
  // whose contents are replaced.
  makeFile(folder + "/NRA62007.TXT", 0600);
  ASSERT_TRUE(os::writeOutgoingFile(folder + "/NRA62007.TXT", "line\r\n", access).ok());
  {
    os::HeldOutgoingFile held;
    ASSERT_TRUE(held.hold(folder + "/BANKI.LST", access).ok());
    ASSERT_TRUE(held.replace("rows\r\n").ok());
  }
  ASSERT_TRUE(os::copyFileWhole(database, folder + "/base.old", nullptr, {}, access));
  ASSERT_EQ(os::createFolder(folder + "/aside", access), 0);
  makeFile(folder + "/extracted", 0600);
  ASSERT_EQ(os::giveAccess(folder + "/extracted", access), 0);

  for (const char* name : {"new", "unknown", "records", "NRA62007.TXT", "BANKI.LST", "base.old", "extracted"})
    EXPECT_EQ(modeOf(folder + "/" + name), 0660u) << name;
  EXPECT_EQ(modeOf(folder + "/aside"), 0770u);
}

TEST(SharedAccess, ANewFolderKeepsTheGroupItInherits) {
  testing_support::TempDir dir;
  const StrictUmask umask;
  const std::string folder = makeFolder(dir, "office", 02770);
  ASSERT_EQ(os::createFolder(folder + "/build", os::SharedAccess{}), 0);
  EXPECT_EQ(modeOf(folder + "/build"), 02770u);
  EXPECT_EQ(os::createFolder(folder + "/build", os::SharedAccess{}), -1);
  EXPECT_EQ(errno, EEXIST);
}

}  // namespace
