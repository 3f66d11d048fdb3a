// A window's image printed: through the print command an administrator
// names (ZUNTA_PRINT_COMMAND), found where he would look for it, or a word
// why nothing was printed; and on A4 with the ink inside a margin every
// printer can print.
#include <sys/stat.h>

#include <QApplication>
#include <QImage>
#include <QMessageBox>
#include <QTimer>
#include <QtTest/QTest>
#include <filesystem>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "platform/kit_qt/qt_print.h"
#include "platform/kit_qt/qt_view.h"
#include "platform/os/cp1251.h"
#include "platform/os/process.h"
#include "support/in_folder.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"
#include "support/whole_file.h"

namespace kit {
namespace {

using namespace cp1251::literals;

class PrintCommand : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { setenv("QT_QPA_PLATFORM", "offscreen", 0); }
  void SetUp() override { ensureQtApplication(); }

  // A shell script `name` in `folder` that runs `body` with the PDF file as $1.
  std::string script(const std::string& folder, const std::string& name, const std::string& body) {
    const std::string path = folder + "/" + name;
    testing_support::writeFile(path, "#!/bin/sh\n" + body + "\n");
    chmod(path.c_str(), 0755);
    return path;
  }

  // Prints an image with the command named `command`: the question is
  // answered with Enter, and so is each message after it, whose texts are kept.
  int print(const std::string& command) {
    testing_support::ScopedEnv printCommand("ZUNTA_PRINT_COMMAND", command);
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [this] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (box == nullptr) return;
      if (box->icon() != QMessageBox::Question) messages.push_back(box->text().toStdString());
      QTest::keyClick(box, Qt::Key_Return);
    });
    answer.start(10);
    QImage image(400, 300, QImage::Format_RGB32);
    image.fill(Qt::black);
    return printImage(nullptr, image, PrintRequest{200, "Лице"_cp, 100, false},
                      [](const std::function<int()>& work) { return work(); });
  }

  testing_support::TempDir dir;
  std::vector<std::string> messages;
};

TEST_F(PrintCommand, ANameWithoutAPathIsFoundInTheFoldersOfThePath) {
  const std::string bin = dir.file("bin");
  ASSERT_EQ(mkdir(bin.c_str(), 0755), 0);
  script(bin, "office-print", "cp \"$1\" '" + dir.file("printed.pdf") + "'");
  const char* path = std::getenv("PATH");
  testing_support::ScopedEnv searched("PATH", bin + ":" + (path ? path : "/usr/bin"));
  EXPECT_EQ(print("office-print"), 1);
  EXPECT_TRUE(messages.empty()) << messages.front();
  EXPECT_EQ(testing_support::readFile(dir.file("printed.pdf")).substr(0, 5), "%PDF-");
}

// A folder of PATH that is not absolute would be the data folder: a program
// lying there is never taken for the print command.
TEST_F(PrintCommand, ACommandFoundNowhereSaysSoAndPrintsNothing) {
  ASSERT_EQ(mkdir(dir.file("bin").c_str(), 0755), 0);
  script(dir.file("bin"), "office-print", "cp \"$1\" '" + dir.file("printed.pdf") + "'");
  testing_support::ScopedEnv searched("PATH", "bin:/usr/bin");
  testing_support::InFolder here(dir.path());
  EXPECT_EQ(print("office-print"), -1);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].find("Нищо не е отпечатано"), std::string::npos) << messages[0];
  EXPECT_NE(messages[0].find("\"office-print\""), std::string::npos) << messages[0];
  EXPECT_NE(messages[0].find("не е намерена"), std::string::npos) << messages[0];
  EXPECT_FALSE(std::filesystem::exists(dir.file("printed.pdf")));
}

TEST_F(PrintCommand, ACommandThatFailsSaysWithWhichCode) {
  const std::string command = script(dir.path(), "print.sh", "exit 3");
  EXPECT_EQ(print(command), -1);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].find("код 3"), std::string::npos) << messages[0];
}

// The sheet as poppler draws it, 50 dots an inch: dark pixels closer to its
// edge than `mm`, and whether it is A4.
struct SheetInk {
  bool a4 = false;
  int nearEdge = -1, all = -1;
};

SheetInk inkOf(const std::string& pdf, double mm, const std::string& folder) {
  SheetInk out;
  if (os::runAndWait("/usr/bin/pdftoppm", {"-gray", "-r", "50", "-singlefile", pdf, folder + "/sheet"}) != 0)
    return out;
  const std::string bytes = testing_support::readFile(folder + "/sheet.pgm");
  std::istringstream header(bytes);
  std::string magic;
  int width = 0, height = 0, maxValue = 0;
  header >> magic >> width >> height >> maxValue;
  const auto start = static_cast<std::size_t>(header.tellg()) + 1;
  if (magic != "P5" || bytes.size() < start + static_cast<std::size_t>(width * height)) return out;
  out.a4 = std::abs(width - 413) <= 1 && std::abs(height - 585) <= 1;  // 210 x 297 mm
  const int border = static_cast<int>(mm / 25.4 * 50);
  out.nearEdge = out.all = 0;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      if (static_cast<unsigned char>(bytes[start + static_cast<std::size_t>(y * width + x)]) >= 160) continue;
      ++out.all;
      if (x < border || y < border || x >= width - border || y >= height - border) ++out.nearEdge;
    }
  return out;
}

TEST_F(PrintCommand, AnImageLargerThanTheSheetKeepsTheMargin) {
  QImage image(3000, 4000, QImage::Format_RGB32);
  image.fill(Qt::black);
  const std::string pdf = dir.file("window.pdf");
  ASSERT_TRUE(writeImagePdf(image, PrintRequest{200, "Лице"_cp, 100, false}, QString::fromStdString(pdf)));
  const SheetInk ink = inkOf(pdf, 7, dir.path());
  EXPECT_TRUE(ink.a4);
  EXPECT_GT(ink.all, 10000);
  EXPECT_EQ(ink.nearEdge, 0);
}

}  // namespace
}  // namespace kit
