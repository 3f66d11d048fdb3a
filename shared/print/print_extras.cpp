/*
 * Passes a file name to an outside print command and writes a filler line to an open report
 * channel.
 */
#include "shared/print/print_extras.h"

#include "platform/os/file_name.h"
#include "platform/os/process.h"

namespace print {

void PrintViaCommand(std::string_view fileName) {
  const std::string command = os::resolveProgram("KLOQ");
  const std::string name = os::trimmedName(fileName.substr(0, 32));
  // A missing command or a blank name ends the call quietly.
  if (command.empty() || name.empty()) return;
  os::runAndWait(command, {name});
}

std::string FillerLine() { return " " + std::string(1023, '\x11'); }

engine::Status WriteFillerLine(int fileNumber, ReportChannel& channel) {
  if (fileNumber != kPrintStream || !channel.isOpen()) return engine::Status::Done();
  return channel.WriteLine(FillerLine());
}

}  // namespace print
