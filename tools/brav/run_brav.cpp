/*
 * Takes the builder from its start to the exit code: the kit and shared resources come first, then
 * the window, then the build. A failure before the window is open returns at once; after that the
 * window is closed whatever the build's result.
 */
#include "tools/brav/run_brav.h"

#include "platform/kit/kit.h"
#include "shared/connections/shared_resources.h"
#include "shared/payroll_io/compute_person_month.h"
#include "shared/record_io/settings_io.h"
#include "tools/brav/build.h"
#include "tools/brav/window.h"

namespace brav {

int RunNextMonthBuilder(int argc, const char* const* argv) {
  NextMonth next(engine::processEngine(), record_io::processSettings(), payroll_io::processMonthResults());
  std::vector<std::string> arguments;
  for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i]);
  return RunNextMonthBuilder(next, arguments);
}

int RunNextMonthBuilder(NextMonth& next, const std::vector<std::string>& arguments) {
  if (kit::start("brav") != 0 || connections::LoadSharedResources() == connections::ResourceLoad::Failed) return 1;
  if (OpenBuilderWindow() == progress_window::Window::NotOpened) return 1;
  const BuildResult result = BuildNextMonth(next, arguments);
  // Only a finished build waits for the user; otherwise the window closes directly.
  if (result == BuildResult::Built) WaitForExit();
  kit::windowClose();
  return result == BuildResult::Built ? 0 : 1;
}

}  // namespace brav
