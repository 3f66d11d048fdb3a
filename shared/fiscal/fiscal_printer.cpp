#include "shared/fiscal/fiscal_printer.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>

#include "shared/engine/message_dialogs.h"
#include "shared/fiscal/fiscal_status.h"

namespace fiscal {

namespace {

// Status words of the failures the link itself sees.
constexpr std::string_view kExchangeError = "0400";
constexpr std::string_view kNoAnswer = "0800";

bool IsHex(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); }

}  // namespace

std::string FiscalCommandText(std::string_view code, std::string_view parameters) {
  if (code.size() != 2 || !IsHex(code[0]) || !IsHex(code[1])) return {};
  size_t end = parameters.find('#');
  if (end == std::string_view::npos) end = parameters.find(' ');
  if (end == std::string_view::npos) end = parameters.size();
  std::string text(code);
  text += ';';
  for (char c : parameters.substr(0, end)) {
    unsigned char u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7f) return {};
    text += c == '~' ? '\t' : c == '@' ? '\n' : c;
  }
  text += "\r\n";
  return text;
}

FiscalPrinterLink::FiscalPrinterLink(std::string deviceFile, std::chrono::milliseconds answerTimeout)
    : deviceFile_(std::move(deviceFile)), answerTimeout_(answerTimeout) {}

FiscalPrinterLink::~FiscalPrinterLink() {
  if (fd_ >= 0) ::close(fd_);
}

bool FiscalPrinterLink::Open() {
  if (fd_ >= 0) return true;
  fd_ = ::open(deviceFile_.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  return fd_ >= 0;
}

bool FiscalPrinterLink::ReadAnswer(std::string& answer, bool& timedOut) {
  auto deadline = std::chrono::steady_clock::now() + answerTimeout_;
  char buffer[kAnswerLength];
  ::lseek(fd_, 0, SEEK_SET);  // a device that cannot seek reads from where it is
  while (answer.size() < kAnswerLength) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      timedOut = true;
      return false;
    }
    pollfd p{fd_, POLLIN, 0};
    int ready = ::poll(&p, 1, static_cast<int>(left.count()));
    if (ready < 0 && errno == EINTR) continue;
    if (ready < 0) return false;
    if (ready == 0) continue;
    ssize_t n = ::read(fd_, buffer, kAnswerLength - answer.size());
    if (n < 0 && (errno == EAGAIN || errno == EINTR)) continue;
    if (n <= 0) return false;  // the end of the device, or the driver went away
    answer.append(buffer, static_cast<size_t>(n));
  }
  return true;
}

int32_t FiscalPrinterLink::FiscalPrinterCommand(std::string_view code) {
  std::string command = FiscalCommandText(code, parameters);
  parameters.assign(kFieldLength, ' ');
  if (command.empty()) return ShowFiscalPrinterStatus("0002");  // not a valid command
  if (!Open()) return ShowFiscalPrinterStatus(kExchangeError);

  ::lseek(fd_, 0, SEEK_SET);
  size_t sent = 0;
  while (sent < command.size()) {
    ssize_t n = ::write(fd_, command.data() + sent, command.size() - sent);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno == EAGAIN) {
      pollfd p{fd_, POLLOUT, 0};
      if (::poll(&p, 1, static_cast<int>(answerTimeout_.count())) <= 0) return ShowFiscalPrinterStatus(kNoAnswer);
      continue;
    }
    if (n <= 0) return ShowFiscalPrinterStatus(kExchangeError);
    sent += static_cast<size_t>(n);
  }

  std::string answer;
  bool timedOut = false;
  if (!ReadAnswer(answer, timedOut)) return ShowFiscalPrinterStatus(timedOut ? kNoAnswer : kExchangeError);
  answerData = answer.substr(13, kFieldLength);
  return ShowFiscalPrinterStatus(std::string_view(answer).substr(3, 4));
}

}  // namespace fiscal
