/*
 * Hands control to runRudo and returns its result as exit code.
 */
#include "tools/rudo/run_rudo.h"

int main() { return rudo::runRudo(); }
