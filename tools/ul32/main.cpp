/*
 * Hands the command line, without the program name, to the archive centre.
 */
#include <string>
#include <vector>

#include "tools/ul32/run_ul32.h"

int main(int argc, char** argv) {
  std::vector<std::string> arguments;
  for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i]);
  return ul32::RunArchiveCentre(arguments);
}
