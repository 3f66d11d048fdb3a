// raw_read FILE: the reference of bench/month/month.sh. Reads every 512-byte
// record of FILE with one pread each, from the first to the last, and prints
// the nanoseconds it took, the records read and the nanoseconds of processor
// time the reads used (user and system).
#include <fcntl.h>
#include <time.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstdio>

namespace {

constexpr std::size_t kRecordLength = 512;

long long nanosOf(clockid_t clock) {
  timespec t{};
  ::clock_gettime(clock, &t);
  return static_cast<long long>(t.tv_sec) * 1'000'000'000LL + t.tv_nsec;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: raw_read FILE\n");
    return 2;
  }
  const int fd = ::open(argv[1], O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    std::perror(argv[1]);
    return 1;
  }
  std::array<std::uint8_t, kRecordLength> record{};
  unsigned checksum = 0;
  long long records = 0;
  const long long start = nanosOf(CLOCK_MONOTONIC);
  const long long startCpu = nanosOf(CLOCK_PROCESS_CPUTIME_ID);
  for (off_t at = 0;; at += static_cast<off_t>(kRecordLength)) {
    const ssize_t n = ::pread(fd, record.data(), record.size(), at);
    if (n < 0) {
      std::perror("pread");
      return 1;
    }
    if (static_cast<std::size_t>(n) < kRecordLength) break;
    checksum += record[0];
    ++records;
  }
  const long long elapsed = nanosOf(CLOCK_MONOTONIC) - start;
  const long long cpu = nanosOf(CLOCK_PROCESS_CPUTIME_ID) - startCpu;
  ::close(fd);
  // The checksum keeps the reads from being taken for dead code.
  std::printf("%lld %lld %lld %u\n", elapsed, records, cpu, checksum & 1U);
  return 0;
}
