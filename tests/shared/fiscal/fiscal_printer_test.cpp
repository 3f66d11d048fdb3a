#include "shared/fiscal/fiscal_printer.h"

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "platform/os/cp1251.h"
#include "tests/support/message_recorder.h"
#include "tests/support/temp_dir.h"

using namespace cp1251::literals;
using namespace std::chrono_literals;

namespace {

// A stand-in driver: a pseudo-terminal in raw mode whose device side is
// reached through "DAT_FP" in the test folder.
class StandInDevice {
 public:
  explicit StandInDevice(const std::string& linkPath) {
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    EXPECT_GE(master_, 0);
    EXPECT_EQ(::grantpt(master_), 0);
    EXPECT_EQ(::unlockpt(master_), 0);
    std::string device = ::ptsname(master_);
    slave_ = ::open(device.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    termios raw{};
    ::tcgetattr(slave_, &raw);
    ::cfmakeraw(&raw);
    ::tcsetattr(slave_, TCSANOW, &raw);
    EXPECT_EQ(::symlink(device.c_str(), linkPath.c_str()), 0);
  }
  ~StandInDevice() {
    ::close(slave_);
    ::close(master_);
  }
  void Answer(const std::string& bytes) { ASSERT_EQ(::write(master_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size())); }
  std::string Received() {
    std::string out;
    char buffer[256];
    pollfd p{master_, POLLIN, 0};
    while (::poll(&p, 1, 50) > 0) {
      ssize_t n = ::read(master_, buffer, sizeof buffer);
      if (n <= 0) break;
      out.append(buffer, static_cast<size_t>(n));
    }
    return out;
  }

 private:
  int master_ = -1;
  int slave_ = -1;
};

std::string AnswerBytes(std::string_view status, std::string_view data) {
  std::string answer = "\x01" "2" " ";
  answer += status;
  answer += "      ";  // bytes 8-13
  std::string field(data);
  field.resize(80, ' ');
  answer += field;
  answer += "\x05" "\x03" "a";
  EXPECT_EQ(answer.size(), 96u);
  return answer;
}

std::string Padded32(std::string_view text) {
  std::string s(text);
  s.resize(32, ' ');
  return s;
}

TEST(FiscalPrinterCommand, SendsTheCommandAndTakesTheAnswerData) {
  testing_support::TempDir dir;
  testing_support::MessageRecorder boxes;
  StandInDevice device(dir.file("DAT_FP"));
  fiscal::FiscalPrinterLink link(dir.file("DAT_FP"), 2s);

  link.parameters = "Касиер~1@ред#това не се праща"_cp;
  device.Answer(AnswerBytes("0000", "Сума 12.50"_cp));
  EXPECT_EQ(link.FiscalPrinterCommand("3A"), 0);
  EXPECT_EQ(device.Received(), std::string("3A;Касиер\t1\nред\r\n"_cp));
  EXPECT_EQ(link.answerData.size(), 80u);
  EXPECT_EQ(link.answerData.substr(0, 10), std::string("Сума 12.50"_cp));
  EXPECT_EQ(link.parameters, std::string(80, ' '));
  EXPECT_TRUE(boxes.shown.empty());

  // The device stays open: a second command goes through the same link; the
  // parameters end at the first blank when there is no '#'.
  link.parameters = "1 2";
  link.parameters.resize(80, ' ');
  device.Answer(AnswerBytes("0001", ""));
  EXPECT_EQ(link.FiscalPrinterCommand("30"), 1);
  EXPECT_EQ(device.Received(), "30;1\r\n");
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].text, Padded32(" Фиск.принтер няма хартия"_cp));
}

TEST(FiscalPrinterCommand, NoAnswerEndsAtTheTimeout) {
  testing_support::TempDir dir;
  testing_support::MessageRecorder boxes;
  StandInDevice device(dir.file("DAT_FP"));
  fiscal::FiscalPrinterLink link(dir.file("DAT_FP"), 300ms);

  auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(link.FiscalPrinterCommand("90"), 1);
  EXPECT_LT(std::chrono::steady_clock::now() - start, 3s);
  EXPECT_EQ(device.Received(), "90;\r\n");

  device.Answer(AnswerBytes("0000", "").substr(0, 40));  // an answer cut short
  EXPECT_EQ(link.FiscalPrinterCommand("90"), 1);
  ASSERT_EQ(boxes.shown.size(), 2u);
  EXPECT_EQ(boxes.shown[0].text, Padded32(" Фиск. принтер не отговаря"_cp));
  EXPECT_EQ(boxes.shown[1].text, Padded32(" Фиск. принтер не отговаря"_cp));
}

TEST(FiscalPrinterCommand, RefusesWhatIsNotACommandWithoutSendingIt) {
  testing_support::TempDir dir;
  testing_support::MessageRecorder boxes;
  StandInDevice device(dir.file("DAT_FP"));
  fiscal::FiscalPrinterLink link(dir.file("DAT_FP"), 300ms);

  EXPECT_EQ(link.FiscalPrinterCommand("3;"), 1);
  link.parameters = "1\r\n99;2";  // a raw line end would start a second command
  EXPECT_EQ(link.FiscalPrinterCommand("30"), 1);
  EXPECT_EQ(link.parameters, std::string(80, ' '));
  EXPECT_EQ(device.Received(), "");
  ASSERT_EQ(boxes.shown.size(), 2u);
  EXPECT_EQ(boxes.shown[0].text, Padded32(" Невалидна команда"_cp));
}

TEST(FiscalPrinterCommand, AMissingDeviceIsAnExchangeError) {
  testing_support::TempDir dir;
  testing_support::MessageRecorder boxes;
  fiscal::FiscalPrinterLink link(dir.file("DAT_FP"), 300ms);
  EXPECT_EQ(link.FiscalPrinterCommand("30"), 1);
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].text, Padded32(" Грешка при обмен с фиск.принтер"_cp));
}

}  // namespace
