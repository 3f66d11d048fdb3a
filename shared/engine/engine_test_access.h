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
};

}  // namespace engine
