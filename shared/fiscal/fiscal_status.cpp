/*
 * Turns the printer's status word into a fixed-width message and puts it on the screen. The
 * message table is indexed by bit number, so the order of its entries is part of the protocol. An
 * empty text is the sign for "all well" that passes from the lookup to the display function, which
 * then shows nothing.
 */
#include "shared/fiscal/fiscal_status.h"

#include <array>

#include "platform/os/cp1251.h"
#include "shared/dialogs/message_dialogs.h"

using namespace cp1251::literals;

namespace fiscal {

namespace {

constexpr int kMessageLength = 32;

// Bit 0 ("0001") first; the last entry is also the message of every word
// that is not one known bit.
const std::array<std::string, 13>& BitMessages() {
  // Built once at the first call and kept for the whole run, so views into its strings stay valid.
  static const std::array<std::string, 13> messages = {
      " Фиск.принтер няма хартия"_cp,        " Невалидна команда"_cp,
      " Синтактична грешка в командата"_cp,  " Недопуст.команда в този режим"_cp,
      " Фискалната памет е пълна"_cp,        " Грешка при запис във фиск.памет"_cp,
      " Неуспешно фискално затваряне"_cp,    " Фиск.памет е в режим ReadOnly"_cp,
      " Трябва да се свери часовника"_cp,    " Аритметично препълване"_cp,
      " Грешка при обмен с фиск.принтер"_cp, " Фиск. принтер не отговаря"_cp,
      " Върната синт.грешка от драйвера"_cp,
  };
  return messages;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace

std::string FiscalStatusMessage(std::string_view status) {
  if (status == "0000") return {};
  const auto& messages = BitMessages();
  // The default for words that match no single bit: "0003" has two bits set and keeps this entry,
  // while "0800" is 1 << 11 and selects entry 11.
  std::string_view message = messages[10];  // an exchange error
  int word = 0;
  bool hex = status.size() == 4;
  for (char c : status) {
    int d = HexDigit(c);
    if (d < 0) hex = false;
    // A character that is not hexadecimal counts as 0 here, but the cleared flag keeps the word
    // from being matched.
    word = word * 16 + (d < 0 ? 0 : d);
  }
  if (hex) {
    for (size_t bit = 0; bit < messages.size(); ++bit)
      if (word == (1 << bit)) message = messages[bit];
  }
  std::string text(message);
  text.resize(kMessageLength, ' ');
  return text;
}

PrinterStatus ShowFiscalPrinterStatus(std::string_view status) {
  std::string message = FiscalStatusMessage(status);
  if (message.empty()) return PrinterStatus::AllWell;
  dialogs::ShowMessageLines(1, kMessageLength, message);
  return PrinterStatus::Reported;
}

}  // namespace fiscal
