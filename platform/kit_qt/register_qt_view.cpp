// Compiled into every program that links platform_kit_qt (an interface
// source of the library), so that linking the library is the whole choice:
// kit::start then shows the program's windows through Qt unless a script is
// named in ZUNTA_KIT_SCRIPT.
#include "platform/kit/kit.h"
#include "platform/kit_qt/qt_view.h"

namespace {

const bool kQtViewRegistered = [] {
  kit::setDefaultView([] { return kit::makeQtView(); });
  return true;
}();

}  // namespace
