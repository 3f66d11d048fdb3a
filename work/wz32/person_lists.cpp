/*
 * Prints two lists taken from the stored records without computing the month: the sheet for
 * signing for an advance and the list of personnel. Each is a ListReport that PrintListScopes
 * drives for scope after scope, asking for a heading at a page start and a line for each person.
 * Neither leaves anybody out, as entryOf returns a number in every case. Row numbers, paging and
 * the sum of the advances are kept by the shared printing loop.
 */
#include "work/wz32/person_lists.h"

#include "platform/os/cp1251.h"
#include "shared/record_io/person_io.h"
#include "shared/text/fixed_format.h"
#include "work/wz32/list_report.h"
#include "work/wz32/report_frame.h"

namespace wz32 {

using namespace cp1251::literals;

namespace {

// Both rules are as long as the person lines under the heading, not counting the leading blank: 4
// for the row number and 75 from AdvanceLineTail make 79, and 4 and 74 from PersonnelLineTail make
// 78.
constexpr std::size_t kAdvanceRule = 79;
constexpr std::size_t kPersonnelRule = 78;

class AdvanceSheet : public ListReport {
 public:
  explicit AdvanceSheet(const records::ParametersRecord& parameters)
      : parameters_(parameters), title_(MonthTitle(parameters, true)) {}

  std::vector<std::string> headingBlock(const std::string& scopeHeading) const override {
    return {" ",
            std::string(22, ' ') + "В Е Д О М О С Т   за  получен  А В А Н С"_cp.str(),
            "",
            std::string(9, ' ') + title_ + std::string(6, ' ') + scopeHeading,
            RuleLine(kAdvanceRule),
            " " + "No по!Личен!    Име   презиме и фамилия    "_cp.str() + " !  Заявен  !  Получен  ! Подпис"_cp.str(),
            " " + " ред !номер!                               "_cp.str() + " !   аванс  !   аванс   !"_cp.str(),
            RuleLine(kAdvanceRule)};
  }
  std::optional<double> entryOf(ReportsProgram& p, text::FixedLine& line) override {
    const double advance = AdvanceOf(parameters_, record_io::PersonMonthArea(p.engine));
    AdvanceLineTail(line, record_io::PersonArea(p.engine), advance);
    // A zero advance is returned as a number, not as nothing, so the person stays on the sheet
    // with 0.00.
    return advance;
  }
  // The total lines up with the advances: 1 + 12 + 28 + 15 characters end at column 56, as do 1 +
  // 4 + 7 + 1 + 33 + 10 in a person's line. The dotted fields then continue in the same columns.
  std::vector<std::string> closingLines(const std::string& scopeHeading, double total) const override {
    return {RuleLine(kAdvanceRule), text::FixedLine()
                                        .text(" ")
                                        .text("ВСИЧКО  за  "_cp)
                                        .a(28, scopeHeading)
                                        .f(15, 2, total)
                                        .text("!...........!...........")
                                        .str()};
  }

 private:
  records::ParametersRecord parameters_;
  std::string title_;
};

class PersonnelList : public ListReport {
 public:
  explicit PersonnelList(const records::ParametersRecord& parameters) : title_(MonthTitle(parameters, false)) {}

  std::vector<std::string> headingBlock(const std::string& scopeHeading) const override {
    return {
        " ",
        std::string(15, ' ') + "С П И С Ъ К   на   Л И Ч Н И Я    С Ъ С Т А В"_cp.str(),
        "",
        std::string(4, ' ') + title_ + std::string(6, ' ') + scopeHeading,
        RuleLine(kPersonnelRule),
        " " + "No по!Личен!     Име   презиме и фамилия     "_cp.str() + " !  Длъжност  !  Е Г Н   ! Забе-"_cp.str(),
        " " + " ред !номер!                                 "_cp.str() + " !            !          ! лежка"_cp.str(),
        RuleLine(kPersonnelRule)};
  }
  std::optional<double> entryOf(ReportsProgram& p, text::FixedLine& line) override {
    PersonnelLineTail(line, record_io::PersonArea(p.engine));
    // There is no amount to add, but returning nothing would drop the person from the list; the
    // zero total is ignored by closingLines.
    return 0.0;
  }
  std::vector<std::string> closingLines(const std::string&, double) const override {
    return {RuleLine(kPersonnelRule)};
  }

 private:
  std::string title_;
};

}  // namespace

// The advance is the value entered in deduction row 1, and counts as one only while the
// parameters' flag is not zero. With the flag at zero the sheet still lists everybody, each with
// 0.00.
double AdvanceOf(const records::ParametersRecord& parameters, const records::PersonMonthRecord& month) {
  return parameters.advanceFirstFlag() != 0 ? month.deductionValue(1) : 0.0;
}

text::FixedLine& AdvanceLineTail(text::FixedLine& line, const records::PersonRecord& person, double advance) {
  return line.i(7, person.personalNumber())
      .x(1)
      .a(11, person.firstName())
      .a(11, person.middleName())
      .a(11, person.familyName())
      .f(10, 2, advance)
      .text("!...........!...........");
}

// Widths are tied to the column titles in PersonnelList::headingBlock and to kPersonnelRule; a
// changed field needs both adjusted.
text::FixedLine& PersonnelLineTail(text::FixedLine& line, const records::PersonRecord& person) {
  return line.i(7, person.personalNumber())
      .x(1)
      .a(12, person.firstName())
      .a(12, person.middleName())
      .a(12, person.familyName())
      .a(12, person.position())
      .a(10, person.identityNumber())
      .text(" _______");
}

ReportEnd PrintAdvanceSheet(ReportsProgram& p) {
  const records::SettingsRecords views(p.settings);
  AdvanceSheet sheet(views.parameters);
  // `hasData` is false here and in the list below, so persons without a saved salary are not
  // filtered out, unlike in the lists of computed amounts.
  return PrintListScopes(p, {kPersonListThreshold, kListReportWidth, false}, sheet);
}

ReportEnd PrintPersonnelList(ReportsProgram& p) {
  const records::SettingsRecords views(p.settings);
  PersonnelList list(views.parameters);
  return PrintListScopes(p, {kPersonListThreshold, kListReportWidth, false}, list);
}

}  // namespace wz32
