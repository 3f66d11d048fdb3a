/*
 * Starts the kit and the shared resources, then lets each stage name the next one until
 * Stage::Exit, where the exit sequence supplies the return code. The overload with a path builds
 * its state from the process-wide objects.
 */
#include "main/virel32/run_virel32.h"

#include "main/virel32/exit_sequence.h"
#include "main/virel32/main_loop.h"
#include "main/virel32/open_sequence.h"
#include "main/virel32/start_up.h"
#include "platform/kit/kit.h"
#include "platform/os/process.h"
#include "shared/connections/shared_resources.h"
#include "shared/record_io/settings_io.h"

namespace virel32 {

int RunMainProgram(const std::string& programPath) {
  MainProgram p(engine::processEngine(), connections::processConnection(), record_io::processSettings());
  p.programPath = programPath;
  return RunMainProgram(p);
}

int RunMainProgram(MainProgram& p) {
  if (kit::start("virel32") != 0 || connections::LoadSharedResources() == connections::ResourceLoad::Failed) return 1;
  // A folder already set by the caller is kept, and the installation settings are read from it.
  if (p.programFolder.empty()) p.programFolder = os::programFolder();
  p.installation = settings::LoadInstallationSettings(p.programFolder);

  Next next = StartUp(p);
  while (next.stage != Stage::Exit) next = next.stage == Stage::MainLoop ? RunMainLoop(p) : RunOpenStage(p, next.stage);
  return RunExitSequence(p, next.exitStep);
}

}  // namespace virel32
