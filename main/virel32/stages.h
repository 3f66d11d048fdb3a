// The stages of the main program's run. Start-up ends in the re-read of the
// user's period; the open sequence goes through re-read, re-open, the
// not-available path and the change of working period until an open
// succeeds (main loop) or the program has to end (exit sequence from a
// given step). The main loop comes back to re-read after a started program,
// to the change of working period, and to re-open after a reset of a
// single-user state.
#pragma once

namespace virel32 {

enum class Stage { ReRead, ReOpen, NotAvailable, ChangePeriod, MainLoop, Exit };

struct Next {
  Stage stage = Stage::MainLoop;
  int exitStep = 1;  // the step the exit sequence starts at

  static Next to(Stage stage) { return {stage, 1}; }
  static Next exitFrom(int step) { return {Stage::Exit, step}; }
  bool operator==(const Next&) const = default;
};

const char* stageName(Stage stage);

}  // namespace virel32
