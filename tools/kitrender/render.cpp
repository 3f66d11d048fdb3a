/*
 * Parses the arguments into a Request and turns that request into a PNG. Drawing goes through the
 * kit as it would in a program: the resources are loaded, a Qt view is installed, the kit is
 * started, and a main window or a single dialog is opened. Once the view has processed its events
 * the picture is taken from it, given a caption strip and saved. The kit works with one installed
 * view at a time, so it has to be in place before the start and taken out before the function that
 * owns it returns.
 */
#include "tools/kitrender/render.h"

#include <QFontMetrics>
#include <QPainter>
#include <QWidget>

#include "platform/kit/codepage.h"
#include "platform/kit/kit.h"
#include "platform/kit_qt/dialog_units.h"
#include "platform/kit_qt/qt_view.h"

namespace kitrender {

const char* const kUsage =
    "usage: kitrender [--window <menu id>] [--title \"text\"] <file.res> <dialog id> <out.png>\n"
    "  draws the dialog; with --window the main window with that menu (0: none),\n"
    "  the dialog as its face (0: none) and the title\n";

namespace {

// Takes whole decimal numbers from 0 to 1000000000. The end pointer must reach the end of the
// text, so "12x" is refused, and a number too long for strtol comes back as its largest value and
// fails the upper limit.
bool number(const std::string& text, int& out) {
  if (text.empty()) return false;
  char* end = nullptr;
  const long value = std::strtol(text.c_str(), &end, 10);
  if (*end != '\0' || value < 0 || value > 1000000000L) return false;
  out = static_cast<int>(value);
  return true;
}

// The window's caption as a strip above the picture: offscreen windows have
// no frame, and the title is worth seeing too.
QImage withCaption(const QImage& body, const QString& title) {
  QFont font = kit::dialogFont(kit::Font{"MS Sans Serif", 8});
  font.setBold(true);
  // The 8 extra pixels are split above and below the text, which is centred vertically in the
  // strip.
  const int height = QFontMetrics(font).height() + 8;
  QImage out(body.width(), body.height() + height, QImage::Format_ARGB32);
  out.fill(Qt::white);
  QPainter painter(&out);
  painter.fillRect(0, 0, out.width(), height, QColor(0, 0, 128));
  painter.setPen(Qt::white);
  painter.setFont(font);
  painter.drawText(QRect(6, 0, out.width() - 12, height), Qt::AlignVCenter | Qt::AlignLeft, title);
  painter.drawImage(0, height, body);
  // Painting must end before the image leaves the function, as a painter may not outlive the image
  // it draws on.
  painter.end();
  return out;
}

}  // namespace

bool parseArguments(int argc, char** argv, Request& out, std::string& why) {
  // Starts from the defaults, so nothing of an earlier request remains; after a refusal `out` may
  // be partly filled.
  out = Request{};
  std::vector<std::string> plain;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--window") {
      if (i + 1 >= argc || !number(argv[i + 1], out.menu)) {
        why = "--window needs a menu id";
        return false;
      }
      out.window = true;
      ++i;
    } else if (arg == "--title") {
      if (i + 1 >= argc) {
        why = "--title needs a text";
        return false;
      }
      out.title = argv[++i];
    } else {
      plain.push_back(arg);
    }
  }
  if (plain.size() != 3) {
    why = "a resource file, a dialog id and an output file are needed";
    return false;
  }
  out.resourceFile = plain[0];
  if (!number(plain[1], out.dialog)) {
    why = "\"" + plain[1] + "\" is no dialog id";
    return false;
  }
  out.output = plain[2];
  // With --window a 0 is a valid answer, a main window without a face; without it there would be
  // nothing to draw.
  if (!out.window && out.dialog == 0) {
    why = "dialog 0 is only a main window without a face (--window)";
    return false;
  }
  return true;
}

Rendering render(const Request& request, std::string& why) {
  kit::Resources resources;
  kit::ResourceError error;
  if (!kit::loadResourceFile(request.resourceFile, resources, error)) {
    why = error.text();
    return Rendering::Failed;
  }
  kit::QtView view;
  // `view` is a local object, so each return below this line first installs nullptr.
  kit::installView(&view);
  kit::start(std::move(resources));
  std::string title;
  // The kit takes its titles in code page 1251, hence the conversion before either kind of window
  // is opened.
  if (!kit::fromUtf8(request.title, title)) {
    why = "the title holds a character code page 1251 has not";
    kit::installView(nullptr);
    return Rendering::Failed;
  }
  // The number the view is asked for below: a dialog's id, or 0 for the main window.
  int shown = request.dialog;
  if (request.window) {
    kit::WindowRequest window;
    window.title = title;
    window.menu = request.menu;
    window.dialog = request.dialog;
    if (kit::windowOpen(window) != 0) {
      why = kit::model().lastError();
      kit::installView(nullptr);
      return Rendering::Failed;
    }
    shown = 0;
  } else {
    if (kit::dialogLoad(request.dialog) != 0) {
      why = "no dialog " + std::to_string(request.dialog) + " in " + request.resourceFile;
      kit::installView(nullptr);
      return Rendering::Failed;
    }
    kit::dialogShow(kit::kCentred, kit::kCentred, 0, kit::ShowMode::Modeless);
    // Skipped for an empty title, so that without --title the dialog's caption is left alone.
    if (!title.empty()) kit::dialogTitle(title);
  }
  view.processEvents();
  const QImage body = view.windowImage(shown);
  const QWidget* window = shown ? view.window(shown) : view.mainWindow();
  // The caption is read from the widget, so the strip shows what the window really carries. This
  // has to happen while the view is still installed; a missing image or window leaves a null
  // picture, reported below.
  const QImage picture = body.isNull() || !window ? QImage() : withCaption(body, window->windowTitle());
  kit::installView(nullptr);
  if (picture.isNull()) {
    why = "nothing was drawn";
    return Rendering::Failed;
  }
  if (!picture.save(QString::fromStdString(request.output), "PNG")) {
    why = "cannot write " + request.output;
    return Rendering::Failed;
  }
  return Rendering::Written;
}

}  // namespace kitrender
