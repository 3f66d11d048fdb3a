/*
 * Makes the payment file for a bank out of the work list: a header line where the layout has one,
 * then one line for each line of the list. MakeBankFile finds the layout by its code, cuts each
 * work-list line into columns, builds the bank's line and checks it. The new file takes the place
 * of the held one only after the list was read to its end and every line passed the check.
 * Builders and check hold the same widths and field counts, so a change of layout has to be made
 * in both. CopyBankFile is a separate step that asks the user first.
 */
#include "work/wz32/bank_files.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <vector>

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
  // Padding up to b first keeps substr from throwing when the text ends before a.
  const std::string padded = text::padRight(s, b);
  return padded.substr(a - 1, b - a + 1);
}

std::string safe(std::string_view t) { return text::MakeOutgoingText(t, kBankTextLayout).text; }

// A number text moved to the left end of its field.
std::string leftAdjusted(const std::string& number) {
  // The width stays the same: "   12.50" becomes "12.50   ". A field of blanks alone is returned
  // as it is.
  const std::size_t first = number.find_first_not_of(' ');
  if (first == std::string::npos) return number;
  return text::padRight(number.substr(first), number.size());
}

// Characters a..b (1-based) of a text, as far as it reaches: written as a
// field of b - a + 1 characters, its missing end is blanks.
std::string_view part(std::string_view s, std::size_t a, std::size_t b) {
  // Tested first because substr throws when its start lies past the end. The result is a view into
  // s and holds no characters of its own.
  if (a - 1 >= s.size()) return {};
  return s.substr(a - 1, b - a + 1);
}
std::size_t width(std::size_t a, std::size_t b) { return b - a + 1; }

// A text without the blanks in front.
std::string_view withoutLeadingBlanks(std::string_view s) {
  const std::size_t first = s.find_first_not_of(' ');
  return first == std::string_view::npos ? std::string_view() : s.substr(first);
}

// The fields of a work-list line; ba07 and ba08 read the payee part only up
// to column 140 (its last two characters are then blanks).
struct WorkFields {
  // Views into the work-list line, valid only until the next line is read into the same buffer.
  std::string_view egn, acc, amt, p;
};
constexpr std::size_t kEgnWidth = 10, kAccountWidth = 22, kAmountWidth = 16;

// The payee part begins at column 89, so its character 20 is column 108 and its character 54 is
// column 142.
WorkFields fieldsOf(std::string_view line, bool shortPayee) {
  return {part(line, 6, 15), part(line, 16, 37), part(line, 38, 53), part(line, 89, shortPayee ? 140 : 142)};
}

// Reads errno, so it has to be called straight after the failed call, before another library call
// can change it.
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
    // The comparison is exact: "ba04" and "BA04" match, while "Ba04" or a code with a trailing
    // blank does not.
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
      // 8 + 22 + 16 + 5 + 5 = 56 characters, the length the check asks for. The count of payments
      // is moved left in its 8 characters before the cut to 5, so the cut takes blanks as long as
      // the count has at most 5 digits.
      return text::padRight(run.todayStamp, 8) + facc + leftAdjusted(text::formatF(16, 2, run.total)) +
             std::string(5, ' ') + leftAdjusted(text::formatI(8, run.payments)).substr(0, 5);
    case BankLayout::Ba07:
      return "OMP;DP;" + text::padRight(run.todayStamp, 8) + ";SOMBBGSF;" + facc + ";" + name35 + ";" +
             text::padRight(run.currency, 3).substr(0, 3) + ";" + text::formatF(13, 2, run.total) + ";" +
             text::formatI(6, run.payments) + ";       ;";
    case BankLayout::Ba06:
      // 13 + 35 + 6 + 8 + 22 + 19 + 50 = 153 characters, as the check expects.
      return chars(safe(run.bulstat), 1, 13) + name35 + std::string(6, ' ') + "IORT8029" + facc +
             text::formatF(19, 2, run.total) + std::string(50, ' ');
    case BankLayout::Ba05:
      return "RZBB9155" + std::string(1, kTab) + facc + kTab + name35 + kTab + text::formatF(14, 2, run.total) + kTab +
             text::formatI(10, run.payments) + kTab + text::padRight(run.todayText, 10);
    // This layout has no header: the empty result makes MakeBankFile begin with the first payment
    // line.
    case BankLayout::Ba04: break;
  }
  return std::nullopt;
}

void PutBankFileLine(text::FixedLine& line, BankLayout layout, std::string_view workListLine, const BankFileRun& run) {
  const bool shortPayee = layout == BankLayout::Ba07 || layout == BankLayout::Ba08;
  const WorkFields f = fieldsOf(workListLine, shortPayee);
  // Characters a..b of the payee part.
  auto p = [&line, &f](std::size_t a, std::size_t b) -> text::FixedLine& {
    return line.a(static_cast<int>(width(a, b)), part(f.p, a, b));
  };
  // Characters a to 16 of the amount. With a = 4 the field is 13 wide and the first three
  // characters are left out; they have to be blank for the amount to go out whole.
  auto amount = [&line, &f](std::size_t a) -> text::FixedLine& {
    return line.a(static_cast<int>(width(a, kAmountWidth)), part(f.amt, a, kAmountWidth));
  };
  // The caller uses the same buffer for line after line; without this the previous line would stay
  // in front of the new one.
  line.clear();
  switch (layout) {
    case BankLayout::Ba08:
      // The pieces add up to 160: 8 + 22 + 10, then 35 + 15, 8 + 8, 4 + 2, and 2 + 46.
      line.text("UBBSBGSF").a(kAccountWidth, f.acc).a(kEgnWidth, f.egn);
      p(20, 54).a(15, withoutLeadingBlanks(f.amt));
      p(1, 8).text("за месец"_cp);
      p(8, 11).text("20");
      p(12, 13).x(46);
      return;
    case BankLayout::Ba07:
      line.text("DP;  ");
      p(20, 52).text(";SOMBBGSF;").a(kAccountWidth, f.acc).text(";").x(21).text("ОБЩИНСКА БАНКА"_cp).text(";");
      amount(4).text(";");
      p(1, 52).x(18).text(";  ").a(kEgnWidth, f.egn).text(";      ;0;0;");
      return;
    case BankLayout::Ba06:
      // 10 + 35 + 8 + 22 + 3 + 16 + 2 + 13 + 37 = 146 characters. The 8 characters before the
      // account are characters 5 to 12 of the account itself.
      line.a(kEgnWidth, f.egn);
      p(19, 53).a(8, part(f.acc, 5, 12)).a(kAccountWidth, f.acc).x(3).a(kAmountWidth, f.amt).x(2);
      p(1, 13).x(37);
      return;
    case BankLayout::Ba05:
      line.a(kAccountWidth, f.acc).text("\t");
      amount(3).text("\t");
      p(19, 53).text("\t").a(kEgnWidth, f.egn).text("\t");
      p(1, 7);
      return;
    case BankLayout::Ba04: {
      // 8 + 22 + 13 + 35 + 14 + 1 + 20 = 113 characters.
      line.text("CECBBGSF").a(kAccountWidth, f.acc);
      amount(4);
      p(20, 54);
      p(1, 14).x(1);
      // A name that needs no change is written directly, which saves making a new string for every
      // payment line.
      if (text::IsOutgoingAsItIs(run.firmFullName, kBankTextLayout))
        line.a(20, run.firmFullName);
      else
        line.a(20, safe(run.firmFullName));
      return;
    }
  }
}

std::string BankFileLine(BankLayout layout, std::string_view workListLine, const BankFileRun& run) {
  text::FixedLine line;
  PutBankFileLine(line, layout, workListLine, run);
  return line.release();
}

bool BankFileLineIsWellFormed(BankLayout layout, std::string_view line, bool header) {
  // Only Ba05 and Ba07 have a separator and are checked by field count; the others are checked by
  // length. A tab is therefore accepted in Ba05 alone, and a separator inside a name changes the
  // count and fails the line.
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

// NoLayout is returned before any file is opened. Failed leaves its status in failure, while
// NotWritten comes after a message has already been shown. exportFileName is changed only for Ba04
// and otherwise stays as the caller passed it.
BankFileOutcome MakeBankFile(engine::RecordEngine& engine, const std::string& folder, std::string_view layoutCode,
                             const BankFileRun& run, std::string& exportFileName, os::HeldOutgoingFile& bankFile,
                             engine::Status& failure) {
  const std::optional<BankLayout> layout = BankLayoutOf(layoutCode);
  if (!layout) return BankFileOutcome::NoLayout;
  auto fail = [&engine, &failure](int status) {
    failure = engine.failure(status);
    return BankFileOutcome::Failed;
  };
  // Read a large piece at a time; the buffer outlives the file.
  std::vector<char> readBuffer(64 * 1024);
  std::FILE* in = std::fopen(os::joinPath(folder, kWorkListFile).c_str(), "rbe");
  if (!in) return fail(ioStatusOfErrno());
  // setvbuf has to come before the first read from the stream.
  std::setvbuf(in, readBuffer.data(), _IOFBF, readBuffer.size());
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
  auto put = [&](std::string_view line, bool header) {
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
  // The work list's lines and the bank file's are made in buffers kept from
  // line to line.
  char* read = nullptr;
  std::size_t readSize = 0;
  text::FixedLine bankLine;
  // getline allocates the buffer and enlarges it as needed, so it is freed once after the loop. It
  // returns -1 at the end and on an error alike; ferror tells them apart below.
  for (ssize_t length; (length = ::getline(&read, &readSize, in)) > 0;) {
    std::string_view line(read, static_cast<std::size_t>(length));
    if (line.back() == '\n') line.remove_suffix(1);
    // A line holding just a line feed is empty by now, and back() on an empty view is undefined,
    // hence the second test. Both line endings are accepted this way.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    PutBankFileLine(bankLine, *layout, line, run);
    put(bankLine.str(), false);
  }
  std::free(read);
  // Has to be asked before fclose, after which the stream may no longer be used.
  const bool readFailed = std::ferror(in) != 0;
  std::fclose(in);
  if (readFailed) return fail(os::kIoReadFailed);
  if (!wellFormed) return BankFileOutcome::NotWritten;
  // Reached only with a complete list and well-formed lines; this is the step that puts the new
  // file in place of the held one.
  if (const os::OutgoingWrite write = bankFile.finishReplacement(out); !write.ok()) {
    print::ShowOutgoingFailure(kBankFile, write, print::LeftFile::NoneKept);
    return BankFileOutcome::NotWritten;
  }
  return BankFileOutcome::Written;
}

std::string NoBankLayoutText(std::string_view bankName, std::string_view layoutCode) {
  // Name and code are trimmed so that padding blanks do not end up inside the quotation marks.
  return "Банката \""_cp.str() + std::string(text::trimRight(bankName)) + "\" няма формат на файл: кодът \""_cp.str() +
         std::string(text::trimRight(layoutCode)) + "\" не е нито един от ba04 - ba08."_cp.str() + "\r\n" + kBankFile +
         " не е направен. Кодът се въвежда в \"Настройване на банките\"."_cp.str();
}

std::string NoBankFileText(std::string_view bankName, std::string_view layoutCode) {
  // A blank code is reported first; with a code present the text says that the file name is
  // missing.
  const bool noCode = text::trimRight(layoutCode).empty();
  return "Банката \""_cp.str() + std::string(text::trimRight(bankName)) +
         (noCode ? "\" няма код на формат на файл (Prg ID)."_cp.str() : "\" няма име на файл."_cp.str()) + "\r\n" +
         kBankFile +
         (noCode ? " не е направен. Кодът се въвежда в \"Настройване на банките\"."_cp.str()
                 : " не е направен. Името се въвежда в \"Настройване на банките\"."_cp.str());
}

std::string BankCopyFailure() { return "  === Проблем с копирането на файла за банката ==="_cp; }

void CopyBankFile(int callingDialog, const std::string& bankFilePath, std::string_view exportFileName) {
  int answer = 0;
  dialogs::AskOneLineQuestion(callingDialog, answer, "Да запиша ли файл за банката ?"_cp);
  // Only the answer -1 goes on to the copy; with another answer nothing is started and no message
  // appears.
  if (answer != -1) return;
  // The copy centre is looked for in the program folder only; not found is
  // the same as not started.
  const std::string program = os::resolveProgram("TX32");
  const int result = program.empty() ? -1 : kit::waitOutside([&] {
    return os::runAndWait(program, {bankFilePath, os::trimmedName(exportFileName), "/o"});
  });
  // A program not found gives -1 and one that ends with a nonzero result counts as failed too, so
  // both lead to the same message.
  if (result != 0) dialogs::showMessageBox(BankCopyFailure(), "Zunta Message   ", kit::Buttons::Ok);
}

}  // namespace wz32
