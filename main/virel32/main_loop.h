// The main loop on the main window: one pass takes one event; a menu
// command, an accelerator or a button runs through the dispatch table, and
// what it left in PendingAction decides what follows.
#pragma once

#include "main/virel32/main_program.h"
#include "main/virel32/stages.h"

namespace virel32 {

// Runs passes until the loop is left: for the exit sequence, a program
// start (then re-read), or the change of working period.
Next RunMainLoop(MainProgram& p);

// What a push button of the face does: 2 and 1001 end the program, a panel
// button opens its panel, any other button is posted as a menu command.
void PressFaceButton(MainProgram& p, int button);

}  // namespace virel32
