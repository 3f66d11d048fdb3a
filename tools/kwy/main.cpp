/*
 * Passes the command line to kwy::RunKwy and returns its result as the exit code.
 */
#include "tools/kwy/run_kwy.h"

int main(int argc, char** argv) { return kwy::RunKwy(argc, argv); }
