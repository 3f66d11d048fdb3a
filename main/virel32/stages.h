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

// The steps of the exit sequence in their order (exit_sequence.h). A normal
// end enters at the first; the failures of start-up and of the loop enter at
// a later one and skip what came before.
enum class ExitStep {
  EndSound = 1,         // the end sound, played to its end
  CloseDatabase = 2,    // the database closed (EndP)
  ReportCause = 3,      // the engine code still pending reported
  ReleaseUserSlot = 4,  // the user slot file closed and deleted
  EndCalculator = 5,    // the calculator ended when it is our own child and still runs
  CloseWindow = 6,      // the main window closed
  StartUpdater = 7,     // the updater started, after the update command
};

struct Next {
  Stage stage = Stage::MainLoop;
  ExitStep exitStep = ExitStep::EndSound;  // the step the exit sequence starts at

  static Next to(Stage stage) { return {stage, ExitStep::EndSound}; }
  static Next exitFrom(ExitStep step) { return {Stage::Exit, step}; }
  bool operator==(const Next&) const = default;
};

const char* stageName(Stage stage);

}  // namespace virel32
