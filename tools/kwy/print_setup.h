// How the viewer sets up a print before the user sees it: the printer's
// paper and job name, the print dialog's pages, the file dialog of a PDF.
#pragma once

#include <QPrintDialog>
#include <QString>

#include "tools/kwy/report_file.h"

class QFileDialog;
class QPrinter;
class QWidget;

namespace kwy {

// A4 (across the sheet when the report is marked so) with margins every
// printer can print, and the job named after the report's title and month
// ("ФИШОВЕ март 2026"), or after the report file `path` without a title.
void PrepareReportPrinter(QPrinter& printer, const Report& report, const QString& path);

// Qt's print dialog for a report: it offers the report's pages 1..n, so that
// one sheet of a long report can be printed again, also as a typed list of
// pages ("2,4-5") for a print queue.
class ReportPrintDialog : public QPrintDialog {
 public:
  ReportPrintDialog(QPrinter& printer, const Report& report, QWidget* parent = nullptr);

  // A typed list of pages goes into the printer's page ranges, as the
  // range fields do, and is refused with the reason when it is wrong or
  // names a page the report does not have.
  void accept() override;
};

// What the user chose in the dialog, made safe to print: margins below the
// least every printer can print are raised to it.
void KeepChoiceInPrintableArea(QPrinter& printer);

// The save dialog of "Запис като PDF", proposing `suggested`: a name typed
// without an extension gets ".pdf".
void PreparePdfSaveDialog(QFileDialog& dialog, const QString& suggested);

}  // namespace kwy
