// kitrender run as the program it is: pictures of a Cyrillic dialog and of a
// main window, and the answers to wrong arguments.
#include <cstdio>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include <QImage>

#include "platform/os/process.h"
#include "support/temp_dir.h"

namespace {

const char* const kResources = R"(dialog 200 200 90 "Данни за лицето" font "MS Sans Serif" 8
  label 0 8 10 60 10 "Име, презиме:"
  edit 10 70 8 120 12
  combo 11 70 26 120 60 item "Счетоводител"
  checkbox 12 8 44 120 10 "Пенсионер"
  button 1 70 70 55 14 "Запиши" default
  button 2 135 70 55 14 "Отказ"
end
menu 300
  popup "&Файл"
    item 401 "&Отвори" key "Ctrl+O"
  end
end
)";

class KitRender : public ::testing::Test {
 protected:
  void SetUp() override {
    std::ofstream(dir.file("probe.res")) << kResources;
    program = KITRENDER;
  }

  int run(const std::vector<std::string>& args) { return os::runAndWait(program, args); }

  testing_support::TempDir dir;
  std::string program;
};

TEST_F(KitRender, DrawsADialogInItsDialogUnitsWithItsCaption) {
  ASSERT_EQ(run({dir.file("probe.res"), "200", dir.file("dialog.png")}), 0);
  QImage picture;
  ASSERT_TRUE(picture.load(QString::fromStdString(dir.file("dialog.png"))));
  // 200 x 90 dialog units of an 8-point sans: about 300 x 146 pixels, and
  // the caption strip above them.
  EXPECT_GT(picture.width(), 250);
  EXPECT_LT(picture.width(), 400);
  EXPECT_GT(picture.height(), 140);
  EXPECT_LT(picture.height(), 220);
  // Not one colour all over: something was drawn.
  const QRgb first = picture.pixel(picture.width() / 2, picture.height() / 2);
  bool varied = false;
  for (int y = 0; y < picture.height() && !varied; y += 3)
    for (int x = 0; x < picture.width() && !varied; x += 3) varied = picture.pixel(x, y) != first;
  EXPECT_TRUE(varied);
}

TEST_F(KitRender, DrawsAMainWindowWithMenuAndFace) {
  ASSERT_EQ(run({"--window", "300", "--title", "Заплати", dir.file("probe.res"), "200", dir.file("window.png")}), 0);
  QImage window, dialog;
  ASSERT_TRUE(window.load(QString::fromStdString(dir.file("window.png"))));
  ASSERT_EQ(run({dir.file("probe.res"), "200", dir.file("dialog.png")}), 0);
  ASSERT_TRUE(dialog.load(QString::fromStdString(dir.file("dialog.png"))));
  EXPECT_GT(window.height(), dialog.height());  // the menu bar
}

TEST_F(KitRender, WrongArgumentsAndMissingDialogsFail) {
  EXPECT_EQ(run({dir.file("probe.res"), "200"}), 2);
  EXPECT_EQ(run({dir.file("probe.res"), "two", dir.file("x.png")}), 2);
  EXPECT_EQ(run({dir.file("probe.res"), "999", dir.file("x.png")}), 1);
  EXPECT_EQ(run({dir.file("missing.res"), "200", dir.file("x.png")}), 1);
  EXPECT_EQ(run({"--window", "301", dir.file("probe.res"), "0", dir.file("x.png")}), 1);
  EXPECT_EQ(std::fopen(dir.file("x.png").c_str(), "rb"), nullptr);
}

}  // namespace
