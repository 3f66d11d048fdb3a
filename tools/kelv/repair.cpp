#include "tools/kelv/repair.h"

#include "platform/kit/kit.h"
#include "platform/os/cp1251.h"
#include "platform/os/io_status.h"
#include "shared/connections/start_arguments.h"
#include "shared/connections/system_lock_file.h"
#include "shared/dialogs/kit_reporter.h"
#include "shared/dialogs/message_dialogs.h"
#include "shared/engine/record_run.h"
#include "shared/progress_window/progress_window.h"
#include "shared/record_io/settings_io.h"
#include "tools/kelv/rebuild.h"
#include "tools/kelv/repair_rules.h"
#include "tools/kelv/repair_texts.h"
#include "tools/kelv/salvage.h"
#include "tools/kelv/window.h"
#include "tools/kelv/working_files.h"

namespace kelv {

using namespace cp1251::literals;

namespace {

namespace hdr = engine::hdr;

constexpr int kFailureLines = 5;
constexpr int kFailureLineLength = 30;

// The header of the open connection replaced in one lock cycle (with the
// lock file held for the whole connection, the cycle only re-reads and
// writes record 1).
template <typename Change>
engine::Status changeHeader(engine::RecordEngine& e, Change change) {
  engine::LockCycle cycle(e, engine::kOpUser15);
  if (!cycle.entered()) return engine::Status::Refused(0, 0);  // the enter has shown why
  e.replaceHeader(change(e.header()));
  return cycle.leave();
}

engine::OpenOptions openOptions(const RepairRun& run, const std::string& databaseName) {
  return {.databaseName = databaseName,
          .userSlot = run.userSlot,
          .programId = std::string(kProgramId),
          .reporter = &dialogs::kitReporter()};
}

// Opens `databaseName` as the run's user.
engine::Status open(RepairRun& run, const std::string& databaseName) {
  return run.engine.Defin(openOptions(run, databaseName));
}

// The database as the main program must find it after a failed run: its
// "O.K." back and no connection of ours registered.
void markDatabaseOk(RepairRun& run) {
  engine::RecordEngine& e = run.engine;
  if (!open(run, run.databaseName).ok()) return;
  changeHeader(e, [](engine::PeriodHeader h) {
    h.put(hdr::StateWord, engine::kStateOk);
    return h;
  }).ignore();
  e.EndP().ignore();
}

// What a failed run tells the clerk to do. The database is never written
// before its repaired copy takes its name, so after any failure it is as the
// run found it: the cause told first is mended and the check runs again. Only
// a database that could not be read (its bytes, header, settings or records)
// is damaged past what the check mends, and its archive is the way back.
enum class Verdict { Unchanged, Unreadable };

// The verdict on a failure met while the database's own bytes were read: a
// cause that says they could not be read or make no sense, or one of the
// run's own (a full disk, no access) met on the way.
Verdict verdictOfReading(const engine::Status& failure) {
  switch (failure.cause()) {
    case os::kIoShortRead:
    case os::kIoReadFailed:
    case os::kIoBadRecord:
    case engine::kDamagedData:
    case engine::kDiskExchange:
    case engine::kNotThisFormat:
    case engine::kStrangeRecord: return Verdict::Unreadable;
    default: return Verdict::Unchanged;
  }
}

RepairResult fail(RepairRun& run, const engine::Status& failure, Verdict verdict = Verdict::Unchanged) {
  engine::RecordEngine& e = run.engine;
  if (e.isOpen())
    e.ReportDbError(failure);
  else
    engine::ReportBeforeOpen(openOptions(run, run.databaseName), failure);
  dialogs::ShowMessageLines(kFailureLines, kFailureLineLength,
                            verdict == Verdict::Unreadable ? FailureText() : UnchangedText());
  if (run.scratch.isOpen()) run.scratch.close(os::CloseMode::Keep);
  const bool closed = !e.isOpen() || e.EndP().ok();
  if (run.databaseHold.isOpen()) run.databaseHold.close(os::CloseMode::Keep);
  if (closed) markDatabaseOk(run);
  ReleaseSystemLock(run);
  return RepairResult::Failed;
}

RepairResult failWith(RepairRun& run, int status) { return fail(run, run.engine.failure(status)); }

// The repaired copy has the database's name, so it is the database now: the
// archive must not replace it. Only the disk's word on the rename is missing.
RepairResult unconfirmed(RepairRun& run, int status) {
  engine::ReportBeforeOpen(openOptions(run, run.databaseName), run.engine.failure(status));
  dialogs::ShowMessageLines(kFailureLines, kFailureLineLength, UnconfirmedText());
  ShowPhase(Phase::Done);
  kit::dialogPutString(kNoticeField, UnconfirmedText());
  kit::dialogSetField(progress_window::kExitButton);
  return RepairResult::Unconfirmed;
}

// Another user's connection has the database open: whatever it writes would
// be lost with the replaced file.
RepairResult refuseWhileConnected(RepairRun& run) {
  dialogs::showMessageBox("Тази дейност е достъпна, когато е включен само един потребител"_cp, "Zunta Message",
                          kit::Buttons::Ok, kit::Icon::Information, 1);
  ReleaseSystemLock(run);
  return RepairResult::Refused;
}

RepairResult prepare(RepairRun& run) {
  engine::RecordEngine& e = run.engine;
  ShowPhase(Phase::Preparation);
  int status = HoldSystemLock(run);
  if (status != os::kIoOk) {
    connections::ShowSystemLockFileFailure(SystemLockPath(run), status);
    // Another program that holds it works on the system alone: nothing is ours to undo.
    return status == os::kIoSharingViolation ? RepairResult::Refused : fail(run, engine::Status());
  }
  if (ReadSystemLockLine(run) != os::kIoOk) return failWith(run, engine::kDiskExchange);
  status = HoldDatabase(run);
  if (status == os::kIoSharingViolation) return refuseWhileConnected(run);
  if (status != os::kIoOk) return failWith(run, status);
  if (status = CopyToWorkingCopy(run); status != os::kIoOk) {
    const engine::Status failed = e.failure(status);
    return fail(run, failed, verdictOfReading(failed));
  }
  RemoveLeftovers(run);
  kit::dialogPutString(kNoticeField, WarningText());
  if (status = NameWorkingCopy(run); status != os::kIoOk) return failWith(run, status);
  // The copy's header is the database's, and the open has told why it
  // refused it.
  if (const engine::Status failed = open(run, run.workingCopyName); !failed.ok())
    return fail(run, failed, Verdict::Unreadable);
  if (const engine::Status failed = record_io::LoadSettingsRecords(e, run.settings); !failed.ok())
    return fail(run, failed, verdictOfReading(failed));
  return RepairResult::Repaired;
}

RepairResult rebuild(RepairRun& run) {
  engine::RecordEngine& e = run.engine;
  ShowPhase(Phase::Rebuild);
  if (const int status = ClearEngineBlocks(e.databasePath(), e.header()); status != os::kIoOk)
    return failWith(run, status);
  const int ownSlot = e.userSlot();
  if (const engine::Status failed =
          changeHeader(e, [&](const engine::PeriodHeader& h) { return RebuiltHeader(h, ownSlot); });
      !failed.ok())
    return fail(run, failed);
  if (const engine::Status failed = e.EndP(); !failed.ok()) return fail(run, failed);
  if (const engine::Status failed = open(run, run.workingCopyName); !failed.ok()) return fail(run, failed);
  if (const engine::Status failed = record_io::LoadSettingsRecords(e, run.settings); !failed.ok())
    return fail(run, failed);
  return RepairResult::Repaired;
}

RepairResult finish(RepairRun& run) {
  engine::RecordEngine& e = run.engine;
  ShowPhase(Phase::Final);
  if (const engine::Status failed = changeHeader(e, [](const engine::PeriodHeader& h) { return FinishedHeader(h); });
      !failed.ok())
    return fail(run, failed);
  if (const engine::Status failed = e.EndP(); !failed.ok()) return fail(run, failed);
  bool renamed = false;
  if (const int status = ReplaceDatabase(run, renamed); status != os::kIoOk)
    return renamed ? unconfirmed(run, status) : failWith(run, status);
  ShowPhase(Phase::Done);
  kit::dialogPutString(kNoticeField, SuccessText());
  kit::dialogSetField(progress_window::kExitButton);
  return RepairResult::Repaired;
}

}  // namespace

RepairResult RepairDatabase(RepairRun& run, const std::vector<std::string>& arguments) {
  engine::RecordEngine& e = run.engine;
  run.workFolder = e.workFolder();
  run.salvaged = 0;
  const std::optional<connections::StartArguments> start = connections::ReadStartArguments(arguments);
  if (!start) return RepairResult::NotStarted;
  run.databaseName = start->databaseName;
  run.userSlot = start->userSlot;
  run.workingCopyName = WorkingCopyName(run.databaseName);

  if (const RepairResult prepared = prepare(run); prepared != RepairResult::Repaired) return prepared;

  ShowPhase(Phase::Salvage);
  if (const int status = engine::openRunFile(run.scratch, InWorkFolder(run, kScratchFile), AccessOfDatabase(run),
                                             dialogs::kitReporter());
      status != os::kIoOk)
    return status == os::kIoIsLink ? fail(run, engine::Status()) : failWith(run, status);
  if (const engine::Status failed = SalvageRecords(run); !failed.ok())
    return fail(run, failed, verdictOfReading(failed));
  // The read's notices of strange records come as one summary.
  if (run.strange > 0)
    dialogs::showMessageBox(SalvageSummaryText(run.examined, run.salvaged, run.dropped), "Kelv", kit::Buttons::Ok,
                            kit::Icon::Information, 1);

  if (const RepairResult rebuilt = rebuild(run); rebuilt != RepairResult::Repaired) return rebuilt;

  ShowPhase(Phase::Reload);
  if (const engine::Status failed = ReloadRecords(run); !failed.ok()) return fail(run, failed);
  if (const int status = run.scratch.close(os::CloseMode::Delete); status != os::kIoOk) return failWith(run, status);

  return finish(run);
}

}  // namespace kelv
