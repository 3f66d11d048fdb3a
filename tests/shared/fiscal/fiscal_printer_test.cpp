/*
 * Runs FiscalPrinterLink against a simulated printer and checks both sides of the exchange: the
 * commands that reach the device, and the result, answer data and messages the caller gets. A test
 * scripts the printer with a responder function, opens a link on the same path and calls
 * FiscalPrinterCommand. The first command on a link is preceded by a preparation, "4C;T" then
 * "4A;W", which is why these two head the expected command lists. The responder runs on the
 * printer's own thread, so whatever it captures by reference has to be declared before the printer
 * and outlive it. The last test checks the amount formatting alone, without a device.
 */
#include "shared/fiscal/fiscal_printer.h"

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/os/cp1251.h"
#include "tests/support/message_recorder.h"
#include "tests/support/temp_dir.h"

using namespace cp1251::literals;
using namespace std::chrono_literals;

namespace {

using Command = fiscal::FiscalPrinterLink::Command;

// A stand-in driver: a pseudo-terminal in raw mode whose device side is
// reached through "DAT_FP" in the test folder. A thread reads each command
// (up to its CR LF), notes it and sends what `respond` gives for it:
// nothing at all for a printer that does not answer.
using Responder = std::function<std::optional<std::string>(const std::string& command)>;

class StandInPrinter {
 public:
  // The pseudo-terminal has to be granted and unlocked before its device side can be opened.
  // O_NOCTTY keeps it from becoming the controlling terminal of the test process.
  StandInPrinter(const std::string& linkPath, Responder respond) : respond_(std::move(respond)) {
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    EXPECT_GE(master_, 0);
    EXPECT_EQ(::grantpt(master_), 0);
    EXPECT_EQ(::unlockpt(master_), 0);
    std::string device = ::ptsname(master_);
    // Held open for the printer's whole life though nothing is read from it: with no open device
    // side, the master would report a hang-up between two openings by the link.
    slave_ = ::open(device.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    // Without raw mode the terminal would echo the answers back and translate line ends, so
    // neither the CR LF after a command nor the control bytes in an answer would pass unchanged.
    termios raw{};
    ::tcgetattr(slave_, &raw);
    ::cfmakeraw(&raw);
    ::tcsetattr(slave_, TCSANOW, &raw);
    EXPECT_EQ(::symlink(device.c_str(), linkPath.c_str()), 0);
    // Started last, when both descriptors and the other members are ready for serve().
    thread_ = std::thread([this] { serve(); });
  }
  ~StandInPrinter() {
    // The thread is joined before the descriptors are closed, since serve() polls and reads the
    // master until it sees the flag.
    stop_ = true;
    thread_.join();
    ::close(slave_);
    ::close(master_);
  }
  // The commands received so far, without their CR LF.
  std::vector<std::string> commands() {
    std::lock_guard<std::mutex> guard(mutex_);
    return commands_;
  }

 private:
  void serve() {
    // Holds bytes not yet ended by CR LF, as a read may bring part of a command or several at
    // once.
    std::string pending;
    char buffer[256];
    while (!stop_) {
      pollfd p{master_, POLLIN, 0};
      // The wait is cut to 20 ms so that the loop comes back to check stop_ even when nothing
      // arrives.
      if (::poll(&p, 1, 20) <= 0) continue;
      const ssize_t n = ::read(master_, buffer, sizeof buffer);
      if (n <= 0) continue;
      pending.append(buffer, static_cast<size_t>(n));
      // Only the pair CR LF ends a command. A lone LF stays inside it, as in "3A;Касиер\t1\nред",
      // where the '@' of the parameters was sent as LF.
      for (std::size_t end; (end = pending.find("\r\n")) != std::string::npos;) {
        const std::string command = pending.substr(0, end);
        pending.erase(0, end + 2);
        {
          std::lock_guard<std::mutex> guard(mutex_);
          // Noted before the answer is sent, so a test that has its answer back finds the command
          // in commands().
          commands_.push_back(command);
        }
        // With no value nothing is written, and the link is left to run into its timeout.
        if (const std::optional<std::string> answer = respond_(command)) {
          EXPECT_EQ(::write(master_, answer->data(), answer->size()), static_cast<ssize_t>(answer->size()));
        }
      }
    }
  }

  Responder respond_;
  int master_ = -1;
  int slave_ = -1;
  std::atomic<bool> stop_{false};
  // Guards commands_ alone; respond_ is called with the mutex released.
  std::mutex mutex_;
  std::vector<std::string> commands_;
  std::thread thread_;
};

// Builds a whole 96-byte answer: 3 leading bytes, the 4-character status in bytes 4-7, 6 blanks,
// 80 bytes of data in bytes 14-93 and 3 closing bytes. Shorter data is filled with blanks and
// longer data is cut. The literals are split because a hex escape takes in every hex digit after
// it: "\x01" and "2" written together would be the single byte 0x12.
std::string AnswerBytes(std::string_view status, std::string_view data) {
  std::string answer =
      "\x01"
      "2"
      " ";
  answer += status;
  answer += "      ";  // bytes 8-13
  std::string field(data);
  field.resize(80, ' ');
  answer += field;
  answer +=
      "\x05"
      "\x03"
      "a";
  EXPECT_EQ(answer.size(), 96u);
  return answer;
}

// The messages are compared at a fixed width of 32 bytes. In cp1251 a Cyrillic letter is one byte,
// so " Синтактична грешка в командата" has 31 and gets one blank, while " Грешка при обмен с
// фиск.принтер" fills the width exactly.
std::string Padded32(std::string_view text) {
  std::string s(text);
  s.resize(32, ' ');
  return s;
}

// A printer with no receipt open: its status byte has neither 0x20 nor 0x08.
std::optional<std::string> IdlePrinter(const std::string& command) {
  if (command == "4C;T") return AnswerBytes("0000", "0" + std::string(10, '0'));
  if (command == "4A;W") return AnswerBytes("0000", "\x80\x80\x80");
  return AnswerBytes("0000", "");
}

TEST(FiscalPrinterCommand, SendsTheCommandAndTakesTheAnswerData) {
  testing_support::TempDir dir;
  testing_support::MessageRecorder boxes;
  StandInPrinter printer(dir.file("DAT_FP"), [](const std::string& command) -> std::optional<std::string> {
    if (command.starts_with("3A;")) return AnswerBytes("0000", "Сума 12.50"_cp);
    if (command.starts_with("30;")) return AnswerBytes("0001", "");
    return IdlePrinter(command);
  });
  fiscal::FiscalPrinterLink link(dir.file("DAT_FP"), 2s);

  // Shows each special character once: '~' goes out as a tab, '@' as a line feed, and '#' ends the
  // text, so what follows it is not sent.
  link.parameters = "Касиер~1@ред#това не се праща"_cp;
  EXPECT_EQ(link.FiscalPrinterCommand("3A"), Command::Done);
  EXPECT_TRUE(link.isPrepared());
  EXPECT_EQ(printer.commands(), (std::vector<std::string>{"4C;T", "4A;W", "3A;Касиер\t1\nред"_cp}));
  EXPECT_EQ(link.answerData.size(), 80u);
  EXPECT_EQ(link.answerData.substr(0, 10), std::string("Сума 12.50"_cp));
  // The parameters are blanked after use, so they cannot slip into the next command.
  EXPECT_EQ(link.parameters, std::string(80, ' '));
  EXPECT_TRUE(boxes.shown.empty());

  // The device stays open and the link prepared: a second command goes
  // alone; the parameters end at the first blank when there is no '#'.
  link.parameters = "1 2";
  link.parameters.resize(80, ' ');
  // The printer did answer, but a status other than "0000" still makes the command fail, and the
  // status picks the message.
  EXPECT_EQ(link.FiscalPrinterCommand("30"), Command::Failed);
  EXPECT_EQ(printer.commands().back(), "30;1");
  EXPECT_EQ(printer.commands().size(), 4u);
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].text, Padded32(" Фиск.принтер няма хартия"_cp));
}

// The first command settles a fiscal receipt left open, in each of the ways
// the printer's answers call for, before it is sent itself.
TEST(FiscalPrinterCommand, TheFirstCommandSettlesAReceiptLeftOpen) {
  // In receiptState the leading '1' marks the open receipt; when the two ten-digit fields after it
  // are zero, "35;\t0" is enough and neither "53;" nor "67;" is asked. Otherwise the answer to
  // "53;" gives the decimals and the first character of the answer to "67;" picks the way. With
  // '1', four nine-digit amounts follow and each is taken off in a "31;" line: 000010000 with 2
  // decimals becomes -100.00, and a zero amount is sent too, as -0.00. With '0', the amount at the
  // end of receiptState is sent without its leading blanks.
  struct Case {
    const char* name;
    std::string receiptState, decimals, groups;
    std::vector<std::string> settling;
  } cases[] = {
      {"no sales", "1" + std::string(10, '0') + std::string(10, '0') + "        0.00", "2", "0", {"35;\t0"}},
      {"by VAT group",
       "1" + std::string("0000000003") + "0000012345" + "      123.45",
       "2",
       "1"
       "000010000"
       "000002345"
       "000000000"
       "123456789",
       {"53;", "67;", "31;\tА-100.00"_cp, "31;\tБ-23.45"_cp, "31;\tВ-0.00"_cp, "31;\tГ-1234567.89"_cp, "35;\t0"}},
      {"by the amount due",
       "1" + std::string("0000000003") + "0000012345" + "      123.45",
       "2",
       "0",
       {"53;", "67;", "35;\t123.45", "35;\t123.45"}},
      {"by the amount due without decimals",
       "1" + std::string("0000000001") + "0000000125" + "         125",
       "0",
       "0",
       {"53;", "67;", "35;\t125"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing_support::TempDir dir;
    testing_support::MessageRecorder boxes;
    std::atomic<bool> closed{false};
    StandInPrinter printer(dir.file("DAT_FP"), [&](const std::string& command) -> std::optional<std::string> {
      if (command == "4C;T") return AnswerBytes("0000", closed ? "0" : c.receiptState);
      if (command == "4A;W") return AnswerBytes("0000", closed ? "\x80\x80\x80" : "\x80\x80\x88");
      if (command == "53;") return AnswerBytes("0000", c.decimals);
      if (command == "67;") return AnswerBytes("0000", c.groups);
      if (command == "38;111") closed = true;
      return AnswerBytes("0000", "");
    });
    fiscal::FiscalPrinterLink link(dir.file("DAT_FP"), 2s);
    EXPECT_EQ(link.FiscalPrinterCommand("90"), Command::Done);
    std::vector<std::string> expected = {"4C;T", "4A;W"};
    expected.insert(expected.end(), c.settling.begin(), c.settling.end());
    // After "38;111" the receipt state is not asked again; the caller's own command follows at
    // once.
    expected.push_back("38;111");
    expected.push_back("90;");
    EXPECT_EQ(printer.commands(), expected);
    EXPECT_TRUE(boxes.shown.empty());
  }
}

TEST(FiscalPrinterCommand, APrinterAskingForItsStatusCommandIsAnsweredAndAskedAgain) {
  testing_support::TempDir dir;
  testing_support::MessageRecorder boxes;
  int asked = 0;
  StandInPrinter printer(dir.file("DAT_FP"), [&](const std::string& command) -> std::optional<std::string> {
    // The count goes up only for "4A;W", so just the first status answer carries 0x20 in its third
    // byte. The link replies with "27;11" and starts the preparation over from "4C;T".
    if (command == "4A;W" && asked++ == 0) return AnswerBytes("0000", "\x80\x80\xA0");
    return IdlePrinter(command);
  });
  fiscal::FiscalPrinterLink link(dir.file("DAT_FP"), 2s);
  EXPECT_EQ(link.FiscalPrinterCommand("90"), Command::Done);
  EXPECT_EQ(printer.commands(), (std::vector<std::string>{"4C;T", "4A;W", "27;11", "4C;T", "4A;W", "90;"}));

  // One that asks for it every time is not waited for without end.
  testing_support::TempDir other;
  StandInPrinter stubborn(other.file("DAT_FP"), [](const std::string& command) -> std::optional<std::string> {
    if (command == "4A;W") return AnswerBytes("0000", "\x80\x80\xA0");
    return IdlePrinter(command);
  });
  fiscal::FiscalPrinterLink stuck(other.file("DAT_FP"), 2s);
  EXPECT_EQ(stuck.FiscalPrinterCommand("90"), Command::Failed);
  EXPECT_FALSE(stuck.isPrepared());
  // The number of rounds is left open; what is fixed is that the link gives up after a "27;11" and
  // that "90;" is not the last thing sent.
  EXPECT_EQ(stubborn.commands().back(), "27;11");
}

// A failed preparation sends nothing else, leaves the link unprepared and
// is tried again by the next command.
TEST(FiscalPrinterCommand, AFailedPreparationIsTriedAgainAtTheNextCommand) {
  testing_support::TempDir dir;
  testing_support::MessageRecorder boxes;
  std::string state = "2";  // a service receipt open
  std::string statusWord = "0000";
  StandInPrinter printer(dir.file("DAT_FP"), [&](const std::string& command) -> std::optional<std::string> {
    if (command == "4C;T") return AnswerBytes("0000", state);
    if (command == "4A;W") return AnswerBytes(statusWord, "\x80\x80\x80");
    return IdlePrinter(command);
  });
  fiscal::FiscalPrinterLink link(dir.file("DAT_FP"), 2s);
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(link.FiscalPrinterCommand("90"), Command::Failed);
  // The open service receipt is reported on stderr and not in a message box. Fetching the text
  // also ends the capture, which must happen before another one can start.
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), std::string(fiscal::kServiceReceiptOpen) + "\n");
  EXPECT_FALSE(link.isPrepared());
  EXPECT_TRUE(boxes.shown.empty());

  state = "0";
  statusWord = "0004";  // a status other than "0000"
  EXPECT_EQ(link.FiscalPrinterCommand("90"), Command::Failed);
  EXPECT_FALSE(link.isPrepared());
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].text, Padded32(" Синтактична грешка в командата"_cp));

  statusWord = "0000";
  EXPECT_EQ(link.FiscalPrinterCommand("90"), Command::Done);
  EXPECT_TRUE(link.isPrepared());
  // The three tries add one, two and three commands: the first stops at the receipt state, the
  // second at the refused status, and only the third gets as far as "90;".
  EXPECT_EQ(printer.commands(), (std::vector<std::string>{"4C;T", "4C;T", "4A;W", "4C;T", "4A;W", "90;"}));
}

TEST(FiscalPrinterCommand, APrinterThatDoesNotAnswerEndsAtTheTimeout) {
  testing_support::TempDir dir;
  testing_support::MessageRecorder boxes;
  std::atomic<bool> answers{false};
  StandInPrinter printer(dir.file("DAT_FP"), [&](const std::string& command) -> std::optional<std::string> {
    if (!answers) return std::nullopt;
    if (command == "90;") return AnswerBytes("0000", "").substr(0, 40);  // an answer cut short
    return IdlePrinter(command);
  });
  fiscal::FiscalPrinterLink link(dir.file("DAT_FP"), 300ms);

  auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(link.FiscalPrinterCommand("90"), Command::Failed);
  // The limit is 300 ms; the 3 s bound leaves room for a slow machine and still catches a wait
  // without end.
  EXPECT_LT(std::chrono::steady_clock::now() - start, 3s);
  EXPECT_FALSE(link.isPrepared());
  // The unanswered command went out once and was not repeated.
  EXPECT_EQ(printer.commands(), std::vector<std::string>{"4C;T"});

  answers = true;
  EXPECT_EQ(link.FiscalPrinterCommand("90"), Command::Failed);
  // The preparation was answered in full, so the link stays prepared although the command after it
  // got only 40 of the 96 bytes and timed out.
  EXPECT_TRUE(link.isPrepared());
  ASSERT_EQ(boxes.shown.size(), 2u);
  EXPECT_EQ(boxes.shown[0].text, Padded32(" Фиск. принтер не отговаря"_cp));
  EXPECT_EQ(boxes.shown[1].text, Padded32(" Фиск. принтер не отговаря"_cp));
}

TEST(FiscalPrinterCommand, RefusesWhatIsNotACommandWithoutSendingIt) {
  testing_support::TempDir dir;
  testing_support::MessageRecorder boxes;
  StandInPrinter printer(dir.file("DAT_FP"), IdlePrinter);
  fiscal::FiscalPrinterLink link(dir.file("DAT_FP"), 300ms);

  EXPECT_EQ(link.FiscalPrinterCommand("3;"), Command::Failed);
  link.parameters = "1\r\n99;2";  // a raw line end would start a second command
  EXPECT_EQ(link.FiscalPrinterCommand("30"), Command::Failed);
  EXPECT_EQ(link.parameters, std::string(80, ' '));
  // Only the preparation reached the device, and only once for the two calls; neither refused
  // command left a trace.
  EXPECT_EQ(printer.commands(), (std::vector<std::string>{"4C;T", "4A;W"}));
  ASSERT_EQ(boxes.shown.size(), 2u);
  EXPECT_EQ(boxes.shown[0].text, Padded32(" Невалидна команда"_cp));
}

TEST(FiscalPrinterCommand, AMissingDeviceIsAnExchangeError) {
  testing_support::TempDir dir;
  testing_support::MessageRecorder boxes;
  // No printer is set up here, so nothing exists under the path and the exchange fails at the
  // device itself.
  fiscal::FiscalPrinterLink link(dir.file("DAT_FP"), 300ms);
  EXPECT_EQ(link.FiscalPrinterCommand("30"), Command::Failed);
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].text, Padded32(" Грешка при обмен с фиск.принтер"_cp));
}

// The second argument is the number of decimals as a character. Leading zeros are dropped, but one
// digit always stays before the point: 000000005 with '2' gives 0.05 and not .05. With '0' there
// is no point at all.
TEST(FiscalAmountText, ThePointByTheDecimals) {
  EXPECT_EQ(fiscal::FiscalAmountText("000012345", '2'), "123.45");
  EXPECT_EQ(fiscal::FiscalAmountText("000012345", '1'), "1234.5");
  EXPECT_EQ(fiscal::FiscalAmountText("000012345", '0'), "12345");
  EXPECT_EQ(fiscal::FiscalAmountText("000000005", '2'), "0.05");
  EXPECT_EQ(fiscal::FiscalAmountText("000000000", '2'), "0.00");
  EXPECT_EQ(fiscal::FiscalAmountText("000000000", '0'), "0");
}

}  // namespace
