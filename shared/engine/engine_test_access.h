// The door through which tests set up states that no caller can reach: a
// damaged header, a counter out of step, a session field a crash leaves
// behind. Only tests include it.
#pragma once

#include "shared/engine/record_engine.h"

namespace engine {

class EngineTestAccess {
 public:
  static PeriodHeader& header(RecordEngine& e) { return e.header_; }
  static DbSession& session(RecordEngine& e) { return e.session; }
  static Block& currentRecord(RecordEngine& e) { return e.currentRecord_; }
  // The facts of a connection without opening one, for code that only reads
  // them (the slot, the folder's files, the reporter).
  static void actAsOpened(RecordEngine& e, const OpenOptions& options) {
    if (!options.databaseName.empty()) e.session.databaseName = options.databaseName;
    e.session.userSlot = options.userSlot;
    if (!options.programId.empty()) e.session.ProgramId = options.programId;
    e.options_.reporter = options.reporter;
  }
};

}  // namespace engine
