// The link to a fiscal printer through its driver's device file.
//
// A command is the two hexadecimal characters of its code, ';', the
// parameters and CR LF, written at the start of the device. Inside the
// parameters '~' stands for TAB and '@' for LF. The answer is 96 bytes read
// from the start of the device:
//
//   bytes 4-7    status word, four hexadecimal characters ("0000": all well)
//   bytes 14-93  answer data (80 bytes)
//
// (byte numbers count from 1).
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

namespace fiscal {

inline constexpr std::string_view kFiscalDeviceFile = "DAT_FP";
inline constexpr size_t kAnswerLength = 96;
inline constexpr size_t kFieldLength = 80;

class FiscalPrinterLink {
 public:
  explicit FiscalPrinterLink(std::string deviceFile = std::string(kFiscalDeviceFile),
                             std::chrono::milliseconds answerTimeout = std::chrono::seconds(10));
  ~FiscalPrinterLink();
  FiscalPrinterLink(const FiscalPrinterLink&) = delete;
  FiscalPrinterLink& operator=(const FiscalPrinterLink&) = delete;

  // Filled by the caller before a command: the parameters end at the first
  // '#', else at the first blank. Blanked after every command.
  std::string parameters = std::string(kFieldLength, ' ');
  // Filled by every answered command.
  std::string answerData = std::string(kFieldLength, ' ');

  // Sends the command and reads the answer: 0 when the printer reports
  // "0000", else 1 after a message. A code that is not two hexadecimal
  // characters, or parameters holding control characters, are refused
  // without sending anything (a raw CR or LF would start a second command).
  // A device that cannot be opened, written or read is an exchange error;
  // no answer within the timeout is "printer does not answer".
  int32_t FiscalPrinterCommand(std::string_view code);

 private:
  bool Open();
  bool ReadAnswer(std::string& answer, bool& timedOut);

  std::string deviceFile_;
  std::chrono::milliseconds answerTimeout_;
  int fd_ = -1;
};

// The bytes a command sends: code, ';', the parameters up to their end
// mark with '~' and '@' replaced, CR LF. Empty when the code or the
// parameters are refused.
std::string FiscalCommandText(std::string_view code, std::string_view parameters);

}  // namespace fiscal
