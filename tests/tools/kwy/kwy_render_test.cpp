#include <gtest/gtest.h>

#include <QApplication>
#include <QFontInfo>
#include <QImage>
#include <QMenuBar>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/os/cp1251.h"
#include "platform/os/process.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"
#include "support/whole_file.h"
#include "tools/kwy/qt_application.h"
#include "tools/kwy/report_file.h"
#include "tools/kwy/report_painter.h"
#include "tools/kwy/viewer_window.h"

namespace {

using namespace cp1251::literals;

using kwy_test::ensureApplication;

// Dark pixels inside a rectangle of the image.
int inkIn(const QImage& image, QRect area) {
  int ink = 0;
  area = area.intersected(image.rect());
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) ink += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
  return ink;
}

QImage render(const std::string& cp1251Bytes) { return kwy::RenderReport(kwy::ReadReport(cp1251Bytes)); }

TEST(KwyRendering, TheMonospaceFontIsLiberationMono) {
  ensureApplication();
  const QFontInfo info(kwy::ReportFont(14));
  EXPECT_EQ(info.family().toStdString(), kwy::kFontFamily);
  EXPECT_TRUE(info.fixedPitch());
}

TEST(KwyRendering, CyrillicLettersAreDrawnAsTheirOwnGlyphs) {
  ensureApplication();
  // A font without the letters draws the same box for each; real glyphs of
  // different letters differ, and the same text gives the same picture.
  const QImage zhe = render("ЖЖЖЖ ЖЖЖЖ\r\n"_cp);
  const QImage sha = render("ШШШШ ШШШШ\r\n"_cp);
  const QImage sha2 = render("ШШШШ ШШШШ\r\n"_cp);
  ASSERT_EQ(zhe.size(), sha.size());
  EXPECT_NE(zhe, sha);
  EXPECT_EQ(sha, sha2);
  const kwy::SheetLayout layout = kwy::ScreenLayout(kwy::ReadReport("x\n"));
  const QRect firstLine(static_cast<int>(layout.gap + layout.margin), static_cast<int>(layout.gap + layout.margin),
                        static_cast<int>(9 * layout.charWidth), static_cast<int>(layout.lineHeight));
  EXPECT_GT(inkIn(zhe, firstLine), 20);
}

TEST(KwyRendering, EachPageIsASheetAndTheSetUpLineIsNotShown) {
  ensureApplication();
  const std::string onePage = "      \x12\x12\x12 \r\nтекст\r\n"_cp;
  const QImage one = render(onePage);
  const QImage two = render(onePage + " \f\r\nтекст\r\n"_cp.str());
  const kwy::SheetLayout layout = kwy::ScreenLayout(kwy::ReadReport(onePage));
  EXPECT_EQ(one.width(), two.width());
  // One more sheet and one more gap, give or take the rounding to pixels.
  EXPECT_NEAR(two.height() - one.height(), layout.sheet.height() + layout.gap, 1.0);
  // Only one line of text on the first sheet: the set-up line left no ink.
  const int x = static_cast<int>(layout.gap + layout.margin);
  const int y = static_cast<int>(layout.gap + layout.margin);
  const int w = static_cast<int>(20 * layout.charWidth);
  const int h = static_cast<int>(layout.lineHeight);
  EXPECT_GT(inkIn(one, QRect(x, y, w, h)), 0);
  EXPECT_EQ(inkIn(one, QRect(x, y + h, w, 5 * h)), 0);
}

TEST(KwyWindow, ShowsTheReportUnderItsFileNameWithPrintAndClose) {
  ensureApplication();
  kwy::ViewerWindow window(kwy::ReadReport("Ред\r\n"_cp), QStringLiteral("/tmp/PRN07.kwy"));
  EXPECT_EQ(window.windowTitle().toStdString(), "KWY - PRN07.kwy");
  std::vector<std::string> actions;
  for (QAction* menu : window.menuBar()->actions())
    for (QAction* action : menu->menu()->actions())
      if (!action->isSeparator()) actions.push_back(action->text().toStdString());
  EXPECT_EQ(actions, (std::vector<std::string>{"&Печат...", "Запис като P&DF...", "&Затвори"}));
  const QImage face = window.grab().toImage();
  EXPECT_FALSE(face.isNull());
}

// The viewer program as the channel starts it, drawing into files.
class KwyProgram : public ::testing::Test {
 protected:
  std::string program() const { return std::string(KWY_PROGRAM_DIR) + "/kwy"; }
  std::string writeReport(const std::string& bytes) {
    const std::string path = dir.file("PRN03.kwy");
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }
  testing_support::TempDir dir;
};

TEST_F(KwyProgram, DrawsAFixtureReportIntoAPngThatShowsTheCyrillicText) {
  ensureApplication();
  const std::string report = std::string(KWY_FIXTURE_REPORT);
  const std::string png = dir.file("report.png");
  ASSERT_EQ(os::runAndWait(program(), {"--png", png, report}), 0);
  QImage shown(QString::fromStdString(png));
  ASSERT_FALSE(shown.isNull());
  const std::string bytes = testing_support::readFile(report);
  // The same pages as drawn here: two sheets with the text of the report.
  const QImage expected = kwy::RenderReport(kwy::ReadReport(bytes));
  EXPECT_EQ(shown.size(), expected.size());
  EXPECT_EQ(shown.convertToFormat(QImage::Format_RGB32), expected);
  EXPECT_EQ(kwy::ReadReport(bytes).pages.size(), 2u);
}

TEST_F(KwyProgram, PrintsIntoAPdfFileASheetForEachPage) {
  const std::string pdf = dir.file("report.pdf");
  ASSERT_EQ(os::runAndWait(program(), {"--pdf", pdf, std::string(KWY_FIXTURE_REPORT)}), 0);
  const std::string bytes = testing_support::readFile(pdf);
  EXPECT_EQ(bytes.substr(0, 5), "%PDF-");
  std::size_t sheets = 0;
  for (std::size_t at = bytes.find("/Type /Page"); at != std::string::npos; at = bytes.find("/Type /Page", at + 1))
    if (bytes.compare(at, 12, "/Type /Pages") != 0) ++sheets;
  EXPECT_EQ(sheets, 2u);
}

TEST_F(KwyProgram, AScriptedRunNotesTheReportAndEndsAtOnce) {
  const std::string report = writeReport("text\r\n");
  const std::string transcript = dir.file("transcript.txt");
  int exit = -1;
  {
    testing_support::ScopedEnv script("ZUNTA_KIT_SCRIPT", dir.file("script.txt"));
    testing_support::ScopedEnv transcriptFile("ZUNTA_KIT_TRANSCRIPT", transcript);
    exit = os::runAndWait(program(), {report});
  }
  EXPECT_EQ(exit, 0);
  std::ifstream in(transcript);
  std::string line;
  std::getline(in, line);
  EXPECT_EQ(line, "kwy: report " + report);
}

TEST_F(KwyProgram, WrongArgumentsAMissingReportAndNoDisplay) {
  ensureApplication();  // the viewer inherits the offscreen platform
  EXPECT_EQ(os::runAndWait(program(), {}), 2);
  EXPECT_EQ(os::runAndWait(program(), {"--png"}), 2);
  EXPECT_EQ(os::runAndWait(program(), {"--png", dir.file("x.png"), dir.file("missing.kwy")}), 1);
  EXPECT_FALSE(std::filesystem::exists(dir.file("x.png")));
  // Without a display nobody could close a window or a message box: the
  // viewer says so and ends at once, with 1 (the report was not shown).
  EXPECT_EQ(os::runAndWait(program(), {dir.file("missing.kwy")}), 1);
  EXPECT_EQ(os::runAndWait(program(), {writeReport("text\r\n")}), 1);
}

}  // namespace
