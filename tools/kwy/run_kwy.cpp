/*
 * Checks the command line, then either draws the report into PNG and PDF files or opens a window
 * and runs the event loop. The mode is settled first because it decides the Qt platform, which has
 * to be in the environment before the QApplication is built. The report is read only after that,
 * so that in window mode a failed read can be told in a message box.
 */
#include "tools/kwy/run_kwy.h"

#include <fcntl.h>
#include <unistd.h>

#include <QApplication>
#include <QMessageBox>
#include <QPdfWriter>
#include <QString>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>

#include "platform/kit_qt/qt_display.h"
#include "platform/kit_qt/qt_texts.h"
#include "tools/kwy/print_dialog_texts.h"
#include "tools/kwy/report_file.h"
#include "tools/kwy/report_painter.h"
#include "tools/kwy/viewer_window.h"

namespace kwy {

namespace {

struct Arguments {
  std::string report;
  std::string png;
  std::string pdf;
};

// An option given last, without a value, falls through to the final branch and is refused, as are
// a second report and an empty argument. `--png a.png r.txt` gives png "a.png" and report "r.txt".
std::optional<Arguments> parse(int argc, char** argv) {
  Arguments out;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if ((arg == "--png" || arg == "--pdf") && i + 1 < argc) {
      (arg == "--png" ? out.png : out.pdf) = argv[++i];
    } else if (out.report.empty() && !arg.empty() && arg[0] != '-') {
      out.report = arg;
    } else {
      return std::nullopt;
    }
  }
  if (out.report.empty()) return std::nullopt;
  return out;
}

// An empty file counts as read and gives no bytes.
bool readBytes(const std::string& path, std::string& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

// One whole line appended at once: several programs may write the transcript.
void noteInTranscript(const std::string& line) {
  const char* transcript = std::getenv("ZUNTA_KIT_TRANSCRIPT");
  if (transcript == nullptr || *transcript == '\0') return;
  const int fd = ::open(transcript, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  // A transcript that cannot be opened is passed over; the caller still ends with 0.
  if (fd < 0) return;
  const std::string whole = "kwy: " + line + "\n";
  [[maybe_unused]] const ssize_t n = ::write(fd, whole.data(), whole.size());
  ::close(fd);
}

// The image comes first: when it fails, the PDF is not tried, and when the PDF fails, the image
// stays.
int renderFiles(const Arguments& args, const Report& report) {
  if (!args.png.empty() && !RenderReport(report).save(QString::fromStdString(args.png), "PNG")) {
    std::cerr << "kwy: cannot write " << args.png << "\n";
    return 1;
  }
  if (!args.pdf.empty()) {
    QPdfWriter pdf(QString::fromStdString(args.pdf));
    pdf.setResolution(kPdfResolution);
    UseReportPaper(pdf, report);
    pdf.setTitle(
        QString::fromStdString(ReportDocumentName(report, std::filesystem::path(args.report).filename().string())));
    if (!PrintReport(report, pdf)) {
      std::cerr << "kwy: cannot write " << args.pdf << "\n";
      return 1;
    }
  }
  return 0;
}

}  // namespace

int RunKwy(int argc, char** argv) {
  const std::optional<Arguments> args = parse(argc, argv);
  if (!args) {
    std::cerr << "usage: kwy [--png image.png] [--pdf file.pdf] report-file\n";
    return 2;
  }
  // Either option selects file mode, which goes before a script run: with ZUNTA_KIT_SCRIPT set,
  // `--png` still draws.
  const bool toFiles = !args->png.empty() || !args->pdf.empty();
  const char* script = std::getenv("ZUNTA_KIT_SCRIPT");
  if (!toFiles && script != nullptr && *script != '\0') {
    noteInTranscript("report " + args->report);
    // Ends before the report is opened, so an unreadable path is noted as well and gives 0.
    return 0;
  }
  // Files are drawn without a display.
  if (toFiles && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // Asked before the QApplication is built, because Qt aborts the process when it cannot start its
  // platform.
  if (!toFiles && !kit::DisplayNamed()) {
    kit::SayNoDisplay("kwy");
    return kit::kNoDisplayExit;
  }

  // Optional, so that the application outlives the block in which the guard watches its
  // construction.
  std::optional<QApplication> app;
  {
    const kit::EndWithoutDisplay unreachableDisplay("kwy");
    app.emplace(argc, argv);
  }
  kit::installBulgarianQtTexts();
  installPrintDialogTexts();
  std::string bytes;
  const bool read = readBytes(args->report, bytes);
  if (!read) std::cerr << "kwy: cannot read " << args->report << "\n";
  if (toFiles) return read ? renderFiles(*args, ReadReport(bytes)) : 1;

  const QString path = QString::fromStdString(args->report);
  // Nobody could see a window or a message box offscreen, nor close it.
  if (QGuiApplication::platformName() == QLatin1String("offscreen")) {
    kit::SayNoDisplay("kwy");
    return kit::kNoDisplayExit;
  }
  if (!read) {
    QMessageBox::warning(nullptr, QStringLiteral("KWY"),
                         QStringLiteral("Файлът %1 не може да бъде прочетен.").arg(path));
    return 1;
  }
  // Declared after `app` and so destroyed before it; a widget must not outlive the application.
  ViewerWindow window(ReadReport(bytes), path);
  window.show();
  return QApplication::exec();
}

}  // namespace kwy
