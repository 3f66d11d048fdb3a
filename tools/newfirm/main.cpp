// newfirm FOLDER MM.YYYY FIRM: the first database of a new firm.
#include <algorithm>
#include <iostream>
#include <string>

#include "platform/os/cp1251.h"
#include "shared/engine/reporter.h"
#include "tools/newfirm/first_database.h"

namespace {

// The engine's reports on the terminal; a failed disk operation is not tried
// again.
class TerminalReporter final : public engine::Reporter {
 public:
  void show(std::string_view text, std::string_view, engine::ReportKind) override { print(text); }
  bool askRetry(std::string_view text, std::string_view) override {
    print(text);
    return false;
  }

 private:
  static void print(std::string_view text) {
    std::string lines = cp1251::toUtf8(text);
    std::replace(lines.begin(), lines.end(), '\r', '\n');
    std::cerr << lines << "\n";
  }
};

}  // namespace

int main(int argc, char** argv) {
  const std::optional<dates::Period> month = argc == 4 ? newfirm::ParseMonth(argv[2]) : std::nullopt;
  if (!month) {
    std::cerr << "Употреба: newfirm ПАПКА ММ.ГГГГ \"Име на фирмата\"\n"
                 "Създава в папката с данните първата база данни на фирма за избрания месец\n"
                 "(например 01.2026) и vr4.tmp, който сочи към нея.\n";
    return 2;
  }
  TerminalReporter reporter;
  return newfirm::CreateFirstDatabase(argv[1], *month, argv[3], std::cout, std::cerr, reporter);
}
