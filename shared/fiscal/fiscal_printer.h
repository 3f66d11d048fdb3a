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
//
// The first command of a link prepares it: it settles a receipt the printer
// still holds open from an earlier run. The answers it reads (data bytes,
// counted from 1):
//
//   "4C;T" receipt state  1 state ('0' none open, '1' a fiscal receipt open,
//                           '2' a service receipt open); 2-11 the sales of
//                           the open receipt; 12-21 its sum in the smallest
//                           unit; 22-33 the amount still due, as printed
//   "4A;W" status bytes   3 the byte whose bit 0x20 asks for "27;11" first
//                           and whose bit 0x08 tells an open fiscal receipt
//   "53;"  decimals       1 the number of decimals of amounts ('0'..'2')
//   "67;"  VAT groups     1 '1' when the sales can be taken back by group;
//                           2-37 the sums of the groups А, Б, В, Г, 9 digits
//                           each in the smallest unit
//
// No program of the suite calls this library; its tests keep it working.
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

  // Sends the command and reads the answer: Done when the printer reports
  // "0000", else Failed after a message. A code that is not two hexadecimal
  // characters, or parameters holding control characters, are refused
  // without sending anything (a raw CR or LF would start a second command).
  // A device that cannot be opened, written or read is an exchange error;
  // no answer within the timeout is "printer does not answer".
  // The first call prepares the link (above); a preparation that fails
  // is Failed and is tried again at the next call.
  enum class [[nodiscard]] Command{Done, Failed};
  Command FiscalPrinterCommand(std::string_view code);

  bool isPrepared() const { return prepared_; }

 private:
  bool Open();
  bool ReadAnswer(std::string& answer, bool& timedOut);
  // One command with the given parameters (as a caller writes them); true
  // when answered with "0000", else false after the message. `data`
  // receives the answer data.
  bool Exchange(std::string_view code, std::string_view parameterText, std::string& data);
  bool Prepare();
  bool SettleOpenReceipt(const std::string& receiptState);

  std::string deviceFile_;
  std::chrono::milliseconds answerTimeout_;
  int fd_ = -1;
  bool prepared_ = false;
};

// The console line when a service receipt is open at the first command.
inline constexpr std::string_view kServiceReceiptOpen = " Sl.bon ? Press <Enter>";

// An amount of `digits` (the smallest unit, 9 digits) as the printer takes
// it with `decimals` ('2': the point after 7 digits, '1': after 8, else
// none), its leading zeros left out.
std::string FiscalAmountText(std::string_view digits, char decimals);

// The bytes a command sends: code, ';', the parameters up to their end
// mark with '~' and '@' replaced, CR LF. Empty when the code or the
// parameters are refused.
std::string FiscalCommandText(std::string_view code, std::string_view parameters);

}  // namespace fiscal
