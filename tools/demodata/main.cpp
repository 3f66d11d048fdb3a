// demodata FOLDER: makes a demo data folder.
#include <iostream>

#include "shared/dialogs/kit_reporter.h"
#include "tools/demodata/demo_folder.h"

int main(int argc, char** argv) {
  // The folder is always named: a demo firm written into whatever folder the
  // command happens to run in could land in a firm's own data folder.
  if (argc != 2) {
    std::cerr << "Употреба: demodata ПАПКА\n"
                 "Създава папката (ако я няма) с демонстрационната фирма за текущия месец\n"
                 "и vr4.tmp, който сочи към базата ѝ данни.\n";
    return 2;
  }
  return demodata::CreateDemoFolder(argv[1], std::cout, std::cerr, dialogs::kitReporter());
}
