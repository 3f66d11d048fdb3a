/*
 * Writes the declaration file for the persons of a run, shows its summary, prints the two
 * accompanying pages and hands the file on to be copied. WriteNoiDeclarationFile drives the order:
 * employer check, texts shared by the run, the walk over the persons, finishing the file, then
 * dialogs, printing and copying. A failure in writing or printing ends the run there. The walk
 * relies on the engine's work areas, which nextPerson fills and NoiRecordBuilder reads, so a
 * person has to be written before the next is fetched.
 */
#include "main/virel32/declarations/noi_declaration.h"

#include <algorithm>

#include "main/virel32/archive/copy_centre.h"
#include "main/virel32/declarations/declaration6_data.h"
#include "main/virel32/declarations/employer_number.h"
#include "main/virel32/declarations/noi_record.h"
#include "main/virel32/program_start.h"
#include "platform/kit/kit.h"
#include "platform/os/cp1251.h"
#include "platform/os/file_name.h"
#include "platform/os/io_status.h"
#include "platform/os/outgoing_file.h"
#include "shared/dialogs/message_dialogs.h"
#include "shared/engine/data_record.h"
#include "shared/personcard/person_card.h"
#include "shared/picklist/pick_list.h"
#include "shared/print/outgoing_notices.h"
#include "shared/print/print_channel.h"
#include "shared/record_io/person_io.h"
#include "shared/records/company_data_record.h"
#include "shared/text/field.h"
#include "shared/text/fixed_format.h"
#include "shared/text/outgoing_text.h"

namespace virel32 {

using namespace cp1251::literals;

namespace {

constexpr int kPickWidth = 56;
constexpr int kPrintWidthCode = 10;

std::string blanks(std::size_t n) { return std::string(n, ' '); }
std::string points(std::size_t n) { return std::string(n, '.'); }
std::string dashes(std::size_t n) { return std::string(n, '-'); }

// A record that should be there and is not counts as damaged data.
constexpr int kMissingRecord = 80;

// The walk takes a refused read as its normal end, so a missing record passed on as it came would
// close the file early without a word. Turned into a failure, it stops the run and is reported
// instead.
engine::Status missingAsDamaged(const engine::Status& read) {
  if (read.refused()) return engine::Status::Failed(kMissingRecord, read.op());
  return read;
}

// The next person of the run into the work areas: 0 a person, 1 no more,
// 2 an engine failure.
engine::Status nextPerson(MainProgram& p, int mode, int kind) {
  engine::RecordEngine& e = p.engine;
  const records::ParametersRecord parameters = records::SettingsRecords(p.settings).parameters;
  if (mode == kNoiAllPersons) {
    const engine::Status found = record_io::NextPersonByKeys(e, kind, kind, kind, 1);
    if (!found.ok()) return found;
    // The scan has read the person; his month record is read beside him.
    return missingAsDamaged(record_io::ReadPersonMonth(e, parameters, record_io::PersonArea(e).personalNumber()));
  }
  const int chosen = picklist::PickRecordByKeys(kind, kind, kind, 1, kPickWidth, 0, "Изберете лице"_cp,
                                                personcard::PersonCardView(e, p.settings, p.cardResults, p.cardChannel),
                                                e, p.pickListMemory);
  // Nothing picked counts as the end of the run, the same refused status the scan gives when no
  // person is left.
  if (chosen == 0) return engine::Status::Refused(0, 0);
  return missingAsDamaged(record_io::ReadPerson(e, parameters, chosen));
}

}  // namespace

std::string NoiSummaryText(int soCount, int zoCount, int recordCount) {
  // Label padded to 23 and count in 7 make 30 characters, padded again to 50 so that each piece
  // fills one line of the text.
  auto line = [](std::string_view label, int count) {
    return text::padRight(text::padRight(label, 23) + text::formatI(7, count), 50);
  };
  // Blank, three counts, blank: 5 times 50 characters. The text has no line breaks, so a piece of
  // another width would shift those after it.
  return blanks(50) + line(" Брой осигурени за СО"_cp, soCount) + line(" Брой осигурени за ЗО"_cp, zoCount) +
         line(" Бр. записи във файла"_cp, recordCount) + blanks(50);
}

std::vector<std::string> NoiProtocolPage(const NoiPageData& d) {
  const std::string two = blanks(2);
  std::vector<std::string> rows = {
      "",
      blanks(22) + "П Р О Т О К О Л"_cp.str(),
      "",
      "",
      two + "Осигурител      "_cp.str() + text::padRight(d.firmName, 40),
      two + "ЕИК по БУЛСТАТ  "_cp.str() + text::padRight(d.bulstat, 10),
      "",
      two + "Населено място  "_cp.str() + text::padRight(d.town, 20),
      two + "А д р е с       "_cp.str() + text::padRight(d.address, 40),
      two + "Телефон         "_cp.str() + text::padRight(d.phone, 20),
      two + "E - mail        "_cp.str() + text::padRight(d.mail, 20),
      "",
      "",
      blanks(9) + "П Ъ Л Н О М О Щ Н О"_cp.str(),
      "",
  };
  // Five rows for one person; just the name comes from the company data, the address, document and
  // number rows being dots to fill in.
  auto person = [&](std::string_view label, std::string_view name) {
    rows.push_back(two + std::string(label) + text::padRight(name, 40));
    rows.push_back(two + "с постоянен адрес "_cp.str() + points(37));
    rows.push_back(two + points(55));
    rows.push_back(two + "док.за самоличност"_cp.str() + points(37));
    rows.push_back(two + points(34) + "Е Г Н :.............."_cp.str());
  };
  person("Долуподписаният   "_cp, d.representative);
  rows.push_back("");
  person("УПЪЛНОМОЩАВАМ     "_cp, d.authorisedPerson);
  rows.push_back("");
  rows.push_back(two + "ДА подаде настоящите ДЕКЛАРАЦИИ."_cp.str());
  rows.push_back("");
  rows.push_back(blanks(27) + "Упълномощител: ..............."_cp.str());
  return rows;
}

// Two texts depend on the run: the note on declaration 6 and its count. Chosen persons with
// records get the note as it stands and a blank count; with no record the note ends in form 1 and
// the count is 1; the whole-firm run blanks the note and shows 1 whatever the record count.
std::vector<std::string> NoiInformationPage(const NoiPageData& d) {
  const std::string note =
      "За подаваните данни НЕ СЕ ПРИЛАГА чл.2, ал.4 от наредбата и не следва да се подаде Декл.обр.No 6"_cp.str();
  // The cut is by bytes of the 1251 text, one per character. The first 48 end with the blank after
  // "от", and the other 48 run from "наредбата" to the closing 6; rewording the note moves both
  // the line break and the digit replaced below.
  std::string note1 = note.substr(0, 48), note2 = text::padRight(note.substr(48), 48);
  std::string declaration6Count = blanks(4);
  if (d.recordCount == 0) {
    // Position 47 is the last character of the second half, so "No 6" turns into "No 1".
    note2[47] = '1';
    declaration6Count = "   1";
  }
  // Placed after the zero-record case so that it wins when both hold.
  if (d.mode == kNoiAllPersons) {
    declaration6Count = "   1";
    note1 = note2 = blanks(48);
  }
  const std::string two = blanks(2);
  const std::string month = text::padRight(d.monthName, 10), year = text::padRight(d.yearText, 4);
  return {
      "",
      "",
      two + dashes(55),
      "",
      two + "Предоставяната информация е за "_cp.str() + year + " година"_cp.str(),
      two + note1,
      two + note2,
      "",
      two + "Информацията се подава на ЕЛЕКТРОНЕН носител"_cp.str(),
      "",
      two + "Период от"_cp.str() + month + year + "  до"_cp.str() + month + year,
      "",
      two + "Брой записи деклaрация обр. No 1:"_cp.str() + text::formatI(4, d.recordCount),
      "",
      two + "Брой записи деклaрация обр. No 6:"_cp.str() + declaration6Count,
      "",
      two + "Дата: "_cp.str() + text::formatI(2, 2, d.todayDay) + "." + text::formatI(2, 2, d.todayMonth) + "." +
          text::formatI(4, d.todayYear) + blanks(20) + "Подпис:"_cp.str() + points(12),
      blanks(47) + "( печат )"_cp.str(),
      "",
      two + dashes(55),
      blanks(4) + "ИНФОРМАЦИЯ, ПОПЪЛВАНА от СЛУЖИТЕЛ в ТД на НАП"_cp.str(),
      "",
      two + "Г о д и н а ..............."_cp.str() + points(20),
      two + "М е с е ц ................."_cp.str() + points(20),
      two + "Брой приети записи ........"_cp.str() + points(20),
      two + "Брой неприети записи ......"_cp.str() + points(20),
      two + "Бр.приети записи-корекции ."_cp.str() + points(20),
      two + "Бр.неприети записи-корекции"_cp.str() + points(20),
      "",
      two + "Подпис на служителя :"_cp.str() + points(26),
      blanks(32) + "( печат )"_cp.str(),
  };
}

namespace {

// The texts every record of the run shares, taken as the file may carry them
// (each change noted in `changed`).
NoiRecordContext recordContext(const engine::RecordEngine& e, const records::SettingsRecords& settings, int mode,
                               text::ChangedTexts& changed) {
  const records::ParametersRecord& parameters = settings.parameters;
  const records::CompanyDataRecord& company = settings.companyData;
  NoiRecordContext context;
  context.year = e.period().year();
  context.periodMonth = parameters.periodMonth();
  const std::string firm = "фирма"_cp;
  context.yearText = changed.take(PeriodYearText(parameters), text::kQuotedCommaLayout, firm, "година"_cp);
  context.bulstat =
      changed.take(company.text(records::company_field::bulstat), text::kQuotedCommaLayout, firm, "БУЛСТАТ"_cp);
  context.mainActivity = parameters.mainActivityRow();
  context.employerSickRow = parameters.employerSickRow();
  // Corrections differ from the run over chosen persons in this flag alone; it goes near the end
  // of each line.
  context.correctionFlag = mode == kNoiCorrections ? '1' : '0';
  return context;
}

// What the walk over the persons wrote into the file.
struct NoiRecordsWritten {
  // A person can count under both soCount and zoCount, or under neither, so the two need not add
  // up to records.
  int records = 0;
  int soCount = 0, zoCount = 0;
};

// The record of every insured person of the run, each line into `file` as it
// is made; the texts changed on the way go to `changedNotes`. False when the
// walk ended on an engine failure (reported) or on a line that does not match
// its layout (shown).
bool writePersonRecords(MainProgram& p, int callingDialog, int mode, const NoiRecordContext& context,
                        os::OutgoingStream& file, NoiRecordsWritten& written, std::vector<std::string>& changedNotes) {
  engine::RecordEngine& e = p.engine;
  const int kind = record_io::KindBase(e);
  int lines = 0;
  NoiRecordBuilder builder;
  NoiAdjustedRecords adjusted;
  e.setKeyScanValid(0);
  e.setScanBackward(0);
  for (;;) {
    const engine::Status next = nextPerson(p, mode, kind);
    // The pick list has had the screen, so the calling dialog is selected again before the outcome
    // is looked at, a cancelled pick included.
    if (mode != kNoiAllPersons) kit::dialogSelect(callingDialog);
    // Refused goes first because it ends the walk normally, even when nothing was written; what is
    // still not ok after it is a failure to report.
    if (next.refused()) break;
    if (!next.ok()) {
      e.ReportDbError(next);
      return false;
    }
    const records::PersonRecord person = record_io::PersonArea(e);
    // A person not marked is passed over without a message; in the chosen modes the list simply
    // comes up again.
    if (person.insuranceActiveWord() == 0) continue;
    // The returned view lies in the builder's buffer, and adjusted is overwritten by each build,
    // so both have to be used up before the loop comes round.
    const std::string_view line = builder.build(context, e.area(records::PersonRecord::kClass),
                                                e.area(records::PersonMonthRecord::kClass), adjusted);
    // Counted before the check, so the message names the number the bad line would have had in the
    // file.
    ++lines;
    // The fields read back from the compacted line must equal those put into the layout; a layout
    // cut at 1024 characters before its last comma comes up short here. Line breaks and zero bytes
    // are looked for separately, since one inside a text would split or end the line.
    if (text::CountOutgoingFields(line, text::kQuotedCommaLayout) != adjusted.fieldCount ||
        std::any_of(line.begin(), line.end(), [](char c) { return c == '\r' || c == '\n' || c == '\0'; })) {
      dialogs::showMessageBox(print::MalformedLineText(kNoiDeclarationFile, lines), "Zunta Message", kit::Buttons::Ok,
                              kit::Icon::Stop);
      return false;
    }
    file.write(line);
    file.write("\r\n");
    for (const std::string& field : adjusted.changedTexts)
      changedNotes.push_back(
          "лице No "_cp.str() + std::to_string(person.personalNumber()) + " " +
          std::string(text::trimRight(text::MakeOutgoingText(person.familyName(), {}, person.fullFamilyName()).text)) +
          ": " + field);
    ++written.records;
    // Taken from the adjusted copies, so the totals agree with the lines. From 2017 the builder
    // clears the social expenses sum: a person with 50.00 there and no social insurable income
    // counts for СО in 2016 but not in 2017.
    const records::PersonMonthRecord month(adjusted.month);
    const records::PersonRecord adjustedPerson(adjusted.person);
    if (month.socialInsurableIncome() != 0.0 || month.socialExpensesSum() != 0.0) ++written.soCount;
    if (month.healthInsurableIncome() != 0.0 || month.healthOnlyAndBenefitsSum() != 0.0 ||
        month.halfMinimumBase() != 0.0 || adjustedPerson.maternityHealthIncome() != 0.0)
      ++written.zoCount;
  }
  return true;
}

// What the protocol and information pages show.
NoiPageData pageData(const engine::RecordEngine& e, const records::CompanyDataRecord& company, int mode,
                     int recordCount) {
  NoiPageData pages;
  pages.mode = mode;
  pages.recordCount = recordCount;
  namespace company_field = records::company_field;
  pages.firmName = std::string(company.text(company_field::firmName));
  // Cut to 10 characters, the width the protocol row prints.
  pages.bulstat = std::string(company.text(company_field::bulstat).substr(0, 10));
  pages.town = std::string(company.text(company_field::place));
  pages.address = std::string(company.text(company_field::address));
  pages.phone = std::string(company.text(company_field::phones));
  pages.mail = std::string(company.text(company_field::email));
  pages.representative = std::string(company.text(company_field::representative));
  pages.authorisedPerson = std::string(company.text(company_field::authorisedPerson));
  pages.monthName = e.period().monthName();
  pages.yearText = e.period().yearText();
  pages.todayDay = e.todayDay();
  pages.todayMonth = e.todayMonth();
  pages.todayYear = e.todayYear();
  return pages;
}

// The protocol and information pages printed as one report; false after a
// failure of the channel (reported).
bool printPages(MainProgram& p, const NoiPageData& pages) {
  engine::RecordEngine& e = p.engine;
  print::ReportChannel channel(e);
  channel.setFolder(WorkingFolder(p));
  channel.setPrintWidthCode(kPrintWidthCode);
  // SetUpOnly has to come before the rows and Finish after them. Both pages go through the one
  // channel with no call between them, and the first failed status is reported and ends the
  // printing.
  if (const engine::Status printed = channel.PrintChannel(print::ChannelCode::SetUpOnly); !printed.ok()) {
    e.ReportDbError(printed);
    return false;
  }
  for (const auto& page : {NoiProtocolPage(pages), NoiInformationPage(pages)})
    for (const std::string& row : page)
      if (const engine::Status printed = channel.WriteLine(row); !printed.ok()) {
        e.ReportDbError(printed);
        return false;
      }
  if (const engine::Status printed = channel.PrintChannel(print::ChannelCode::Finish); !printed.ok()) {
    e.ReportDbError(printed);
    return false;
  }
  return true;
}

}  // namespace

void WriteNoiDeclarationFile(MainProgram& p, int callingDialog, int mode, int& recordCount) {
  // Zero from the start, so each early return before the file is finished leaves the caller with
  // no lines counted. The real number is set after that and stays even if the printing then fails.
  recordCount = 0;
  engine::RecordEngine& e = p.engine;
  const records::SettingsRecords settings(p.settings);
  const records::CompanyDataRecord& company = settings.companyData;
  // Asked before the file is started, so a refusal leaves an existing file of that name alone.
  if (const std::optional<std::string> refusal =
          EmployerRefusal(kNoiDeclarationFile, company.text(records::company_field::bulstat),
                          company.text(records::company_field::firmName))) {
    dialogs::showMessageBox(*refusal, "Zunta Message", kit::Buttons::Ok, kit::Icon::Stop);
    kit::dialogSelect(callingDialog);
    return;
  }
  text::ChangedTexts changed;
  const NoiRecordContext context = recordContext(e, settings, mode, changed);

  // Each line goes into the file as it is made, and the file takes its name
  // only when every line has matched its layout: a clerk never gets a file
  // cut short, and a firm of any size is never held in memory whole.
  os::OutgoingStream file;
  if (const os::OutgoingWrite started = file.start(os::joinPath(WorkingFolder(p), kNoiDeclarationFile),
                                                   os::SharedAccess::ofDatabase(e.databasePath()));
      !started.ok()) {
    print::ShowOutgoingFailure(kNoiDeclarationFile, started);
    kit::dialogSelect(callingDialog);
    return;
  }
  std::vector<std::string> changedNotes = changed.notes();
  NoiRecordsWritten written;
  // The walk has already shown its own failure. Returning here drops the stream without finish(),
  // so the file does not take its name.
  if (!writePersonRecords(p, callingDialog, mode, context, file, written, changedNotes)) return;
  if (const os::OutgoingWrite write = file.finish(); !write.ok()) {
    print::ShowOutgoingFailure(kNoiDeclarationFile, write);
    kit::dialogSelect(callingDialog);
    return;
  }
  recordCount = written.records;
  dialogs::ShowFiveLineDialog(callingDialog, NoiSummaryText(written.soCount, written.zoCount, recordCount));
  print::ShowChangedTexts(kNoiDeclarationFile, changedNotes);
  kit::dialogSelect(callingDialog);

  // Printed for an empty run too: the information page has its own wording for zero records.
  if (!printPages(p, pageData(e, company, mode, recordCount))) return;
  kit::dialogSelect(callingDialog);

  if (recordCount == 0) return;
  // The copy centre is given the file by the name it was written under:
  // "Empl20xx.txt" would name no file where names are case-sensitive.
  std::vector<std::string> arguments =
      NoiCopyArguments(e.period().year(), company.text(records::company_field::bulstat));
  arguments[0] = kNoiDeclarationFile;
  StartCopyCentre(arguments, NoiCopyFailure(), callingDialog);
}

}  // namespace virel32
