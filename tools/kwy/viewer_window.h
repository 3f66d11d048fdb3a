// The viewer's window: the report's pages as sheets one below the other, a
// menu to print them (Qt's print dialog, which also prints to a PDF file) or
// to save them as PDF, and Close (also Esc), which ends the program.
#pragma once

#include <QMainWindow>
#include <QString>

#include "tools/kwy/report_file.h"

namespace kwy {

class ViewerWindow : public QMainWindow {
 public:
  ViewerWindow(Report report, const QString& path);

 private:
  void printWithDialog();
  void saveAsPdf();

  Report report_;
  QString path_;
};

}  // namespace kwy
