// A person form (mesk or tilo) run as a real program on the test's X display
// (support/x_display.h) and judged by the screen's pixels: where its
// controls lie is found from the form's own colours, and the red of the
// unsaved mark tells whether it is shown.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include <QImage>
#include <QPoint>
#include <QRect>

#include "platform/kit/resources.h"
#include "platform/kit_qt/dialog_units.h"
#include "platform/os/process.h"
#include "support/in_folder.h"
#include "support/wait_until.h"
#include "support/window_pixels.h"
#include "support/x_display.h"

namespace person_form_test {

// A pixel of the colour, give or take what a screen's depth rounds.
inline bool isColour(QRgb pixel, QRgb colour) {
  return std::abs(qRed(pixel) - qRed(colour)) <= 8 && std::abs(qGreen(pixel) - qGreen(colour)) <= 8 &&
         std::abs(qBlue(pixel) - qBlue(colour)) <= 8;
}

// The first pixel of `colour` in reading order: the top left corner of the
// highest (then leftmost) control filled with it.
inline std::optional<QPoint> FirstPixelOf(const QImage& image, QRgb colour) {
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (isColour(image.pixel(x, y), colour)) return QPoint(x, y);
  return std::nullopt;
}

// The pixels of the red texts: the unsaved mark, where it is the only one.
inline int RedPixels(const QImage& image) {
  int red = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QRgb p = image.pixel(x, y);
      red += qRed(p) > 180 && qGreen(p) < 90 && qBlue(p) < 90 ? 1 : 0;
    }
  return red;
}

// A dialog of the form on the screen: its origin in the window's pixels and
// the dialog units of its font, as the form lays its controls out.
struct DialogOnScreen {
  QPoint origin;
  kit::DialogUnits units;

  QRect place(const kit::ControlDef& c) const { return units.rect(c.x, c.y, c.width, c.height).translated(origin); }
  QPoint centre(const kit::ControlDef& c) const { return place(c).center(); }
};

// The dialog as the window shows it, found by `anchor`: its control that is
// the first one filled with `colour` in reading order.
inline std::optional<DialogOnScreen> FindDialog(const QImage& image, const kit::DialogDef& dialog, int anchor,
                                                QRgb colour) {
  const std::optional<QPoint> corner = FirstPixelOf(image, colour);
  if (!corner) return std::nullopt;
  const kit::DialogUnits units(kit::dialogFont(dialog.font));
  for (const kit::ControlDef& c : dialog.controls)
    if (c.id == anchor) return DialogOnScreen{*corner - units.rect(c.x, c.y, c.width, c.height).topLeft(), units};
  return std::nullopt;
}

inline const kit::ControlDef* ControlOf(const kit::DialogDef& dialog, int id) {
  for (const kit::ControlDef& c : dialog.controls)
    if (c.id == id) return &c;
  return nullptr;
}

// Waits until the window shows the dialog whole: found by its anchor on two
// grabs in a row at the same place, the anchor filled to its corners that no
// text reaches (no window over it, nothing left to paint).
inline std::optional<DialogOnScreen> WaitForDialog(unsigned long window, const kit::DialogDef& dialog, int anchor,
                                                   QRgb colour) {
  std::optional<DialogOnScreen> last, found;
  testing_support::waitUntil(
      [&] {
        const QImage image = testing_support::shownImage(window);
        std::optional<DialogOnScreen> now = FindDialog(image, dialog, anchor, colour);
        if (now) {
          const QRect place = now->place(*ControlOf(dialog, anchor)).adjusted(4, 4, -4, -4);
          for (const QPoint corner : {place.topLeft(), place.bottomLeft(), place.bottomRight()})
            if (!image.rect().contains(corner) || !isColour(image.pixel(corner), colour)) now.reset();
        }
        if (now && last && now->origin == last->origin) found = now;
        last = now;
        return found.has_value();
      },
      testing_support::kWaitBound, std::chrono::milliseconds(50));
  return found;
}

// The resources of a program as its resource file holds them.
inline kit::Resources ResourcesOf(const std::string& file) {
  kit::Resources resources;
  kit::ResourceError error;
  if (!kit::loadResourceFile(file, resources, error)) ADD_FAILURE() << error.text();
  return resources;
}

// A program of the suite run by the test in its data folder, on the
// display, ended by the test when it has not ended by itself.
class FormProgram {
 public:
  FormProgram(const std::string& program, const std::string& folder, const std::vector<std::string>& args) {
    ::unsetenv("ZUNTA_KIT_SCRIPT");
    testing_support::InFolder here(folder);
    pid_ = os::startProgram(program, args);
  }
  ~FormProgram() {
    if (pid_ > 0 && exitCode_ < 0) os::terminateChild(pid_);
  }
  FormProgram(const FormProgram&) = delete;
  FormProgram& operator=(const FormProgram&) = delete;

  bool started() const { return pid_ > 0; }
  // Waits for its end: its exit code, or -1 when it did not end within the bound.
  int awaitEnd() {
    testing_support::waitUntil([&] {
      int status = 0;
      if (::waitpid(pid_, &status, WNOHANG) != pid_) return false;
      exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      return true;
    });
    return exitCode_;
  }

 private:
  int pid_ = -1;
  int exitCode_ = -1;
};

// Keys pressed in `window` as a hand presses them, once it holds the focus.
inline bool PressKeys(const testing_support::XDisplay& display, unsigned long window,
                      const std::vector<std::string>& keys) {
  return window != 0 && display.waitForFocus(window) && display.holdKeys(keys);
}

// The person list at start: `downs` rows down from the first, chosen with
// Enter, and the list gone from the screen.
inline bool ChooseFromList(const testing_support::XDisplay& display, int downs) {
  std::vector<std::string> keys(static_cast<std::size_t>(downs), "Down");
  keys.push_back("Return");
  return PressKeys(display, display.waitForWindow("^Изберете лице"), keys) && display.waitForNoWindow("^Изберете лице");
}

// Waits until the window's pixels satisfy `seen`.
template <class Seen>
bool WaitForScreen(unsigned long window, Seen seen) {
  return testing_support::waitUntil([&] { return seen(testing_support::shownImage(window)); },
                                    testing_support::kWaitBound, std::chrono::milliseconds(50));
}

}  // namespace person_form_test
