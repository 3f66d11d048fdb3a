// The install step puts the programs, their resources, the working-day files,
// the archiver's link and a commented settings file in one program folder; a
// settings file already there is kept; and the programs run from there: a
// firm is started with `newfirm` and the main program opens it, its windows
// read from the installed resources and their code loaded from the folder.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "main/virel32/main_program.h"
#include "main/virel32/menu_commands.h"
#include "platform/os/process.h"
#include "support/forked_user.h"
#include "support/kit_script.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"
#include "support/wait_until.h"
#include "support/whole_file.h"

namespace {

namespace fs = std::filesystem;
using testing_support::KitScript;
using testing_support::readFile;

const char* const kPrograms[] = {"virel32", "tilo", "mesk", "ME20", "ME18", "ME16",    "ME14",     "wz32",     "brav",
                                 "kelv",    "ul32", "rudo", "tx32", "kwy",  "newfirm", "demodata", "kitrender"};
// Every name the settings file takes.
const char* const kSettings[] = {"file_browser",   "command_prompt", "period_reports", "settings_access_password",
                                 "update_address", "updater_sha256"};

int install(const std::string& prefix) {
  return os::runAndWait(ZUNTA_CMAKE, {"--install", ZUNTA_BUILD_DIR, "--prefix", prefix});
}

bool isExecutable(const fs::path& path) { return fs::is_regular_file(path) && ::access(path.c_str(), X_OK) == 0; }

// The installed main program driven by a script instead of a display, with
// nothing pointing it at the build tree: it finds its resources in the
// program folder. The script's lines are written to `script`.
class ScriptedMainProgram {
 public:
  ScriptedMainProgram(const std::string& script, const std::string& transcript, const std::string& lines)
      : scripted_("ZUNTA_KIT_SCRIPT", script), written_("ZUNTA_KIT_TRANSCRIPT", transcript) {
    std::ofstream(script) << lines;
  }

 private:
  testing_support::ScopedEnv noResources_{"ZUNTA_RESOURCE_DIR", std::nullopt};
  testing_support::ScopedEnv noProgramFolder_{"ZUNTA_PROGRAM_DIR", std::nullopt};
  testing_support::ScopedEnv scripted_;
  testing_support::ScopedEnv written_;
};

class InstallStep : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(install(programs), 0); }

  // A firm's data folder, started with the installed `newfirm`.
  std::string startFirm() {
    const std::string firm = dir.file("firm");
    EXPECT_EQ(::mkdir(firm.c_str(), 02770), 0);
    EXPECT_EQ(os::runAndWait(programs + "/newfirm", {firm, "04.2026", "Изток ООД"}), 0);
    return firm;
  }
  // The shell command that starts the installed main program in `firm`.
  std::vector<std::string> mainProgramIn(const std::string& firm) const {
    return {"-c", "cd \"$0\" && exec \"$1\"", firm, programs + "/virel32"};
  }

  testing_support::TempDir dir;
  const std::string programs = dir.file("zunta");
  const std::string script = dir.file("script"), transcript = dir.file("transcript");
};

TEST_F(InstallStep, PutsEverythingInOneProgramFolder) {
  // Every program this build has made (a build without Qt has no viewer).
  for (const char* program : kPrograms) {
    if (fs::exists(fs::path(ZUNTA_BUILD_DIR) / "bin" / program)) {
      EXPECT_TRUE(isExecutable(fs::path(programs) / program)) << program;
    }
  }
  EXPECT_TRUE(isExecutable(fs::path(programs) / "virel32"));

  const fs::path sources = fs::path(ZUNTA_TEST_SOURCE_DIR) / "resources";
  int resources = 0;
  for (const auto& entry : fs::directory_iterator(sources)) {
    const std::string ext = entry.path().extension();
    if (ext != ".res" && ext != ".xpm") continue;
    ++resources;
    const fs::path installed = fs::path(programs) / "resources" / entry.path().filename();
    EXPECT_EQ(readFile(installed), readFile(entry.path())) << installed;
  }
  EXPECT_GT(resources, 10);

  // The working-day files the build put beside the programs.
  std::set<std::string> built, installed;
  for (const auto& entry : fs::directory_iterator(fs::path(ZUNTA_BUILD_DIR) / "bin"))
    if (entry.path().extension() == ".msn") built.insert(entry.path().filename());
  for (const auto& entry : fs::directory_iterator(programs))
    if (entry.path().extension() == ".msn") installed.insert(entry.path().filename());
  EXPECT_EQ(installed, built);

  if (std::string(ZUNTA_LHA_PROGRAM).find("NOTFOUND") == std::string::npos && *ZUNTA_LHA_PROGRAM) {
    EXPECT_TRUE(fs::is_symlink(fs::path(programs) / "lha"));
    EXPECT_EQ(fs::read_symlink(fs::path(programs) / "lha"), ZUNTA_LHA_PROGRAM);
  }

  // The settings file sets nothing, and names and explains every setting.
  const std::string settings = readFile(programs + "/zunta.conf");
  std::istringstream lines(settings);
  for (std::string line; std::getline(lines, line);) EXPECT_TRUE(line.empty() || line[0] == '#') << line;
  for (const char* name : kSettings)
    EXPECT_NE(settings.find(std::string("# ") + name + " ="), std::string::npos) << name;
}

// Only what the programs read is installed, all of it at the top of the
// program folder: no folder of its own for the working-day files.
TEST_F(InstallStep, PutsNothingElse) {
  const std::set<std::string> programNames(std::begin(kPrograms), std::end(kPrograms));
  for (const auto& entry : fs::directory_iterator(programs)) {
    const std::string name = entry.path().filename();
    const bool known = programNames.count(name) || name == "resources" || name == "lha" || name == "zunta.conf" ||
                       entry.path().extension() == ".msn" || entry.path().extension() == ".so";
    EXPECT_TRUE(known) << name << " in the program folder";
  }
  EXPECT_FALSE(fs::exists(fs::path(programs) / "bin"));
  for (const auto& entry : fs::recursive_directory_iterator(programs))
    EXPECT_FALSE(entry.path().extension() == ".msn" && entry.path().parent_path() != fs::path(programs))
        << entry.path();
}

TEST_F(InstallStep, ASecondInstallKeepsTheSettingsFile) {
  std::ofstream(programs + "/zunta.conf") << "file_browser = thunar\n";
  ASSERT_EQ(install(programs), 0);
  EXPECT_EQ(readFile(programs + "/zunta.conf"), "file_browser = thunar\n");
}

TEST_F(InstallStep, AFirmStartsAndTheMainProgramOpensItFromTheProgramFolder) {
  const std::string firm = startFirm();
  // The main program opens the firm of its working folder.
  ScriptedMainProgram scripted(script, transcript, "key Esc\nexpect-dialog 101\nmenu 1001\n");
  EXPECT_EQ(os::runAndWait("/bin/sh", mainProgramIn(firm)), 0) << readFile(transcript);
  EXPECT_NE(readFile(transcript).find("Изток ООД"), std::string::npos) << readFile(transcript);
}

// The office upgrades while a clerk works: the step replaces each file by a
// new one under the same name and never writes into a file a program runs,
// so the running main program goes on with what it started from (here while
// it waits for the command prompt it started), and ends normally after.
TEST_F(InstallStep, InstallingAgainWhileAProgramRunsLeavesItRunning) {
  const std::string firm = startFirm();
  const std::string waiter = dir.file("waiter"), started = dir.file("started"), go = dir.file("go");
  std::ofstream(waiter) << "#!/bin/sh\n: > '" << started << "'\nwhile [ ! -e '" << go << "' ]; do sleep 0.05; done\n";
  ASSERT_EQ(::chmod(waiter.c_str(), 0755), 0);
  std::ofstream(programs + "/zunta.conf") << "command_prompt = " << waiter << "\n";
  // Files older than the build's, so that the step replaces every one.
  for (const auto& entry : fs::recursive_directory_iterator(programs))
    if (entry.is_regular_file() && !entry.is_symlink())
      fs::last_write_time(entry.path(), fs::file_time_type::clock::now() - std::chrono::hours(24 * 365));
  struct stat before {};
  ASSERT_EQ(::stat((programs + "/virel32").c_str(), &before), 0);

  ScriptedMainProgram scripted(script, transcript,
                               KitScript()
                                   .key("Esc")
                                   .expectDialog(virel32::kFaceDialog)
                                   .menu(virel32::kCommandPromptCommand)
                                   .expectDialog(virel32::kFaceDialog)
                                   .menu(virel32::kExitCommand));
  const pid_t clerk = testing_support::startChild([&] { return os::runAndWait("/bin/sh", mainProgramIn(firm)); });
  ASSERT_TRUE(testing_support::waitUntil([&] { return fs::exists(started); }));

  EXPECT_EQ(install(programs), 0);
  struct stat after {};
  ASSERT_EQ(::stat((programs + "/virel32").c_str(), &after), 0);
  EXPECT_NE(after.st_ino, before.st_ino);  // a new file, not the old one written over
  std::ofstream(go) << "";
  EXPECT_EQ(testing_support::waitChild(clerk), 0) << readFile(transcript);
  EXPECT_EQ(readFile(transcript).find("failed"), std::string::npos) << readFile(transcript);
}

// Without a display, an installed program that shows windows loads them from
// the program folder, and it is their part that says a display is needed.
TEST_F(InstallStep, TheProgramsFindTheirWindowsInTheProgramFolder) {
  if (!fs::exists(fs::path(ZUNTA_BUILD_DIR) / "bin" / "kwy")) GTEST_SKIP() << "a build without Qt";
  testing_support::ScopedEnv noScript("ZUNTA_KIT_SCRIPT", std::nullopt);
  testing_support::ScopedEnv noPlatform("QT_QPA_PLATFORM", std::nullopt);
  testing_support::ScopedEnv noDisplay("DISPLAY", std::nullopt);
  testing_support::ScopedEnv noWayland("WAYLAND_DISPLAY", std::nullopt);
  for (const char* program : {"virel32", "wz32"}) {
    const std::string errors = dir.file(std::string(program) + ".errors");
    EXPECT_EQ(os::runAndWait("/bin/sh", {"-c", "exec \"$0\" 2>\"$1\"", programs + "/" + program, errors}), 1)
        << program;
    EXPECT_NE(readFile(errors).find("Програмата работи в прозорци"), std::string::npos)
        << program << ": " << readFile(errors);
  }
}

}  // namespace
