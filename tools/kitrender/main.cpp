/*
 * Turns the command line into a request, has it drawn and reports through the exit code: 0 for a
 * written picture, 1 when drawing failed, 2 when the arguments do not fit.
 */
#include <cstdlib>
#include <iostream>

#include "tools/kitrender/render.h"

int main(int argc, char** argv) {
  kitrender::Request request;
  std::string why;
  if (!kitrender::parseArguments(argc, argv, request, why)) {
    std::cerr << "kitrender: " << why << "\n" << kitrender::kUsage;
    return 2;
  }
  // Pictures need no screen: Qt draws offscreen unless told otherwise.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  if (kitrender::render(request, why) == kitrender::Rendering::Failed) {
    std::cerr << "kitrender: " << why << "\n";
    return 1;
  }
  return 0;
}
