/*
 * Brings the program up in a fixed order: windows first, then the arguments, the database, the
 * settings and finally the status bar. Each step relies on those before it, and the first one that
 * fails decides whether the run ends quietly or with an error. Nothing is undone here on failure,
 * since the closing steps of the run handle whatever was already opened.
 */
#include "work/wz32/start_up.h"

#include "platform/kit/kit.h"
#include "platform/os/cp1251.h"
#include "shared/connections/shared_resources.h"
#include "shared/connections/start_arguments.h"
#include "shared/dialogs/kit_reporter.h"
#include "shared/record_io/firm_line.h"
#include "shared/record_io/settings_io.h"
#include "shared/text/field.h"
#include "work/wz32/reports_window.h"

namespace wz32 {

using namespace cp1251::literals;

namespace {

constexpr std::size_t kStatusTextWidth = 48;

}  // namespace

std::string ReportsWindowTitle() { return "Virel32 - Справки, Ведомости, Списъци ..."_cp; }

// The 20-character firm name is followed by 28 blanks.
std::string FirmStatusText(const engine::PeriodHeader& header) {
  return text::padRight(record_io::FirmName(header), kStatusTextWidth);
}

Flow StartReportsProgram(ReportsProgram& p, const std::vector<std::string>& arguments) {
  engine::RecordEngine& e = p.engine;
  // Without its windows (no display, no resources) the program cannot run.
  if (kit::start("wz32") != 0 || connections::LoadSharedResources() == connections::ResourceLoad::Failed)
    return Flow::ErrorExit;
  kit::WindowRequest window;
  window.title = ReportsWindowTitle();
  window.menu = kReportsMenu;
  window.dialog = kFaceDialog;
  if (kit::windowOpen(window) != 0) return Flow::Exit;
  kit::statusBarLayout({4500, 100, 2700, 2700});
  // Texts are code page 1251 throughout; there is no locale to load.

  p.exitFlag = false;
  // Read before the open, which needs the database name and the user slot from them.
  const std::optional<connections::StartArguments> start = connections::ReadStartArguments(arguments);
  if (!start) return Flow::Exit;
  p.start = *start;
  if (const engine::Status opened = e.Defin({.databaseName = p.start.databaseName,
                                             .userSlot = p.start.userSlot,
                                             .programId = std::string(kProgramId),
                                             .reporter = &dialogs::kitReporter()});
      !opened.ok()) {
    // Kept in the program state because the message is shown later, by ExitReportsProgram.
    p.startFailure = opened;
    return Flow::ErrorExit;
  }
  // The settings are read through the engine, so they must follow the open. If they fail, the
  // database is already open and ExitReportsProgram closes it.
  if (const engine::Status loaded = record_io::LoadSettingsRecords(e, p.settings); !loaded.ok()) {
    p.startFailure = loaded;
    return Flow::ErrorExit;
  }

  // Filled last, as the firm name and the period come from the opened engine.
  kit::statusBarPut(3, FirmStatusText(e.header()));
  kit::statusBarPut(4, e.period().statusText(kStatusTextWidth));
  return Flow::Continue;
}

}  // namespace wz32
