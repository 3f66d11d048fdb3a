/*
 * Checks script files, the written form of the queued user actions, at two levels. The first tests
 * load a script into a view within this process and look at what is left, what fails and how
 * unreadable lines are named. The later ones start the probe program as a separate process, which
 * finds its resources, script and transcript through environment variables, and judge it by exit
 * code and transcript. One script can serve several programs, each taking the lines under its own
 * name.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <map>

#include "kit_fixture.h"
#include "platform/kit/script_file.h"
#include "platform/os/cp1251.h"
#include "support/temp_dir.h"
#include "support/whole_file.h"

using namespace cp1251::literals;

namespace kit {
namespace {

TEST_F(KitTest, ScriptLinesOfOtherProgramsAreSkipped) {
  const char* script =
      "# the salary program, started by the main program\n"
      "screen 1920 1080\n"
      "program virel32\n"
      "menu 53023\n"
      "program TILO.EXE\n"
      "type 58294 \"1 234,56\"\n"
      "key Enter\n"
      "expect-field 58294 \"1 234,56\"\n"
      "program rudo\n"
      "button 2\n";
  std::string error;
  // The name tilo matches the line "program TILO.EXE", so neither case nor the ending counts.
  ASSERT_TRUE(loadScript(script, "run.script", "tilo", view, &error)) << error;
  // Left are type, key and expect-field. The screen line stands before any program line, so it
  // holds for this program too, and it is applied on loading instead of being queued.
  EXPECT_EQ(view.remaining(), 3u);
  EXPECT_EQ(view.screenWidth(), 1920);
  ASSERT_EQ(windowOpen({"tilo", kSalaryMenu, kSalaryDialog}), 0);
  const Event e = waitEvent();
  EXPECT_EQ(e.type, PushButton);
  EXPECT_EQ(e.value1, 1);
  EXPECT_EQ(e.value2, kBaseSalaryEdit);
  // The wait ended with the Enter event, so the check after it has not run yet. Its number, 8,
  // counts lines of the whole file, skipped ones included.
  EXPECT_EQ(view.remainingActions(), std::vector<std::string>{"run.script:8: expect-field 58294 \"1 234,56\""});
}

TEST_F(KitTest, ScriptChecksFailTheRunWithTheirLine) {
  const char* script =
      "expect-field 58294 \"100.00\"\n"
      "button 8\n";
  std::string error;
  ASSERT_TRUE(loadScript(script, "run.script", "tilo", view, &error)) << error;
  ASSERT_EQ(windowOpen({"tilo", kSalaryMenu, kSalaryDialog}), 0);
  // The message must show the field as held, with its leading blanks.
  dialogPutString(kBaseSalaryEdit, "    200.00");
  try {
    waitEvent();
    FAIL();
  } catch (const ScriptError& e) {
    EXPECT_NE(std::string(e.what()).find("run.script:1: expect-field 58294 \"100.00\": field holds \"    200.00\""),
              std::string::npos)
        << e.what();
  }
}

TEST_F(KitTest, ScriptChecksReadBackTheScreen) {
  const char* script =
      "expect-title \"VIREL32 - Формиране на заплати\"\n"
      "expect-state 58296 2\n"
      "expect-colour 56014 255 0 0\n"
      "expect-status 2 \"ВАЛУТНА\"\n"
      "expect-menu 58014 grayed\n"
      "expect-focus 58295\n"
      "expect-dialog 58050\n"
      "button 8\n";
  std::string error;
  ASSERT_TRUE(loadScript(script, "run.script", "tilo", view, &error)) << error;
  // The title is padded with blanks at the end, and expect-title still matches without them.
  ASSERT_EQ(windowOpen({"VIREL32 - Формиране на заплати          "_cp, kSalaryMenu, kSalaryDialog}), 0);
  dialogColour(kUnsavedLine, rgb(255, 0, 0), kDefaultColour);
  statusBarLayout({5000, 5000});
  statusBarPut(2, "ВАЛУТНА"_cp);
  menuSetState(kInactiveCommand, 0);
  dialogSetField(kHoursEdit);
  // This one wait runs the seven checks and then the button; a check that failed would throw
  // before the 8 could come back.
  EXPECT_EQ(waitEvent().value1, 8);
}

TEST(ScriptFile, UnreadableLinesAreNamed) {
  struct Case {
    const char* text;
    const char* error;
  };
  const Case cases[] = {
      {"button 1\nbutton\n", "run.script:2: cannot read \"button\""},
      {"\nkey Banana\n", "run.script:2: unknown key \"Banana\""},
      {"type 101 \"open\n", "run.script:1: text without closing quote"},
      {"answer maybe\n", "run.script:1: answer must be"},
      {"program\n", "run.script:1: program needs one name"},
      // Counted over every line, those of other programs too, to the end.
      {"program virel32\nkey Banana\nprogram tilo\nkey F2\nkey F3\nkey Banana\n", "run.script:6: unknown key"},
  };
  for (const Case& c : cases) {
    ScriptView view;
    std::string error;
    EXPECT_FALSE(loadScript(c.text, "run.script", "tilo", view, &error)) << c.text;
    EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
  }
}

// Runs the probe program as a real process with the given environment.
struct ProbeRun {
  // Stays -1 for a process that did not exit normally, for instance one ended by a signal.
  int exitCode = -1;
  std::string transcript;
};

using testing_support::readFile;

class ScriptFileRun : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* resources =
        "dialog 101 200 100 \"Проба\"\n"
        "  edit 110 10 10 80 12 max 20\n"
        "  button 1 10 30 40 14 \"OK\" default\n"
        "end\n"
        "accelerators 1\n"
        "  F5 500\n"
        "end\n";
    std::ofstream(dir.file("probe.res")) << resources;
    // The second copy runs under the name child and looks for a resource file of that name, so it
    // gets the same dialog.
    std::ofstream(dir.file("child.res")) << resources;
  }

  // Writes the script, runs the probe on it to its end and returns the exit code with the
  // transcript.
  ProbeRun run(const std::string& script) {
    std::ofstream(dir.file("run.script")) << script;
    const pid_t pid = fork();
    if (pid == 0) {
      // Set after the fork, so the variables reach the probe and not the test process.
      setenv("ZUNTA_RESOURCE_DIR", dir.path().c_str(), 1);
      setenv("ZUNTA_KIT_SCRIPT", dir.file("run.script").c_str(), 1);
      setenv("ZUNTA_KIT_TRANSCRIPT", dir.file("run.transcript").c_str(), 1);
      // The text "probe" here is argv[0]. The program gets no further argument and so falls back
      // on its default name, which is also probe.
      execl(KIT_SCRIPT_PROBE, "probe", static_cast<char*>(nullptr));
      // Reached only if execl fails. _exit leaves without running the test program's own exit
      // handlers in the copied process.
      _exit(127);
    }
    int status = 0;
    // The transcript is read only after the probe has ended, when it is complete.
    waitpid(pid, &status, 0);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, readFile(dir.file("run.transcript"))};
  }

  testing_support::TempDir dir;
};

TEST_F(ScriptFileRun, DrivesAProgramStartedAsAProcessAndWritesATranscript) {
  const ProbeRun r =
      run("program probe\n"
          "type 110 \"Иван\"\n"
          "key Enter\n"
          "expect-message \"Запиши Иван?\"\n"
          "answer yes\n"
          "expect-status 2 \"Записано: Иван\"\n"
          "key Esc\n");
  EXPECT_EQ(r.exitCode, 0) << r.transcript;
  EXPECT_NE(r.transcript.find("probe: window \"Проба\""), std::string::npos) << r.transcript;
  EXPECT_NE(r.transcript.find("probe: message box \"Zunta Message\" \"Запиши Иван?\""), std::string::npos)
      << r.transcript;
  // The search starts at the slash because the temporary folder before it differs from run to run.
  EXPECT_NE(r.transcript.find("/run.script:5: answer yes"), std::string::npos) << r.transcript;
  EXPECT_NE(r.transcript.find("probe: status 2 \"Записано: Иван\""), std::string::npos) << r.transcript;
  EXPECT_EQ(r.transcript.find("unused"), std::string::npos) << r.transcript;
}

TEST_F(ScriptFileRun, AProgramStartedByAnotherTakesItsOwnLines) {
  const ProbeRun r =
      run("program probe\n"
          "key F5\n"
          "expect-status 2 \"child 0\"\n"
          "key Esc\n"
          "program child\n"
          "type 110 \"дете\"\n"
          "key Enter\n"
          "answer no\n"
          "expect-status 2 \"\"\n"
          "close\n");
  EXPECT_EQ(r.exitCode, 0) << r.transcript;
  const std::size_t childBox = r.transcript.find("child: message box \"Zunta Message\" \"Запиши дете?\"");
  const std::size_t parentStatus = r.transcript.find("probe: status 2 \"child 0\"");
  EXPECT_NE(childBox, std::string::npos) << r.transcript;
  EXPECT_NE(parentStatus, std::string::npos) << r.transcript;
  // Both write to the same transcript, and the parent can only report the exit code after the
  // child has ended, so the child's box has to come first.
  EXPECT_LT(childBox, parentStatus) << r.transcript;
}

TEST_F(ScriptFileRun, AProgramThatWaitsBeyondTheScriptEndsWithTheScreenInTheTranscript) {
  // With no program line the script holds for whatever program reads it. After the typing the
  // probe waits again and finds nothing left.
  const ProbeRun r = run("type 110 \"Иван\"\n");
  EXPECT_EQ(r.exitCode, kScriptFailureExit);
  EXPECT_NE(r.transcript.find("scripted run failed: the program waits for an event"), std::string::npos)
      << r.transcript;
  EXPECT_NE(r.transcript.find("> edit 110 \"Иван\""), std::string::npos) << r.transcript;
}

TEST_F(ScriptFileRun, AWrongCheckEndsTheProgram) {
  // The probe puts "Готов" in part 1 at its start, so the check fails and the Esc after it is
  // never played.
  const ProbeRun r = run("expect-status 1 \"Зает\"\nkey Esc\n");
  EXPECT_EQ(r.exitCode, kScriptFailureExit);
  EXPECT_NE(r.transcript.find("/run.script:1: expect-status 1 \"Зает\": status part holds \"Готов\""),
            std::string::npos)
      << r.transcript;
}

TEST_F(ScriptFileRun, AResourceErrorStopsTheStartWithFileAndLine) {
  // Replaces the file written by SetUp with one whose edit lacks its last number, the height.
  std::ofstream(dir.file("probe.res")) << "dialog 101 200 100\n  edit 110 10 10 80\nend\n";
  const ProbeRun r = run("key Esc\n");
  // The probe returns 1 itself when kit::start fails; no script line has been played by then.
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.transcript.find("probe: " + dir.file("probe.res") + ":2: missing height"), std::string::npos)
      << r.transcript;
}

}  // namespace
}  // namespace kit
