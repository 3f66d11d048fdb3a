// The whole copy centre run in-process against the scripted kit: the copy
// with and without the conversion, the file dialogs, the results and what a
// failed copy leaves behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/kit/kit.h"
#include "platform/kit/script_view.h"
#include "platform/os/cp1251.h"
#include "support/in_folder.h"
#include "support/temp_dir.h"
#include "support/whole_file.h"
#include "tools/tx32/run_tx32.h"
#include "tools/tx32/window.h"

namespace {

using namespace cp1251::literals;

using testing_support::readFile;
using testing_support::writeFile;

// Holds each of the 256 byte values once, in rising order, so the byte at offset n has the value
// n. Zero, CR, LF and the values from 0x80 up are all in it, so a copy that treated its input as
// text or stopped at a zero would not match.
std::string everyByte() {
  std::string bytes;
  for (int b = 0; b < 256; ++b) bytes.push_back(static_cast<char>(b));
  return bytes;
}

// Worked out by hand from the rule: 0x80..0xBF move up by 0x40.
std::string everyByteConverted() {
  // The result is not a rearrangement of the input: 0x80 becomes 0xC0 and 0xBF becomes 0xFF, while
  // 0xC0..0xFF stay as they are. The values 0xC0..0xFF therefore stand in it twice and 0x80..0xBF
  // not at all.
  std::string bytes;
  for (int b = 0; b < 256; ++b) bytes.push_back(static_cast<char>(b >= 0x80 && b <= 0xBF ? b + 0x40 : b));
  return bytes;
}

// Runs the copy centre inside the test process, with the temporary folder as working folder. A
// test queues the user's answers on the view first, because run() comes back only when the program
// has ended, and afterwards reads the view's records and the controls left in the kit's model.
class CopyCentre : public ::testing::Test {
 protected:
  // The model is shared by the whole process, so whatever an earlier test left in it has to go
  // before this one reads its fields.
  void SetUp() override {
    setenv("ZUNTA_RESOURCE_DIR", TX32_RESOURCE_DIR, 1);
    kit::model().reset();
    kit::installView(&view);
  }
  // The kit holds a plain pointer to the view member, so it is taken back here, before the fixture
  // and its view are destroyed.
  void TearDown() override { kit::installView(nullptr); }

  int run(const std::vector<std::string>& arguments) { return tx32::WinMain(arguments); }
  std::vector<std::string> messages() const {
    std::vector<std::string> out;
    for (const auto& box : view.messageBoxes()) out.push_back(box.request.text);
    return out;
  }
  // Null when the dialog or the control is not in the model. fieldText() turns that into "?", so a
  // missing control shows as a failed comparison and not as a crash.
  const kit::Control* field(int id) const { return kit::model().findControl(tx32::kCopyDialog, id); }
  std::string fieldText(int id) const { return field(id) ? field(id)->text : "?"; }

  // The order of these members matters: `here` is built from the path of `dir`, and as members are
  // destroyed in reverse, it goes before the folder does.
  testing_support::TempDir dir;
  testing_support::InFolder here{dir.path()};
  kit::ScriptView view;
};

// Two names and no switch: nothing is asked, and the one scripted answer is for the closing
// message.
TEST_F(CopyCentre, APlainCopyKeepsEveryByteAndSaysSo) {
  writeFile(dir.file("a.txt"), everyByte());
  view.answer(kit::Answer::Ok);
  EXPECT_EQ(run({"a.txt", "b.txt"}), 0);

  EXPECT_EQ(readFile(dir.file("b.txt")), everyByte());
  ASSERT_EQ(view.messageBoxes().size(), 1u);
  const kit::MessageBoxRequest& box = view.messageBoxes()[0].request;
  EXPECT_EQ(box.text, " tx32 - Копирането е успешно. Продължете с <Esc>"_cp.str());
  EXPECT_EQ(box.title, "Zunta Ltd.");
  EXPECT_EQ(box.icon, kit::Icon::Information);
  EXPECT_EQ(view.sounds(), std::vector<std::string>{tx32::kInformationSound});
  EXPECT_TRUE(view.fileDialogs().empty());
  EXPECT_EQ(fieldText(tx32::kActionField), "Copy any format file with no converting");
  EXPECT_EQ(fieldText(tx32::kInputField), dir.file("a.txt"));
  EXPECT_EQ(fieldText(tx32::kOutputField), dir.file("b.txt"));
  EXPECT_EQ(fieldText(tx32::kStatusField), "К о п и р а н и  100 %"_cp.str());
  EXPECT_EQ(field(tx32::kStatusField)->state, kit::Enabled);
  // CopyProgress by itself would bring 256 bytes only to 86, moving at bytes 1, 4, 7 and so on up
  // to 256. The full bar therefore has to be set when the copy is done.
  EXPECT_EQ(field(tx32::kProgressBar)->value, 100);
  EXPECT_EQ(field(tx32::kProgressBar)->state, kit::Enabled);
  EXPECT_EQ(field(tx32::kProgressBar)->textColour, kit::rgb(255, 0, 0));
  const kit::Dialog* window = kit::model().dialog(tx32::kCopyDialog);
  ASSERT_TRUE(window);
  EXPECT_EQ(window->title, "Zunta Copy Center");
  EXPECT_EQ(window->x, 100);
  EXPECT_EQ(window->y, 150);
}

// With /C the second argument is only a proposal. The user picks another file, and the checks
// below want the converted bytes there and no file under the proposed name.
TEST_F(CopyCentre, TheConversionAsksForTheOutputAndTurnsDosCyrillicIntoWindows) {
  writeFile(dir.file("dos.txt"), everyByte());
  std::filesystem::create_directory(dir.file("out"));
  view.chooseFile(dir.file("out/win.txt"));
  view.answer(kit::Answer::Ok);
  EXPECT_EQ(run({"dos.txt", "proposed.txt", "/C"}), 0);

  EXPECT_EQ(readFile(dir.file("out/win.txt")), everyByteConverted());
  EXPECT_FALSE(std::filesystem::exists(dir.file("proposed.txt")));
  EXPECT_EQ(fieldText(tx32::kActionField), "Copy \"DOS format\" file into \"Windows format\" file");
  EXPECT_EQ(fieldText(tx32::kOutputField), dir.file("out/win.txt"));
  ASSERT_EQ(view.fileDialogs().size(), 1u);
  EXPECT_TRUE(view.fileDialogs()[0].save);
  EXPECT_EQ(messages(), std::vector<std::string>{tx32::ResultText(tx32::Result::Copied)});
}

TEST_F(CopyCentre, TheBankFileGoesWhereTheUserSaysWithTextFilesProposed) {
  writeFile(dir.file("slr.lst"), "0001 ИВАНОВ\r\n"_cp.str());
  view.chooseFile(dir.file("bank.txt"));
  view.answer(kit::Answer::Ok);
  EXPECT_EQ(run({"slr.lst", "bank.txt", "/o"}), 0);

  ASSERT_EQ(view.fileDialogs().size(), 1u);
  const kit::FileDialogRequest& save = view.fileDialogs()[0];
  EXPECT_EQ(save.name, dir.file("bank.txt"));
  // The filter index counts from 1 and the vector from 0, so index 1 is filters[0], looked at in
  // the next line.
  EXPECT_EQ(save.filterIndex, 1);
  EXPECT_EQ(save.filters[0].description, "Text Files");
  EXPECT_EQ(readFile(dir.file("bank.txt")), "0001 ИВАНОВ\r\n"_cp.str());
}

// The two choices are used in the order they are queued: first the input, then the output.
TEST_F(CopyCentre, WithoutArgumentsItAsksForBothFilesAndConverts) {
  writeFile(dir.file("in.txt"), "\x80\xA0 ok");
  view.chooseFile(dir.file("in.txt"));
  view.chooseFile(dir.file("out.txt"));
  view.answer(kit::Answer::Ok);
  EXPECT_EQ(run({}), 0);

  ASSERT_EQ(view.fileDialogs().size(), 2u);
  EXPECT_EQ(view.fileDialogs()[0].title, "Изберете файл"_cp.str());
  EXPECT_EQ(view.fileDialogs()[0].filterIndex, 4);
  // 0x80 + 0x40 = 0xC0 and 0xA0 + 0x40 = 0xE0; the space and the letters lie below 0x80 and stay.
  EXPECT_EQ(readFile(dir.file("out.txt")), "\xC0\xE0 ok");
}

// The file a.txt is never created: with /i the first argument only supplies the name in the
// dialog's title, and the chosen file is the one copied.
TEST_F(CopyCentre, AskingForTheInputProposesTheGivenOne) {
  writeFile(dir.file("other.txt"), "other");
  view.chooseFile(dir.file("other.txt"));
  view.answer(kit::Answer::Ok);
  EXPECT_EQ(run({"a.txt", "b.txt", "/i"}), 0);

  ASSERT_EQ(view.fileDialogs().size(), 1u);
  EXPECT_EQ(view.fileDialogs()[0].title, "Избери файл \""_cp.str() + dir.file("a.txt") + "\"");
  EXPECT_EQ(readFile(dir.file("b.txt")), "other");
}

// No answer is queued, since no message box may come. Cancelling counts as a normal end, so the
// exit code is 0 as well.
TEST_F(CopyCentre, CancellingADialogEndsWithTheSoundAloneAndTouchesNothing) {
  writeFile(dir.file("slr.lst"), "new");
  writeFile(dir.file("bank.txt"), "old");
  view.cancelFile();
  EXPECT_EQ(run({"slr.lst", "bank.txt", "/o"}), 0);
  EXPECT_TRUE(view.messageBoxes().empty());
  EXPECT_EQ(view.sounds(), std::vector<std::string>{tx32::kInformationSound});
  EXPECT_EQ(readFile(dir.file("bank.txt")), "old");
}

TEST_F(CopyCentre, RefusalsAndFailuresEachShowTheirResult) {
  writeFile(dir.file("a.txt"), "source");
  writeFile(dir.file("kept.txt"), "kept");
  std::filesystem::create_directory(dir.file("folder"));
  struct Case {
    std::vector<std::string> arguments;
    tx32::Result result;
  } cases[] = {
      {{"a.txt", "A.TXT"}, tx32::Result::SameFile},
      {{"a.txt", "./a.txt"}, tx32::Result::SameFile},
      {{"a.txt", "b.txt", "/ox"}, tx32::Result::BadArguments},
      {{"a.txt"}, tx32::Result::BadArguments},
      {{"missing.txt", "c.txt"}, tx32::Result::IoError},
      {{"a.txt", "folder"}, tx32::Result::IoError},               // the target is a folder
      {{"a.txt", "nowhere/c.txt"}, tx32::Result::IoError},        // in a folder that does not exist
      {{"a.txt", "/proc/tx32-copy.txt"}, tx32::Result::IoError},  // where nobody may write
      {{"folder", "kept.txt"}, tx32::Result::IoError},            // the source cannot be read
  };
  // Each case gets its own view and an empty model, so that exactly one message box can be
  // demanded and no field text is carried over from the case before.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments[0] + (c.arguments.size() > 1 ? " " + c.arguments[1] : ""));
    kit::ScriptView fresh;
    kit::installView(&fresh);
    kit::model().reset();
    fresh.answer(kit::Answer::Ok);
    // The exit code is the numeric value of the result itself.
    EXPECT_EQ(run(c.arguments), static_cast<int>(c.result));
    ASSERT_EQ(fresh.messageBoxes().size(), 1u);
    // A failed copy says why, as the system gives it.
    const std::string& shown = fresh.messageBoxes()[0].request.text;
    // The message is the result's text, a line break of two characters and then the reason. The
    // reason's wording belongs to the system, so the test only asks that something follows the
    // break.
    if (c.result == tx32::Result::IoError) {
      EXPECT_EQ(shown.substr(0, tx32::ResultText(c.result).size() + 2), tx32::ResultText(c.result) + "\r\n");
      EXPECT_GT(shown.size(), tx32::ResultText(c.result).size() + 2);
    } else {
      EXPECT_EQ(shown, tx32::ResultText(c.result));
    }
    // Whenever the arguments were accepted, the status field must end as a single space, with no
    // percentage left standing after a copy that did not happen.
    if (c.result != tx32::Result::BadArguments) {
      EXPECT_EQ(fieldText(tx32::kStatusField), " ");
    }
  }
  // The last case's view went out of scope with the loop, so the kit must be given one that still
  // exists.
  kit::installView(&view);
  // Nothing was lost or left behind: the source, the old target and no
  // half-made copy beside them.
  EXPECT_EQ(readFile(dir.file("a.txt")), "source");
  // This was the target of the copy whose source is a folder: a source that cannot be read must
  // not cost the user the old target.
  EXPECT_EQ(readFile(dir.file("kept.txt")), "kept");
  EXPECT_FALSE(std::filesystem::exists(dir.file("c.txt")));
  std::vector<std::string> names;
  // Directory entries come in no fixed order, hence the sort. Comparing the whole list finds a
  // leftover under whatever name it was given.
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"a.txt", "folder", "kept.txt"}));
}

// With no bytes there is no progress step at all, yet the status must still reach 100 % and the
// old contents of the target must be gone.
TEST_F(CopyCentre, AnEmptyFileGivesAnEmptyCopyAtOneHundredPerCent) {
  writeFile(dir.file("empty.txt"), "");
  writeFile(dir.file("out.txt"), "old contents");
  view.answer(kit::Answer::Ok);
  EXPECT_EQ(run({"empty.txt", "out.txt"}), 0);
  EXPECT_EQ(readFile(dir.file("out.txt")), "");
  EXPECT_EQ(fieldText(tx32::kStatusField), "К о п и р а н и  100 %"_cp.str());
  EXPECT_EQ(messages(), std::vector<std::string>{tx32::ResultText(tx32::Result::Copied)});
}

}  // namespace
