/*
 * Passes the arguments, without the program name, to tx32::WinMain and returns its exit code.
 */
#include <string>
#include <vector>

#include "tools/tx32/run_tx32.h"

int main(int argc, char** argv) {
  std::vector<std::string> arguments;
  for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i]);
  return tx32::WinMain(arguments);
}
