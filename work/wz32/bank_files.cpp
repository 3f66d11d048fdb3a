#include "work/wz32/bank_files.h"

#include <cerrno>
#include <cstdio>

#include "platform/kit/kit.h"
#include "platform/os/cp1251.h"
#include "platform/os/file_name.h"
#include "platform/os/io_status.h"
#include "platform/os/process.h"
#include "shared/dialogs/message_dialogs.h"
#include "shared/print/outgoing_notices.h"
#include "shared/text/field.h"
#include "shared/text/fixed_format.h"
#include "work/wz32/debit_card_list.h"

namespace wz32 {

using namespace cp1251::literals;

namespace {

constexpr char kTab = '\t';

// Characters a..b (1-based) of a text, blank-padded where it is shorter.
std::string chars(std::string_view s, std::size_t a, std::size_t b) {
  const std::string padded = text::padRight(s, b);
  return padded.substr(a - 1, b - a + 1);
}

std::string safe(std::string_view t) { return text::MakeOutgoingText(t, kBankTextLayout).text; }

// A number text moved to the left end of its field.
std::string leftAdjusted(const std::string& number) {
  const std::size_t first = number.find_first_not_of(' ');
  if (first == std::string::npos) return number;
  return text::padRight(number.substr(first), number.size());
}

// The fields of a work-list line; ba07 and ba08 read the payee part only up
// to column 140.
struct WorkFields {
  std::string egn, acc, amt, p;
};

WorkFields fieldsOf(std::string_view line, bool shortPayee) {
  WorkFields f;
  f.egn = chars(line, 6, 15);
  f.acc = chars(line, 16, 37);
  f.amt = chars(line, 38, 53);
  f.p = shortPayee ? chars(line, 89, 140) + "  " : chars(line, 89, 142);
  return f;
}

int ioStatusOfErrno() {
  switch (errno) {
    case ENOENT: return os::kIoNotFound;
    case EACCES:
    case EPERM: return os::kIoAccessDenied;
    case ENOSPC: return os::kIoNoSpace;
    default: return os::kIoFailed;
  }
}

}  // namespace

std::optional<BankLayout> BankLayoutOf(std::string_view code) {
  const std::pair<const char*, BankLayout> layouts[] = {{"ba04", BankLayout::Ba04},
                                                        {"ba05", BankLayout::Ba05},
                                                        {"ba06", BankLayout::Ba06},
                                                        {"ba07", BankLayout::Ba07},
                                                        {"ba08", BankLayout::Ba08}};
  for (const auto& [small, layout] : layouts) {
    std::string capital(small);
    capital[0] = 'B';
    capital[1] = 'A';
    if (code == small || code == capital) return layout;
  }
  return std::nullopt;
}

std::string Ba04FileName(const BankFileRun& run) {
  return text::FixedLine()
      .text("O")
      .i(2, 2, run.todayDay)
      .i(2, 2, run.todayMonth)
      .i(2, 2, run.todayYear2)
      .text("P.DP0")
      .str();
}

std::optional<std::string> BankFileHeader(BankLayout layout, const BankFileRun& run) {
  const std::string facc = text::padRight(safe(run.firmAccount), 22);
  const std::string name35 = chars(safe(run.firmFullName), 1, 35);
  switch (layout) {
    case BankLayout::Ba08:
      return text::padRight(run.todayStamp, 8) + facc + leftAdjusted(text::formatF(16, 2, run.total)) +
             std::string(5, ' ') + leftAdjusted(text::formatI(8, run.payments)).substr(0, 5);
    case BankLayout::Ba07:
      return "OMP;DP;" + text::padRight(run.todayStamp, 8) + ";SOMBBGSF;" + facc + ";" + name35 + ";" +
             text::padRight(run.currency, 3).substr(0, 3) + ";" + text::formatF(13, 2, run.total) + ";" +
             text::formatI(6, run.payments) + ";       ;";
    case BankLayout::Ba06:
      return chars(safe(run.bulstat), 1, 13) + name35 + std::string(6, ' ') + "IORT8029" + facc +
             text::formatF(19, 2, run.total) + std::string(50, ' ');
    case BankLayout::Ba05:
      return "RZBB9155" + std::string(1, kTab) + facc + kTab + name35 + kTab + text::formatF(14, 2, run.total) + kTab +
             text::formatI(10, run.payments) + kTab + text::padRight(run.todayText, 10);
    case BankLayout::Ba04: break;
  }
  return std::nullopt;
}

std::string BankFileLine(BankLayout layout, std::string_view workListLine, const BankFileRun& run) {
  const bool shortPayee = layout == BankLayout::Ba07 || layout == BankLayout::Ba08;
  const WorkFields f = fieldsOf(workListLine, shortPayee);
  const std::string& p = f.p;
  switch (layout) {
    case BankLayout::Ba08:
      return "UBBSBGSF" + f.acc + f.egn + chars(p, 20, 54) + leftAdjusted(f.amt).substr(0, 15) + chars(p, 1, 8) +
             "за месец"_cp.str() + chars(p, 8, 11) + "20" + chars(p, 12, 13) + std::string(46, ' ');
    case BankLayout::Ba07:
      return "DP;  " + chars(p, 20, 52) + ";SOMBBGSF;" + f.acc + ";" + std::string(21, ' ') +
             "ОБЩИНСКА БАНКА"_cp.str() + ";" + chars(f.amt, 4, 16) + ";" + chars(p, 1, 52) + std::string(18, ' ') +
             ";  " + f.egn + ";      ;0;0;";
    case BankLayout::Ba06:
      return f.egn + chars(p, 19, 53) + chars(f.acc, 5, 12) + f.acc + std::string(3, ' ') + f.amt +
             std::string(2, ' ') + chars(p, 1, 13) + std::string(37, ' ');
    case BankLayout::Ba05:
      return f.acc + kTab + chars(f.amt, 3, 16) + kTab + chars(p, 19, 53) + kTab + f.egn + kTab + chars(p, 1, 7);
    case BankLayout::Ba04:
      return "CECBBGSF" + f.acc + chars(f.amt, 4, 16) + chars(p, 20, 54) + chars(p, 1, 14) + " " +
             chars(safe(run.firmFullName), 1, 20);
  }
  return {};
}

bool BankFileLineIsWellFormed(BankLayout layout, std::string_view line, bool header) {
  const char separator = layout == BankLayout::Ba05 ? kTab : layout == BankLayout::Ba07 ? ';' : 0;
  for (const char c : line)
    if ((static_cast<unsigned char>(c) < 0x20 && c != separator) || c == 0x7F) return false;
  const int fields = text::CountOutgoingFields(line, {0, separator});
  switch (layout) {
    case BankLayout::Ba05: return fields == (header ? 6 : 5);
    case BankLayout::Ba07: return fields == (header ? 11 : 12);
    case BankLayout::Ba04: return !header && line.size() == 113;
    case BankLayout::Ba06: return line.size() == (header ? 153u : 146u);
    case BankLayout::Ba08: return line.size() == (header ? 56u : 160u);
  }
  return false;
}

BankFileOutcome MakeBankFile(engine::RecordEngine& engine, const std::string& folder, std::string_view layoutCode,
                             const BankFileRun& run, std::string& exportFileName, os::HeldOutgoingFile& bankFile,
                             engine::Status& failure) {
  const std::optional<BankLayout> layout = BankLayoutOf(layoutCode);
  if (!layout) return BankFileOutcome::NoLayout;
  auto fail = [&engine, &failure](int status) {
    failure = engine.failure(status);
    return BankFileOutcome::Failed;
  };
  std::FILE* in = std::fopen(os::joinPath(folder, kWorkListFile).c_str(), "rbe");
  if (!in) return fail(ioStatusOfErrno());
  // Each line goes into the fresh file as it is made, checked against its
  // layout; the file replaces the held one only when every line matched.
  os::OutgoingStream out;
  if (const os::OutgoingWrite started = bankFile.startReplacement(out); !started.ok()) {
    std::fclose(in);
    print::ShowOutgoingFailure(kBankFile, started, print::LeftFile::NoneKept);
    return BankFileOutcome::NotWritten;
  }
  if (*layout == BankLayout::Ba04) exportFileName = Ba04FileName(run);
  int lineNumber = 0;
  bool wellFormed = true;
  auto put = [&](const std::string& line, bool header) {
    ++lineNumber;
    if (wellFormed && !BankFileLineIsWellFormed(*layout, line, header)) {
      wellFormed = false;
      dialogs::showMessageBox(print::MalformedLineText(kBankFile, lineNumber), "Zunta Message   ", kit::Buttons::Ok,
                              kit::Icon::Stop);
    }
    out.write(line);
    out.write("\r\n");
  };
  if (const std::optional<std::string> header = BankFileHeader(*layout, run)) put(*header, true);
  std::string line;
  auto putWorkListLine = [&] {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    put(BankFileLine(*layout, line, run), false);
    line.clear();
  };
  for (int c; (c = std::fgetc(in)) != EOF;) {
    if (c != '\n')
      line += static_cast<char>(c);
    else
      putWorkListLine();
  }
  if (!line.empty()) putWorkListLine();
  const bool readFailed = std::ferror(in) != 0;
  std::fclose(in);
  if (readFailed) return fail(os::kIoReadFailed);
  if (!wellFormed) return BankFileOutcome::NotWritten;
  if (const os::OutgoingWrite write = bankFile.finishReplacement(out); !write.ok()) {
    print::ShowOutgoingFailure(kBankFile, write, print::LeftFile::NoneKept);
    return BankFileOutcome::NotWritten;
  }
  return BankFileOutcome::Written;
}

std::string NoBankLayoutText(std::string_view bankName, std::string_view layoutCode) {
  return "Банката \""_cp.str() + std::string(text::trimRight(bankName)) + "\" няма формат на файл: кодът \""_cp.str() +
         std::string(text::trimRight(layoutCode)) + "\" не е нито един от ba04 - ba08."_cp.str() + "\r\n" + kBankFile +
         " не е направен. Кодът се въвежда в \"Настройване на банките\"."_cp.str();
}

std::string BankCopyFailure() { return "  === Проблем с копирането на файла за банката ==="_cp; }

void CopyBankFile(int callingDialog, const std::string& bankFilePath, std::string_view exportFileName) {
  int answer = 0;
  dialogs::AskOneLineQuestion(callingDialog, answer, "Да запиша ли файл за банката ?"_cp);
  if (answer != -1) return;
  // The copy centre is looked for in the program folder only; not found is
  // the same as not started.
  const std::string program = os::resolveProgram("TX32");
  const int result = program.empty() ? -1 : kit::waitOutside([&] {
    return os::runAndWait(program, {bankFilePath, os::trimmedName(exportFileName), "/o"});
  });
  if (result != 0) dialogs::showMessageBox(BankCopyFailure(), "Zunta Message   ", kit::Buttons::Ok);
}

}  // namespace wz32
