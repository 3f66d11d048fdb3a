// The whole archive centre run in-process against the scripted kit with the
// real archiver: the round trip of a database, the old archive kept, the
// refusals and failures, and that a database is never lost on the way.
#include <fcntl.h>
#include <unistd.h>

#include "platform/os/cp1251.h"
#include "platform/os/io_status.h"
#include "platform/os/share_file.h"
#include "ul32_fixture.h"

namespace ul32_test {
namespace {

using namespace cp1251::literals;
using ul32::Result;

using ArchiveCentre = ArchiveCentreTest;

// Both directions in one test: the month is archived and the archive saved to a second folder,
// then the database is overwritten and brought back from that saved copy. The outcome is read from
// the status field, since run() gives 0 for failures too.
TEST_F(ArchiveCentre, ArchiveThenRestoreGivesBackTheDatabaseByteForByte) {
  const std::string original = databaseBytes(1);
  writeFile(dir.file("vr4-05.26"), original);
  writeFile(dir.file("w40526.lzh"), "an older archive");
  const std::string saved = userFolder.file("w40526.lzh");
  // The home folder decides which folder the save dialog proposes, so it is pinned to one that
  // exists and is not the data folder.
  ScopedEnv home("HOME", userFolder.path());
  view->chooseFile(saved);
  EXPECT_EQ(run({"/s", "vr4-05.26", "w40526.lzh"}), 0);

  EXPECT_EQ(status(), ul32::ResultText(Result::Done));
  EXPECT_EQ(field(ul32::kHeadingField), "Архивиране на Работната БазаДанни"_cp.str());
  EXPECT_EQ(field(ul32::kWorkingFolderField), dir.path());
  EXPECT_EQ(field(ul32::kDatabaseField), "vr4-05.26");
  EXPECT_EQ(field(ul32::kArchiveField), saved);
  EXPECT_EQ(bar(), 100);
  ASSERT_EQ(view->fileDialogs().size(), 1u);
  const kit::FileDialogRequest& save = view->fileDialogs()[0];
  EXPECT_TRUE(save.save);
  EXPECT_TRUE(save.confirmOverwrite);
  EXPECT_EQ(save.title, "Къде да запиша архива?"_cp.str());
  EXPECT_EQ(save.name, "w40526.lzh");
  // The copy is proposed apart from the data: the archive is in the working
  // folder already.
  EXPECT_EQ(save.folder, userFolder.path());
  ASSERT_EQ(save.filters.size(), 2u);
  EXPECT_EQ(save.filters[0].pattern, "*.lzh");
  // The archive ends up in two places with the same bytes: in the working folder and where the
  // user asked for it. The one that stood in the working folder before is kept as lzh.old.
  EXPECT_EQ(readFile(saved), readFile(dir.file("w40526.lzh")));
  EXPECT_EQ(readFile(dir.file("lzh.old")), "an older archive");
  // The full list also shows that no temporary file or folder of the run stays behind.
  EXPECT_EQ(folderContents(), (std::vector<std::string>{"lzh.old", "vr4-05.26", "w40526.lzh"}));

  // The database is damaged; the user restores it from the saved archive.
  const std::string damaged = databaseBytes(2);
  // Another seed shifts every byte by 13, so the damaged file differs from the original at each
  // position and a partial restore could not pass.
  writeFile(dir.file("vr4-05.26"), damaged);
  // Without a new view and model the dialog count below would include the first run, and the
  // status could still be the text that run left.
  fresh();
  view->chooseFile(saved);
  EXPECT_EQ(run({"/r", "vr4-05.26", "w40526.lzh"}), 0);

  EXPECT_EQ(status(), ul32::ResultText(Result::Done));
  EXPECT_EQ(field(ul32::kHeadingField), "Възстановяване на База Данни от Архив"_cp.str());
  ASSERT_EQ(view->fileDialogs().size(), 1u);
  EXPECT_FALSE(view->fileDialogs()[0].save);
  EXPECT_TRUE(view->fileDialogs()[0].mustExist);
  EXPECT_EQ(view->fileDialogs()[0].title, "Изберете архив"_cp.str());
  // The restore dialog starts in the working folder, although HOME still points elsewhere.
  EXPECT_EQ(view->fileDialogs()[0].folder, dir.path());
  EXPECT_EQ(readFile(dir.file("vr4-05.26")), original);
  // The archive's copy and the database it replaced are gone with the restore.
  EXPECT_EQ(folderContents(), (std::vector<std::string>{"lzh.old", "vr4-05.26", "w40526.lzh"}));
}

// Without a home folder of its own (or with the data folder as home) the
// archive is proposed where it was made.
TEST_F(ArchiveCentre, TheArchiveIsProposedInTheHomeFolderWhenThereIsOne) {
  const struct {
    const char* why;
    std::string home;
    std::string proposed;
  } cases[] = {
      {"a home folder", userFolder.path(), userFolder.path()},
      {"the data folder as home", dir.path(), dir.path()},
      {"a home that is no folder", dir.file("nowhere"), dir.path()},
  };
  // The third home folder is never created, so the proposal must fall back to the working folder.
  // Cancelling is enough here, because only the folder in the dialog's request is looked at.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    fresh();
    writeFile(dir.file("vr4-05.26"), databaseBytes(1));
    // Declared inside the loop, so each case's HOME is undone before the next one sets its own.
    ScopedEnv home("HOME", c.home);
    view->cancelFile();
    EXPECT_EQ(run({"/s", "vr4-05.26", "w40526.lzh"}), 0);
    ASSERT_EQ(view->fileDialogs().size(), 1u);
    EXPECT_EQ(view->fileDialogs()[0].folder, c.proposed);
  }
}

// The chosen name differs from the archive just made only in letter case and counts as the same
// file. The list holds the small-letter name alone, so no second file W40526.LZH was written
// beside it.
TEST_F(ArchiveCentre, SavingIntoTheWorkingFolderItselfCopiesNothing) {
  writeFile(dir.file("vr4-05.26"), databaseBytes(1));
  view->chooseFile(dir.file("W40526.LZH"));
  EXPECT_EQ(run({"/s", "vr4-05.26", "w40526.lzh"}), 0);
  EXPECT_EQ(status(), ul32::ResultText(Result::AlreadyThere));
  EXPECT_EQ(folderContents(), (std::vector<std::string>{"vr4-05.26", "w40526.lzh"}));
}

// The user points the save dialog at the database itself. The copy must be refused with an error,
// and the database must keep every byte.
TEST_F(ArchiveCentre, TheArchiveNeverTakesThePlaceOfTheDatabase) {
  const std::string original = databaseBytes(1);
  writeFile(dir.file("vr4-05.26"), original);
  view->chooseFile(dir.file("vr4-05.26"));
  EXPECT_EQ(run({"/s", "vr4-05.26", "w40526.lzh"}), 0);
  EXPECT_EQ(status(), ul32::ResultText(Result::FileError));
  EXPECT_EQ(readFile(dir.file("vr4-05.26")), original);
}

TEST_F(ArchiveCentre, ACancelledFileDialogEndsWithItsTextAlone) {
  writeFile(dir.file("vr4-05.26"), databaseBytes(1));
  view->cancelFile();
  EXPECT_EQ(run({"/r", "vr4-05.26", "w40526.lzh"}), 0);
  EXPECT_EQ(status(), "Щом се отказваш - O.K."_cp.str());
  EXPECT_EQ(folderContents(), std::vector<std::string>{"vr4-05.26"});
}

// In turn: an unknown operation, a switch that is too long, a missing archive name, a database
// name with a folder part and an archive name that begins with a dash. All are refused before any
// file dialog opens.
TEST_F(ArchiveCentre, BadArgumentsAreSaidAndNothingIsTouched) {
  writeFile(dir.file("vr4-05.26"), databaseBytes(1));
  const std::vector<std::vector<std::string>> calls = {{"/x", "vr4-05.26", "w40526.lzh"},
                                                       {"/ss", "vr4-05.26", "w40526.lzh"},
                                                       {"/s", "vr4-05.26"},
                                                       {"/r", "../vr4-05.26", "w40526.lzh"},
                                                       {"/s", "vr4-05.26", "-d"}};
  for (const auto& arguments : calls) {
    // Each call needs an empty model, or the status text of the call before would satisfy the
    // check.
    fresh();
    EXPECT_EQ(run(arguments), 0);
    EXPECT_EQ(status(), ul32::ResultText(Result::BadArguments)) << arguments[0] << " " << arguments[1];
    EXPECT_TRUE(view->fileDialogs().empty());
  }
  EXPECT_EQ(folderContents(), std::vector<std::string>{"vr4-05.26"});
}

// The script's steps are taken in order: the title, the About button, the text of the box, the
// box's own button, and last the Exit that run() adds. The arguments are one short on purpose, so
// the window has no work to do and simply waits.
TEST_F(ArchiveCentre, TheWindowWaitsForExitAndShowsItsCreditsMeanwhile) {
  // An expectation returns an empty text when it is met, otherwise the words that describe the
  // mismatch.
  view->expect("window title", [](const kit::Model& m) {
    return m.mainWindow().title == ul32::kWindowTitle ? std::string() : "title " + m.mainWindow().title;
  });
  view->button(ul32::kAboutButton);
  view->expect("about box", [](const kit::Model& m) {
    const kit::Control* credit = m.findControl(ul32::kAboutDialog, ul32::kCreditField);
    return credit && credit->text == ul32::CreditText() ? std::string() : std::string("no credit text");
  });
  view->button(1);
  EXPECT_EQ(run({"/s", "vr4-05.26"}), 0);
  EXPECT_EQ(status(), ul32::ResultText(Result::BadArguments));
  // Nothing left in the script proves that every step was reached; an expectation that was never
  // asked would otherwise go unnoticed.
  EXPECT_EQ(view->remaining(), 0u);
}

// Only the link in the program folder is removed, not the archiver it points to. Saving fails
// before a file is asked for, so no choice is queued. Restoring asks first and fails afterwards,
// and the contents of the chosen file play no part.
TEST_F(ArchiveCentre, WithoutTheArchiverNothingIsLost) {
  std::filesystem::remove(programDir.file("lha"));
  const std::string original = databaseBytes(1);
  writeFile(dir.file("vr4-05.26"), original);
  writeFile(dir.file("w40526.lzh"), "an older archive");
  EXPECT_EQ(run({"/s", "vr4-05.26", "w40526.lzh"}), 0);
  EXPECT_EQ(status(), ul32::ResultText(Result::ArchiverFailure));
  EXPECT_EQ(readFile(dir.file("w40526.lzh")), "an older archive");

  writeFile(userFolder.file("w40526.lzh"), "some archive");
  fresh();
  view->chooseFile(userFolder.file("w40526.lzh"));
  EXPECT_EQ(run({"/r", "vr4-05.26", "w40526.lzh"}), 0);
  EXPECT_EQ(status(), ul32::ResultText(Result::ArchiverFailure));
  EXPECT_EQ(readFile(dir.file("vr4-05.26")), original);
  // base.old is the database set aside during a restore; after a failure it must not remain, and
  // the database must be under its own name.
  EXPECT_FALSE(std::filesystem::exists(dir.file("base.old")));
}

// The archive is sound but holds vr4-04.26 only, so asking it for vr4-05.26 has to fail without
// touching the database that is there.
TEST_F(ArchiveCentre, AnArchiveWithoutTheDatabaseLeavesItInPlace) {
  // An archive of another month.
  writeFile(dir.file("vr4-04.26"), databaseBytes(4));
  view->chooseFile(userFolder.file("w40426.lzh"));
  EXPECT_EQ(run({"/s", "vr4-04.26", "w40426.lzh"}), 0);
  // This must hold before going on: without a good archive the restore below would fail for
  // another reason and the test would prove nothing.
  ASSERT_EQ(status(), ul32::ResultText(Result::Done));

  const std::string original = databaseBytes(5);
  writeFile(dir.file("vr4-05.26"), original);
  fresh();
  view->chooseFile(userFolder.file("w40426.lzh"));
  EXPECT_EQ(run({"/r", "vr4-05.26", "w40526.lzh"}), 0);
  EXPECT_EQ(status(), ul32::ResultText(Result::ArchiverFailure));
  EXPECT_EQ(readFile(dir.file("vr4-05.26")), original);
  EXPECT_FALSE(std::filesystem::exists(dir.file("base.old")));
}

// With nothing to archive the run fails before the save dialog, and the older archive must still
// be there under its own name.
TEST_F(ArchiveCentre, AMissingDatabaseIsNotArchived) {
  writeFile(dir.file("w40526.lzh"), "an older archive");
  EXPECT_EQ(run({"/s", "vr4-05.26", "w40526.lzh"}), 0);
  EXPECT_EQ(status(), ul32::ResultText(Result::ArchiverFailure));
  EXPECT_TRUE(view->fileDialogs().empty());
  EXPECT_EQ(readFile(dir.file("w40526.lzh")), "an older archive");
}

// The database is removed after archiving, so the restore finds nothing to set aside. That must
// not stop it, and no base.old may appear.
TEST_F(ArchiveCentre, AMonthWithoutADatabaseIsRestored) {
  const std::string original = databaseBytes(3);
  writeFile(dir.file("vr4-03.26"), original);
  view->chooseFile(userFolder.file("w40326.lzh"));
  EXPECT_EQ(run({"/s", "vr4-03.26", "w40326.lzh"}), 0);
  std::filesystem::remove(dir.file("vr4-03.26"));

  fresh();
  view->chooseFile(userFolder.file("w40326.lzh"));
  EXPECT_EQ(run({"/r", "vr4-03.26", "w40326.lzh"}), 0);
  EXPECT_EQ(status(), ul32::ResultText(Result::Done));
  EXPECT_EQ(readFile(dir.file("vr4-03.26")), original);
  EXPECT_FALSE(std::filesystem::exists(dir.file("base.old")));
}

// An archive is made first, while nobody has the database open, so that the later restore has a
// good one to work from.
TEST_F(ArchiveCentre, ADatabaseSomebodyHasOpenIsNeitherArchivedNorReplaced) {
  const std::string original = databaseBytes(1);
  writeFile(dir.file("vr4-05.26"), original);
  view->chooseFile(userFolder.file("w40526.lzh"));
  ASSERT_EQ(run({"/s", "vr4-05.26", "w40526.lzh"}), 0);
  // Removed so that its absence after the next run shows that the refused run made no archive.
  std::filesystem::remove(dir.file("w40526.lzh"));

  // Another program holds the database open as the engine does.
  os::ShareFile user;
  // The other program denies nobody anything, and still its merely having the file open must be
  // enough for both operations to be refused.
  ASSERT_EQ(user.open(dir.file("vr4-05.26"), os::OpenStatus::Old, os::Sharing::DenyNone), os::kIoOk);
  fresh();
  EXPECT_EQ(run({"/s", "vr4-05.26", "w40526.lzh"}), 0);
  EXPECT_EQ(status(), ul32::ResultText(Result::ArchiverFailure));
  EXPECT_FALSE(std::filesystem::exists(dir.file("w40526.lzh")));

  // The archive holds the bytes of seed 1. With seed 2 in the database, a restore that went
  // through after all would show; with the same bytes it could not be told from a refusal.
  writeFile(dir.file("vr4-05.26"), databaseBytes(2));
  fresh();
  view->chooseFile(userFolder.file("w40526.lzh"));
  EXPECT_EQ(run({"/r", "vr4-05.26", "w40526.lzh"}), 0);
  EXPECT_EQ(status(), ul32::ResultText(Result::ArchiverFailure));
  EXPECT_EQ(readFile(dir.file("vr4-05.26")), databaseBytes(2));
  EXPECT_FALSE(std::filesystem::exists(dir.file("base.old")));
  // The file stays open until here, past the last check, so both runs meet it in use.
  user.close();
}

}  // namespace
}  // namespace ul32_test
