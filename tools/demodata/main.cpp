// demodata [folder]: makes a demo data folder (default: the current folder).
#include <iostream>

#include "shared/dialogs/kit_reporter.h"
#include "tools/demodata/demo_folder.h"

int main(int argc, char** argv) {
  if (argc > 2) {
    std::cerr << "usage: demodata [folder]\n";
    return 2;
  }
  return demodata::CreateDemoFolder(argc == 2 ? argv[1] : ".", std::cout, std::cerr, dialogs::kitReporter());
}
