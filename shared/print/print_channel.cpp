#include "shared/print/print_channel.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "platform/os/file_name.h"
#include "platform/os/share_file.h"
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

// A new, empty file open for writing; nullptr when it cannot be created.
// The old file is removed first (a link of that name is removed itself, its
// target untouched), and the new one is made only where no file is: a link
// planted meanwhile is never written through. The files take the access of
// the database the report comes from, so the next user of the slot may
// replace them.
std::FILE* createFile(const std::string& path, const os::SharedAccess& access) {
  struct stat named {};
  if (::lstat(path.c_str(), &named) == 0 && S_ISLNK(named.st_mode))
    ::unlink(path.c_str());
  else
    os::removeFile(path);  // a missing old file is normal
  const int fd = os::createFile(path, O_WRONLY | O_NOFOLLOW | O_NOCTTY, access);
  if (fd < 0) return nullptr;
  std::FILE* file = ::fdopen(fd, "wb");
  if (file == nullptr) ::close(fd);
  return file;
}

bool closeFile(std::FILE*& file) {
  if (file == nullptr) return true;
  const bool ok = std::fclose(file) == 0;
  file = nullptr;
  return ok;
}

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
  if (status != 0) return fail();
  if (code != ChannelCode::BarePageBreak && code != ChannelCode::SetUpOnly) ++pageCounter_;
  return engine::Status::Done();
}

engine::Status ReportChannel::WriteLine(std::string_view line) { return WriteLine({}, line); }

engine::Status ReportChannel::WriteLine(std::string_view lead, std::string_view line) {
  if (!setUp_ || report_ == nullptr) return engine::Status::Refused(0, 0);
  if (!lead.empty() && ::fwrite_unlocked(lead.data(), 1, lead.size(), report_) != lead.size()) return fail();
  return writeRaw(line) == 0 ? engine::Status::Done() : fail();
}

void ReportChannel::Abandon() {
  closeFile(report_);
  closeFile(companion_);
  setUp_ = false;
  pageCounter_ = 1;
}

engine::Status ReportChannel::setUp() {
  std::string firm = text::UnmaskFirmName(engine_.header().get(engine::hdr::firmName));
  text::DosToWinCyrillic(firm);
  firmName_ = firm;

  if (report_ == nullptr) {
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
    companion_ = report_ == nullptr ? nullptr : createFile(companionPath_, access);
    if (report_ == nullptr || companion_ == nullptr) return fail();
    // Reports run to megabytes: written in large pieces, not a page at a
    // time. The buffer outlives the file, which is closed before it goes.
    std::setvbuf(report_, reportBuffer_.data(), _IOFBF, reportBuffer_.size());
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
  const bool reportClosed = closeFile(report_);
  const bool companionClosed = closeFile(companion_);
  if (!reportClosed || !companionClosed) return printerError();
  ShowReportFile(reportPath_);
  return engine::Status::Done();
}

engine::Status ReportChannel::fail() {
  Abandon();
  return printerError();
}

engine::Status ReportChannel::printerError() const { return engine_.failure(kPrinterError, engine::Status::kRefused); }

int ReportChannel::writeRaw(std::string_view line) {
  if (report_ == nullptr) return 1;
  // The channel's file is written from one thread only: no lock per piece.
  if (::fwrite_unlocked(line.data(), 1, line.size(), report_) != line.size()) return 1;
  if (::fwrite_unlocked(kLineEnd.data(), 1, kLineEnd.size(), report_) != kLineEnd.size()) return 1;
  return 0;
}

}  // namespace print
