/*
 * Passes the command line to the reports program and exits with its result.
 */
#include "work/wz32/run_wz32.h"

int main(int argc, char** argv) { return wz32::RunReportsProgram(argc, argv); }
