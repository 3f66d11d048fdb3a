/*
 * Tests the update path in two parts: functions on version lines and fetch arguments, called
 * directly, and the flow through the program, where shell scripts take the place of the fetch tool
 * and the updater. In the flow the fetched line lies in vr32.txt and the installed one in
 * vr32.xtx, both in the program folder, and an offer shows up as a message box with a fixed title.
 * Answers and keys are queued on the view beforehand, in the order the windows will ask for them.
 * The updater tests build on the same fixture and add the checksum setting that decides whether an
 * updater may run.
 */
#include "main/virel32/update/update_check.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>

#include "main/virel32/menu_commands.h"
#include "main/virel32/update/updater_at_exit.h"
#include "platform/kit/kit.h"
#include "platform/os/cp1251.h"
#include "platform/os/process.h"
#include "platform/os/share_file.h"
#include "support/other_user.h"
#include "support/whole_file.h"
#include "virel32_fixture.h"

using namespace cp1251::literals;
using namespace virel32_test;
using testing_support::OtherUser;

namespace {

using testing_support::writeFile;

TEST(UpdateOfferText, NamesBothReleasesAndTheDate) {
  // A version line has 32 columns: eight digits, fourteen blanks and a date of ten. The offer
  // shows the last three digits, so 00000123 becomes "No 123".
  std::string installed = "00000123              2026-11-02";
  std::string fetched = "00000124              2026-12-01";
  std::string text = virel32::UpdateOfferText(installed, fetched);
  EXPECT_EQ(text, std::string("Последно сте обновили  No 123\r\rОБНОВЯВАНЕ  No 124 / 2026-12-01  е  ДОСТЪПНО за "
                              "СВАЛЯНЕ.\r\r   ЖЕЛАЕТЕ ЛИ ДА ОБНОВИТЕ СЕГА ?"_cp));
  // Counted in CP1251, one byte for each Cyrillic letter, so 121 is also the number of characters.
  EXPECT_EQ(text.size(), 121u);
  // "няма данни" is ten characters long and fills the date columns exactly, so this line keeps the
  // width of a real one.
  EXPECT_EQ(virel32::NoInstalledVersionLine(), std::string("00000000              няма данни"_cp));
}

TEST(ReadVersionLine, AShortLineIsFilledWithBlanks) {
  testing_support::TempDir dir;
  std::string line;
  // Reading stops at the first line end, and the 8 characters found are filled with 24 blanks to
  // the full 32.
  writeFile(dir.file("v"), "00000124\r\nsecond line\r\n");
  ASSERT_TRUE(virel32::ReadVersionLine(dir.file("v"), line));
  EXPECT_EQ(line, "00000124" + std::string(24, ' '));
  EXPECT_FALSE(virel32::ReadVersionLine(dir.file("missing"), line));
  EXPECT_FALSE(virel32::ReadVersionLine(dir.path(), line));  // a folder opens but does not read
}

TEST(VersionFetchArguments, OnlyHttpsIsFetched) {
  // --proto covers the first request and --proto-redir the redirects, so a server cannot lead the
  // fetch away from https. --fail keeps an HTTP error page from being stored as the version file,
  // and "--" ends the options, so the address is not read as one.
  EXPECT_EQ(
      virel32::VersionFetchArguments("https://upd.example/vr32.txt", "/p/vr32.txt"),
      (std::vector<std::string>{"--silent", "--fail", "--proto", "=https", "--proto-redir", "=https", "--max-time",
                                "60", "--output", "/p/vr32.txt", "--", "https://upd.example/vr32.txt"}));
  for (const char* refused : {"http://upd.example/vr32.txt", "file:///etc/passwd", "ftp://x/vr32.txt",
                              "-o/tmp/x https://a", " https://a", ""})
    EXPECT_TRUE(virel32::VersionFetchArguments(refused, "/p/vr32.txt").empty()) << refused;
}

// The real fetch tool against a server that is not there: it ends without
// leaving a version file behind.
TEST(VersionFetchArguments, AnUnreachableServerLeavesNoVersionFile) {
  std::string curl = settings::ResolveCommandProgram("curl");
  if (curl.empty()) GTEST_SKIP() << "no curl";
  testing_support::TempDir dir;
  // Normally nothing listens on port 9 of the local machine, so the connection is refused at once
  // and the test does not wait out the 60 seconds.
  std::vector<std::string> arguments =
      virel32::VersionFetchArguments("https://127.0.0.1:9/vr32.txt", dir.file("vr32.txt"));
  EXPECT_NE(os::runAndWait(curl, arguments), 0);
  EXPECT_FALSE(os::fileExists(dir.file("vr32.txt")));
}

class UpdateCheck : public Virel32Test {
 protected:
  // A stand-in fetch tool that "downloads" `served` into the file named
  // after --output; the test waits at the welcome window until it ends.
  void serve(const std::string& served) {
    writeFile(programDir.file("served.txt"), served);
    // The loop drops arguments until --output comes first, which makes $2 the target file. The
    // recording line that addStandIn() puts before this body has already seen the full list.
    addStandIn("curl",
               "while [ \"$1\" != --output ]; do shift; done; cp '" + programDir.file("served.txt") + "' \"$2\"");
    writeSettings("update_address = https://upd.example/vr32.txt\n");
    waitForFetch();
  }
  // Only queues the wait, which then takes place inside the run. It has to be queued before
  // passSplash(), or the welcome window would be closed while the fetch may still be going on.
  void waitForFetch() {
    at("the fetch ended", [&] {
      // Taken when the script reaches this step, so the ten seconds do not include the time before
      // the run.
      auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
      // With no fetch started the loop is skipped and the check passes at once.
      while (program.versionFetch && os::isRunning(*program.versionFetch)) {
        if (std::chrono::steady_clock::now() > deadline) return std::string("fetch still runs");
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      }
      return std::string();
    });
  }
  // Picks the boxes by title but returns their texts, in UTF-8 so that they compare with plain
  // literals.
  std::vector<std::string> offers() const {
    std::vector<std::string> titles;
    for (const auto& box : view.messageBoxes())
      if (box.request.title == "Time for update !") titles.push_back(cp1251::toUtf8(box.request.text));
    return titles;
  }
};

TEST_F(UpdateCheck, ANewerReleaseIsOfferedOnceAndNoKeepsTheProgramRunning) {
  serve("00000124              2026-12-01\r\n");
  writeFile(programDir.file("vr32.xtx"), "00000123              2026-11-02\r\n");
  passSplash();
  view.answer(kit::Answer::No);
  view.menu(virel32::kChangePeriodCommand).key("Esc");  // a change of period re-opens: no second offer
  view.key("End");
  EXPECT_EQ(run(), 0);
  EXPECT_NE(standInArguments("curl").find("--proto =https --proto-redir =https"), std::string::npos);
  ASSERT_EQ(offers().size(), 1u);
  EXPECT_EQ(offers()[0],
            "Последно сте обновили  No 123\r\rОБНОВЯВАНЕ  No 124 / 2026-12-01  е  ДОСТЪПНО за СВАЛЯНЕ.\r\r"
            "   ЖЕЛАЕТЕ ЛИ ДА ОБНОВИТЕ СЕГА ?");
  EXPECT_TRUE(program.updateChecked);
  // "No" leaves no action pending, so no update is carried out when the program ends.
  EXPECT_EQ(program.pendingAction, virel32::kNoAction);
}

TEST_F(UpdateCheck, TheSameOrAnOlderReleaseIsNotOffered) {
  // Against 123, the first is equal and the second lower. The third has seven digits, and the
  // blank filled in as its eighth character makes it no version line.
  for (const char* fetched : {"00000123", "00000122", "0000012"}) {
    SCOPED_TRACE(fetched);
    // The check before has set the flag, so each round starts from a cleared one.
    program.updateChecked = false;
    program.programFolder = programDir.path();
    writeFile(programDir.file("vr32.txt"), fetched);
    writeFile(programDir.file("vr32.xtx"), "00000123              2026-11-02");
    virel32::UpdateCheck(program);
    EXPECT_TRUE(program.updateChecked);
  }
  EXPECT_TRUE(offers().empty());
}

TEST_F(UpdateCheck, WithoutAnInstalledVersionFileTheOfferComesWhateverTheNumber) {
  program.programFolder = programDir.path();
  writeFile(programDir.file("vr32.txt"), "00000001");  // the date columns are blank
  // Queued first, because the box opens inside the direct call below.
  view.answer(kit::Answer::No);
  virel32::UpdateCheck(program);
  ASSERT_EQ(offers().size(), 1u);
  EXPECT_EQ(offers()[0],
            "Последно сте обновили  No 000\r\rОБНОВЯВАНЕ  No 001 /             е  ДОСТЪПНО за "
            "СВАЛЯНЕ.\r\r   ЖЕЛАЕТЕ ЛИ ДА ОБНОВИТЕ СЕГА ?");
}

TEST(IsVersionLine, EightDigitsAndNoControlCharacter) {
  struct Case {
    // A std::string rather than a char pointer, so that the line with a NUL in it keeps its full
    // length.
    std::string line;
    bool version;
  } cases[] = {
      {"00000124              2026-12-01", true},
      {"00000001" + std::string(24, ' '), true},
      {"<!DOCTYPE html><html><head><tit", false},
      {"0000012 " + std::string(24, ' '), false},
      {"0000012a              2026-12-01", false},
      {"00000124\x1b[31m           2026-12", false},
      {std::string("00000124") + std::string(1, '\0') + std::string(23, ' '), false},
      {"", false},
  };
  // The escape and NUL lines begin with eight good digits, so it is the control character alone
  // that rules them out.
  for (const Case& c : cases) EXPECT_EQ(virel32::IsVersionLine(c.line), c.version) << c.line;
}

// A fetched page that is no version file (an error page of the server):
// nothing is offered, even without an installed version file.
TEST_F(UpdateCheck, AFetchedPageThatIsNoVersionFileOffersNothing) {
  program.programFolder = programDir.path();
  // No vr32.xtx is written here, a state in which even 00000001 is offered, so the silence comes
  // from the line being no version line.
  writeFile(programDir.file("vr32.txt"), "<html><body>502 Bad Gateway</body></html>\r\n");
  virel32::UpdateCheck(program);
  EXPECT_TRUE(program.updateChecked);
  EXPECT_TRUE(offers().empty());
}

TEST_F(UpdateCheck, AnAddressThatIsNotHttpsFetchesNothing) {
  // If this were started it would leave curl.args behind, so the missing file shows that no fetch
  // ran.
  addStandIn("curl", "");
  writeFile(programDir.file("vr32.txt"), "00000999");  // left from an earlier run: deleted at start
  writeSettings("update_address = http://127.0.0.1:8080/vr32.txt\n");
  passSplash();
  view.key("End");
  EXPECT_EQ(run(), 0);
  EXPECT_FALSE(os::fileExists(programDir.file("curl.args")));
  EXPECT_FALSE(os::fileExists(programDir.file("vr32.txt")));
  EXPECT_TRUE(offers().empty());
}

class UpdaterAtExit : public UpdateCheck {
 protected:
  // Hashes the file as it is now, so the program must be written before this call. It also
  // replaces the whole settings file, so other settings have to be added afterwards.
  void trust(const std::string& program) {
    writeSettings("updater_sha256 = " + virel32::FileSha256(programDir.file(program)) + "\n");
  }
};

TEST_F(UpdaterAtExit, AcceptingTheOfferRunsTheTrustedUpdaterLast) {
  addStandIn("Pevu.exe", "");
  trust("Pevu.exe");
  // Appended, since serve() would rewrite the settings and lose the checksum; its remaining steps
  // are therefore spelled out here.
  std::ofstream(programDir.file("zunta.conf"), std::ios::app) << "update_address = https://upd.example/vr32.txt\n";
  writeFile(programDir.file("served.txt"), "00000124              2026-12-01\r\n");
  addStandIn("curl", "while [ \"$1\" != --output ]; do shift; done; cp '" + programDir.file("served.txt") + "' \"$2\"");
  waitForFetch();
  passSplash();
  view.answer(kit::Answer::Yes);
  EXPECT_EQ(run(), 0);
  ASSERT_EQ(offers().size(), 1u);
  // The updater, started as the program ends, is not waited for.
  EXPECT_EQ(testing_support::awaitChildren(), std::vector<int>{0});
  EXPECT_EQ(standInArguments("Pevu.exe"), "6\n");
  EXPECT_FALSE(os::fileExists(data("1.tmp")));
  EXPECT_FALSE(kit::model().mainWindow().open);
}

TEST_F(UpdaterAtExit, TheUpdateCommandIsRefusedWhileOthersWork) {
  // Stays connected until the test ends, and so during the whole run.
  OtherUser other(dataDir.path(), kDatabaseField);
  ASSERT_TRUE(other.connected());
  addStandIn("Pevu.exe", "");
  trust("Pevu.exe");
  passSplash();
  view.menu(virel32::kUpdateCommand).answerDefault();
  view.key("End");
  EXPECT_EQ(run(), 0);
  EXPECT_FALSE(os::fileExists(programDir.file("Pevu.exe.args")));
  ASSERT_FALSE(messageTexts().empty());
  EXPECT_EQ(messageTexts()[0], "Тази дейност е достъпна, когато е включен само един потребител");
}

TEST_F(UpdaterAtExit, OnlyAnUpdaterWithTheTrustedChecksumTakesItsPlaceOrRuns) {
  // The different bodies give the two updaters different checksums, so a setting can match only
  // one of them.
  addStandIn("_Pevu.exe", "echo delivered");
  addStandIn("Pevu.exe", "echo old");
  program.programFolder = programDir.path();
  program.pendingAction = virel32::kUpdate;

  struct Case {
    const char* trusted;  // the program whose checksum the settings hold, or a text
    bool replaced, runs;
    const char* message;
  } cases[] = {
      {"_Pevu.exe", true, true, nullptr},
      {"Pevu.exe", false, true, nullptr},
      {"0000000000000000000000000000000000000000000000000000000000000000", false, false,
       "Програмата за обновяване не съвпада с контролната сума от настройките и не е стартирана."},
      {"", false, false, "Програмата за обновяване не съвпада с контролната сума от настройките и не е стартирана."},
  };
  const std::string oldUpdater = readFile(programDir.file("Pevu.exe"));
  const std::string delivered = readFile(programDir.file("_Pevu.exe"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.trusted);
    // An earlier case may have put the delivered updater here, so each case begins with the old
    // one again.
    writeFile(programDir.file("Pevu.exe"), oldUpdater);
    ::chmod(programDir.file("Pevu.exe").c_str(), 0755);
    // The scripts append to these files, so a leftover would look like a run or add a second "6".
    os::removeFile(programDir.file("Pevu.exe.args"));
    os::removeFile(programDir.file("_Pevu.exe.args"));
    std::string trusted = c.trusted;
    // A value that names a file is turned into that file's checksum; the row of zeros names none
    // and is used as it stands.
    if (!trusted.empty() && os::fileExists(programDir.file(trusted)))
      trusted = virel32::FileSha256(programDir.file(trusted));
    program.installation = settings::InstallationSettings();
    program.installation.set("updater_sha256", trusted);
    // The view gathers boxes over all the cases, so each one is judged by how many were added.
    size_t before = view.messageBoxes().size();
    if (c.message) view.answerDefault();

    virel32::RunUpdaterAtExit(program);

    EXPECT_EQ(readFile(programDir.file("Pevu.exe")), c.replaced ? delivered : oldUpdater);
    // The delivered file is still there after a replacement, so it is copied and not moved.
    EXPECT_TRUE(os::fileExists(programDir.file("_Pevu.exe")));
    // The copy records its arguments under the delivered name.
    const std::string ran = programDir.file(c.replaced ? "_Pevu.exe.args" : "Pevu.exe.args");
    // Waiting comes before looking for the arguments file, because the updater is started without
    // being waited for. The list is empty when nothing was started.
    EXPECT_EQ(testing_support::awaitChildren(), c.runs ? std::vector<int>{0} : std::vector<int>{});
    EXPECT_EQ(os::fileExists(ran), c.runs);
    if (c.runs) {
      EXPECT_EQ(readFile(ran), "6\n");
    }
    auto texts = messageTexts();
    if (c.message) {
      ASSERT_EQ(texts.size(), before + 1);
      EXPECT_EQ(texts.back(), c.message);
    } else {
      EXPECT_EQ(texts.size(), before);
    }
  }
}

TEST_F(UpdaterAtExit, AMissingUpdaterIsReported) {
  program.programFolder = programDir.path();
  // A full 64-digit value, so the message is about the missing file and not about an empty
  // setting.
  program.installation.set("updater_sha256", std::string(64, '0'));
  view.answerDefault();
  virel32::RunUpdaterAtExit(program);
  ASSERT_EQ(messageTexts().size(), 1u);
  EXPECT_EQ(messageTexts()[0], "Файлът \"PEVU.EXE\" не е намерен !");
}

}  // namespace
