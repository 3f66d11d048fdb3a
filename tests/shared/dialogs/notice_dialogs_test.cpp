// The notice, question and wait dialogs through the kit's scripted view, with
// the shared resources of the source tree.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/kit/kit.h"
#include "platform/kit/script_view.h"
#include "platform/os/cp1251.h"
#include "shared/dialogs/message_dialogs.h"
#include "support/whole_file.h"

namespace dialogs_test {
namespace {

using namespace cp1251::literals;
using namespace dialogs;

// Gives each test a kit running on the real shared resources with a scripted view in place of a
// user. If the resources do not parse, the ASSERT leaves SetUp and the test body is not run, but
// TearDown still is.
class NoticeDialogs : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string text = testing_support::readFile(std::string(ZUNTA_TEST_SOURCE_DIR) + "/resources/shared.res");
    kit::Resources resources;
    kit::ResourceError error;
    ASSERT_TRUE(kit::parseResources(text, "shared.res", resources, error)) << error.text();
    kit::installView(&view);
    kit::start(std::move(resources));
  }
  void TearDown() override {
    kit::model().reset();
    // The kit holds a pointer to a member of this fixture, so it must let go before the fixture is
    // destroyed.
    kit::installView(nullptr);
  }
  // Makes a check for the script: an empty string means the field reads as wanted, any other text
  // is the complaint. The values are captured by copy because the check runs later, while the
  // dialog is up.
  static std::function<std::string(const kit::Model&)> fieldReads(int dialog, int field, std::string text) {
    return [=](const kit::Model& m) -> std::string {
      const kit::Dialog* d = m.dialog(dialog);
      if (!d || !d->control(field)) return "no field " + std::to_string(field);
      return d->control(field)->text == text ? std::string() : "field reads \"" + d->control(field)->text + "\"";
    };
  }
  kit::ScriptView view;
};

TEST_F(NoticeDialogs, FiveLinesOfFifty) {
  std::string text;
  // 250 characters, a different letter for each fifty, so a line cut at the wrong place shows a
  // foreign letter.
  for (char c : std::string("ABCDE")) text += std::string(50, c);
  // The steps are queued before the dialog is shown, because the call returns once it is closed.
  view.expect("line 1", fieldReads(kFiveLineDialog, kFirstNoticeLine, std::string(50, 'A')))
      .expect("line 5", fieldReads(kFiveLineDialog, kFirstNoticeLine + 4, std::string(50, 'E')))
      .button(1);
  dialogs::ShowFiveLineDialog(0, text);
  // Nothing left over proves that the dialog really went through the whole script.
  EXPECT_EQ(view.remaining(), 0u);
  EXPECT_EQ(kit::model().dialog(kFiveLineDialog), nullptr) << "unloaded when closed";
}

TEST_F(NoticeDialogs, QuestionAnswers) {
  struct Case {
    bool yes;
    int answer;
  };
  // Button 1 answers -1; closing the window without a button answers 0.
  for (Case c : {Case{true, -1}, Case{false, 0}}) {
    view.expect("question",
                fieldReads(kQuestionDialog, kQuestionText, "Да изтрия ли записа?                    "_cp.str()));
    if (c.yes)
      view.button(1);
    else
      view.close();
    // Neither of the two possible answers, so a call that leaves it untouched is caught.
    int answer = 7;
    dialogs::AskOneLineQuestion(0, answer, "Да изтрия ли записа?"_cp);
    EXPECT_EQ(answer, c.answer);
  }
}

// Unlike the other dialogs this one needs no script: the call returns with the window still
// loaded, and a second call with false unloads it.
TEST_F(NoticeDialogs, WaitWindowComesAndGoes) {
  dialogs::ShowWaitDialog(0, true);
  ASSERT_NE(kit::model().dialog(kWaitDialog), nullptr);
  dialogs::ShowWaitDialog(0, false);
  EXPECT_EQ(kit::model().dialog(kWaitDialog), nullptr);
}

// Runs without the fixture, so no view or resources are set up. The default letter makes no
// difference to the result, be it Latin, lower case, unrelated or Cyrillic.
TEST(AskYesNo, AnswersTheDefault) {
  for (char c : {'N', 'y', 'x'}) EXPECT_EQ(dialogs::AskYesNo(1, 1, c), dialogs::YesNoAnswer::AsDefault);
  EXPECT_EQ(dialogs::AskYesNo(1, 1, "д"_cp.data[0]), dialogs::YesNoAnswer::AsDefault);
}

}  // namespace
}  // namespace dialogs_test
