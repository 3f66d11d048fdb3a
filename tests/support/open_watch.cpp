#include "support/open_watch.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/fanotify.h>
#include <unistd.h>

#include <cerrno>

namespace testing_support {

namespace {

constexpr int kActed = 0;
constexpr int kActFailed = 1;
constexpr int kNoOpen = 2;

// Answers the events of `group` until the nth open of the file has been let
// go, or the test's word comes first. The nth open's descriptor stays open in
// `kept`.
int watchOpens(int group, int nth, const std::function<bool(int)>& act, int testLine, int& kept) {
  int opens = 0;
  int result = kNoOpen;
  pollfd ready[2] = {{group, POLLIN, 0}, {testLine, POLLIN, 0}};
  while (opens < nth) {
    if (::poll(ready, 2, -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    if (ready[1].revents != 0) break;
    if ((ready[0].revents & POLLIN) == 0) continue;
    alignas(fanotify_event_metadata) char events[4096];
    ssize_t length = ::read(group, events, sizeof events);
    if (length < 0 && errno == EINTR) continue;
    if (length <= 0) break;
    for (auto* event = reinterpret_cast<fanotify_event_metadata*>(events); FAN_EVENT_OK(event, length);
         event = FAN_EVENT_NEXT(event, length)) {
      if (event->fd < 0) continue;
      bool keep = false;
      if ((event->mask & FAN_OPEN_PERM) != 0 && ++opens == nth) {
        result = act(event->fd) ? kActed : kActFailed;
        keep = true;
        kept = event->fd;
      }
      const fanotify_response allow{event->fd, FAN_ALLOW};
      if (::write(group, &allow, sizeof allow) != static_cast<ssize_t>(sizeof allow)) result = kActFailed;
      if (!keep) ::close(event->fd);
    }
  }
  return result;
}

}  // namespace

OpenWatch::OpenWatch(const std::string& path, int nth, std::function<bool(int fd)> act)
    : process_([path, nth, act = std::move(act)](ForkedUser::Line& test) {
        const int group = ::fanotify_init(FAN_CLASS_CONTENT | FAN_CLOEXEC, O_RDWR | O_CLOEXEC | O_LARGEFILE);
        if (group < 0 || ::fanotify_mark(group, FAN_MARK_ADD, FAN_OPEN_PERM, AT_FDCWD, path.c_str()) != 0) {
          test.report({0});
          test.awaitFinish();
          return 0;
        }
        test.report({1});
        int kept = -1;
        const int result = watchOpens(group, nth, act, test.descriptor(), kept);
        // Later opens go on unwatched; one still waiting is let go.
        ::close(group);
        test.awaitFinish();
        if (kept >= 0) ::close(kept);
        return result;
      }) {}

}  // namespace testing_support
