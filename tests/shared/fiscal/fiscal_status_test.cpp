/*
 * Checks the messages for the fiscal printer's four-character status word, first the text alone
 * and then the display of it. Expected texts are padded to the fixed width before comparing. The
 * display tests read what was shown from a recorder created ahead of the calls.
 */
#include "shared/fiscal/fiscal_status.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/os/cp1251.h"
#include "tests/support/message_recorder.h"

using namespace cp1251::literals;

namespace {

// The messages are fixed at 32 bytes. In 1251 a letter is one byte, so resize counts characters; a
// longer text would be cut.
std::string Padded(std::string_view text) {
  std::string s(text);
  s.resize(32, ' ');
  return s;
}

TEST(FiscalStatusMessage, EachKnownBitHasItsMessageAndEveryOtherWordIsAnExchangeError) {
  struct Case {
    const char* status;
    std::string message;
  } cases[] = {
      {"0001", " Фиск.принтер няма хартия"_cp},        {"0002", " Невалидна команда"_cp},
      {"0004", " Синтактична грешка в командата"_cp},  {"0008", " Недопуст.команда в този режим"_cp},
      {"0010", " Фискалната памет е пълна"_cp},        {"0020", " Грешка при запис във фиск.памет"_cp},
      {"0040", " Неуспешно фискално затваряне"_cp},    {"0080", " Фиск.памет е в режим ReadOnly"_cp},
      {"0100", " Трябва да се свери часовника"_cp},    {"0200", " Аритметично препълване"_cp},
      {"0400", " Грешка при обмен с фиск.принтер"_cp}, {"0800", " Фиск. принтер не отговаря"_cp},
      {"1000", " Върната синт.грешка от драйвера"_cp}, {"2000", " Грешка при обмен с фиск.принтер"_cp},
      {"4000", " Грешка при обмен с фиск.принтер"_cp}, {"8000", " Грешка при обмен с фиск.принтер"_cp},
      {"0003", " Грешка при обмен с фиск.принтер"_cp}, {"00G1", " Грешка при обмен с фиск.принтер"_cp},
      {"    ", " Грешка при обмен с фиск.принтер"_cp},
  };
  // The word is matched whole, not bit by bit: "0003" holds two known bits and still gives the
  // exchange error.
  for (const Case& c : cases) EXPECT_EQ(fiscal::FiscalStatusMessage(c.status), Padded(c.message)) << c.status;
}

TEST(ShowFiscalPrinterStatus, AllWellShowsNothing) {
  testing_support::MessageRecorder boxes;
  EXPECT_EQ(fiscal::ShowFiscalPrinterStatus("0000"), fiscal::PrinterStatus::AllWell);
  EXPECT_TRUE(boxes.shown.empty());
  EXPECT_EQ(fiscal::ShowFiscalPrinterStatus("0001"), fiscal::PrinterStatus::Reported);
  // One recorder serves both calls, so a count of 1 also shows that "0000" added nothing.
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].text, Padded(" Фиск.принтер няма хартия"_cp));
}

}  // namespace
