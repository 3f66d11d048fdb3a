/*
 * Turns a payment into the two fixed-width lines of the debit-card export, the printed one and the
 * work list's, and reads extra payees back from fixed columns. A person goes through PaymentOf and
 * an extra payee through ReadExtraPayee, so both reach the line makers as the same Payment. Only
 * the work-list line has its texts made safe, because the bank's own file is made from it. The
 * functions keep no state: the caller brings the row number, the total and the line buffer.
 */
#include "work/wz32/debit_card_list.h"

#include <cmath>

#include "platform/os/cp1251.h"
#include "shared/dates/period.h"
#include "shared/text/field.h"
#include "shared/text/fixed_format.h"
#include "shared/words/amount_in_words.h"

namespace wz32 {

using namespace cp1251::literals;

namespace {

constexpr std::size_t kListRule = 99;

// `first` counts columns from 1. A line that ends early gives blanks for what it lacks: columns 78
// to 87 of an 80-character line come back as three characters and seven blanks.
std::string field(std::string_view line, std::size_t first, std::size_t width) {
  if (first - 1 >= line.size()) return std::string(width, ' ');
  return text::padRight(line.substr(first - 1, width), width);
}

// F10.2 input: a number with a point stands as it is; digits without one
// have their last two taken as the decimals; blanks alone are 0.
bool readAmount(std::string_view field, double& value) {
  value = 0;
  if (text::trimRight(field).find_first_not_of(' ') == std::string_view::npos) return true;
  // An exponent letter counts like a point, so only plain digits go on to the division by 100:
  // "12345" is 123.45, while "12345." is 12345.
  if (field.find_first_of(".eEdD") != std::string_view::npos)
    return text::readReal(field, value) == text::Parsed::Number;
  long long cents = 0;
  if (text::readInteger(field, cents) == text::Parsed::NotANumber) return false;
  value = static_cast<double>(cents) / 100.0;
  return true;
}

}  // namespace

std::string AdvanceKindWord() { return "аванс   "_cp; }
std::string NetPayKindWord() { return "заплата "_cp; }
std::string ExtraPayeeKindWord() { return "вноска  "_cp; }
std::string AdvanceKindText() { return " Получен аванс      "_cp; }
std::string NetPayKindText() { return "Сума за получаване  "_cp; }

Payment PaymentOf(const records::PersonRecord& person, double amount) {
  return Payment{person.personalNumber(),
                 std::string(person.firstName()),
                 std::string(person.middleName()),
                 std::string(person.familyName()),
                 std::string(person.identityNumber()),
                 std::string(person.bankAccount()),
                 amount};
}

// The widths add up to the 182 characters that WorkListLineIsWellFormed asks for, so a changed
// width must be changed there and in the readers of the line too. The first name has 11 columns
// here against 12 on the printed list.
void PutWorkListLine(text::FixedLine& line, const WorkListRun& run, int row, const Payment& payment) {
  // A text that needs no change (nearly all of them) goes in as it is.
  auto safe = [&line](int w, std::string_view t) {
    if (text::IsOutgoingAsItIs(t, kBankTextLayout))
      line.a(w, t);
    else
      line.a(w, text::MakeOutgoingText(t, kBankTextLayout).text);
  };
  line.clear().i(1, run.bank).i(4, row);
  safe(10, payment.egn);
  safe(22, payment.account);
  line.f(16, 2, payment.amount).a(3, run.currency);
  safe(10, run.bulstat);
  safe(22, run.firmAccount);
  safe(8, run.kindWord);
  safe(5, run.period);
  line.i(5, payment.linom).x(1);
  safe(11, payment.firstName);
  safe(12, payment.middleName);
  safe(12, payment.familyName);
  safe(40, run.firmFullName);
}

std::string WorkListLine(const WorkListRun& run, int row, const Payment& payment) {
  text::FixedLine line;
  PutWorkListLine(line, run, row, payment);
  return line.release();
}

bool WorkListLineIsWellFormed(std::string_view line) {
  if (line.size() != kWorkListLineWidth) return false;
  // The cast matters: Cyrillic letters in code page 1251 lie above 0x7F, and where char is signed
  // they would be negative and pass for control characters.
  for (const char c : line)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F || c == kBankTextLayout.separator) return false;
  return true;
}

std::vector<std::string> PaymentListHeading(std::string_view bankName, std::string_view monthTitle,
                                            std::string_view firmName40, std::string_view amountKind) {
  const std::string rule = " " + std::string(kListRule, '=');
  return {" ",
          std::string(5, ' ') + "СПИСЪК  за  БЕЗКАСОВО  ИЗПЛАЩАНЕ  чрез  "_cp.str() + text::padRight(bankName, 24),
          "",
          " " + text::padRight(monthTitle, 24) + std::string(9, ' ') + text::padRight(firmName40, 40),
          rule,
          " " + "No |Личен|    Име   презиме  и  фамилия     "_cp.str() +
              " |   Е Г Н   |    банкова сметка    |"_cp.str() + text::padRight(amountKind, 20),
          " " + "ред|номер|"_cp.str() + std::string(35, ' ') + "|" + std::string(11, ' ') + "|" + std::string(22, ' ') +
              "|",
          rule};
}

// Takes the payment's texts unchanged, unlike the work list. The buffer is cleared first because
// the caller uses the same one for both lines.
void PutPaymentListLine(text::FixedLine& line, int row, const Payment& payment) {
  line.clear()
      .x(1)
      .i(4, row)
      .i(5, payment.linom)
      .x(1)
      .a(12, payment.firstName)
      .a(12, payment.middleName)
      .a(12, payment.familyName)
      .x(1)
      .a(10, payment.egn)
      .x(2)
      .a(22, payment.account)
      .f(16, 2, payment.amount);
}

// Any currency index other than the euro's is worded in leva.
std::vector<std::string> PaymentListClosing(double total, int currency) {
  // The words end in NUL characters, which have no place in a printed text.
  std::string words = currency == dates::kCurrencyEur ? words::AmountInWords(total, dates::kCurrencyEur)
                                                      : words::AmountInWordsLeva(total);
  for (char& c : words)
    if (c == '\0') c = ' ';
  return {" " + std::string(kListRule, '='),
          std::string(70, ' ') + "Обща сума: "_cp.str() + text::formatF(17, 2, total),
          " " + "Словом: "_cp.str() + words, "", std::string(70, ' ') + "Подпис:. . . . . . . ."_cp.str()};
}

std::optional<std::string> ExtraPayeesFileName(std::string_view layoutCode) {
  const std::string code(text::trimRight(layoutCode));
  // A NUL would end the name early where it is passed on as a C string, and ".adi" would be lost.
  if (code.empty() || code.find_first_of("/\\") != std::string::npos || code.find('\0') != std::string::npos ||
      code == "." || code == "..")
    return std::nullopt;
  return code + ".adi";
}

// Fields are parted by one column that is skipped unread: the number stands in 1 to 4, the first
// name starts at 6. A blank amount reads as 0, which the caller passes over without ending the
// reading.
std::optional<Payment> ReadExtraPayee(std::string_view line) {
  long long linom = 0;
  if (text::readI(field(line, 1, 4), 4, linom) == text::Parsed::NotANumber) return std::nullopt;
  Payment p;
  p.linom = static_cast<int>(linom);
  p.firstName = field(line, 6, 11);
  p.middleName = field(line, 18, 12);
  p.familyName = field(line, 31, 12);
  p.egn = field(line, 44, 10);
  p.account = field(line, 55, 22);
  // An amount too large for a double must not get through as infinity, since it would spoil the
  // list's total.
  if (!readAmount(field(line, 78, 10), p.amount) || !std::isfinite(p.amount)) return std::nullopt;
  return p;
}

}  // namespace wz32
