/*
 * Starts insurance entry with the edition fixed at build time by MESK_EDITION.
 */
#include "work/mesk/run_mesk.h"

int main(int argc, char** argv) { return mesk::RunInsuranceEntry(argc, argv, payroll::Edition::MESK_EDITION); }
