/*
 * Checks share modes, whole-file operations and the lock that carries them, between processes and
 * within one. An open takes a lock on a single byte far beyond the data, shared for DenyNone and
 * exclusive for DenyReadWrite, and holds it until it is closed or its process dies. ForeignOpen
 * plays the other process, while plain ShareFile objects act in this one. Deleting, renaming and
 * closing with CloseMode::Delete need the file free of other holders. The last tests fork real
 * processes to show that the lock ends with its holder and that competing processes exclude each
 * other.
 */
#include "platform/os/share_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foreign_open.h"
#include "platform/os/io_status.h"
#include "platform/os/process.h"
#include "support/forked_user.h"
#include "support/temp_dir.h"
#include "support/whole_file.h"

namespace {

using os::CloseMode;
using os::OpenStatus;
using os::Sharing;
using os_test::ForeignOpen;

using testing_support::readFile;
using testing_support::writeFile;

const char* name(Sharing s) { return s == Sharing::DenyNone ? "deny-none" : "deny-read-write"; }

// Which pairs of share modes may be open at once: only two deny-none opens.
struct SharingCase {
  // In order of opening; expected is the result of the second open, as the first must succeed.
  Sharing first, second;
  int expected;
};
const SharingCase kSharingCases[] = {
    {Sharing::DenyReadWrite, Sharing::DenyReadWrite, os::kIoSharingViolation},
    {Sharing::DenyReadWrite, Sharing::DenyNone, os::kIoSharingViolation},
    {Sharing::DenyNone, Sharing::DenyReadWrite, os::kIoSharingViolation},
    {Sharing::DenyNone, Sharing::DenyNone, os::kIoOk},
};

TEST(ShareFile, SharingBetweenProcessesBothWays) {
  testing_support::TempDir dir;
  // The file stays between the rounds, so the opens use Unknown, which takes it whether it is
  // there or not.
  const std::string path = dir.file("1.tmp");
  for (const SharingCase& c : kSharingCases) {
    SCOPED_TRACE(std::string(name(c.first)) + " then " + name(c.second));
    {
      // Another process opens first, this one second.
      ForeignOpen holder(path, OpenStatus::Unknown, c.first);
      ASSERT_EQ(holder.openStatus(), os::kIoOk);
      os::ShareFile second;
      EXPECT_EQ(second.open(path, OpenStatus::Unknown, c.second), c.expected);
      // A refused open must leave the object closed, not half open.
      EXPECT_EQ(second.isOpen(), c.expected == os::kIoOk);
    }
    {
      // This process opens first, another one second.
      os::ShareFile first;
      ASSERT_EQ(first.open(path, OpenStatus::Unknown, c.first), os::kIoOk);
      ForeignOpen other(path, OpenStatus::Unknown, c.second);
      EXPECT_EQ(other.openStatus(), c.expected);
    }
  }
}

TEST(ShareFile, TwoOpensInOneProcessConflictLikeTwoHandles) {
  testing_support::TempDir dir;
  const std::string path = dir.file("vr4-05.26.lck");
  for (const SharingCase& c : kSharingCases) {
    SCOPED_TRACE(std::string(name(c.first)) + " then " + name(c.second));
    // Locks owned by a process would not conflict here, since both opens belong to the same one;
    // these must conflict as if two processes held them.
    os::ShareFile first, second;
    ASSERT_EQ(first.open(path, OpenStatus::Unknown, c.first), os::kIoOk);
    EXPECT_EQ(second.open(path, OpenStatus::Unknown, c.second), c.expected);
    // Once the first open is closed, the second one gets the file.
    EXPECT_EQ(first.close(), os::kIoOk);
    // For two deny-none opens the second object is already open here, so this also opens an open
    // object again.
    EXPECT_EQ(second.open(path, OpenStatus::Unknown, c.second), os::kIoOk);
  }
}

TEST(ShareFile, OpenStatusOldNewUnknown) {
  struct Case {
    bool exists;
    OpenStatus status;
    int expected;
    bool existsAfter;
  };
  // New fails on a file that is there and leaves it in place; Old fails on a missing one and must
  // not create it.
  const Case cases[] = {
      {false, OpenStatus::Old, os::kIoNotFound, false}, {true, OpenStatus::Old, os::kIoOk, true},
      {false, OpenStatus::New, os::kIoOk, true},        {true, OpenStatus::New, os::kIoAlreadyExists, true},
      {false, OpenStatus::Unknown, os::kIoOk, true},    {true, OpenStatus::Unknown, os::kIoOk, true},
  };
  for (const Case& c : cases) {
    // The share mode must not change the outcome, so the six cases run under both, each time in a
    // fresh folder.
    for (Sharing sharing : {Sharing::DenyNone, Sharing::DenyReadWrite}) {
      SCOPED_TRACE(testing::Message() << "exists " << c.exists << " status " << static_cast<int>(c.status) << " "
                                      << name(sharing));
      testing_support::TempDir dir;
      const std::string path = dir.file("vr4.tmp");
      if (c.exists) writeFile(path, "vr4-05.26 ");
      os::ShareFile file;
      EXPECT_EQ(file.open(path, c.status, sharing), c.expected);
      EXPECT_EQ(os::fileExists(path), c.existsAfter);
      if (file.isOpen()) {
        // Opening never truncates, and the lock byte adds nothing to the size.
        std::uint64_t size = 99;
        EXPECT_EQ(file.size(size), os::kIoOk);
        // The ten bytes are the text written above; a file just created is empty although its lock
        // lies far beyond the end.
        EXPECT_EQ(size, c.exists ? 10u : 0u);
      }
    }
  }
}

// A planted link, dangling or naming a file, is refused by every open status
// and never followed; its target is neither created nor changed. Without the
// refusal the link is followed as before.
TEST(ShareFile, ALinkIsRefusedWhereTheProgramKeepsItsOwnFile) {
  testing_support::TempDir dir;
  const std::string target = dir.file("payroll.dat");
  const std::string link = dir.file("vr4-0526.lck");
  for (const bool dangling : {true, false}) {
    // Clears what the round before left; removing a path that is not there is no error.
    std::filesystem::remove(target);
    if (!dangling) writeFile(target, "keep me");
    // This removes the link itself, not the file it names.
    std::filesystem::remove(link);
    std::filesystem::create_symlink(target, link);
    for (OpenStatus status : {OpenStatus::Old, OpenStatus::New, OpenStatus::Unknown}) {
      SCOPED_TRACE(testing::Message() << "dangling " << dangling << " status " << static_cast<int>(status));
      os::ShareFile file;
      EXPECT_EQ(file.open(link, status, Sharing::DenyReadWrite, os::Links::Refuse), os::kIoIsLink);
      EXPECT_FALSE(file.isOpen());
      // With a dangling link, a target that now exists would mean the open had created a file
      // through it.
      EXPECT_EQ(std::filesystem::exists(target), !dangling);
      if (!dangling) {
        // "keep me" is 7 bytes, so a truncated or extended target would show.
        EXPECT_EQ(std::filesystem::file_size(target), 7u);
      }
    }
    os::RecordFile records;
    EXPECT_EQ(records.open(link, 512, OpenStatus::Unknown, Sharing::DenyReadWrite, os::Links::Refuse), os::kIoIsLink);
  }
  // The last round left the link naming a real file, so an open without Links::Refuse can succeed
  // through it.
  os::ShareFile followed;
  EXPECT_EQ(followed.open(link, OpenStatus::Old, Sharing::DenyNone), os::kIoOk);
}

TEST(ShareFile, BadNamesAndMissingFolders) {
  testing_support::TempDir dir;
  os::ShareFile file;
  EXPECT_EQ(file.open("", OpenStatus::Unknown, Sharing::DenyNone), os::kIoBadName);
  // The length keeps the zero byte in the string; passed on as a C string, the name would end
  // early and mean the file "a".
  EXPECT_EQ(file.open(std::string("a\0b", 3), OpenStatus::Unknown, Sharing::DenyNone), os::kIoBadName);
  EXPECT_EQ(file.open(dir.file("missing/1.tmp"), OpenStatus::Unknown, Sharing::DenyNone), os::kIoNotFound);
  // A folder exists, so the answer is a denied access and not a missing file.
  EXPECT_EQ(file.open(dir.path(), OpenStatus::Old, Sharing::DenyNone), os::kIoAccessDenied);
  EXPECT_FALSE(file.isOpen());
  // After nothing but failed opens there is nothing to close, and transfers and flush give the
  // same answer.
  EXPECT_EQ(file.close(), os::kIoNotOpen);
  char byte = 0;
  EXPECT_EQ(file.readAt(0, &byte, 1), os::kIoNotOpen);
  EXPECT_EQ(file.writeAt(0, &byte, 1), os::kIoNotOpen);
  EXPECT_EQ(file.flush(), os::kIoNotOpen);
}

// The lock is an open-file-description lock on the documented byte, so the
// kernel shows it as OFDLCK (not FLOCK, not POSIX) in /proc/locks.
TEST(ShareFile, LocksAreOpenFileDescriptionLocksOnTheSentinelByte) {
  testing_support::TempDir dir;
  const std::string path = dir.file("vr4-05.26.lck");
  for (Sharing sharing : {Sharing::DenyNone, Sharing::DenyReadWrite}) {
    SCOPED_TRACE(name(sharing));
    os::ShareFile file;
    ASSERT_EQ(file.open(path, OpenStatus::Unknown, sharing), os::kIoOk);
    struct stat info {};
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    // As /proc/locks names a file: its device's major and minor number in
    // hexadecimal, then its inode (an inode number alone may be another
    // device's file, locked by another test meanwhile).
    char device[16];
    std::snprintf(device, sizeof device, "%02x:%02x:", major(info.st_dev), minor(info.st_dev));
    // The blanks at both ends keep inode 12 from matching 123 and the device number from matching
    // in the middle of another.
    const std::string inode = " " + std::string(device) + std::to_string(info.st_ino) + " ";
    const std::string offset = std::to_string(os::kShareLockOffset);
    std::ifstream locks("/proc/locks");
    std::vector<std::string> ours;
    for (std::string line; std::getline(locks, line);)
      if (line.find(inode) != std::string::npos) ours.push_back(line);
    // One open must show exactly one lock, whichever the share mode.
    ASSERT_EQ(ours.size(), 1u);
    // Such a lock belongs to the open, not to the process: two opens in one process conflict, and
    // closing another descriptor of the same file does not drop it.
    EXPECT_NE(ours[0].find("OFDLCK"), std::string::npos) << ours[0];
    // DenyNone takes a read lock, which several opens can hold together; DenyReadWrite takes a
    // write lock, which tolerates no other.
    EXPECT_NE(ours[0].find(sharing == Sharing::DenyNone ? " READ " : " WRITE "), std::string::npos) << ours[0];
    // The first and last byte of the range are the same, so exactly one byte is locked.
    EXPECT_NE(ours[0].find(" " + offset + " " + offset), std::string::npos) << ours[0];
  }
}

TEST(ShareFile, KilledHolderLeavesAFileThatTheNextExclusiveOpenGets) {
  testing_support::TempDir dir;
  const std::string path = dir.file("vr4-05.26.lck");
  ForeignOpen holder(path, OpenStatus::Unknown, Sharing::DenyReadWrite);
  ASSERT_EQ(holder.openStatus(), os::kIoOk);
  os::ShareFile file;
  EXPECT_EQ(file.open(path, OpenStatus::Old, Sharing::DenyReadWrite), os::kIoSharingViolation);

  // The kernel drops the lock once the dead process's descriptors are closed; nobody deletes the
  // file, so only its name stays behind.
  holder.kill();
  EXPECT_TRUE(os::fileExists(path));  // a leftover
  // The object refused above is used again, so a failed open must not spoil it.
  ASSERT_EQ(file.open(path, OpenStatus::Old, Sharing::DenyReadWrite), os::kIoOk);
  EXPECT_EQ(file.close(CloseMode::Delete), os::kIoOk);
  EXPECT_FALSE(os::fileExists(path));
}

TEST(ShareFile, CloseWithDeleteOfDenyNoneNeedsEveryOtherOpenGone) {
  testing_support::TempDir dir;
  const std::string path = dir.file("3.tmp");
  ForeignOpen other(path, OpenStatus::Unknown, Sharing::DenyNone);
  ASSERT_EQ(other.openStatus(), os::kIoOk);

  os::ShareFile file;
  ASSERT_EQ(file.open(path, OpenStatus::Old, Sharing::DenyNone), os::kIoOk);
  // Deleting needs the file alone, and the other process's shared lock stands in the way.
  EXPECT_EQ(file.close(CloseMode::Delete), os::kIoSharingViolation);
  // Close ends the open even when it reports that the delete failed.
  EXPECT_FALSE(file.isOpen());
  EXPECT_TRUE(os::fileExists(path));
  // The failed delete gave up this open's lock too: the other holder can
  // now delete the file.
  EXPECT_EQ(other.close(CloseMode::Delete), os::kIoOk);
  EXPECT_FALSE(os::fileExists(path));
}

TEST(ShareFile, ForeignCloseWithDeleteWhileWeHoldDenyNoneIsRefused) {
  testing_support::TempDir dir;
  const std::string path = dir.file("3.tmp");
  os::ShareFile file;
  ASSERT_EQ(file.open(path, OpenStatus::Unknown, Sharing::DenyNone), os::kIoOk);
  ForeignOpen other(path, OpenStatus::Old, Sharing::DenyNone);
  ASSERT_EQ(other.openStatus(), os::kIoOk);
  // The same rule seen from the other side: the foreign process may not delete the file under our
  // open.
  EXPECT_EQ(other.close(CloseMode::Delete), os::kIoSharingViolation);
  EXPECT_TRUE(os::fileExists(path));
  // The refused close gave up the foreign lock, so this open is the last one and its delete
  // succeeds.
  EXPECT_EQ(file.close(CloseMode::Delete), os::kIoOk);
  EXPECT_FALSE(os::fileExists(path));
}

TEST(ShareFile, RemoveAndRenameOnlyWhenNobodyHoldsTheFile) {
  // Even a deny-none holder, which lets others read and write, must block a delete and a rename.
  for (Sharing sharing : {Sharing::DenyNone, Sharing::DenyReadWrite}) {
    SCOPED_TRACE(name(sharing));
    testing_support::TempDir dir;
    const std::string path = dir.file("kelv05.26");
    writeFile(path, "data");
    {
      ForeignOpen holder(path, OpenStatus::Old, sharing);
      ASSERT_EQ(holder.openStatus(), os::kIoOk);
      EXPECT_EQ(os::removeFile(path), os::kIoSharingViolation);
      EXPECT_EQ(os::renameFile(path, dir.file("base.old")), os::kIoSharingViolation);
      // A refused operation leaves everything as it was: the contents under the old name and no
      // file under the new one.
      EXPECT_EQ(readFile(path), "data");
      EXPECT_FALSE(os::fileExists(dir.file("base.old")));
    }
    // The holder's block has ended, so the same call that was refused now goes through.
    EXPECT_EQ(os::renameFile(path, dir.file("base.old")), os::kIoOk);
    EXPECT_EQ(readFile(dir.file("base.old")), "data");
    EXPECT_FALSE(os::fileExists(path));
    EXPECT_EQ(os::removeFile(dir.file("base.old")), os::kIoOk);
    EXPECT_FALSE(os::fileExists(dir.file("base.old")));
  }
}

TEST(ShareFile, RenameReplacesATargetOnlyWhenNobodyHoldsIt) {
  testing_support::TempDir dir;
  const std::string from = dir.file("sort1.tmp"), to = dir.file("out.dat");
  writeFile(from, "new");
  writeFile(to, "old");
  {
    ForeignOpen holder(to, OpenStatus::Old, Sharing::DenyNone);
    ASSERT_EQ(holder.openStatus(), os::kIoOk);
    // Nobody holds the source here; the held target alone must stop the rename.
    EXPECT_EQ(os::renameFile(from, to), os::kIoSharingViolation);
    EXPECT_EQ(readFile(from), "new");
    EXPECT_EQ(readFile(to), "old");
  }
  EXPECT_EQ(os::renameFile(from, to), os::kIoOk);
  EXPECT_EQ(readFile(to), "new");
  EXPECT_FALSE(os::fileExists(from));
  // Source and target are one file here; locking it exclusively twice would clash with itself, so
  // this case must end well with the contents kept.
  EXPECT_EQ(os::renameFile(to, to), os::kIoOk);
  EXPECT_EQ(readFile(to), "new");
}

TEST(ShareFile, WholeFileOperationsOnMissingFiles) {
  testing_support::TempDir dir;
  EXPECT_EQ(os::removeFile(dir.file("none")), os::kIoNotFound);
  EXPECT_EQ(os::renameFile(dir.file("none"), dir.file("other")), os::kIoNotFound);
  EXPECT_EQ(os::removeFile(""), os::kIoBadName);
  // Starts as true, so the false below must have been written by the call.
  bool exists = true;
  EXPECT_EQ(os::checkExists(dir.file("none"), exists), os::kIoOk);
  EXPECT_FALSE(exists);
  // A missing parent folder also means the file does not exist; it is an answer, not an error.
  EXPECT_EQ(os::checkExists(dir.file("none/deeper"), exists), os::kIoOk);
  EXPECT_FALSE(exists);
  EXPECT_EQ(os::checkExists(dir.path(), exists), os::kIoOk);
  EXPECT_TRUE(exists);
}

TEST(ShareFile, MovedObjectKeepsTheLock) {
  testing_support::TempDir dir;
  const std::string path = dir.file("1.tmp");
  // Declared outside the block, so it outlives the object it is moved from.
  os::ShareFile moved;
  {
    os::ShareFile file;
    ASSERT_EQ(file.open(path, OpenStatus::Unknown, Sharing::DenyReadWrite), os::kIoOk);
    moved = std::move(file);
    // The source must be empty: its destructor runs at the end of this block and would otherwise
    // close the descriptor and release the lock.
    EXPECT_FALSE(file.isOpen());
  }
  ForeignOpen other(path, OpenStatus::Old, Sharing::DenyNone);
  EXPECT_EQ(other.openStatus(), os::kIoSharingViolation);
  EXPECT_EQ(moved.close(CloseMode::Delete), os::kIoOk);
}

TEST(ShareFile, OpeningAnOpenObjectAgainReleasesTheFirstFile) {
  testing_support::TempDir dir;
  os::ShareFile file;
  ASSERT_EQ(file.open(dir.file("1.tmp"), OpenStatus::Unknown, Sharing::DenyReadWrite), os::kIoOk);
  // The first file is not closed by hand; the second open has to do it.
  ASSERT_EQ(file.open(dir.file("2.tmp"), OpenStatus::Unknown, Sharing::DenyReadWrite), os::kIoOk);
  EXPECT_EQ(file.path(), dir.file("2.tmp"));
  // Another process getting the first file exclusively proves that its lock is gone, while the
  // second file is still refused below.
  ForeignOpen first(dir.file("1.tmp"), OpenStatus::Old, Sharing::DenyReadWrite);
  EXPECT_EQ(first.openStatus(), os::kIoOk);
  ForeignOpen second(dir.file("2.tmp"), OpenStatus::Old, Sharing::DenyReadWrite);
  EXPECT_EQ(second.openStatus(), os::kIoSharingViolation);
}

// A program started by the holder of a file must not hold it too: every
// descriptor is close-on-exec.
TEST(ShareFile, StartedProgramsInheritNoOpenFile) {
  testing_support::TempDir dir;
  const std::string path = dir.file("1.tmp");
  os::ShareFile file;
  ASSERT_EQ(file.open(path, OpenStatus::Unknown, Sharing::DenyReadWrite), os::kIoOk);
  EXPECT_EQ(os::runAndWait(os_test::probePath(), {"fds", path}), 0);
  // Shows that this process still holds the lock; without it, the check above would prove little.
  // The probe hands back the status of its own open as its exit code.
  EXPECT_EQ(os::runAndWait(os_test::probePath(), {"open", path, "denynone"}), os::kIoSharingViolation);
}

// The holder starts a long-running program and then dies: the lock must go
// with the holder, not live on in the program it started.
TEST(ShareFile, LockDiesWithItsHolderEvenWhileItsChildRuns) {
  testing_support::TempDir dir;
  const std::string path = dir.file("1.tmp");
  // Carries the pid of the started program from the holder to the test.
  int pipeFds[2];
  ASSERT_EQ(pipe(pipeFds), 0);
  const pid_t holder = fork();
  ASSERT_GE(holder, 0);
  if (holder == 0) {
    os::ShareFile file;
    int grandchild = -1;
    // On any failure the pid stays at or below 0, which the test reads as not reported.
    if (file.open(path, OpenStatus::Unknown, Sharing::DenyReadWrite) == os::kIoOk)
      grandchild = os::startProgram(os_test::probePath(), {"sleep", "30"});
    if (write(pipeFds[1], &grandchild, sizeof grandchild) != sizeof grandchild) _exit(1);
    // Stays alive with the file open until the test kills it; _exit keeps the forked copy from
    // running on into the test framework.
    pause();
    _exit(0);
  }
  // With the write end open here, the read below could wait forever if the holder died before
  // reporting.
  close(pipeFds[1]);
  int grandchild = -1;
  const bool reported = read(pipeFds[0], &grandchild, sizeof grandchild) == sizeof grandchild && grandchild > 0;
  close(pipeFds[0]);

  os::ShareFile file;
  // The result is kept and checked only after the holder is killed and collected, so a failed
  // assertion cannot leave it paused.
  const int whileHeld = file.open(path, OpenStatus::Old, Sharing::DenyReadWrite);
  kill(holder, SIGKILL);
  // Waiting for the holder also makes sure its descriptors are closed before the file is opened
  // again.
  EXPECT_EQ(testing_support::waitChild(holder), 128 + SIGKILL);
  ASSERT_TRUE(reported) << "the holder could not open the file or start the program";
  EXPECT_EQ(whileHeld, os::kIoSharingViolation);
  EXPECT_EQ(kill(grandchild, 0), 0) << "the started program should still run";
  // The started program is still alive at this point; had it inherited the descriptor, the lock
  // would still stand and this open would be refused.
  EXPECT_EQ(file.open(path, OpenStatus::Old, Sharing::DenyReadWrite), os::kIoOk);
  // Left by its parent, the program has come to this process.
  kill(grandchild, SIGKILL);
  EXPECT_EQ(testing_support::awaitChildren(), std::vector<int>{128 + SIGKILL});
}

// The lock-file protocol of the database: if the file is there, try to open
// it exclusively and delete it (a leftover); then create it exclusively.
// Leave deletes it. Several processes run it at full speed; at no moment may
// two of them hold the lock, and none may hold a lock on a deleted file.
TEST(ShareFile, LockCyclesOfSeveralProcessesExcludeEachOther) {
  testing_support::TempDir dir;
  const std::string path = dir.file("vr4-05.26.lck");
  constexpr int kProcesses = 4;
  constexpr int kCycles = 1500;
  // Counters seen by all workers: how many hold the lock now, how often two held it at once, and
  // how often the locked file no longer had a name.
  struct Shared {
    std::atomic<int> holders;
    std::atomic<int> overlaps;
    std::atomic<int> unlinkedHolds;
  };
  // The mapping must be shared; in a private one each process would count in its own copy and no
  // overlap would ever show.
  void* memory = mmap(nullptr, sizeof(Shared), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  ASSERT_NE(memory, MAP_FAILED);
  // Sets the counters to zero, which must be done before the first fork.
  auto* shared = new (memory) Shared{};

  std::vector<pid_t> workers;
  for (int w = 0; w < kProcesses; ++w) {
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid != 0) {
      workers.push_back(pid);
      // Only the parent goes on forking; a child runs its cycles below and leaves through _exit.
      continue;
    }
    for (int cycle = 0; cycle < kCycles; ++cycle) {
      os::ShareFile lock;
      for (;;) {
        if (os::fileExists(path)) {
          os::ShareFile leftover;
          // If the leftover cannot be opened, someone holds it or has just deleted it, and the
          // open below decides. If it was opened but not deleted, the cycle starts again.
          if (leftover.open(path, OpenStatus::Old, Sharing::DenyReadWrite) == os::kIoOk &&
              leftover.close(CloseMode::Delete) != os::kIoOk)
            continue;
        }
        const int opened = lock.open(path, OpenStatus::Unknown, Sharing::DenyReadWrite);
        if (opened == os::kIoOk) break;
        // Held by another, or deleted in between, is normal in this race and is tried again. Any
        // other status ends the worker, with 10 added to tell it from the 2 used below.
        if (opened != os::kIoSharingViolation && opened != os::kIoNotFound) _exit(10 + opened);
      }
      // fetch_add gives the value before adding: the first holder sees 0, and a second one inside
      // at the same time would see 1 and count an overlap.
      if (shared->holders.fetch_add(1) != 0) shared->overlaps.fetch_add(1);
      struct stat held {};
      // With no name left, another process could create a new file at the path and lock that, so
      // both would believe they hold the lock.
      if (fstat(lock.descriptor(), &held) != 0 || held.st_nlink == 0) shared->unlinkedHolds.fetch_add(1);
      // Must come before the close; once the lock is released, the next worker may enter and would
      // take the stale count for an overlap.
      shared->holders.fetch_sub(1);
      if (lock.close(CloseMode::Delete) != os::kIoOk) _exit(2);
    }
    // The child must not return into the loop or the test, where it would fork workers of its own.
    _exit(0);
  }
  for (pid_t pid : workers) {
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "worker status " << status;
  }
  EXPECT_EQ(shared->overlaps.load(), 0);
  EXPECT_EQ(shared->unlinkedHolds.load(), 0);
  // Every cycle ends with a delete, so after the last worker no file may remain.
  EXPECT_FALSE(os::fileExists(path));
  munmap(memory, sizeof(Shared));
}

}  // namespace
