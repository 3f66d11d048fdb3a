// The debit-card dialog of the reports program on an X server with a window
// manager (Xvfb 1280 x 1024 and openbox), the real program driven by the
// mouse and keys as a hand drives them: one click on a bank, or an arrow key
// in the list, chooses it, and "Файл за банка" makes its list at once.
#include <sstream>
#include <string>

#include <QImage>

#include "platform/os/process.h"
#include "support/on_display.h"
#include "support/scoped_env.h"
#include "support/scripted_programs.h"
#include "support/wait_until.h"
#include "support/window_pixels.h"
#include "support/x_display.h"
#include "wz32_fixture.h"

namespace wz32_test {
namespace {

using testing_support::waitUntil;

// Places in the dialog's own pixels (Courier New 12: 2.5 pixels a unit
// across, 2.25 down): the first row of the bank list, the file button.
constexpr int kFirstBankX = 100, kFirstBankY = 136;
const QRect kFileButton(425, 288, 345, 40);

class Wz32Desktop : public testing_support::OnDisplay<Wz32Test> {
 protected:
  // The reports program of the test's folder, with its windows on the test's display.
  void start(testing_support::ScriptedPrograms& programs) {
    unsetenv("ZUNTA_KIT_SCRIPT");
    pid = programs.start("wz32", {"vr4-03.26", "03"});
    ASSERT_GT(pid, 0);
  }
  // The bank of every line of the work list, as one text ("22" for two
  // payments to bank 2); empty while there is none.
  std::string workListBanks() const {
    std::string banks;
    std::istringstream lines(print_test::readFile(dir.file("BANKI.LST")));
    for (std::string line; std::getline(lines, line);) banks += line.substr(0, 1);
    return banks;
  }
  // The bank's code names no file layout: the clerk is told, and says OK.
  void answerNoLayout() {
    const unsigned long box = display.waitForWindow("^Zunta message");
    ASSERT_NE(box, 0u);
    ASSERT_TRUE(display.pressKeys(box, {"Return"}));
    ASSERT_TRUE(display.waitForNoWindow("^Zunta message"));
  }
};

TEST_F(Wz32Desktop, OneClickOrAnArrowKeyChoosesTheBank) {
  testing_support::ScriptedPrograms programs(dir.path(), {{"wz32", WZ32_PROGRAM}, {"KWY.EXE", KWY_RECORDER}});
  testing_support::ScopedEnv record("KWY_RECORD", dir.file("starts.txt"));
  start(programs);
  const unsigned long main = display.waitForWindow("^Virel32 - Справки");
  ASSERT_NE(main, 0u);
  ASSERT_TRUE(testing_support::waitForPainted(main));
  // The sixth button of the face: "Извлечения за Деб.Карти".
  ASSERT_TRUE(display.pressKeys(main, {"Tab", "Tab", "Tab", "Tab", "Tab", "Return"}));
  const unsigned long dialog = display.waitForWindow("Извадка за Деб.карти");
  ASSERT_NE(dialog, 0u);
  ASSERT_TRUE(testing_support::waitForPainted(dialog));

  // The first bank, selected as the dialog opens, clicked once: the grey
  // file button becomes one to press, and it makes the first bank's list.
  const QImage grey = testing_support::shownImage(dialog).copy(kFileButton);
  ASSERT_TRUE(display.heldClick(dialog, kFirstBankX, kFirstBankY));
  EXPECT_TRUE(waitUntil([&] { return testing_support::shownImage(dialog).copy(kFileButton) != grey; }))
      << "the file button stays as it was";
  ASSERT_TRUE(display.heldClick(dialog, kFileButton.center().x(), kFileButton.center().y()));
  answerNoLayout();
  EXPECT_EQ(workListBanks(), "11");

  // Back in the list, Down: the second bank is the one chosen.
  ASSERT_TRUE(display.heldClick(dialog, kFirstBankX, kFirstBankY));
  ASSERT_TRUE(display.waitForFocus(dialog));
  ASSERT_TRUE(display.holdKeys({"Down"}));
  ASSERT_TRUE(display.heldClick(dialog, kFileButton.center().x(), kFileButton.center().y()));
  answerNoLayout();
  EXPECT_EQ(workListBanks(), "22");
}

}  // namespace
}  // namespace wz32_test
