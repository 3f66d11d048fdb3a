// stage_run PROGRAM [ARGUMENT...]: runs one stage of bench/month/month.sh as
// a process of its own (its standard output dropped) and prints the
// nanoseconds from its start to its end, its peak resident memory in KiB and
// the nanoseconds of processor time it used (user and system). The exit code
// is the program's, or 128 and the signal that ended it.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace {

long long nanosNow() {
  timespec t{};
  ::clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<long long>(t.tv_sec) * 1'000'000'000LL + t.tv_nsec;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: stage_run PROGRAM [ARGUMENT...]\n");
    return 2;
  }
  const long long start = nanosNow();
  const pid_t child = ::fork();
  if (child < 0) {
    std::perror("fork");
    return 2;
  }
  if (child == 0) {
    const int null = ::open("/dev/null", O_WRONLY);
    if (null >= 0) ::dup2(null, STDOUT_FILENO);
    ::execv(argv[1], argv + 1);
    std::perror(argv[1]);
    ::_exit(127);
  }
  int status = 0;
  rusage usage{};
  pid_t ended = 0;
  do {
    ended = ::wait4(child, &status, 0, &usage);
  } while (ended < 0 && errno == EINTR);
  const long long elapsed = nanosNow() - start;
  if (ended < 0) {
    std::perror("wait4");
    return 2;
  }
  const auto nanos = [](const timeval& t) {
    return static_cast<long long>(t.tv_sec) * 1'000'000'000LL + static_cast<long long>(t.tv_usec) * 1000LL;
  };
  std::printf("%lld %ld %lld\n", elapsed, usage.ru_maxrss, nanos(usage.ru_utime) + nanos(usage.ru_stime));
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return WEXITSTATUS(status);
}
