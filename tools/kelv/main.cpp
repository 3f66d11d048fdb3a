/*
 * Passes the command line on unchanged; the run's result is the exit code.
 */
#include "tools/kelv/run_kelv.h"

int main(int argc, char** argv) { return kelv::RunCheckAndRepair(argc, argv); }
