// Whether the data folder's locks reach the other computers, read from the
// folder's mount: its file-system type and, for NFS and CIFS, the options
// that keep the locks on this computer.
#include <gtest/gtest.h>

#include "main/virel32/folder_lock_reach.h"
#include "support/temp_dir.h"

namespace virel32_test {
namespace {

using virel32::LocalLocksOfMount;
using virel32::MountHolding;
using virel32::ParseMountInfoLine;

TEST(FolderLockReach, TheOptionsOfTheMountTellWhetherLocksLeaveThisComputer) {
  const struct {
    const char* line;
    const char* local;  // "" when the locks reach every computer
  } cases[] = {
      {"36 25 8:1 / /srv rw,relatime shared:1 - ext4 /dev/sda1 rw", ""},
      {"40 25 0:45 / /srv/zunta rw,relatime shared:9 - nfs4 srv:/zunta "
       "rw,vers=4.2,rsize=1048576,hard,proto=tcp,sec=sys,clientaddr=10.0.0.2,local_lock=none,addr=10.0.0.1",
       ""},
      {"41 25 0:46 / /srv/zunta rw,relatime - nfs srv:/zunta "
       "rw,vers=3,hard,proto=tcp,mountproto=udp,local_lock=none,addr=10.0.0.1",
       ""},
      {"42 25 0:47 / /srv/zunta rw,relatime - nfs srv:/zunta "
       "rw,vers=3,hard,nolock,proto=tcp,local_lock=all,addr=10.0.0.1",
       "nfs (nolock)"},
      {"43 25 0:48 / /srv/zunta rw,relatime - nfs srv:/zunta rw,vers=3,hard,proto=tcp,local_lock=posix",
       "nfs (local_lock=posix)"},
      {"44 25 0:49 / /srv/zunta rw,relatime - nfs srv:/zunta rw,vers=3,hard,proto=tcp,local_lock=flock", ""},
      {"45 25 0:50 / /srv/zunta rw,relatime - nfs4 srv:/zunta rw,vers=4.1,local_lock=all", "nfs4 (local_lock=all)"},
      {"46 25 0:51 / /srv/zunta rw,relatime - cifs //srv/zunta "
       "rw,vers=3.1.1,cache=strict,username=office,uid=0,noforceuid,gid=0,noforcegid,addr=10.0.0.1,"
       "file_mode=0755,dir_mode=0755,soft,nounix,serverino,mapposix,rsize=4194304,wsize=4194304",
       ""},
      {"47 25 0:52 / /srv/zunta rw,relatime - cifs //srv/zunta rw,vers=3.1.1,cache=strict,nobrl,soft,nounix",
       "cifs (nobrl)"},
      {"48 25 0:53 / /srv/zunta rw,relatime - smb3 //srv/zunta rw,vers=3.0,nobrl", "smb3 (nobrl)"},
      {"49 25 0:54 / /srv/zunta rw,nosuid,nodev,relatime - fuse.sshfs office@srv:/zunta "
       "rw,user_id=0,group_id=0",
       "fuse.sshfs"},
      {"50 25 0:55 / /srv/zunta rw,relatime - 9p share rw,trans=virtio", "9p"},
      // An option of that name on another file system means nothing here.
      {"51 25 0:56 / /srv/zunta rw,relatime - ext4 /dev/sdb1 rw,nolock", ""},
      {"52 25 0:57 / /srv/zunta rw,relatime - ceph 10.0.0.1:/ rw,name=office", ""},
  };
  for (const auto& c : cases) {
    const auto mount = ParseMountInfoLine(c.line);
    ASSERT_TRUE(mount) << c.line;
    EXPECT_EQ(LocalLocksOfMount(*mount), c.local) << c.line;
  }
}

TEST(FolderLockReach, AMountInfoLineIsReadFieldByField) {
  // Optional fields come before the dash, any number of them; a blank in the
  // mount point is written \040.
  const auto mount = ParseMountInfoLine(
      "60 25 0:58 / /mnt/office\\040share rw,noatime shared:12 master:3 - nfs srv:/x rw,vers=3,nolock");
  ASSERT_TRUE(mount);
  EXPECT_EQ(mount->mountPoint, "/mnt/office share");
  EXPECT_EQ(mount->mountOptions, "rw,noatime");
  EXPECT_EQ(mount->type, "nfs");
  EXPECT_EQ(mount->superOptions, "rw,vers=3,nolock");
  for (const char* broken :
       {"", "60 25 0:58 / /mnt rw", "60 25 0:58 / /mnt rw shared:1 nfs srv:/x rw", "60 25 0:58 / /mnt rw - nfs srv:/x"})
    EXPECT_FALSE(ParseMountInfoLine(broken)) << broken;
}

TEST(FolderLockReach, TheFolderLiesOnTheDeepestMountAboveIt) {
  const std::string info =
      "22 1 8:1 / / rw,relatime - ext4 /dev/sda1 rw\n"
      "30 22 0:40 / /srv rw,relatime - nfs srv:/srv rw,vers=3,nolock\n"
      "31 30 0:41 / /srv/zunta rw,relatime - nfs4 srv:/zunta rw,vers=4.2\n"
      "32 30 0:42 / /srv/zunta2 rw,relatime - cifs //srv/z2 rw,nobrl\n"
      "33 22 0:43 / /home rw,relatime - ext4 /dev/sda2 rw\n"
      "34 33 0:44 / /home rw,relatime - fuse.sshfs o@srv:/h rw\n";
  const struct {
    const char* path;
    const char* mountPoint;
  } cases[] = {
      {"/srv/zunta/firm", "/srv/zunta"},
      {"/srv/zunta", "/srv/zunta"},
      {"/srv/zunta2/firm", "/srv/zunta2"},
      {"/srv/other", "/srv"},
      {"/tmp", "/"},
      {"/home/office", "/home"},
  };
  for (const auto& c : cases) {
    const auto mount = MountHolding(info, c.path);
    ASSERT_TRUE(mount) << c.path;
    EXPECT_EQ(mount->mountPoint, c.mountPoint) << c.path;
  }
  // The later of two mounts on one point is the one in use.
  EXPECT_EQ(MountHolding(info, "/home/office")->type, "fuse.sshfs");
  EXPECT_EQ(LocalLocksOfMount(*MountHolding(info, "/srv/zunta/firm")), "");
  EXPECT_EQ(LocalLocksOfMount(*MountHolding(info, "/srv/zunta2/firm")), "cifs (nobrl)");
}

// A local folder's locks reach every process that uses it: no warning.
TEST(FolderLockReach, ALocalFolderNeedsNoWarning) {
  testing_support::TempDir dir;
  EXPECT_EQ(virel32::FileSystemWithLocalLocks(dir.path()), "");
  EXPECT_EQ(virel32::FileSystemWithLocalLocks(dir.file("no such folder")), "") << "nothing to warn about";
}

}  // namespace
}  // namespace virel32_test
