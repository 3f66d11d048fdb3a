#include "tools/kelv/run_kelv.h"

#include "platform/kit/kit.h"
#include "shared/connections/shared_resources.h"
#include "shared/record_io/settings_io.h"
#include "tools/kelv/repair.h"
#include "tools/kelv/window.h"
#include "tools/kelv/working_files.h"

namespace kelv {

int RunCheckAndRepair(int argc, const char* const* argv) {
  RepairRun run(engine::processEngine(), record_io::processSettings());
  std::vector<std::string> arguments;
  for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i]);
  return RunCheckAndRepair(run, arguments);
}

int RunCheckAndRepair(RepairRun& run, const std::vector<std::string>& arguments) {
  if (kit::start("kelv") != 0 || connections::LoadSharedResources() == connections::ResourceLoad::Failed) return 1;
  if (OpenRepairWindow() == progress_window::Window::NotOpened) return 1;
  const RepairResult result = RepairDatabase(run, arguments);
  // After a refusal or a failure the program ends at once.
  if (result == RepairResult::Repaired || result == RepairResult::NotStarted || result == RepairResult::Unconfirmed)
    WaitForExit();
  // "vr4.tmp" keeps every other program out until the end of the run.
  ReleaseSystemLock(run);
  kit::windowClose();
  return result == RepairResult::Repaired ? 0 : 1;
}

}  // namespace kelv
