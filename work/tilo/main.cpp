/*
 * Starts the salary formation program and returns its exit code.
 */
#include "work/tilo/run_tilo.h"

int main(int argc, char** argv) { return tilo::RunSalaryFormation(argc, argv); }
