/*
 * Computes the declaration's sums and turns them into the file's line and the printed form.
 * SumDeclaration6 walks the persons and adds each computed month, and InitialDeclaration6Blocks
 * spreads the totals over two blocks. Declaration6Layout then sets firm and blocks into one line
 * of fixed-width fields, on which everything later depends: Declaration6Record marks and compacts
 * it for the file, and Declaration6Form copies pieces of it by offset. A change of any width or
 * field order in the layout therefore has to be carried into the name's bounds and the form's
 * offsets.
 */
#include "main/virel32/declarations/declaration6_data.h"

#include <cmath>

#include "main/virel32/declarations/noi_record.h"
#include "platform/os/cp1251.h"
#include "platform/os/io_status.h"
#include "platform/os/outgoing_file.h"
#include "shared/payroll_io/compute_person_month.h"
#include "shared/record_io/person_io.h"
#include "shared/records/year_text.h"
#include "shared/text/field.h"
#include "shared/text/fixed_format.h"
#include "shared/text/outgoing_text.h"

namespace virel32 {

using namespace cp1251::literals;

namespace {

// The filled part is shorter: 269 characters with one block and 368 with two, so the resize in
// Declaration6Layout adds blanks and cuts nothing.
constexpr std::size_t kLayoutWidth = 512;
// The opening quote of the firm name and its 40 characters.
constexpr std::size_t kNameFirst = 13, kNameLast = 53;
constexpr char kEndOfFile = 26;

double roundedToCents(double v) { return std::round(v * 100.0) / 100.0; }

std::string quoted(std::string_view t) { return "\"" + std::string(t) + "\""; }
// Applied before padding, so that a text whose length changes here is still brought to its fixed
// width afterwards.
std::string safe(std::string_view t) { return text::MakeOutgoingText(t, text::kQuotedCommaLayout).text; }

// Adds 13 fields. The correction comes before the payment kind here, the reverse of
// Declaration6DisplayText. The year text may have 6 characters but has a width of 5 in the line;
// the form's offsets from the date onwards count on that.
void addBlock(std::vector<std::string>& fields, const Declaration6Firm& firm, const Declaration6Block& b) {
  fields.push_back(text::formatI(2, 2, firm.periodMonth));
  fields.push_back(text::padRight(safe(firm.yearText), 5));
  fields.push_back(text::padRight(b.date, 10));
  fields.push_back(text::formatI(1, b.correction));
  fields.push_back(text::formatI(1, b.paymentKind));
  for (double amount : b.amounts) fields.push_back(text::formatF(10, 2, amount));
}

}  // namespace

// Row 10 joins the employer's four contributions with the person's own share. The rounding after
// each person matters: two persons with 10.004 each give 20.00, whereas rounding only at the end
// would give 20.01. The other rows are added unrounded.
void AddDeclaration6Person(Declaration6Sums& sums, const payroll::MonthResults& r) {
  sums.blockA[0] = roundedToCents(sums.blockA[0] + r.pensionContribution + r.illnessContribution +
                                  r.accidentContribution + r.unemploymentContribution + r.personalSocial);
  sums.blockA[1] += r.teachersFundContribution;
  sums.blockA[2] += r.universalFundContribution + r.personalPension;
  sums.blockA[3] += r.professionalFundContribution;
  sums.blockA[4] += r.employerHealthTotal + r.personalHealth;
  sums.blockA[5] += r.guaranteeFundContribution;
  sums.incomeTax += r.incomeTax;
  ++sums.persons;
}

// The caller's results are reused for every person and end up holding the last one computed. On a
// failure the sums keep what was added so far, so they are of use only when the status is ok.
engine::Status SumDeclaration6(engine::RecordEngine& e, records::SettingsImages& settings,
                               payroll::MonthResults& results, Declaration6Sums& sums) {
  const records::ParametersRecord parameters = records::SettingsRecords(settings).parameters;
  const int kind = record_io::KindBase(e);
  // Both scan settings are cleared before the first NextPersonByKeys, so the walk does not depend
  // on what an earlier scan left in the engine.
  e.setKeyScanValid(0);
  e.setScanBackward(0);
  for (;;) {
    const engine::Status found = record_io::NextPersonByKeys(e, kind, kind, kind, 1);
    // A refusal here means there is no further person and is the normal end of the walk; any other
    // status that is not ok is a real failure and is passed on.
    if (found.refused()) return engine::Status::Done();
    if (!found.ok()) return found;
    const records::PersonRecord person = record_io::PersonArea(e);
    if (person.salaryActiveWord() == 0 || person.outsideDecl6Flag() != 0) continue;
    const engine::Status read = record_io::ReadPersonMonth(e, parameters, person.personalNumber());
    // A refused month read skips just this person, who is then not counted in sums.persons either.
    if (read.refused()) continue;
    if (!read.ok()) return read;
    payroll_io::ComputePersonMonth(e, settings, results);
    AddDeclaration6Person(sums, results);
  }
}

std::array<Declaration6Block, 2> InitialDeclaration6Blocks(const Declaration6Sums& sums, int monthDays, int month,
                                                           int year) {
  std::array<Declaration6Block, 2> blocks;
  // Fills rows 10-15 only; rows 16 and 17 of block A stay 0. Block B starts with nothing but the
  // income tax, in row 16.
  for (std::size_t row = 0; row < sums.blockA.size(); ++row) blocks[0].amounts[row] = sums.blockA[row];
  blocks[1].amounts[6] = sums.incomeTax;
  blocks[0].paymentKind = 5;
  blocks[1].paymentKind = 8;
  const std::string date =
      text::formatI(2, 2, monthDays) + "." + text::formatI(2, 2, month) + "." + text::formatI(4, 4, year);
  blocks[0].date = blocks[1].date = date;
  return blocks;
}

// The widths are fixed because showBlocks cuts this text by position: 8 x 10 for the amounts, 10
// for the date and one character for each digit.
std::string Declaration6DisplayText(const Declaration6Block& block) {
  std::string out;
  for (double amount : block.amounts) out += text::formatF(10, 2, amount);
  out += text::padRight(block.date, 10);
  out += text::formatI(1, block.paymentKind);
  out += text::formatI(1, block.correction);
  return out;
}

// Only amounts count: a block B with a changed date or kind but no amounts is left out. Typed
// amounts are never negative, so they cannot cancel each other.
bool Declaration6HasSecondBlock(const Declaration6Block& blockB) {
  double sum = 0;
  for (double amount : blockB.amounts) sum += amount;
  return sum != 0.0;
}

std::string Declaration6Layout(const Declaration6Firm& firm, const Declaration6Block& blockA,
                               const Declaration6Block* blockB) {
  // These six fields take characters 0-105 with their commas: BULSTAT text from 1, name from 14,
  // e-mail from 59, telephone from 82. Block A follows at 107, whether or not there is a block B.
  std::vector<std::string> fields = {
      quoted(text::padRight(safe(firm.bulstat), 10)), quoted(text::padRight(safe(firm.name), 40)),  "0",
      quoted(text::padRight(safe(firm.mail), 20)),    quoted(text::padRight(safe(firm.phone), 20)), quoted("")};
  addBlock(fields, firm, blockA);
  if (blockB) addBlock(fields, firm, *blockB);
  while (fields.size() < kDeclaration6Fields - 1) fields.emplace_back();
  // Empty fields have filled the line up to 58, so this closing field is number 59 in both cases:
  // 19 fields and 39 empty ones with one block, 32 and 26 with two.
  fields.push_back(quoted("NRAD62007"));
  std::string line;
  // An empty line stands for "no field yet", which works because the first field always has at
  // least its quotes.
  for (const std::string& field : fields) line += (line.empty() ? "" : ",") + field;
  line.resize(kLayoutWidth, ' ');
  return line;
}

// Runs backwards from the name's last character to its opening quote. Blanks after the last letter
// are passed over, and once a letter has been met each blank becomes '#': "ABC DEF" turns into
// "ABC#DEF" with its padding untouched. With an empty name only the quote is met and nothing is
// marked. The layout must have its full width, since the positions are not checked.
std::string Declaration6Record(std::string layout) {
  bool inName = false;
  for (std::size_t k = kNameLast + 1; k-- > kNameFirst;) {
    if (layout[k] != ' ')
      inName = true;
    else if (inName)
      layout[k] = '#';
  }
  return CompactNoiRecord(layout) + kEndOfFile;
}

bool Declaration6RecordIsWellFormed(std::string_view record) {
  // The mark is checked and taken off first, because 26 is itself below 0x20 and would fail the
  // test for control characters.
  if (record.empty() || record.back() != kEndOfFile) return false;
  record.remove_suffix(1);
  for (const char c : record)
    if (static_cast<unsigned char>(c) < 0x20) return false;
  // The count is the same for one block and two, since the layout fills up with empty fields; a
  // stray comma or quote in a text would show up here.
  return text::CountOutgoingFields(record, text::kQuotedCommaLayout) == kDeclaration6Fields;
}

os::OutgoingWrite WriteDeclaration6File(const std::string& path, const std::string& record,
                                        const os::SharedAccess& access) {
  // The line end is added only here, after the mark 26, because Declaration6RecordIsWellFormed
  // would refuse a record that held it.
  return os::writeOutgoingFile(path, record + "\r\n", access);
}

// A table entry counts only if something other than blanks is left once it is made fit for output;
// it is still returned as stored, and Declaration6Layout converts it. Otherwise the index gives
// the year, for example "2007  ", and a year outside 2000-9999 gives six blanks.
std::string PeriodYearText(const records::ParametersRecord& parameters) {
  const int index = parameters.periodYearIndex();
  if (index >= 1 && index <= records::ParametersRecord::kYearTexts) {
    const std::string_view entry = parameters.yearText(index);
    if (!text::trimRight(text::MakeOutgoingText(entry, {}).text).empty()) return std::string(entry);
  }
  const int year = records::YearOfIndex(index);
  if (year < 2000 || year > 9999) return std::string(6, ' ');
  return text::formatI(4, year) + "  ";
}

void SlashDeclaration6Date(std::string& date) {
  // Padding first makes sure that positions 2 and 5 exist, even for an empty text, which becomes
  // slashes among blanks.
  date = text::padRight(date, 10);
  date[2] = '/';
  date[5] = '/';
}

std::vector<std::string> Declaration6Form(std::string_view layout) {
  std::vector<std::string> form = {
      "    Д Е К Л А Р А Ц И Я      -------------------------------"_cp,
      "       образец  No 6         |Код на осигурителя           |"_cp,
      "-----------------------------------------------------------|"_cp,
      "|2. Осигурител    |                                        |"_cp,
      "|----------------------------------------------------------|"_cp,
      "|E-mail |                    |Телефон|                     |"_cp,
      "|------------------------------------+---------------------|"_cp,
      "|Код за корекция|   |Вид плащане |   |Период |             |"_cp,
      "|--------------------------------------------+-------------|"_cp,
      "|10.Дължими вноски за ДОО                    |             |"_cp,
      "|--------------------------------------------+-------------|"_cp,
      "|11.Дължими вноски за Учителски фонд         |             |"_cp,
      "|--------------------------------------------+-------------|"_cp,
      "|12.Дължими вноски за ДЗПО-Универсален П.Ф.  |             |"_cp,
      "|--------------------------------------------+-------------|"_cp,
      "|13.Дължими вноски за ДЗПО-Професионален П.Ф.|             |"_cp,
      "|--------------------------------------------+-------------|"_cp,
      "|14.Дължими вноски за Здравно осигуряване    |             |"_cp,
      "|--------------------------------------------+-------------|"_cp,
      "|15.Дължими вноски за фонд ГВРС              |             |"_cp,
      "|--------------------------------------------+-------------|"_cp,
      "|16 Удържан данък по чл.42 и чл.49 от ЗДДФЛ  |             |"_cp,
      "|--------------------------------------------+-------------|"_cp,
      "|17.Авансов  данък по чл.42,ал.6 от ЗДДФЛ    |             |"_cp,
      "|--------------------------------------------+-------------|"_cp,
      "|18.Дата на изплащане / начисляване          |             |"_cp,
      "|----------------------------------------------------------|"_cp,
      "|  Подпис:                   |  Печат:                     |"_cp,
      "------------------------------------------------------------"_cp,
  };
  // Padding to the full width keeps the substr calls below inside the text, as substr throws when
  // its offset lies past the end.
  const std::string source = text::padRight(layout, kLayoutWidth);
  // line and column 1-based in the form; offset and width in the layout,
  // whose texts are already those of the file (a name kept in the DOS code
  // page is in the Windows one there).
  auto put = [&](int line, int column, std::size_t offset, std::size_t width) {
    // Replaces as many characters as it puts in, so the frame keeps its shape. Columns are bytes,
    // which holds because the lines are in the one-byte code page 1251.
    form[static_cast<std::size_t>(line - 1)].replace(static_cast<std::size_t>(column - 1), width,
                                                     source.substr(offset, width));
  };
  put(2, 50, 1, 10);   // BULSTAT
  put(4, 20, 14, 40);  // firm name
  put(6, 10, 59, 20);  // e-mail
  put(6, 40, 82, 20);  // telephone
  put(8, 19, 127, 1);  // correction
  put(8, 36, 129, 1);  // payment kind
  put(8, 50, 107, 8);  // month, comma, year text
  for (int row = 0; row < 8; ++row) put(10 + 2 * row, 48, 131 + 11 * static_cast<std::size_t>(row), 10);
  put(26, 48, 116, 10);  // date
  // The margin is added last, because the columns given to put are counted without it.
  for (std::string& line : form) line = "    " + line;
  return form;
}

}  // namespace virel32
