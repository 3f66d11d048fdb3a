// Starting other programs. Always with an argument vector, never through a
// shell. Program names are resolved inside the program folder only, ignoring
// letter case and a trailing ".exe".
#pragma once

#include <string>
#include <vector>

namespace os {

// The folder that holds this program's executable (from /proc/self/exe), or
// the value of ZUNTA_PROGRAM_DIR when that is set (tests run programs from the
// build tree). No trailing slash.
std::string programFolder();

// The full path of `name` inside the program folder, matched without regard to
// letter case and with or without ".exe"; empty when there is none.
std::string resolveProgram(const std::string& name);

// `program` is a name resolved with resolveProgram, or, when it holds a slash,
// a path the caller has built (for example the program folder plus a name);
// the search path is never used. `args` are the arguments after the program
// name; the program sees its own path as argv[0].

// Runs a program and waits for it. Returns its exit code, or -1 when it could
// not be started (not found, not executable) or did not exit normally.
int runAndWait(const std::string& program, const std::vector<std::string>& args);

// Starts a program without waiting. Returns its process id, or -1.
int startProgram(const std::string& program, const std::vector<std::string>& args);

// Starts a program that this process never asks after (a file browser, a
// sound) and reaps it as soon as it ends, without holding up the caller: no
// ended child is left behind, however long this process runs. False when it
// could not be started.
bool startUnattended(const std::string& program, const std::vector<std::string>& args);

// True while a child started by startProgram still runs (reaps it when it has ended).
bool isRunning(int pid);

// Ends a child that this process started with startProgram and that still runs:
// SIGTERM, then SIGKILL when it has not ended within two seconds; the child is
// reaped. Any other process id is left alone.
void terminateChild(int pid);

}  // namespace os
