// Starting the other programs after a command. The main program closes its
// connection, hides its window, starts the program with its argument vector
// from the program folder, waits for it to end and then re-reads its period
// and re-opens the database, which the program may have rebuilt, repaired
// or restored. Outside programs (file browser, command prompt, period
// reports) are commands named in the installation's settings.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "main/virel32/main_program.h"
#include "main/virel32/stages.h"

namespace virel32 {

// An outside program: the program path and its first arguments from the
// installation setting `name`. False when the setting is missing; the user
// is told which setting to give (`what` names the command for the user).
bool OutsideCommand(const MainProgram& p, std::string_view name, std::string_view what,
                    std::vector<std::string>& command);

// The folder the main program works in (where the database and the slot
// files lie).
std::string WorkingFolder(const MainProgram& p);

// True when nobody has the database `name` open (it opens exclusively, as
// does the system lock file), or when it does not exist yet.
bool DatabaseIsFree(const MainProgram& p, std::string_view name);

// The start after a command that set PendingAction to a program start.
Next StartPendingProgram(MainProgram& p);

}  // namespace virel32
