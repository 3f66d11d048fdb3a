// Compiled into every program of the suite that shows windows (an interface
// source of platform_kit_qt_on_demand). Qt and the Qt view are loaded from
// their module beside the program's own executable only when kit::start has
// windows to show: a program driven by a script file never maps Qt and the
// fifty libraries Qt brings, which took longer to load and relocate than the
// rest of a short scripted run. The module of the program's own build is
// taken (never one from ZUNTA_PROGRAM_DIR), so that both sides agree on the
// kit's model.
#include <dlfcn.h>

#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

#include "platform/kit/kit.h"
#include "platform/kit_qt/qt_view_module.h"

namespace {

std::unique_ptr<kit::View> loadQtView() {
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  const std::string program = error ? std::string("zunta") : self.filename().string();
  const std::string module = (self.parent_path() / ZUNTA_QT_VIEW_MODULE).string();
  // Every symbol now: a module that does not fit ends the start with a
  // message, never the program in the middle of its work.
  void* handle = error ? nullptr : ::dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
  using MakeView = decltype(&zuntaMakeQtView);
  const auto make = handle ? reinterpret_cast<MakeView>(::dlsym(handle, "zuntaMakeQtView")) : nullptr;
  if (!make) {
    const char* why = ::dlerror();
    std::cerr << program << ": прозорците на програмата не могат да се заредят (" << (why ? why : module)
              << "). Инсталирайте програмата наново.\n";
    return nullptr;
  }
  // The module stays loaded to the end of the process: Qt does not unload.
  return std::unique_ptr<kit::View>(make());
}

const bool kQtViewRegistered = [] {
  kit::setDefaultView(loadQtView);
  return true;
}();

}  // namespace
