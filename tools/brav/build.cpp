#include "tools/brav/build.h"

#include <filesystem>

#include "platform/kit/kit.h"
#include "platform/os/cp1251.h"
#include "platform/os/file_name.h"
#include "platform/os/folder_sync.h"
#include "platform/os/io_status.h"
#include "platform/os/shared_access.h"
#include "shared/connections/start_arguments.h"
#include "shared/connections/system_lock_file.h"
#include "shared/dates/database_name.h"
#include "shared/dates/month_calendar.h"
#include "shared/dates_io/working_day_file.h"
#include "shared/dialogs/kit_reporter.h"
#include "shared/engine/record_run.h"
#include "shared/progress_window/progress_window.h"
#include "shared/record_io/settings_io.h"
#include "tools/brav/carry_over.h"
#include "tools/brav/new_file.h"
#include "tools/brav/questions.h"

namespace brav {

using namespace cp1251::literals;

namespace {

namespace hdr = engine::hdr;

constexpr std::size_t kUserRowBuildWord = 11;  // word 12 of the UserStateRow

std::string inFolder(const std::string& folder, std::string_view name) {
  const std::string file = os::trimmedName(name);
  return folder.empty() ? file : os::joinPath(folder, file);
}

std::string buildFolderOf(const NextMonth& next) { return inFolder(next.workFolder, kBuildFolder); }

// Sets StateWord "O.K." in a lock cycle of its own.
engine::Status markStateOk(engine::RecordEngine& e) {
  engine::LockCycle cycle(e, engine::kOpUser15);
  if (!cycle.entered()) return engine::Status::Refused(0, 0);  // the enter has shown why
  e.setStateWord(engine::kStateOk);
  return cycle.leave();
}

// Last writes to the database open now: the user's build word, the dated
// settings values of the database's own period, "O.K.", the close.
int finalStep(NextMonth& next) {
  engine::RecordEngine& e = next.engine;
  e.setUserWord(kUserRowBuildWord, 0);
  records::SettingsRecords views(next.settings);
  ApplyDatedSettingsValues(views.parameters, e.period());
  const engine::Status written = record_io::WriteParametersRecord(e, next.settings);
  bool ok = written.ok();
  if (!ok) e.ReportDbError(written);
  ok = ok && markStateOk(e).ok();
  if (ok) {
    const engine::Status committed = e.CommitDatabase();
    if (!committed.ok()) e.ReportDbError(committed);
    ok = committed.ok();
  }
  ok = e.EndP().ok() && ok;
  next.settingsRead = false;
  return ok ? 0 : 1;
}

void discardBuildFolder(NextMonth& next) {
  std::error_code ignored;
  std::filesystem::remove_all(buildFolderOf(next), ignored);
}

// `failure` none: the user has been told already, or there is nothing to tell.
BuildResult fail(NextMonth& next, const engine::Status& failure = engine::Status()) {
  engine::RecordEngine& e = next.engine;
  e.ReportDbError(failure);
  if (e.isOpen()) {
    if (next.settingsRead)
      finalStep(next);
    else
      e.EndP().ignore();
  }
  e.setWorkFolder(next.workFolder);
  discardBuildFolder(next);
  if (next.systemLock.isOpen()) next.systemLock.close(os::CloseMode::Keep);
  return BuildResult::Failed;
}

engine::Status checkNewestDatabase(NextMonth& next) {
  engine::RecordEngine& e = next.engine;
  engine::OpenOptions newest = next.open;
  if (connections::ReadCurrentDatabaseName(connections::kSystemLockFile, e, newest) != 0)
    return engine::Status::Refused(0, 0);
  if (dates::DatabaseFileName(newest.databaseName) != dates::DatabaseFileName(e.databaseName())) {
    ShowWrongMonth();
    return engine::Status::Refused(0, 0);
  }
  const std::string path = connections::SystemLockFilePath(e, connections::kSystemLockFile);
  const int status = next.systemLock.open(path, os::OpenStatus::Old, os::Sharing::DenyReadWrite, os::Links::Refuse);
  if (status != os::kIoOk) {
    // Another program took it since it was read, or it went missing or out
    // of reach meanwhile: neither is a disk exchange fault.
    connections::ShowSystemLockFileFailure(path, status);
    return engine::Status::Refused(0, 0);
  }
  return engine::Status::Done();
}

int chooseMonth(NextMonth& next) {
  const dates::Period current = next.engine.period();
  dates::Period candidate = current;
  for (;;) {
    candidate = candidate.next();
    switch (AskMonth(current, candidate)) {
      case MonthAnswer::Cancel: return 1;
      case MonthAnswer::Later: continue;
      case MonthAnswer::Build:
        next.newPeriod = candidate;
        next.newName = candidate.databaseName();
        return 0;
    }
  }
}

// The new file, without persons, in the build folder; the current database
// is closed on the way.
engine::Status writeNewFile(NextMonth& next, const dates::MonthCalendar& calendar) {
  engine::RecordEngine& e = next.engine;
  const std::string folder = buildFolderOf(next);
  discardBuildFolder(next);
  // The new month is for every account that may open the current one.
  const auto access = os::SharedAccess::ofDatabase(e.databasePath());
  if (os::createFolder(folder, access) != 0) return e.failure(os::kIoAccessDenied, engine::Status::kRefused);
  os::RecordFile out;
  int status = out.open(inFolder(folder, next.newName), engine::kBlockSize, os::OpenStatus::New,
                        os::Sharing::DenyReadWrite, os::Links::Follow, access);
  if (status == os::kIoOk) status = WriteNewFileRegions(e.databasePath(), e.header(), next.newPeriod, out);
  if (status != os::kIoOk) return e.failure(status, engine::Status::kRefused);
  if (const engine::Status marked = markStateOk(e); !marked.ok()) return marked.as(engine::Status::kRefused);
  next.settingsRead = false;
  if (const engine::Status closed = e.EndP(); !closed.ok()) return closed.as(engine::Status::kRefused);
  e.forgetCurrentNumber();
  // The one sync of the new file comes once it is complete (finalStep).
  status = WriteHeaderAndUserTable(out, NewMonthHeader(e.header(), next.newName, calendar), e.userTable());
  const int closed = out.close(os::CloseMode::Keep);
  if (status == os::kIoOk) status = closed;
  if (status != os::kIoOk) return e.failure(status, engine::Status::kRefused);
  return engine::Status::Done();
}

struct Naming {
  bool named = false;  // "vr4.tmp" reads as the new month's name
  int status = os::kIoOk;
};

// Rewrites "vr4.tmp" through the open that has held it since the check. Once
// its line is written the file names the new month, whatever follows.
Naming nameNewMonth(NextMonth& next) {
  const std::string line = next.newName + "\r\n";
  Naming naming;
  naming.status = next.systemLock.writeAt(0, line.data(), line.size());
  naming.named = naming.status == os::kIoOk;
  if (naming.status == os::kIoOk) naming.status = next.systemLock.truncate(line.size());
  if (naming.status == os::kIoOk) naming.status = next.systemLock.flush();
  const int closed = next.systemLock.close(os::CloseMode::Keep);
  if (naming.status == os::kIoOk) naming.status = closed;
  return naming;
}

}  // namespace

std::string BuildingText() {
  return "\r"_cp.str() + "И з г р а ж д а н е"_cp.str() + "\r" + " М о л я ,  и з ч а к а й т е . . ."_cp.str();
}

std::string BuiltText() { return "\r"_cp.str() + "Изграждането е успешно."_cp.str(); }

BuildResult BuildNextMonth(NextMonth& next, const std::vector<std::string>& arguments) {
  engine::RecordEngine& e = next.engine;
  next.workFolder = e.workFolder();
  next.settingsRead = false;
  const std::optional<connections::StartArguments> start = connections::ReadStartArguments(arguments);
  if (!start) return BuildResult::Failed;
  next.open = {.databaseName = start->databaseName,
               .userSlot = start->userSlot,
               .programId = std::string(kProgramId),
               .reporter = &dialogs::kitReporter()};
  if (const engine::Status opened = e.Defin(next.open); !opened.ok()) return fail(next, opened);
  if (const engine::Status loaded = record_io::LoadSettingsRecords(e, next.settings); !loaded.ok())
    return fail(next, loaded);
  next.settingsRead = true;

  if (const engine::Status checked = checkNewestDatabase(next); !checked.ok()) return fail(next, checked);
  if (chooseMonth(next) != 0) return fail(next);
  const std::string target = inFolder(next.workFolder, next.newName);
  if (os::fileExists(target) && !AskOverwrite(next.newPeriod)) return fail(next);
  dates::MonthCalendar calendar;
  if (dates_io::BuildMonthCalendar(static_cast<int16_t>(next.newPeriod.year()),
                                   static_cast<int16_t>(next.newPeriod.month()), calendar) != 0)
    return fail(next);
  kit::dialogPutString(kProgressField, BuildingText());

  os::RecordFile carryOver;
  if (const int status = engine::openRunFile(carryOver, inFolder(next.workFolder, kCarryOverFile),
                                             os::SharedAccess::ofDatabase(e.databasePath()), dialogs::kitReporter());
      status != os::kIoOk)
    return fail(next, status == os::kIoIsLink ? engine::Status() : e.failure(status));
  if (const engine::Status collected = CollectPersons(next, carryOver); !collected.ok()) return fail(next, collected);
  if (const engine::Status written = writeNewFile(next, calendar); !written.ok()) return fail(next, written);

  e.setWorkFolder(buildFolderOf(next));
  engine::OpenOptions built = next.open;
  built.databaseName = next.newName;
  if (!e.Defin(built).ok() || !record_io::LoadSettingsRecords(e, next.settings).ok()) {
    if (e.isOpen()) e.EndP().ignore();
    e.setWorkFolder(next.workFolder);
    discardBuildFolder(next);
    next.systemLock.close(os::CloseMode::Keep);
    ShowBuildError();
    return BuildResult::Failed;
  }
  next.settingsRead = true;
  if (const engine::Status loaded = LoadPersons(next, carryOver); !loaded.ok()) return fail(next, loaded);
  carryOver.close(os::CloseMode::Delete);

  // The new database is finished, on disk and closed before it takes its name.
  if (finalStep(next) != 0) return fail(next);
  e.setWorkFolder(next.workFolder);
  if (const int status = os::publishFile(inFolder(buildFolderOf(next), next.newName), target); status != os::kIoOk)
    return fail(next, e.failure(status));
  discardBuildFolder(next);
  const Naming naming = nameNewMonth(next);
  if (!naming.named) {
    // Still the current month's name: the file and the system's reason.
    connections::ShowSystemLockFileFailure(connections::SystemLockFilePath(e, connections::kSystemLockFile),
                                           naming.status);
    return fail(next);
  }
  if (naming.status != os::kIoOk) {
    // The new month is the current one already: the user must not think otherwise.
    e.ReportDbError(e.failure(naming.status));
    ShowNewMonthInPlace(next.newPeriod);
  }
  kit::dialogPutString(kProgressField, BuiltText());
  kit::dialogSetField(progress_window::kExitButton);
  return BuildResult::Built;
}

}  // namespace brav
