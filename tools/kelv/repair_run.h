// The state of one run of the check-and-repair program: the engine and the
// settings it works on, the files it holds and what the repair has reached.
// Memory only.
#pragma once

#include <string>
#include <vector>

#include "platform/os/share_file.h"
#include "shared/engine/record_engine.h"
#include "shared/records/settings_records.h"

namespace kelv {

inline constexpr const char* kProgramId = "KELV  ";

// The progress lines of the repair's window.
inline constexpr int kNoticeField = 1005;
inline constexpr int kPhaseField = 1006;

// The salvaged records wait here between the check and the reload.
inline constexpr const char* kScratchFile = "kelv00.00";
// Left behind by earlier versions of the program; removed at every start.
inline constexpr const char* kLeftoverFile = "kelv.izv";

struct RepairRun {
  RepairRun(engine::RecordEngine& e, records::SettingsImages& s) : engine(e), settings(s) {}

  engine::RecordEngine& engine;
  records::SettingsImages& settings;

  std::string workFolder;       // of the databases; the engine's at start
  std::string databaseName;     // "vr4-MM.YY ", the database repaired
  int userSlot = 0;             // of the start arguments
  std::string workingCopyName;  // "kelvMM.YY "
  os::ShareFile systemLock;     // "vr4.tmp", held for the whole run
  bool systemLockCreated = false;
  // The database itself, held exclusively from the start until the repaired
  // copy takes its name: nobody can open it meanwhile, and the copy is read
  // through this open.
  os::RecordFile databaseHold;
  os::RecordFile scratch;
  int salvaged = 0;                  // records in the scratch file
  int examined = 0;                  // records found by the salvage, sound or not
  int strange = 0;                   // of them, records of another class or number than their slot's
  std::vector<std::string> dropped;  // what the salvage left out, one line each
};

// The path of a file name (blank-padded field) in the run's work folder.
std::string InWorkFolder(const RepairRun& run, std::string_view name);

// The files the run makes are for every account that may open the database.
os::SharedAccess AccessOfDatabase(const RepairRun& run);

}  // namespace kelv
