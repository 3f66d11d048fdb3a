// Two clerks of one office, each under a Unix account of their own, on one
// data folder: the folder belongs to the office's group and passes it on
// (set-group-ID), and both accounts have the usual umask 022. Whatever one
// clerk's programs create there - the slot file, the engine's lock file, the
// print files, the work files, an outgoing file, and the first database and
// "vr4.tmp" that the administrator made - the other can use, while the first
// is connected and after the first was killed. A person one clerk's program
// holds is refused to the other while that program lives, and free for him
// once it was killed. The clerks are forked children
// that change their user and group IDs (so the test runs as root).
#include <gtest/gtest.h>

#include <dirent.h>
#include <grp.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

#include "platform/os/file_name.h"
#include "platform/os/io_status.h"
#include "platform/os/outgoing_file.h"
#include "shared/connections/system_lock_file.h"
#include "shared/connections/user_slots.h"
#include "shared/engine/check_database.h"
#include "shared/fixtures/new_firm.h"
#include "shared/picklist/row_store.h"
#include "shared/print/print_channel.h"
#include "shared/record_io/person_io.h"
#include "shared/record_io/settings_io.h"
#include "support/forked_user.h"
#include "support/message_hook.h"
#include "support/temp_dir.h"

namespace {

using testing_support::ForkedUser;

constexpr gid_t kOfficeGroup = 65534;
constexpr uid_t kFirstClerk = 65533;
constexpr uid_t kSecondClerk = 65534;
constexpr const char* kDeclarationFile = "NRA62007.TXT";

bool becomeClerk(uid_t uid) {
  if (::setgroups(0, nullptr) != 0 || ::setgid(kOfficeGroup) != 0 || ::setuid(uid) != 0) return false;
  ::prctl(PR_SET_DUMPABLE, 1);  // the sanitizers read their own /proc files
  ::umask(022);
  return true;
}

// A clerk's main program and the work it does: the slot, the connection, a
// person written, a report printed, the declaration file written and a list
// gathered in the work files of the slot. Each step that fails leaves false.
class Clerk {
 public:
  explicit Clerk(const std::string& folder) {
    testing_support::hookMessageBoxes(
        [](std::string_view, std::string_view, kit::Buttons, kit::Icon, int) { return kit::Answer::Ok; });
    e.setWorkFolder(folder);
    e.setLockRetry(50, std::chrono::microseconds(100));
    folder_ = folder;
  }

  bool connect() {
    engine::OpenOptions open{.programId = "Vr32  ", .reporter = testing_support::hookedReporter()};
    return connections::ReadCurrentDatabaseName(connections::kSystemLockFile, e, open) ==
               connections::DatabaseNameRead::Read &&
           connections::AcquireUserSlot(e, open, connection) == connections::SlotTaking::Taken && e.Defin(open).ok() &&
           record_io::LoadSettingsRecords(e, settings).ok();
  }
  bool work(int linom, bool finishList) {
    const records::ParametersRecord parameters(settings.parameters);
    e.area(1) = fixtures::NewPersonImage(131);
    e.area(2) = fixtures::NewPersonMonthImage();
    if (!record_io::WritePerson(e, parameters, linom).ok()) return false;
    for (int n = 1; n <= linom; ++n)
      if (!record_io::ReadPerson(e, parameters, n).ok()) return false;

    print::ReportChannel channel(e);
    channel.setFolder(folder_);
    if (!channel.PrintChannel(print::ChannelCode::FirstPage).ok() || !channel.WriteLine("report").ok()) return false;
    channel.Abandon();

    const auto access = os::SharedAccess::ofDatabase(e.databasePath());
    if (!os::writeOutgoingFile(os::joinPath(folder_, kDeclarationFile), "line\r\n", access).ok()) return false;

    list_ = picklist::MakeRowStore(picklist::ListForm::WorkFiles, e);
    if (!list_ || !list_->add("22222") || !list_->add("11111")) return false;
    std::vector<std::string> rows;
    return !finishList || (list_->finish(true, rows) && rows.size() == 2);
  }
  // Person `linom` locked for editing: 0 taken, 1 refused, 2 failed.
  int lock(int linom) { return e.LockR(linom, engine::kTryRecordOnce).outcome(); }
  bool leave() {
    list_.reset();
    const bool closed = e.EndP().ok();
    connections::ReleaseUserSlot(connection);
    return closed;
  }

  engine::RecordEngine e;

 private:
  std::string folder_;
  connections::UserConnection connection;
  records::SettingsImages settings{};
  std::unique_ptr<picklist::RowStore> list_;
};

class TwoAccounts : public ::testing::Test {
 protected:
  void SetUp() override {
    if (::geteuid() != 0) GTEST_SKIP() << "two accounts need root to become them";
    // The clerks may pass through the test's own folder into the office's.
    ASSERT_EQ(::chmod(dir.path().c_str(), 0711), 0);
    ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
    ASSERT_EQ(::chown(folder.c_str(), 0, kOfficeGroup), 0);
    ASSERT_EQ(::chmod(folder.c_str(), 02770), 0);
    // The administrator starts the firm with the usual umask.
    const mode_t before = ::umask(022);
    ASSERT_EQ(fixtures::BuildDatabase(folder, fixtures::NewFirmDatabase(5, 2026, "Офис ООД")), 0);
    ASSERT_EQ(connections::WriteSystemLockFile(os::joinPath(folder, "vr4.tmp"), "vr4-05.26 "), os::kIoOk);
    ::umask(before);
  }

  // Every file in the folder is for the office: read and written by the
  // group, by nobody else, and the group is the office's. Returns the names.
  std::vector<std::string> expectForTheOffice(const std::string& when) const {
    std::vector<std::string> names;
    DIR* d = ::opendir(folder.c_str());
    while (const dirent* entry = d ? ::readdir(d) : nullptr) {
      const std::string name = entry->d_name;
      struct stat info {};
      if (name == "." || name == ".." || ::lstat(os::joinPath(folder, name).c_str(), &info) != 0) continue;
      names.push_back(name);
      EXPECT_TRUE(S_ISREG(info.st_mode)) << name << " " << when;
      EXPECT_EQ(info.st_mode & 07777, 0660u) << name << " " << when;
      EXPECT_EQ(info.st_gid, kOfficeGroup) << name << " " << when;
    }
    if (d) ::closedir(d);
    return names;
  }
  // The second clerk's program, run to its end in a process of its own: 0
  // when it took `slot`, wrote person `linom` and did the rest of the work,
  // and found person 1 as `firstsPerson` says (locked by the first clerk's
  // program: 1, free: 0).
  int secondClerkWorks(int slot, int linom, int firstsPerson) const {
    return testing_support::runInChild([&] {
      if (!becomeClerk(kSecondClerk)) return 3;
      Clerk clerk(folder);
      if (!clerk.connect()) return 4;
      if (clerk.e.userSlot() != slot) return 5;
      if (!clerk.work(linom, true)) return 6;
      if (clerk.lock(linom) != 0 || clerk.lock(1) != firstsPerson) return 8;
      return clerk.leave() ? 0 : 7;
    });
  }
  static void expectAmong(const std::vector<std::string>& names, const std::vector<std::string>& expected) {
    for (const std::string& name : expected)
      EXPECT_TRUE(std::find(names.begin(), names.end(), name) != names.end()) << name << " is not there";
  }

  testing_support::TempDir dir;
  const std::string folder = dir.file("office");
};

TEST_F(TwoAccounts, EachClerkUsesWhatTheOtherClerksProgramsMade) {
  // The first clerk connects, works and stays connected.
  ForkedUser first([&](ForkedUser::Line& test) {
    if (!becomeClerk(kFirstClerk)) return 3;
    Clerk clerk(folder);
    const bool connected = clerk.connect();
    const bool worked = connected && clerk.work(1, false) && clerk.lock(1) == 0;
    test.report({clerk.e.userSlot(), worked ? 1 : 0});
    test.awaitFinish();
    return worked && clerk.leave() ? 0 : 1;
  });
  ASSERT_EQ(first.reported(), (std::vector<int>{1, 1}));
  expectAmong(expectForTheOffice("with the first clerk connected"),
              {"vr4-05.26", "vr4.tmp", "1.tmp", "vr4-0526.lck", "vr4-0526.hld", "PRN01.kwy", "PRN01.kod",
               kDeclarationFile, os::trimmedName(picklist::GatheredRowsFile(1))});

  // Meanwhile the second clerk: the lock file, "vr4.tmp" and the database of
  // others, a slot of its own, the declaration file of the first replaced.
  EXPECT_EQ(secondClerkWorks(2, 2, 1), 0);
  expectAmong(expectForTheOffice("after the second clerk"), {"PRN02.kwy", "PRN02.kod"});

  // The first clerk's program is killed: its slot file, lock file, print and
  // work files stay behind, and the second clerk takes its slot.
  first.kill();
  EXPECT_EQ(secondClerkWorks(1, 3, 0), 0);
  expectAmong(expectForTheOffice("after the killed clerk's slot was taken again"),
              {"vr4-05.26", "vr4.tmp", "PRN01.kwy", "PRN02.kwy", kDeclarationFile});
  EXPECT_EQ(engine::checkDatabase(os::joinPath(folder, "vr4-05.26"), {.closed = false}), std::vector<std::string>{});
}

}  // namespace
