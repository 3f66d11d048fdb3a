/*
 * Shows a report as a scrollable column of sheets and sends the same report to a printer or a PDF
 * file. The window owns the report, and the sheets widget draws from it by reference. Printing and
 * saving do not use the screen layout: each sets up a paint device of its own and hands it to
 * PrintReport with the report.
 */
#include "tools/kwy/viewer_window.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeySequence>
#include <QMenuBar>
#include <QMessageBox>
#include <QPaintEvent>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QWidget>
#include <cmath>

#include "tools/kwy/print_setup.h"
#include "tools/kwy/report_painter.h"

namespace kwy {

namespace {

// Computes the layout once, since the report does not change while it is shown. Each paint event
// draws the whole report again, and Qt clips the drawing to the exposed part.
class SheetsWidget : public QWidget {
 public:
  explicit SheetsWidget(const Report& report) : report_(report), layout_(ScreenLayout(report)) {
    const QSizeF total = layout_.total(report_.pages.size());
    // Rounded up, so that a fraction of a pixel does not cut off the right or bottom edge.
    setFixedSize(static_cast<int>(std::ceil(total.width())), static_cast<int>(std::ceil(total.height())));
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    PaintReport(painter, report_, layout_);
  }

 private:
  // Must refer to a report that outlives the drawing: the window passes its member, not the
  // constructor's parameter, which has been moved from.
  const Report& report_;
  SheetLayout layout_;
};

}  // namespace

ViewerWindow::ViewerWindow(Report report, const QString& path) : report_(std::move(report)), path_(path) {
  setWindowTitle(QStringLiteral("KWY - %1").arg(QFileInfo(path_).fileName()));
  auto* sheets = new SheetsWidget(report_);
  auto* scroll = new QScrollArea;
  // The scroll area takes ownership of the sheets, and the window takes the scroll area below.
  scroll->setWidget(sheets);
  scroll->setAlignment(Qt::AlignHCenter);
  scroll->setBackgroundRole(QPalette::Dark);
  scroll->verticalScrollBar()->setSingleStep(16);
  setCentralWidget(scroll);

  QMenu* file = menuBar()->addMenu(QStringLiteral("&Файл"));
  QAction* print = file->addAction(QStringLiteral("&Печат..."), this, [this] { printWithDialog(); });
  print->setShortcut(QKeySequence::Print);
  QAction* pdf = file->addAction(QStringLiteral("Запис като P&DF..."), this, [this] { saveAsPdf(); });
  pdf->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
  file->addSeparator();
  QAction* close = file->addAction(QStringLiteral("&Затвори"), this, [this] { this->close(); });
  close->setShortcuts({QKeySequence(Qt::Key_Escape), QKeySequence::Close});

  const std::size_t pages = report_.pages.size();
  statusBar()->showMessage(QStringLiteral("%1    страници: %2").arg(path_).arg(pages));

  // Room for the sheets, the vertical scroll bar and 8 pixels more, so that the bar does not cover
  // the text; limited to the screen's width.
  int width = sheets->width() + scroll->verticalScrollBar()->sizeHint().width() + 8;
  int height = 800;
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect available = screen->availableGeometry();
    width = std::min(width, available.width());
    // Multiplied before dividing, as 9 / 10 alone is 0 in integers: 1000 pixels give 900.
    height = available.height() * 9 / 10;
  }
  resize(width, height);
}

void ViewerWindow::printWithDialog() {
  QPrinter printer(QPrinter::HighResolution);
  PrepareReportPrinter(printer, report_, path_);
  ReportPrintDialog dialog(printer, report_, this);
  if (dialog.exec() != QDialog::Accepted) return;
  // Has to follow the dialog, which may change the paper, and precede PrintReport, which takes
  // paper and orientation from the printer.
  KeepChoiceInPrintableArea(printer);
  if (!PrintReport(report_, printer))
    QMessageBox::warning(this, QStringLiteral("KWY"), QStringLiteral("Отчетът не можа да бъде отпечатан."));
}

void ViewerWindow::saveAsPdf() {
  // Beside the report, in the data folder, named after its title and period.
  const QFileInfo report(path_);
  // completeBaseName drops only the last suffix: "a.b.txt" passes on "a.b". The document title
  // below gets the full file name.
  const QString suggested =
      QDir(report.absolutePath())
          .filePath(QString::fromStdString(ProposedPdfName(report_, report.completeBaseName().toStdString())));
  QFileDialog dialog(this);
  PreparePdfSaveDialog(dialog, suggested);
  // An accepted dialog without a file is treated like a cancelled one.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  const QString target = dialog.selectedFiles().first();
  QPdfWriter pdf(target);
  // Resolution, paper and title are set before PrintReport starts painting on the writer.
  pdf.setResolution(kPdfResolution);
  UseReportPaper(pdf, report_);
  pdf.setTitle(QString::fromStdString(ReportDocumentName(report_, report.fileName().toStdString())));
  if (!PrintReport(report_, pdf))
    QMessageBox::warning(this, QStringLiteral("KWY"), QStringLiteral("Файлът %1 не можа да бъде записан.").arg(target));
}

}  // namespace kwy
