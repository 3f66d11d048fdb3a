// Probe program for the OS layer's tests. Modes:
//   exit N                  exits with N
//   kill-self               ends through SIGKILL
//   sleep SECONDS           sleeps, then exits 0
//   stubborn SECONDS        ignores SIGTERM, sleeps, exits 0
//   open PATH denyrw|denynone   exits with the IoStatus of the open
//   fds PATH                exits 3 when one of its descriptors names PATH, else 0
//   clock EXPECTED          exits 0 when os::now() shows as EXPECTED
//                           ("YYYY-MM-DD HH:MM:SS W"), else 1
//   args FILE ARG...        writes each ARG to FILE, one per line
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/os/clock.h"
#include "platform/os/share_file.h"

namespace {

int openMode(const std::string& path, const std::string& sharing) {
  os::ShareFile file;
  const int status = file.open(path, os::OpenStatus::Unknown,
                               sharing == "denynone" ? os::Sharing::DenyNone : os::Sharing::DenyReadWrite);
  if (status == 0) file.close();
  return status;
}

int fdsMode(const std::string& path) {
  struct stat wanted {};
  if (stat(path.c_str(), &wanted) != 0) return 2;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
    struct stat info {};
    if (stat(entry.path().c_str(), &info) == 0 && info.st_dev == wanted.st_dev && info.st_ino == wanted.st_ino)
      return 3;
  }
  return 0;
}

int clockMode(const std::string& expected) {
  const os::LocalTime t = os::now();
  char text[64];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d %d", t.year, t.month, t.day, t.hour, t.minute,
                t.second, t.weekday);
  return expected == text ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return 100;
  const std::string mode = argv[1];
  if (mode == "exit" && argc == 3) return std::atoi(argv[2]);
  if (mode == "kill-self") raise(SIGKILL);
  if (mode == "sleep" && argc == 3) {
    sleep(static_cast<unsigned>(std::atoi(argv[2])));
    return 0;
  }
  if (mode == "stubborn" && argc == 3) {
    signal(SIGTERM, SIG_IGN);
    sleep(static_cast<unsigned>(std::atoi(argv[2])));
    return 0;
  }
  if (mode == "open" && argc == 4) return openMode(argv[2], argv[3]);
  if (mode == "fds" && argc == 3) return fdsMode(argv[2]);
  if (mode == "clock" && argc == 3) return clockMode(argv[2]);
  if (mode == "args" && argc >= 3) {
    std::ofstream out(argv[2]);
    for (int i = 3; i < argc; ++i) out << argv[i] << '\n';
    return out ? 0 : 1;
  }
  return 100;
}
