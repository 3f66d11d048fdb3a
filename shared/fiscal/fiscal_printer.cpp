/*
 * Carries out printer commands over a non-blocking file descriptor. A caller's command first has
 * the link prepared, then goes through one exchange that builds the text, writes it whole,
 * collects the fixed-length answer and turns its status word into success or a message.
 * Preparation uses that same exchange with its own parameters, so the caller's parameter field
 * survives until the real command is sent. The descriptor is opened by the first exchange that
 * needs it and kept until the link is destroyed.
 */
#include "shared/fiscal/fiscal_printer.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <iostream>

#include "shared/dialogs/message_dialogs.h"
#include "shared/fiscal/fiscal_status.h"

namespace fiscal {

namespace {

// Status words of the failures the link itself sees.
constexpr std::string_view kExchangeError = "0400";
constexpr std::string_view kNoAnswer = "0800";

// Times the printer may ask for "27;11" before the receipt state is read
// again; a printer that keeps asking is not waited for without end.
constexpr int kStatusRounds = 5;

bool IsHex(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); }

}  // namespace

// An accepted command holds at least its code, ';' and CR LF, so an empty result can only mean a
// refusal. Code "35" with "~12.50#" gives "35;", TAB, "12.50", CR LF.
std::string FiscalCommandText(std::string_view code, std::string_view parameters) {
  if (code.size() != 2 || !IsHex(code[0]) || !IsHex(code[1])) return {};
  // A '#' anywhere wins over an earlier blank: "a b#" sends "a b", while "a b" sends just "a".
  size_t end = parameters.find('#');
  if (end == std::string_view::npos) end = parameters.find(' ');
  if (end == std::string_view::npos) end = parameters.size();
  std::string text(code);
  text += ';';
  for (char c : parameters.substr(0, end)) {
    unsigned char u = static_cast<unsigned char>(c);
    // Tests the character as the caller wrote it, before the replacement below, so TAB and LF get
    // in only through '~' and '@'.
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
  // O_NONBLOCK leaves the waiting to poll, which is what makes the timeouts work; O_NOCTTY keeps a
  // terminal device from becoming the controlling terminal.
  fd_ = ::open(deviceFile_.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  return fd_ >= 0;
}

bool FiscalPrinterLink::ReadAnswer(std::string& answer, bool& timedOut) {
  // One deadline covers the whole answer, so bytes that trickle in do not extend the wait.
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
    // Goes back to the deadline test above, the one place that sets timedOut.
    if (ready == 0) continue;
    // Asks for no more than is still missing, which keeps the answer at exactly kAnswerLength and
    // the buffer within bounds.
    ssize_t n = ::read(fd_, buffer, kAnswerLength - answer.size());
    if (n < 0 && (errno == EAGAIN || errno == EINTR)) continue;
    if (n <= 0) return false;  // the end of the device, or the driver went away
    answer.append(buffer, static_cast<size_t>(n));
  }
  return true;
}

// With '2', "000001234" becomes "0000012.34" and then "12.34"; "000000005" becomes "0.05", since
// one zero is kept before the point. All zeros give "0.00" with '2' and "0" without decimals.
std::string FiscalAmountText(std::string_view digits, char decimals) {
  std::string text(digits);
  const std::size_t point = decimals == '2' ? 7 : decimals == '1' ? 8 : text.size();
  if (point < text.size()) text.insert(point, ".");
  const std::size_t first = text.find_first_not_of('0');
  if (first == std::string::npos) return "0";
  return text[first] == '.' ? text.substr(first - 1) : text.substr(first);
}

FiscalPrinterLink::Command FiscalPrinterLink::FiscalPrinterCommand(std::string_view code) {
  if (!prepared_ && !Prepare()) {
    parameters.assign(kFieldLength, ' ');
    return Command::Failed;
  }
  std::string data;
  const bool answered = Exchange(code, parameters, data);
  parameters.assign(kFieldLength, ' ');
  // The data is taken over even when the printer reports an error; if no full answer came, the
  // earlier answerData stays.
  if (!data.empty()) answerData = data;
  return answered ? Command::Done : Command::Failed;
}

bool FiscalPrinterLink::Prepare() {
  std::string state, status;
  for (int round = 0;; ++round) {
    if (round == kStatusRounds) return ShowFiscalPrinterStatus(kNoAnswer) == PrinterStatus::AllWell;
    if (!Exchange("4C", "T", state)) return false;
    // Indexing is in range here and below, because a successful Exchange has filled all 80 data
    // bytes.
    if (state[0] == '2') {
      std::cerr << kServiceReceiptOpen << std::endl;
      return false;
    }
    if (!Exchange("4A", "W", status)) return false;
    const auto statusByte = static_cast<unsigned char>(status[2]);
    if ((statusByte & 0x20) != 0) {
      // After "27;11" the loop starts over, so the receipt state used for settling is read anew.
      if (!Exchange("27", "11", status)) return false;
      continue;
    }
    if ((statusByte & 0x08) != 0 && !SettleOpenReceipt(state)) return false;
    prepared_ = true;
    return true;
  }
}

// Takes one of three ways to the closing "38;111": a zero payment when there are no sales, each
// group's sum booked back with a minus sign and then a zero payment, or payment of the amount due.
// The first failed exchange stops it, and the link stays unprepared.
bool FiscalPrinterLink::SettleOpenReceipt(const std::string& receiptState) {
  std::string data;
  const std::string_view sales = std::string_view(receiptState).substr(1, 10);
  if (sales.find_first_not_of('0') == std::string_view::npos) {
    if (!Exchange("35", "~0", data)) return false;
  } else {
    std::string decimals;
    if (!Exchange("53", "", decimals)) return false;
    std::string groups;
    if (!Exchange("67", "", groups)) return false;
    if (groups[0] == '1') {
      const char* letters[] = {"\xC0", "\xC1", "\xC2", "\xC3"};  // А Б В Г
      for (std::size_t g = 0; g < 4; ++g) {
        // Offsets count from 0: group 2 starts at 1 + 9 * 2 = 19, which is byte 20 of the answer
        // data.
        const std::string amount = FiscalAmountText(std::string_view(groups).substr(1 + 9 * g, 9), decimals[0]);
        if (!Exchange("31", "~" + std::string(letters[g]) + "-" + amount + "#", data)) return false;
      }
      if (!Exchange("35", "~0", data)) return false;
    } else {
      std::string due(std::string_view(receiptState).substr(21, 12));
      // The closing '#' makes blanks part of the parameters, so the leading ones must be removed
      // first.
      due.erase(0, due.find_first_not_of(' '));
      const std::string payment = "~" + due + "#";
      if (!Exchange("35", payment, data)) return false;
      if (decimals[0] != '0' && !Exchange("35", payment, data)) return false;
    }
  }
  return Exchange("38", "111", data);
}

// Every error path shows its message and yields false in one expression, as no error word gives
// AllWell. Clearing the data first lets the caller tell a missing answer from a refused command.
bool FiscalPrinterLink::Exchange(std::string_view code, std::string_view parameterText, std::string& data) {
  data.clear();
  std::string command = FiscalCommandText(code, parameterText);
  if (command.empty()) return ShowFiscalPrinterStatus("0002") == PrinterStatus::AllWell;  // not a valid command
  if (!Open()) return ShowFiscalPrinterStatus(kExchangeError) == PrinterStatus::AllWell;

  ::lseek(fd_, 0, SEEK_SET);
  size_t sent = 0;
  while (sent < command.size()) {
    ssize_t n = ::write(fd_, command.data() + sent, command.size() - sent);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno == EAGAIN) {
      pollfd p{fd_, POLLOUT, 0};
      if (::poll(&p, 1, static_cast<int>(answerTimeout_.count())) <= 0)
        return ShowFiscalPrinterStatus(kNoAnswer) == PrinterStatus::AllWell;
      continue;
    }
    if (n <= 0) return ShowFiscalPrinterStatus(kExchangeError) == PrinterStatus::AllWell;
    sent += static_cast<size_t>(n);
  }

  std::string answer;
  bool timedOut = false;
  if (!ReadAnswer(answer, timedOut))
    return ShowFiscalPrinterStatus(timedOut ? kNoAnswer : kExchangeError) == PrinterStatus::AllWell;
  // Filled before the status word is judged, so the data of a command the printer refuses still
  // reaches the caller.
  data = answer.substr(13, kFieldLength);
  return ShowFiscalPrinterStatus(std::string_view(answer).substr(3, 4)) == PrinterStatus::AllWell;
}

}  // namespace fiscal
