/*
 * Prepares printers and dialogs for a report and checks the pages the user typed. The printer gets
 * paper and job name first, then ReportPrintDialog offers the report's pages and, on acceptance,
 * stores a typed list in the printer's page ranges, where PrintReport reads it. The PDF save
 * dialog is set up separately from a suggested path.
 */
#include "tools/kwy/print_setup.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPageRanges>
#include <QPrintDialog>
#include <QPrinter>
#include <QRadioButton>
#include <algorithm>

#include "platform/kit_qt/qt_paper.h"
#include "tools/kwy/report_painter.h"

namespace kwy {

void PrepareReportPrinter(QPrinter& printer, const Report& report, const QString& path) {
  UseReportPaper(printer, report);
  printer.setDocName(QString::fromStdString(ReportDocumentName(report, QFileInfo(path).fileName().toStdString())));
}

ReportPrintDialog::ReportPrintDialog(QPrinter& printer, const Report& report, QWidget* parent)
    : QPrintDialog(&printer, parent) {
  setWindowTitle(QStringLiteral("Печат"));
  setOption(QAbstractPrintDialog::PrintPageRange, true);
  // A report without pages still gets the range 1 to 1, since 1 to 0 would be no range.
  const int pages = static_cast<int>(std::max<std::size_t>(report.pages.size(), 1));
  setMinMax(1, pages);
  setFromTo(1, pages);
}

void ReportPrintDialog::accept() {
  // These are the object names inside Qt's own dialog. Should one of them not be found, or the
  // typed list not be selected, Qt's handling applies unchanged.
  auto* typed = findChild<QRadioButton*>(QStringLiteral("pagesRadioButton"));
  const auto* list = findChild<QLineEdit*>(QStringLiteral("pagesLineEdit"));
  auto* all = findChild<QRadioButton*>(QStringLiteral("printAll"));
  if (typed == nullptr || list == nullptr || all == nullptr || !typed->isChecked()) {
    QPrintDialog::accept();
    return;
  }
  const QPageRanges pages = QPageRanges::fromString(list->text());
  // fromString gives an empty result for text it cannot parse as well as for an empty field.
  // Returning without the base accept() keeps the dialog open, so the list can be corrected.
  if (pages.isEmpty()) {
    QMessageBox::critical(this, tr("Invalid Pages Definition"),
                          tr("%1 does not follow the correct syntax. Please use ',' to separate ranges and pages, '-' "
                             "to define ranges and make sure ranges do not intersect with each other.")
                              .arg(list->text()));
    return;
  }
  // Checking the highest page is enough: for a report of 6 pages, "2,4-9" gives 9 and is refused
  // as a whole.
  if (pages.lastPage() > maxPage()) {
    QMessageBox::critical(
        this, tr("Invalid Pages Definition"),
        QStringLiteral("Отчетът има %1 стр.: страница %2 в него няма.").arg(maxPage()).arg(pages.lastPage()));
    return;
  }
  // The pages are chosen here, as the range fields choose them. Qt would
  // hand the list to the print queue as well, and the queue would then look
  // for those pages among the few sheets it gets (Qt 6.4 also refuses every
  // list before it reads it).
  all->setChecked(true);
  QPrintDialog::accept();
  // The base accept() can leave the dialog unaccepted; the printer's ranges are then not touched.
  if (result() != QDialog::Accepted) return;
  // Set after the base accept(), which writes the dialog's own choice, by now "all", into the
  // printer and would otherwise replace the list.
  printer()->setPrintRange(QPrinter::PageRange);
  printer()->setPageRanges(pages);
}

void KeepChoiceInPrintableArea(QPrinter& printer) { kit::KeepPrintableMargins(printer); }

void PreparePdfSaveDialog(QFileDialog& dialog, const QString& suggested) {
  dialog.setWindowTitle(QStringLiteral("Запис като PDF"));
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  // AnyFile lets the user name a file that does not exist yet.
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setNameFilter(QStringLiteral("PDF (*.pdf)"));
  dialog.setDefaultSuffix(QStringLiteral("pdf"));
  // The folder is set before the name, because selectFile gets a bare file name that belongs to
  // the current folder of the dialog.
  dialog.setDirectory(QFileInfo(suggested).absolutePath());
  dialog.selectFile(QFileInfo(suggested).fileName());
}

}  // namespace kwy
