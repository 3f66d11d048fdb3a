#include "shared/print/print_channel.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "platform/os/file_name.h"
#include "platform/os/share_file.h"
#include "platform/os/whole_write.h"
#include "shared/engine/period_header.h"
#include "shared/print/viewer.h"
#include "shared/text/code_page.h"
#include "shared/text/fixed_format.h"

namespace print {

namespace {

std::string slotFileName(int userSlot, std::string_view extension) {
  if (userSlot < 1 || userSlot > engine::kUserSlots) return {};
  return "PRN" + text::formatI(2, 2, userSlot) + std::string(extension);
}

std::string currentDirectory() {
  std::vector<char> buffer(4096);
  for (;;) {
    if (::getcwd(buffer.data(), buffer.size()) != nullptr) return buffer.data();
    if (errno != ERANGE) return {};
    buffer.resize(buffer.size() * 2);
  }
}

// A new, empty file open for writing; -1 with errno when it cannot be
// created. The old file is removed first (a link of that name is removed
// itself, its target untouched), and the new one is made only where no file
// is: a link planted meanwhile is never written through. The files take the
// access of the database the report comes from, so the next user of the slot
// may replace them.
int createFile(const std::string& path, const os::SharedAccess& access) {
  struct stat named {};
  if (::lstat(path.c_str(), &named) == 0 && S_ISLNK(named.st_mode))
    ::unlink(path.c_str());
  else
    os::removeFile(path);  // a missing old file is normal
  return os::createFile(path, O_WRONLY | O_NOFOLLOW | O_NOCTTY, access);
}

// 0, or the errno of the failed close.
int closeFile(int& fd) {
  if (fd < 0) return 0;
  const int closed = ::close(fd);
  fd = -1;
  // A close interrupted by a signal has closed the file all the same.
  return closed == 0 || errno == EINTR ? 0 : errno;
}

// Reports run to megabytes: they are written in pieces of this size, not a
// line at a time.
constexpr std::size_t kWritePiece = 64 * 1024;

}  // namespace

std::string ReportFileName(int userSlot) { return slotFileName(userSlot, ".kwy"); }
std::string CompanionFileName(int userSlot) { return slotFileName(userSlot, ".kod"); }

ReportChannel::~ReportChannel() {
  closeFile(report_);
  closeFile(companion_);
}

engine::Status ReportChannel::PrintChannel(ChannelCode code) {
  if (!setUp_) {
    if (const engine::Status set = setUp(); !set.ok()) return set;
  }
  if (code >= ChannelCode::Finish) return finish();
  int status = 0;
  if (code == ChannelCode::BarePageBreak || code == ChannelCode::SetUpAndPageBreak || code == ChannelCode::NextPage) {
    if (code == ChannelCode::SetUpAndPageBreak) status = writeRaw(setUpLine_);
    if (status == 0) status = writeRaw(PageBreakLine());
  } else {
    status = writeRaw(setUpLine_);
  }
  if (status == 0 && (code == ChannelCode::FirstPage || code == ChannelCode::NextPage)) {
    const PageHeader header = PageHeaderLines(firmName_, periodText_, pageCounter_, engine_.todayText(), gaps_);
    status = writeRaw(header.first);
    if (status == 0) status = writeRaw(header.second);
  }
  if (status != 0) return fail(status);
  if (code != ChannelCode::BarePageBreak && code != ChannelCode::SetUpOnly) ++pageCounter_;
  return engine::Status::Done();
}

engine::Status ReportChannel::WriteLine(std::string_view line) { return WriteLine({}, line); }

engine::Status ReportChannel::WriteLine(std::string_view lead, std::string_view line) {
  if (!setUp_ || report_ < 0) return engine::Status::Refused(0, 0);
  if (const int failed = writePiece(lead); failed != 0) return fail(failed);
  if (const int failed = writeRaw(line); failed != 0) return fail(failed);
  return engine::Status::Done();
}

void ReportChannel::Abandon() {
  // What was written so far stays in the file, as far as it goes.
  closeFiles();
  setUp_ = false;
  pageCounter_ = 1;
}

engine::Status ReportChannel::setUp() {
  std::string firm = text::UnmaskFirmName(engine_.header().get(engine::hdr::firmName));
  text::DosToWinCyrillic(firm);
  firmName_ = firm;

  if (report_ < 0) {
    const std::string reportName = ReportFileName(engine_.userSlot());
    // The viewer is given the whole path, whatever the folder was named as.
    std::string folder = folder_;
    if (folder.empty() || folder[0] != '/') {
      const std::string current = currentDirectory();
      folder = current.empty() ? std::string() : folder.empty() ? current : os::joinPath(current, folder);
    }
    if (reportName.empty() || folder.empty()) return engine::Status::Refused(0, 0);
    reportPath_ = os::joinPath(folder, reportName);
    companionPath_ = os::joinPath(folder, CompanionFileName(engine_.userSlot()));
    const auto access = os::SharedAccess::ofDatabase(engine_.databasePath());
    report_ = createFile(reportPath_, access);
    if (report_ < 0) return fail(errno);
    companion_ = createFile(companionPath_, access);
    if (companion_ < 0) return fail(errno);
    pending_.clear();
    pending_.reserve(kWritePiece);
  }

  if (pageCounter_ == 1) periodText_ = engine_.period().monthYearText();
  setUpLine_ = SetUpLine(printWidthCode_);
  gaps_ = HeaderGapsFor(printWidthCode_);
  setUp_ = true;
  return engine::Status::Done();
}

engine::Status ReportChannel::finish() {
  pageCounter_ = 1;
  setUp_ = false;
  if (const int failed = closeFiles(); failed != 0) return printerError(failed);
  ShowReportFile(reportPath_);
  return engine::Status::Done();
}

engine::Status ReportChannel::fail(int systemError) {
  Abandon();
  return printerError(systemError);
}

engine::Status ReportChannel::printerError(int systemError) const {
  return engine_.failure(kPrinterError, engine::Status::kRefused).withSystemError(systemError);
}

int ReportChannel::writeRaw(std::string_view line) {
  if (report_ < 0) return EBADF;
  if (const int failed = writePiece(line); failed != 0) return failed;
  return writePiece(kLineEnd);
}

int ReportChannel::writePiece(std::string_view piece) {
  pending_.append(piece);
  return pending_.size() >= kWritePiece ? flushBuffer() : 0;
}

int ReportChannel::flushBuffer() {
  const int failed = os::writeWhole(report_, pending_.data(), pending_.size());
  pending_.clear();
  return failed;
}

int ReportChannel::closeFiles() {
  int failed = report_ >= 0 ? flushBuffer() : 0;
  if (const int closed = closeFile(report_); failed == 0) failed = closed;
  if (const int closed = closeFile(companion_); failed == 0) failed = closed;
  return failed;
}

}  // namespace print
