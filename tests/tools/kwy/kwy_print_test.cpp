// Printed reports: one sheet for each page of the report, whatever the page's
// length and width, with the ink inside a margin every printer can print,
// and the choices of the print dialog (orientation, pages) kept. The
// reports are the suite's own, as their programs' tests hold them; the PDF
// files are read back with poppler (pdftotext, pdftoppm).
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/os/cp1251.h"
#include "platform/os/process.h"
#include "support/temp_dir.h"
#include "support/whole_file.h"
#include "tools/kwy/print_dialog_texts.h"
#include "tools/kwy/print_setup.h"
#include "tools/kwy/qt_application.h"
#include "tools/kwy/report_file.h"
#include "tools/kwy/report_painter.h"

namespace {

using namespace cp1251::literals;

std::string suiteReport(const std::string& path) {
  return testing_support::readFile(std::string(ZUNTA_TEST_SOURCE_DIR) + "/tests/" + path);
}

// A poppler tool; they come with poppler-utils, which scripts/setup.sh installs.
std::string poppler(const std::string& name) { return "/usr/bin/" + name; }

std::size_t pdfPages(const std::string& pdf) {
  const std::string bytes = testing_support::readFile(pdf);
  std::size_t sheets = 0;
  for (std::size_t at = bytes.find("/Type /Page"); at != std::string::npos; at = bytes.find("/Type /Page", at + 1))
    if (bytes.compare(at, 12, "/Type /Pages") != 0) ++sheets;
  return sheets;
}

// Words of a text, each line's words joined by one blank, blank lines left out.
std::vector<std::string> textLines(const std::vector<std::string>& lines) {
  std::vector<std::string> out;
  for (const std::string& line : lines) {
    std::istringstream words(line);
    std::string word, joined;
    while (words >> word) joined += (joined.empty() ? "" : " ") + word;
    if (!joined.empty()) out.push_back(joined);
  }
  return out;
}

// The text pdftotext reads on sheet `sheet` (from 1), in the order it was
// drawn (its layout mode guesses the blanks between columns and sometimes
// loses one).
std::vector<std::string> sheetText(const std::string& pdf, std::size_t sheet, const std::string& folder) {
  const std::string text = folder + "/sheet.txt";
  const std::string n = std::to_string(sheet);
  if (os::runAndWait(poppler("pdftotext"), {"-raw", "-enc", "UTF-8", "-f", n, "-l", n, pdf, text}) != 0) return {};
  std::vector<std::string> lines;
  std::istringstream in(testing_support::readFile(text));
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return textLines(lines);
}

// A sheet as a grey image at `dpi` dots an inch (PGM, 0 black .. 255 white).
struct Sheet {
  int width = 0, height = 0, dpi = 0;
  std::string pixels;
  int at(int x, int y) const { return static_cast<unsigned char>(pixels[static_cast<std::size_t>(y * width + x)]); }
  // Dark pixels closer to the edge of the paper than `mm`, and in all.
  int inkWithin(double mm) const {
    const int border = static_cast<int>(mm / 25.4 * dpi);
    int ink = 0;
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x)
        if ((x < border || y < border || x >= width - border || y >= height - border) && at(x, y) < 160) ++ink;
    return ink;
  }
  int ink() const { return inkWithin(1000); }
};

Sheet sheetImage(const std::string& pdf, std::size_t sheet, const std::string& folder) {
  const int dpi = 50;
  const std::string n = std::to_string(sheet);
  Sheet out;
  if (os::runAndWait(poppler("pdftoppm"), {"-gray", "-r", std::to_string(dpi), "-f", n, "-l", n, "-singlefile", pdf,
                                           folder + "/sheet"}) != 0)
    return out;
  const std::string bytes = testing_support::readFile(folder + "/sheet.pgm");
  std::istringstream header(bytes);
  std::string magic;
  int maxValue = 0;
  header >> magic >> out.width >> out.height >> maxValue;
  const auto start = static_cast<std::size_t>(header.tellg()) + 1;
  if (magic != "P5" || maxValue != 255 || bytes.size() < start + static_cast<std::size_t>(out.width * out.height))
    return Sheet{};
  out.dpi = dpi;
  out.pixels = bytes.substr(start, static_cast<std::size_t>(out.width * out.height));
  return out;
}

// Every report kind the suite prints, as its program writes it.
struct ReportKind {
  const char* name;
  const char* path;  // under tests/
};

const ReportKind kReportKinds[] = {
    {"payslips", "work/wz32/golden/payslips_firm.kwy"},
    {"payroll sheet", "work/wz32/golden/payroll_sheet_firm.kwy"},
    {"advance sheet", "work/wz32/golden/advance_sheet_firm.kwy"},
    {"net sums", "work/wz32/golden/net_sums_firm.kwy"},
    {"pay item list", "work/wz32/golden/item_list_tax.kwy"},
    {"personnel list", "work/wz32/golden/personnel_list_firm.kwy"},
    {"debit card list", "work/wz32/golden/debit_card_list.kwy"},
    {"declaration 6, two blocks", "main/virel32/golden/nra6_sample_form.kwy"},
    {"NOI pages", "main/virel32/golden/noi_pages_all.kwy"},
    {"NOI pages, corrections", "main/virel32/golden/noi_pages_corrections.kwy"},
    {"person card", "shared/personcard/golden/person_card.kwy"},
    {"recapitulation", "shared/recapitulation/golden/scope.kwy"},
    {"channel, narrow headers across the sheet", "shared/print/golden/narrow_headers_and_breaks.kwy"},
};

class KwyPrinting : public ::testing::Test {
 protected:
  void SetUp() override { kwy_test::ensureApplication(); }
  std::string program() const { return std::string(ZUNTA_TEST_PROGRAM_DIR) + "/kwy"; }
  std::string write(const std::string& name, const std::string& bytes) {
    const std::string path = dir.file(name);
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }
  // The sheets hold the report's pages in order, each page whole on its sheet.
  void expectSheets(const std::string& pdf, const kwy::Report& report, const std::vector<std::size_t>& pages,
                    const std::string& what) {
    ASSERT_EQ(pdfPages(pdf), pages.size()) << what;
    for (std::size_t sheet = 1; sheet <= pages.size(); ++sheet)
      EXPECT_EQ(sheetText(pdf, sheet, dir.path()), textLines(report.pages[pages[sheet - 1] - 1].lines))
          << what << ", sheet " << sheet << " (page " << pages[sheet - 1] << ")";
  }
  testing_support::TempDir dir;
};

std::vector<std::size_t> allPages(const kwy::Report& report) {
  std::vector<std::size_t> pages;
  for (std::size_t n = 1; n <= report.pages.size(); ++n) pages.push_back(n);
  return pages;
}

TEST_F(KwyPrinting, EveryReportKindPrintsEachPageOnASheetOfItsOwnInsideTheMargin) {
  for (const ReportKind& kind : kReportKinds) {
    const std::string bytes = suiteReport(kind.path);
    ASSERT_FALSE(bytes.empty()) << kind.path;
    const kwy::Report report = kwy::ReadReport(bytes);
    const std::string pdf = dir.file("report.pdf");
    ASSERT_EQ(os::runAndWait(program(), {"--pdf", pdf, write("PRN03.kwy", bytes)}), 0) << kind.name;
    expectSheets(pdf, report, allPages(report), kind.name);
    for (std::size_t sheet = 1; sheet <= report.pages.size(); ++sheet) {
      const Sheet image = sheetImage(pdf, sheet, dir.path());
      ASSERT_GT(image.width, 0) << kind.name;
      EXPECT_EQ(image.width > image.height, report.landscape) << kind.name << ", sheet " << sheet;
      EXPECT_GT(image.ink(), 0) << kind.name << ", sheet " << sheet;
      EXPECT_EQ(image.inkWithin(7), 0) << kind.name << ", sheet " << sheet;
    }
  }
}

// Pages far longer and wider than a sheet: the lines come closer and the
// type smaller, and still every line is there to read.
TEST_F(KwyPrinting, APageOfAnyLengthAndWidthFitsItsSheet) {
  struct Case {
    const char* name;
    int lines, columns;
    const char* setUp;
  };
  const Case cases[] = {
      {"120 lines of 80", 120, 80, "   \x12\x12\x12\x12\x12\x12 "},
      {"100 lines of 200, across the sheet", 100, 200, "      \x12\x12\x12\x7f"},
      {"one line of 250", 1, 250, "      \x12\x12\x12 "},
  };
  for (const Case& c : cases) {
    std::string bytes = std::string(c.setUp) + "\r\n";
    for (int page = 1; page <= 2; ++page) {
      for (int line = 1; line <= c.lines; ++line) {
        std::string text = "стр."_cp.str() + std::to_string(page) + " ред "_cp.str() + std::to_string(line);
        while (static_cast<int>(text.size()) < c.columns) text += " " + std::to_string(text.size() % 97);
        bytes += text.substr(0, static_cast<std::size_t>(c.columns)) + "\r\n";
      }
      if (page == 1) bytes += " \f\r\n";
    }
    const kwy::Report report = kwy::ReadReport(bytes);
    ASSERT_EQ(report.pages.size(), 2u) << c.name;
    const std::string pdf = dir.file("long.pdf");
    ASSERT_EQ(os::runAndWait(program(), {"--pdf", pdf, write("PRN03.kwy", bytes)}), 0) << c.name;
    expectSheets(pdf, report, {1, 2}, c.name);
    EXPECT_EQ(sheetImage(pdf, 2, dir.path()).inkWithin(7), 0) << c.name;
  }
}

// The widest word of sheet `sheet` that pdftotext finds, and its width in
// points.
struct WidestWord {
  std::string text;
  double width = 0;
};

WidestWord widestWord(const std::string& pdf, std::size_t sheet, const std::string& folder) {
  const std::string boxes = folder + "/boxes.html";
  const std::string n = std::to_string(sheet);
  if (os::runAndWait(poppler("pdftotext"), {"-bbox", "-enc", "UTF-8", "-f", n, "-l", n, pdf, boxes}) != 0) return {};
  const std::string html = testing_support::readFile(boxes);
  WidestWord widest;
  const auto number = [&](std::size_t from, const char* name) {
    const std::size_t at = html.find(std::string(name) + "=\"", from);
    return at == std::string::npos ? 0.0 : std::stod(html.substr(at + std::strlen(name) + 2));
  };
  for (std::size_t at = html.find("<word "); at != std::string::npos; at = html.find("<word ", at + 1)) {
    const std::size_t open = html.find('>', at), close = html.find("</word>", at);
    if (open == std::string::npos || close == std::string::npos) break;
    const double width = number(at, "xMax") - number(at, "xMin");
    if (width > widest.width) widest = {html.substr(open + 1, close - open - 1), width};
  }
  return widest;
}

// A report's blanks after its last character take no room on the sheet: the
// debit-card list, whose lines are padded far past their text, prints at the
// size of its 100 columns of text (Liberation Mono: a character is 0.6 of the
// type's size), not shrunk to fit the padding.
TEST_F(KwyPrinting, BlanksAfterTheTextDoNotMakeTheTypeSmaller) {
  const std::string bytes = suiteReport("work/wz32/golden/debit_card_list.kwy");
  const kwy::Report report = kwy::ReadReport(bytes);
  EXPECT_EQ(report.columns, 100u);
  const std::string pdf = dir.file("cards.pdf");
  ASSERT_EQ(os::runAndWait(program(), {"--pdf", pdf, write("PRN03.kwy", bytes)}), 0);
  // The rule of "=" under the column titles, 99 characters wide.
  const WidestWord rule = widestWord(pdf, 1, dir.path());
  ASSERT_EQ(rule.text, std::string(99, '='));
  const double points = rule.width / 99 / 0.6;
  EXPECT_GT(points, 8.5);
  EXPECT_LE(points, 120.0 / kwy::PitchOf(report.widthCode) + 0.01);
  EXPECT_EQ(sheetImage(pdf, 1, dir.path()).inkWithin(7), 0);
}

// What the print dialog leaves in the printer, through Qt's printer object
// writing a PDF file in place of a print queue.
class KwyPrinter : public KwyPrinting {
 protected:
  void SetUp() override {
    KwyPrinting::SetUp();
    printerObject = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printerObject->setOutputFormat(QPrinter::PdfFormat);
    printerObject->setOutputFileName(QString::fromStdString(dir.file("printed.pdf")));
  }
  void TearDown() override { printerObject.reset(); }
  std::unique_ptr<QPrinter> printerObject;  // made once the application is there
};

TEST_F(KwyPrinter, LandscapeChosenInTheDialogGivesLandscapeSheets) {
  const kwy::Report report = kwy::ReadReport(suiteReport("work/wz32/golden/payslips_firm.kwy"));
  ASSERT_FALSE(report.landscape);
  kwy::PrepareReportPrinter(*printerObject, report, "/data/PRN03.kwy");
  printerObject->setPageOrientation(QPageLayout::Landscape);
  ASSERT_TRUE(kwy::PrintReport(report, *printerObject));
  const std::string pdf = dir.file("printed.pdf");
  expectSheets(pdf, report, allPages(report), "payslips across the sheet");
  const Sheet first = sheetImage(pdf, 1, dir.path());
  EXPECT_GT(first.width, first.height);
  EXPECT_EQ(first.inkWithin(7), 0);
}

TEST_F(KwyPrinter, ThePagesChosenAreTheSheetsPrinted) {
  const kwy::Report report = kwy::ReadReport(suiteReport("work/wz32/golden/payslips_firm.kwy"));
  ASSERT_EQ(report.pages.size(), 4u);
  kwy::PrepareReportPrinter(*printerObject, report, "/data/PRN03.kwy");
  printerObject->setPrintRange(QPrinter::PageRange);
  printerObject->setFromTo(2, 3);
  ASSERT_TRUE(kwy::PrintReport(report, *printerObject));
  expectSheets(dir.file("printed.pdf"), report, {2, 3}, "pages 2 to 3");
}

TEST_F(KwyPrinter, TheJobIsNamedByTheReportsTitleAndMonthOnA4WithAMargin) {
  const kwy::Report sheet = kwy::ReadReport(suiteReport("work/wz32/golden/payroll_sheet_firm.kwy"));
  kwy::PrepareReportPrinter(*printerObject, sheet, "/data/PRN03.kwy");
  EXPECT_EQ(printerObject->docName().toStdString(), "РАЗПЛАЩАТЕЛНА ВЕДОМОСТ март 2026");
  EXPECT_EQ(printerObject->pageLayout().pageSize().id(), QPageSize::A4);
  EXPECT_EQ(printerObject->pageLayout().orientation(), QPageLayout::Portrait);
  const QMarginsF margins = printerObject->pageLayout().margins(QPageLayout::Millimeter);
  for (double m : {margins.left(), margins.top(), margins.right(), margins.bottom()}) EXPECT_GE(m, 5.0);

  // Without a title, the report file's own name.
  kwy::PrepareReportPrinter(*printerObject, kwy::ReadReport("1 2 3\r\n"), "/data/PRN03.kwy");
  EXPECT_EQ(printerObject->docName().toStdString(), "PRN03.kwy");

  // Margins made smaller in the dialog's page set-up stop at 5 mm.
  printerObject->setPageMargins(QMarginsF(1, 12, 0, 3), QPageLayout::Millimeter);
  kwy::KeepChoiceInPrintableArea(*printerObject);
  const QMarginsF kept = printerObject->pageLayout().margins(QPageLayout::Millimeter);
  EXPECT_NEAR(kept.left(), 5.0, 0.01);
  EXPECT_NEAR(kept.top(), 12.0, 0.01);
  EXPECT_NEAR(kept.right(), 5.0, 0.01);
  EXPECT_NEAR(kept.bottom(), 5.0, 0.01);
}

// The dialog offers every page of the report (not 1..1), and its texts for
// a page list typed wrong are Bulgarian.
TEST_F(KwyPrinter, ThePrintDialogOffersEveryPageInBulgarian) {
  const kwy::Report report = kwy::ReadReport(suiteReport("work/wz32/golden/payslips_firm.kwy"));
  kwy::installPrintDialogTexts();
  kwy::PrepareReportPrinter(*printerObject, report, "/data/PRN03.kwy");
  kwy::ReportPrintDialog dialog(*printerObject, report);
  dialog.show();
  EXPECT_TRUE(dialog.testOption(QAbstractPrintDialog::PrintPageRange));
  auto* from = dialog.findChild<QSpinBox*>(QStringLiteral("from"));
  auto* to = dialog.findChild<QSpinBox*>(QStringLiteral("to"));
  ASSERT_NE(from, nullptr);
  ASSERT_NE(to, nullptr);
  EXPECT_EQ(from->minimum(), 1);
  EXPECT_EQ(from->maximum(), 4);
  EXPECT_EQ(to->maximum(), 4);
  EXPECT_EQ(to->value(), 4);
  dialog.reject();
  EXPECT_EQ(QCoreApplication::translate("QPrintDialog", "Invalid Pages Definition").toStdString(),
            "Неправилно зададени страници");
  EXPECT_EQ(QCoreApplication::translate("QPrintSettingsOutput", "Pages").toStdString(), "Страници");
}

// A list of pages typed in the dialog (a print queue's choice, so the test
// makes it choosable for the PDF file): a good list is what is printed, a
// wrong one is refused with the reason, in Bulgarian.
TEST_F(KwyPrinter, ATypedListOfPagesIsPrintedAndAWrongOneRefused) {
  const kwy::Report report = kwy::ReadReport(suiteReport("work/wz32/golden/payslips_firm.kwy"));
  kwy::installPrintDialogTexts();
  const std::string syntax =
      "\" не е правилен списък на страници. Разделяйте страниците и поредиците от страници със запетая, поредицата "
      "пишете с тире (например 2 или 1,3-5), и поредиците да не се застъпват.";
  struct Case {
    const char* typed;
    std::vector<std::size_t> printed;  // none: refused
    std::string refusal;
  };
  const Case cases[] = {
      {"3", {3}, ""},
      {"2,4", {2, 4}, ""},
      {"2-", {}, "Неправилно зададени страници / \"2-" + syntax},
      {"3-1", {}, "Неправилно зададени страници / \"3-1" + syntax},
      {"4-5", {}, "Неправилно зададени страници / Отчетът има 4 стр.: страница 5 в него няма."},
  };
  for (const Case& c : cases) {
    kwy::PrepareReportPrinter(*printerObject, report, "/data/PRN03.kwy");
    kwy::ReportPrintDialog dialog(*printerObject, report);
    dialog.show();
    auto* typed = dialog.findChild<QRadioButton*>(QStringLiteral("pagesRadioButton"));
    auto* list = dialog.findChild<QLineEdit*>(QStringLiteral("pagesLineEdit"));
    ASSERT_NE(typed, nullptr);
    ASSERT_NE(list, nullptr);
    typed->setEnabled(true);
    typed->setChecked(true);
    list->setText(QString::fromUtf8(c.typed));
    std::string refusal;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        refusal = (box->windowTitle() + " / " + box->text()).toStdString();
        box->accept();
      }
    });
    answer.start(5);
    dialog.accept();
    EXPECT_EQ(refusal, c.refusal) << c.typed;
    EXPECT_EQ(dialog.result() == QDialog::Accepted, !c.printed.empty()) << c.typed;
    if (c.printed.empty()) continue;
    // The dialog names its own file; the test's stays in its folder.
    printerObject->setOutputFileName(QString::fromStdString(dir.file("typed.pdf")));
    ASSERT_TRUE(kwy::PrintReport(report, *printerObject));
    expectSheets(dir.file("typed.pdf"), report, c.printed, c.typed);
  }
}

TEST_F(KwyPrinting, APdfNameTypedWithoutAnExtensionGetsOne) {
  QFileDialog dialog;
  kwy::PreparePdfSaveDialog(dialog, QString::fromStdString(dir.file("ФИШОВЕ март 2026.pdf")));
  dialog.show();
  dialog.selectFile(QStringLiteral("отчет"));
  static_cast<QDialog&>(dialog).accept();  // QFileDialog::accept, as the save button calls it
  ASSERT_EQ(dialog.result(), QDialog::Accepted);
  ASSERT_EQ(dialog.selectedFiles().size(), 1);
  EXPECT_EQ(dialog.selectedFiles().first().toStdString(), dir.file("отчет.pdf"));
}

}  // namespace
