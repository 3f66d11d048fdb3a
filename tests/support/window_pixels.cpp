/*
 * Grabs a window's pixels through Qt and measures how much of them is brighter than near black,
 * repeating the grab while a test waits.
 */
#include "support/window_pixels.h"

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>

#include "platform/kit_qt/qt_view.h"

namespace testing_support {

QImage shownImage(unsigned long window) {
  // QScreen needs a running QGuiApplication, so this comes first.
  kit::ensureQtApplication();
  QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? screen->grabWindow(static_cast<WId>(window)).toImage() : QImage();
}

double paintedShare(unsigned long window) {
  const QImage image = shownImage(window);
  if (image.isNull() || image.width() == 0 || image.height() == 0) return 0;
  long long painted = 0;
  // Gray 17 counts as painted, gray 16 does not. With 2500 such pixels in a 100 by 50 image the
  // share is 0.5, the default that waitForPainted asks for.
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) painted += qGray(image.pixel(x, y)) > 16 ? 1 : 0;
  return static_cast<double>(painted) / (static_cast<double>(image.width()) * image.height());
}

bool waitForPainted(unsigned long window, double share, std::chrono::milliseconds bound) {
  return waitUntil([&] { return paintedShare(window) >= share; }, bound, std::chrono::milliseconds(50));
}

}  // namespace testing_support
