#include "main/virel32/open_sequence.h"

#include <tuple>
#include <utility>

#include "main/virel32/header_upkeep.h"
#include "main/virel32/menu_commands.h"
#include "main/virel32/status_texts.h"
#include "main/virel32/update/update_check.h"
#include "platform/kit/kit.h"
#include "platform/os/cp1251.h"
#include "platform/os/io_status.h"
#include "shared/connections/choose_period.h"
#include "shared/connections/single_user.h"
#include "shared/connections/system_lock_file.h"
#include "shared/connections/user_slots.h"
#include "shared/dates/database_name.h"
#include "shared/dates/period.h"
#include "shared/dialogs/message_dialogs.h"
#include "shared/record_io/settings_io.h"

namespace virel32 {

using namespace cp1251::literals;

namespace {

constexpr std::string_view kUnknownPeriod = "vr4-12.30 ";

// Before the first open the engine has no reporter yet: the report goes
// through the one the open will get.
void reportCode(MainProgram& p, int code) {
  if (p.engine.isOpen())
    p.engine.ReportDbError(p.engine.failure(code));
  else
    engine::ReportBeforeOpen(p.open, p.engine.failure(code));
}

// A dead writer left the database "WRIT": the repair program must run, and
// it needs the user alone. The others are counted afresh on every round
// (a program that died is no longer counted), and the user may give up.
Next waitForRepair(MainProgram& p) {
  for (;;) {
    reportCode(p, engine::kLeftWritten);
    // A slot file nobody holds any more is deleted here, so that the
    // recount frees its slot.
    connections::CountOtherUsers(p.engine, p.connection);
    if (!RecountUsers(p).ok()) return Next::exitFrom(ExitStep::CloseDatabase);
    if (connections::RequireSingleUser(p.engine) == connections::SingleUser::Alone) break;
    const kit::Answer answer = dialogs::showMessageBox(
        "Другите потребители трябва да излязат от системата.\rRetry - нов опит,  Cancel - изход от програмата."_cp,
        "Zunta Message", kit::Buttons::RetryCancel, kit::Icon::Information, 1);
    if (answer != kit::Answer::Retry) return Next::exitFrom(ExitStep::CloseDatabase);
  }
  kit::postEvent(kit::MenuSelect, kAutoTestCommand);
  return Next::to(Stage::MainLoop);
}

// Another run left a single-user state behind: reset it when nobody holds
// the database, else send the user to another period.
Next resetSingleUserState(MainProgram& p) {
  dialogs::showMessageBox("Някой извършва  НАСТРОЙВАНЕ на СИСТЕМАТА."_cp, "Zunta Message", kit::Buttons::Ok,
                          kit::Icon::Information, 1);
  if (!p.engine.EndP().ok()) return Next::exitFrom(ExitStep::ReportCause);
  if (p.engine.MarkDatabaseClosed(connections::kSystemLockFile).ok()) return Next::to(Stage::ReOpen);
  return Next::to(Stage::ChangePeriod);
}

}  // namespace

const char* stageName(Stage stage) {
  switch (stage) {
    case Stage::ReRead: return "re-read";
    case Stage::ReOpen: return "re-open";
    case Stage::NotAvailable: return "not available";
    case Stage::ChangePeriod: return "change of working period";
    case Stage::MainLoop: return "main loop";
    case Stage::Exit: return "exit";
  }
  return "?";
}

std::string PeriodMarkName(std::string_view record) {
  std::string name = dates::DatabaseNameField(record);
  if (name.starts_with("VR4-")) name = dates::WithNamePrefix(name, dates::kDatabaseNamePrefix);
  return dates::IsDatabaseName(name) ? name : std::string(kUnknownPeriod);
}

std::string NotAvailableText(std::string_view databaseName) {
  const dates::Period period = dates::Period::FromDatabaseName(databaseName).value_or(dates::Period{});
  std::string text = "Данните за мес. 00,'xx г.не са достъпни "_cp.str();
  text.replace(16, 2, period.monthDigits());
  text.replace(20, 2, period.year2Digits());
  return text;
}

bool TodayIsPlausible(int year, int month, int day) {
  return year >= 2013 && month >= 1 && month <= 12 && day >= 1 && day <= 31;
}

Next ReReadPeriod(MainProgram& p) {
  std::string record;
  const int status = connections::ReadCurrentPeriodMark(p.connection, record);
  if (status != os::kIoOk) {
    p.exitCause = status;
    return Next::exitFrom(ExitStep::ReportCause);
  }
  p.open.databaseName = PeriodMarkName(record);
  if (p.open.databaseName == kUnknownPeriod) return Next::to(Stage::NotAvailable);
  return Next::to(Stage::ReOpen);
}

Next ReOpenDatabase(MainProgram& p) {
  const engine::Status opened = p.engine.Defin(p.open);
  // The slot's leftover record locks are the engine's to drop from here on.
  p.open.slotTakenAfresh = false;
  if (!opened.ok()) return Next::to(Stage::NotAvailable);
  p.openAttempts = -2;
  if (!TodayIsPlausible(p.engine.todayYear(), p.engine.todayMonth(), p.engine.todayDay())) {
    reportCode(p, engine::kImplausibleDate);
    return Next::exitFrom(ExitStep::CloseDatabase);
  }
  if (const engine::Status loaded = record_io::LoadSettingsRecords(p.engine, p.settings); !loaded.ok()) {
    p.engine.ReportDbError(loaded);
    return Next::to(Stage::NotAvailable);
  }
  if (!RecountUsers(p).ok()) return Next::exitFrom(ExitStep::CloseDatabase);
  const std::string state = p.engine.header().get(engine::hdr::StateWord);
  if (state == engine::kStateWritten) return waitForRepair(p);
  const bool ours = std::exchange(p.ownSingleUserState, false);
  if (state == engine::kStateSingleUser) {
    if (!ours) return resetSingleUserState(p);
    if (!EndSingleUserState(p).ok()) return Next::exitFrom(ExitStep::CloseDatabase);
  }
  if (!ClearLeftoversWhenAlone(p).ok()) return Next::exitFrom(ExitStep::CloseDatabase);
  UpdateCheck(p);
  ShowStatusTexts(p);
  return Next::to(Stage::MainLoop);
}

Next PeriodNotAvailable(MainProgram& p) {
  const std::string& name = p.open.databaseName;
  dialogs::showMessageBox(NotAvailableText(name), name, kit::Buttons::Ok, kit::Icon::Information, 1);
  if (++p.openAttempts >= 0) return Next::exitFrom(ExitStep::ReportCause);
  ShowFirmAndPeriod(p);
  return Next::to(Stage::ChangePeriod);
}

Next ChangeWorkingPeriod(MainProgram& p) {
  std::string answer, periodText;
  // A cancelled choice leaves the name as it was: the same period opens again.
  std::ignore =
      connections::ChoosePeriod(connections::kChooseDatabase, answer, periodText, p.engine, p.open.databaseName);
  const int status = connections::WriteCurrentPeriodMark(p.connection, p.open.databaseName);
  if (status != os::kIoOk) {
    reportCode(p, engine::kDiskExchange + status);
    return Next::exitFrom(ExitStep::CloseDatabase);
  }
  return Next::to(Stage::ReOpen);
}

Next RunOpenStage(MainProgram& p, Stage stage) {
  switch (stage) {
    case Stage::ReRead: return ReReadPeriod(p);
    case Stage::ReOpen: return ReOpenDatabase(p);
    case Stage::NotAvailable: return PeriodNotAvailable(p);
    case Stage::ChangePeriod: return ChangeWorkingPeriod(p);
    case Stage::MainLoop:
    case Stage::Exit: break;
  }
  return Next::to(stage);
}

}  // namespace virel32
