// Outgoing files: written whole or the old file stays; never written through
// a planted link; a held work file refused to a second process at every
// moment, also while its contents are replaced.
#include "platform/os/outgoing_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <fstream>

#include "platform/os/file_copy.h"
#include "platform/os/folder_sync.h"
#include "platform/os/io_calls.h"
#include "platform/os/io_status.h"
#include "platform/os/system_reason.h"
#include "support/temp_dir.h"
#include "support/whole_file.h"

namespace {

using testing_support::readFile;

// The names in the folder other than `keep`: leftovers of a write.
std::vector<std::string> othersIn(const std::string& folder, const std::vector<std::string>& keep) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (std::find(keep.begin(), keep.end(), name) == keep.end()) names.push_back(name);
  }
  return names;
}

// A file-size limit in a forked child makes the write fail part-way, as a
// full disk would.
template <typename Work>
void withFileSizeLimit(rlim_t bytes, Work work) {
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit limit{};
  ::getrlimit(RLIMIT_FSIZE, &limit);
  const rlimit small{bytes, limit.rlim_max};
  ::setrlimit(RLIMIT_FSIZE, &small);
  work();
}

// Another process: `work` runs in a forked child, whose exit code is returned.
template <typename Work>
int inOtherProcess(Work work) {
  const pid_t pid = ::fork();
  if (pid == 0) std::_Exit(work());
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(OutgoingFile, IsWrittenWholeAndReplacesTheOldOne) {
  testing_support::TempDir dir;
  const std::string path = dir.file("SLR.LST");
  std::ofstream(path) << "old";
  const os::OutgoingWrite write = os::writeOutgoingFile(path, "new line\r\n");
  ASSERT_TRUE(write.ok()) << write.reason();
  EXPECT_EQ(readFile(path), "new line\r\n");
  EXPECT_EQ(othersIn(dir.path(), {"SLR.LST"}), std::vector<std::string>{});
}

TEST(OutgoingFile, AWriteFailingPartWayKeepsTheOldFileAndSaysWhy) {
  testing_support::TempDir dir;
  const std::string path = dir.file("NRA62007.TXT");
  std::ofstream(path) << "the old declaration";
  const auto failing = [&] {
    withFileSizeLimit(1000, [&] {
      const os::OutgoingWrite write = os::writeOutgoingFile(path, std::string(5000, 'x'));
      if (write.ok()) std::_Exit(10);
      if (write.error != EFBIG || write.reason() != os::SystemReasonText(EFBIG)) std::_Exit(11);
      if (readFile(path) != "the old declaration") std::_Exit(12);
      if (!othersIn(dir.path(), {"NRA62007.TXT"}).empty()) std::_Exit(13);
      std::_Exit(0);
    });
  };
  EXPECT_EXIT(failing(), ::testing::ExitedWithCode(0), "");
}

TEST(OutgoingFile, APlantedLinkIsReplacedAndItsTargetStaysUntouched) {
  testing_support::TempDir dir;
  const std::string target = dir.file("precious.db");
  std::ofstream(target) << "precious";
  std::filesystem::create_symlink(target, dir.file("empl20xx.txt"));
  ASSERT_TRUE(os::writeOutgoingFile(dir.file("empl20xx.txt"), "line\r\n").ok());
  EXPECT_EQ(readFile(target), "precious");
  EXPECT_FALSE(std::filesystem::is_symlink(dir.file("empl20xx.txt")));
  EXPECT_EQ(readFile(dir.file("empl20xx.txt")), "line\r\n");
}

TEST(OutgoingFile, AFolderThatCannotTakeTheFileIsReported) {
  testing_support::TempDir dir;
  std::filesystem::create_directory(dir.file("empl20xx.txt"));
  const os::OutgoingWrite write = os::writeOutgoingFile(dir.file("empl20xx.txt"), "x");
  EXPECT_EQ(write.error, EISDIR);
  EXPECT_EQ(othersIn(dir.path(), {"empl20xx.txt"}), std::vector<std::string>{});
  EXPECT_FALSE(os::writeOutgoingFile(dir.file("missing/empl20xx.txt"), "x").ok());
}

// A file is published by its rename only once its folder is synced: each
// writer that renames a file into place fails when that sync fails, so that
// nobody is told a file is written that a power cut could take back.
TEST(OutgoingFile, AFolderSyncThatFailsAfterTheRenameIsAFailure) {
  struct Writer {
    const char* name;
    bool (*write)(const std::string& path);
  };
  const Writer writers[] = {
      {"outgoing file", [](const std::string& path) { return os::writeOutgoingFile(path, "new").ok(); }},
      {"held outgoing file",
       [](const std::string& path) {
         os::HeldOutgoingFile held;
         return held.hold(path).ok() && held.replace("new").ok();
       }},
      {"copy", [](const std::string& path) { return os::copyFileWhole(path + ".source", path, nullptr, {}); }},
      {"publish", [](const std::string& path) { return os::publishFile(path + ".source", path) == os::kIoOk; }},
  };
  for (const Writer& w : writers) {
    SCOPED_TRACE(w.name);
    testing_support::TempDir dir;
    const std::string path = dir.file("BANKI.LST");
    auto prepare = [&] {
      testing_support::writeFile(path, "old");
      testing_support::writeFile(path + ".source", "new");
    };
    prepare();
    const long before = os::io::callsMade(os::io::Call::Sync);
    ASSERT_TRUE(w.write(path));
    EXPECT_EQ(readFile(path), "new");
    const long syncs = os::io::callsMade(os::io::Call::Sync) - before;
    ASSERT_GE(syncs, 1);

    prepare();
    os::io::failCall(os::io::callsMade(os::io::Call::Sync) + syncs, EIO, os::io::Call::Sync);
    EXPECT_FALSE(w.write(path)) << "the folder's sync is the last one";
    os::io::disarm();
  }
}

// Whether another process may hold the file: 0 it may, 1 it is held, 2 a
// failure.
int otherProcessHolds(const std::string& path) {
  return inOtherProcess([&] {
    os::HeldOutgoingFile other;
    const os::OutgoingWrite held = other.hold(path);
    return held.ok() ? 0 : held.error == EWOULDBLOCK ? 1 : 2;
  });
}

TEST(HeldOutgoingFile, IsRefusedToAnotherProcessWhileHeldAlsoAcrossAReplace) {
  testing_support::TempDir dir;
  const std::string path = dir.file("BANKI.LST");
  const auto otherHolds = [&] { return otherProcessHolds(path); };
  {
    os::HeldOutgoingFile held;
    ASSERT_TRUE(held.hold(path).ok());
    EXPECT_EQ(otherHolds(), 1);
    ASSERT_TRUE(held.replace("first\r\n").ok());
    EXPECT_EQ(otherHolds(), 1);
    EXPECT_EQ(readFile(path), "first\r\n");
    ASSERT_TRUE(held.empty().ok());
    ASSERT_TRUE(held.replace("second\r\n").ok());
    EXPECT_EQ(otherHolds(), 1);
  }
  // Released: the other process may take it; a written file stays.
  EXPECT_EQ(otherHolds(), 0);
  EXPECT_EQ(readFile(path), "second\r\n");
  EXPECT_EQ(othersIn(dir.path(), {"BANKI.LST"}), std::vector<std::string>{});
}

TEST(HeldOutgoingFile, AFileLeftEmptyIsRemovedAtTheRelease) {
  testing_support::TempDir dir;
  const std::string path = dir.file("SLR.LST");
  std::ofstream(path) << "of the last export";
  {
    os::HeldOutgoingFile held;
    ASSERT_TRUE(held.hold(path).ok());
    ASSERT_TRUE(held.empty().ok());
  }
  EXPECT_FALSE(std::filesystem::exists(path));
  {
    os::HeldOutgoingFile held;
    ASSERT_TRUE(held.hold(path).ok());
    EXPECT_TRUE(std::filesystem::exists(path));
  }
  EXPECT_FALSE(std::filesystem::exists(path));
}

// A holder that keeps no empty file at its name: nothing stands there from
// the hold to the first contents, nor after the contents are emptied, and a
// file with contents is held and stays after the release.
TEST(HeldOutgoingFile, WhenEmptyRemovedNoEmptyFileStandsAtTheName) {
  testing_support::TempDir dir;
  const std::string path = dir.file("SLR.LST");
  const auto removed = os::HeldOutgoingFile::WhenEmpty::Removed;
  const auto otherHolds = [&] { return otherProcessHolds(path); };
  {
    os::HeldOutgoingFile held;
    ASSERT_TRUE(held.hold(path, {}, removed).ok());
    EXPECT_TRUE(held.isHeld());
    EXPECT_FALSE(std::filesystem::exists(path));
    ASSERT_TRUE(held.replace("first\r\n").ok());
    EXPECT_EQ(readFile(path), "first\r\n");
    EXPECT_EQ(otherHolds(), 1);
    ASSERT_TRUE(held.empty().ok());
    EXPECT_FALSE(std::filesystem::exists(path));
    ASSERT_TRUE(held.replace("").ok());
    EXPECT_FALSE(std::filesystem::exists(path));
    ASSERT_TRUE(held.replace("second\r\n").ok());
  }
  EXPECT_EQ(readFile(path), "second\r\n");
  // A file left empty by another holder goes at the hold; one with contents
  // is held until it is emptied.
  std::ofstream(path).close();
  {
    os::HeldOutgoingFile held;
    ASSERT_TRUE(held.hold(path, {}, removed).ok());
    EXPECT_FALSE(std::filesystem::exists(path));
  }
  std::ofstream(path) << "of the last export";
  {
    os::HeldOutgoingFile held;
    ASSERT_TRUE(held.hold(path, {}, removed).ok());
    EXPECT_EQ(otherHolds(), 1);
    ASSERT_TRUE(held.empty().ok());
    EXPECT_FALSE(std::filesystem::exists(path));
  }
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_EQ(othersIn(dir.path(), {}), std::vector<std::string>{});
}

TEST(HeldOutgoingFile, APlantedLinkIsRefusedAndItsTargetStaysUntouched) {
  testing_support::TempDir dir;
  const std::string target = dir.file("vr4-03.26");
  std::ofstream(target) << "the database";
  std::filesystem::create_symlink(target, dir.file("SLR.LST"));
  os::HeldOutgoingFile held;
  EXPECT_EQ(held.hold(dir.file("SLR.LST")).error, ELOOP);
  EXPECT_FALSE(held.isHeld());
  EXPECT_EQ(readFile(target), "the database");
  // A dangling link is refused too, and creates nothing.
  std::filesystem::create_symlink(dir.file("nowhere"), dir.file("BANKI.LST"));
  EXPECT_EQ(held.hold(dir.file("BANKI.LST")).error, ELOOP);
  EXPECT_FALSE(std::filesystem::exists(dir.file("nowhere")));
}

TEST(HeldOutgoingFile, AReplaceFailingPartWayKeepsTheOldContents) {
  testing_support::TempDir dir;
  const std::string path = dir.file("SLR.LST");
  const auto failing = [&] {
    os::HeldOutgoingFile held;
    if (!held.hold(path).ok() || !held.replace("whole\r\n").ok()) std::_Exit(10);
    withFileSizeLimit(1000, [&] {
      const os::OutgoingWrite write = held.replace(std::string(5000, 'x'));
      if (write.error != EFBIG) std::_Exit(11);
      if (readFile(path) != "whole\r\n") std::_Exit(12);
      if (!othersIn(dir.path(), {"SLR.LST"}).empty()) std::_Exit(13);
      std::_Exit(0);
    });
  };
  EXPECT_EXIT(failing(), ::testing::ExitedWithCode(0), "");
}

// Lines of a file written piece by piece: small ones, and one larger than
// the stream's buffer.
std::vector<std::string> streamedPieces() {
  std::vector<std::string> pieces;
  for (int i = 0; i < 3000; ++i) pieces.push_back("line " + std::to_string(i) + std::string(40, '.') + "\r\n");
  pieces.push_back(std::string(100'000, 'x'));
  pieces.push_back("last\r\n");
  return pieces;
}

TEST(OutgoingStream, TakesTheNameOnlyAtItsFinishWhole) {
  testing_support::TempDir dir;
  const std::string path = dir.file("empl20xx.txt");
  std::ofstream(path) << "old";
  std::string whole;
  os::OutgoingStream stream;
  ASSERT_TRUE(stream.start(path).ok());
  for (const std::string& piece : streamedPieces()) {
    stream.write(piece);
    whole += piece;
  }
  EXPECT_EQ(readFile(path), "old");
  const os::OutgoingWrite finished = stream.finish();
  ASSERT_TRUE(finished.ok()) << finished.reason();
  EXPECT_EQ(readFile(path), whole);
  EXPECT_EQ(othersIn(dir.path(), {"empl20xx.txt"}), std::vector<std::string>{});
}

TEST(OutgoingStream, DroppedOrFailingPartWayItLeavesTheOldFileAndNothingBeside) {
  testing_support::TempDir dir;
  const std::string path = dir.file("empl20xx.txt");
  std::ofstream(path) << "old";
  {
    os::OutgoingStream stream;
    ASSERT_TRUE(stream.start(path).ok());
    for (const std::string& piece : streamedPieces()) stream.write(piece);
  }
  EXPECT_EQ(readFile(path), "old");
  EXPECT_EQ(othersIn(dir.path(), {"empl20xx.txt"}), std::vector<std::string>{});

  const auto failing = [&] {
    withFileSizeLimit(1000, [&] {
      os::OutgoingStream stream;
      if (!stream.start(path).ok()) std::_Exit(10);
      for (const std::string& piece : streamedPieces()) stream.write(piece);
      if (stream.finish().error != EFBIG) std::_Exit(11);
      if (readFile(path) != "old") std::_Exit(12);
      if (!othersIn(dir.path(), {"empl20xx.txt"}).empty()) std::_Exit(13);
      std::_Exit(0);
    });
  };
  EXPECT_EXIT(failing(), ::testing::ExitedWithCode(0), "");
}

TEST(HeldOutgoingFile, AStreamedReplacementIsRefusedToAnotherProcessAtEveryStep) {
  testing_support::TempDir dir;
  const std::string path = dir.file("BANKI.LST");
  const auto otherHolds = [&] { return otherProcessHolds(path); };
  os::HeldOutgoingFile held;
  ASSERT_TRUE(held.hold(path).ok());
  std::string whole;
  {
    os::OutgoingStream stream;
    ASSERT_TRUE(held.startReplacement(stream).ok());
    for (const std::string& piece : streamedPieces()) {
      stream.write(piece);
      whole += piece;
    }
    EXPECT_EQ(otherHolds(), 1);
    ASSERT_TRUE(held.finishReplacement(stream).ok());
    EXPECT_EQ(otherHolds(), 1);
  }
  EXPECT_EQ(readFile(path), whole);
  // A replacement dropped before its finish leaves the held file as it was.
  {
    os::OutgoingStream stream;
    ASSERT_TRUE(held.startReplacement(stream).ok());
    stream.write("never\r\n");
  }
  EXPECT_EQ(otherHolds(), 1);
  EXPECT_EQ(readFile(path), whole);
  EXPECT_EQ(othersIn(dir.path(), {"BANKI.LST"}), std::vector<std::string>{});
  held.release();
  EXPECT_EQ(otherHolds(), 0);
}

}  // namespace
