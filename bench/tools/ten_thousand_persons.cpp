// ten_thousand_persons FOLDER: the sample company of March 2026 with 10,000
// persons (the current sample persons over and over) as the current database
// of FOLDER, named in its "vr4.tmp". The brav and kelv benchmark runs on it.
#include <cstdio>
#include <filesystem>

#include "bench/many_persons.h"
#include "bench/message_reporter.h"
#include "platform/os/io_status.h"
#include "shared/connections/system_lock_file.h"

namespace {

constexpr int kPersons = 10000;
constexpr int kMonthOffset = 10000;

fixtures::FixtureDatabase TenThousandPersons() { return bench::ManyPersons(kPersons, kMonthOffset); }

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: ten_thousand_persons FOLDER\n");
    return 2;
  }
  static bench_support::StderrReporter reporter(false, "message");
  const std::string folder = argv[1];
  std::filesystem::create_directories(folder);
  const fixtures::FixtureDatabase f = TenThousandPersons();
  if (const int built = fixtures::BuildDatabase(folder, f, &reporter); built != 0) {
    std::fprintf(stderr, "ten_thousand_persons: build failed (%d)\n", built);
    return 1;
  }
  if (connections::WriteSystemLockFile(folder + "/vr4.tmp", f.layout.databaseName) != os::kIoOk) {
    std::fprintf(stderr, "ten_thousand_persons: vr4.tmp not written\n");
    return 1;
  }
  std::printf("%s/%s\n", folder.c_str(), f.layout.databaseName.c_str());
  return 0;
}
