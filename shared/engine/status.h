// The outcome of an engine operation, with what the engine's message for it
// needs: the cause (an os::IoStatus or an engine code, 0 none), the
// operation code (OpCode) that the message names and, for a failure found
// outside the engine's file, the system's errno when it is known. RecordEngine::ReportDbError
// shows it. Callers read the outcome through the named checks: ok() success,
// refused() a missing record or a refused request, failed() an input/output
// or lock failure. A status left unused on purpose says so with ignore().
#pragma once

namespace engine {

// The engine's own causes of a failure, as its error texts (error_texts.h)
// tell them; a cause outside 70..99 is an os::IoStatus.
enum EngineCode : int {
  kDamagedData = 80,      // a structure of the file contradicts itself ("Неизправност в данните")
  kLeftWritten = 81,      // a writer died inside its change: the database stays "WRIT" until repaired
  kDiskExchange = 82,     // an exchange with the disk, the lock file or "vr4.tmp" failed
  kNotThisFormat = 83,    // the file is not a period database of this format
  kStrangeRecord = 85,    // a record number or class that no record may have
  kImplausibleDate = 86,  // the system date cannot be today's
  kPrinterFailure = 89,   // the print channel could not be opened
};

class [[nodiscard]] Status {
 public:
  // The stored numbers are the ones the engine's routines return; outcome()
  // hands them to a process exit code or a table of results.
  enum Outcome : int { kDone = 0, kRefused = 1, kFailed = 2 };

  constexpr Status() = default;
  constexpr Status(Outcome outcome, int cause, int op) : outcome_(outcome), cause_(cause), op_(op) {}
  static constexpr Status Done() { return Status(); }
  static constexpr Status Refused(int cause, int op) { return Status(kRefused, cause, op); }
  static constexpr Status Failed(int cause, int op) { return Status(kFailed, cause, op); }

  constexpr bool ok() const { return outcome_ == kDone; }
  constexpr bool refused() const { return outcome_ == kRefused; }
  constexpr bool failed() const { return outcome_ == kFailed; }
  constexpr bool hasCause() const { return cause_ != 0; }

  constexpr int outcome() const { return outcome_; }
  constexpr int cause() const { return cause_; }
  constexpr int op() const { return op_; }
  // The errno behind the cause; 0 when the cause is all there is to say.
  constexpr int systemError() const { return systemError_; }
  // The same cause and operation with another outcome: a caller that counts
  // a failure below it as a refusal, or the other way round.
  constexpr Status as(Outcome outcome) const {
    Status other(outcome, cause_, op_);
    other.systemError_ = systemError_;
    return other;
  }
  // The same status with the system's errno that caused it, so that its
  // message can say why.
  constexpr Status withSystemError(int error) const {
    Status other = *this;
    other.systemError_ = error;
    return other;
  }

  // The caller goes on whatever the outcome (a teardown, a best-effort
  // unlock); a failure has been shown by the engine where it shows one.
  constexpr void ignore() const {}

 private:
  int outcome_ = kDone;
  int cause_ = 0;
  int op_ = 0;
  int systemError_ = 0;
};

}  // namespace engine
