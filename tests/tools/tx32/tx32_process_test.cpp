// The copy centre as the main program starts it: asked first, then run as a
// process of its own from the program folder with the declaration file, the
// proposed name and "/o", and driven by a script file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "main/virel32/archive/copy_centre.h"
#include "platform/kit/kit.h"
#include "platform/kit/script_view.h"
#include "platform/os/cp1251.h"
#include "shared/connections/shared_resources.h"
#include "support/in_folder.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"
#include "support/whole_file.h"

namespace {

using namespace cp1251::literals;

using testing_support::readFile;

using testing_support::ScopedEnv;

// The main program hands `NRA62007.txt` of `dir` to the real copy centre,
// which follows `script`; returns the copy centre's transcript. `view` holds
// the main program's answers and, afterwards, its message boxes.
std::string CopyDeclarationThroughTheCopyCentre(testing_support::TempDir& dir, const std::string& script,
                                                const std::string& bulstat, kit::ScriptView& view) {
  testing_support::TempDir programDir;
  std::filesystem::create_symlink(TX32_PROGRAM, programDir.file("tx32"));
  std::ofstream(dir.file("script.txt")) << script;
  testing_support::InFolder here(dir.path());
  ScopedEnv resources("ZUNTA_RESOURCE_DIR", TX32_RESOURCE_DIR);
  ScopedEnv folder("ZUNTA_PROGRAM_DIR", programDir.path());
  kit::model().reset();
  kit::installView(&view);
  if (kit::start("virel32") == 0 && connections::LoadSharedResources() == connections::ResourceLoad::Loaded) {
    ScopedEnv scriptFile("ZUNTA_KIT_SCRIPT", dir.file("script.txt"));
    ScopedEnv transcript("ZUNTA_KIT_TRANSCRIPT", dir.file("transcript.txt"));
    virel32::StartCopyCentre(virel32::Declaration6CopyArguments(bulstat), virel32::Declaration6CopyFailure(), 0);
  } else {
    ADD_FAILURE() << "the main program's kit or shared resources did not start";
  }
  kit::installView(nullptr);
  return readFile(dir.file("transcript.txt"));
}

TEST(CopyCentreProcess, TheMainProgramHandsTheDeclarationFileToTheUser) {
  testing_support::TempDir dir, userFolder;
  const std::string declaration = "НРА 6 ДЕКЛАРАЦИЯ\r\n"_cp.str() + "\x80\xBF\xC0";
  std::ofstream(dir.file("NRA62007.txt"), std::ios::binary) << declaration;
  const std::string target = userFolder.file("NRA62007_831234567.txt");
  kit::ScriptView view;
  view.button(1);  // "Да запиша ли файл за  НОИ ?": yes
  const std::string log = CopyDeclarationThroughTheCopyCentre(dir,
                                                              "program tx32\n"
                                                              "expect-title \"Zunta Copy Center\"\n"
                                                              "expect-field 1009 \"" +
                                                                  dir.file("NRA62007.txt") +
                                                                  "\"\n"
                                                                  "file \"" +
                                                                  target +
                                                                  "\"\n"
                                                                  "answer ok\n",
                                                              "831234567", view);

  EXPECT_TRUE(view.messageBoxes().empty()) << log;  // no " Error": the copy centre ended with 0
  EXPECT_EQ(readFile(target), declaration) << log;
  EXPECT_NE(log.find("tx32: save file dialog"), std::string::npos) << log;
  EXPECT_NE(log.find("Копирането е успешно"), std::string::npos) << log;
  EXPECT_EQ(log.find("scripted run failed"), std::string::npos) << log;
  EXPECT_EQ(log.find("unused"), std::string::npos) << log;
}

// A copy that cannot be made (the chosen folder does not exist): the copy
// centre says why and ends with a code other than 0, so the main program
// reports the failure too.
TEST(CopyCentreProcess, AFailedCopyEndsWithACodeOtherThanZeroAndIsReported) {
  testing_support::TempDir dir;
  std::ofstream(dir.file("NRA62007.txt"), std::ios::binary) << "line\r\n";
  kit::ScriptView view;
  view.button(1);
  view.answer(kit::Answer::Ok);
  const std::string log = CopyDeclarationThroughTheCopyCentre(
      dir, "program tx32\nfile \"" + dir.file("missing/NRA62007_1.txt") + "\"\nanswer ok\n", "1", view);

  EXPECT_NE(log.find("Входно/Изходна Грешка"), std::string::npos) << log;
  EXPECT_NE(log.find("файлът или папката липсва"), std::string::npos) << log;
  ASSERT_EQ(view.messageBoxes().size(), 1u) << log;
  EXPECT_EQ(view.messageBoxes()[0].request.text, virel32::Declaration6CopyFailure());
}

}  // namespace
