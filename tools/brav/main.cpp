/*
 * Passes the command line on and returns the builder's exit code.
 */
#include "tools/brav/run_brav.h"

int main(int argc, char** argv) { return brav::RunNextMonthBuilder(argc, argv); }
