// virel32: the main program of the payroll suite. Started in the data
// folder; takes no arguments besides its own path.
#include "main/virel32/run_virel32.h"

int main(int argc, char** argv) { return virel32::RunMainProgram(argc > 0 ? argv[0] : "virel32"); }
