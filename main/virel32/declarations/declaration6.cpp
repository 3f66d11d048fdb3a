/*
 * Runs the dialog in which the month's declaration-6 figures are corrected, written to a file,
 * printed and handed to the copy centre. EditDeclaration6 sums the persons, keeps the two blocks
 * in a local array and loops over the dialog's events. Field texts enter the blocks through
 * TakeDeclaration6Field and showBlocks redraws the fields from them, so the blocks, not the
 * fields, are what gets written. writeDeclaration works in a fixed order: checks, file, notes on
 * changed texts, print, copy. The dialog calls name no dialog, which is why this one is selected
 * again after message boxes and printing.
 */
#include "main/virel32/declarations/declaration6.h"

#include <cmath>

#include "main/virel32/archive/copy_centre.h"
#include "main/virel32/declarations/employer_number.h"
#include "main/virel32/program_start.h"
#include "platform/kit/kit.h"
#include "platform/os/cp1251.h"
#include "platform/os/file_name.h"
#include "shared/connections/single_user.h"
#include "shared/dates/date_text.h"
#include "shared/dialogs/message_dialogs.h"
#include "shared/payroll/month_results.h"
#include "shared/print/outgoing_notices.h"
#include "shared/print/print_channel.h"
#include "shared/records/company_data_record.h"
#include "shared/text/amount.h"
#include "shared/text/code_page.h"
#include "shared/text/field.h"
#include "shared/text/fixed_format.h"
#include "shared/text/outgoing_text.h"

namespace virel32 {

using namespace cp1251::literals;

namespace {

constexpr int kPrintWidthCode = 9;
constexpr int kItems = kDeclaration6Rows;
// Two blocks of 11 rows give 22 consecutive fields; the field arithmetic below relies on there
// being no gap between the blocks.
constexpr int kFieldCount = 2 * kItems;
constexpr int kHeading = 56011, kFirmLine = 56080, kFirstLabel = 56021, kZunta = 56061, kBlank = 56060;
// Written as F10.2 this is "9999999.00", exactly the 10 characters an amount has in the dialog,
// the file and the form.
constexpr double kLargestAmount = 9999999;

// Cuts the 92-character display text by position: characters 0-79 are the eight amounts, 80-89 the
// date, 90 the payment kind and 91 the correction code. A change of order or width in
// Declaration6DisplayText has to be followed here.
void showBlocks(const std::array<Declaration6Block, 2>& blocks) {
  for (int b = 0; b < 2; ++b) {
    // The date is as wide as an amount, so one loop serves rows 0 to 8: row 3 starts at character
    // 30, the date at 80.
    const std::string shown = Declaration6DisplayText(blocks[static_cast<std::size_t>(b)]);
    for (int item = 0; item < kPaymentKindRow; ++item)
      kit::dialogPutString(Declaration6Field(b, item), shown.substr(static_cast<std::size_t>(item) * 10, 10));
    kit::dialogPutString(Declaration6Field(b, kPaymentKindRow), shown.substr(90, 1));
    kit::dialogPutString(Declaration6Field(b, kCorrectionCodeRow), shown.substr(91, 1));
  }
}

// Writes the fixed texts once, before the summing starts. The labels must stand in the order of
// Declaration6Row, one for each of the kItems rows, because label i is put beside row i.
void fillTexts(MainProgram& p) {
  const std::vector<std::string> labels = {
      " 10.Дължими вноски за ДОО"_cp,
      " 11.Дължими вноски за Учителски фонд"_cp,
      " 12.Дължими вноски за ДЗПО-Универсален П.Фонд"_cp,
      " 13.Дължими вноски за ДЗПО-Професионален П.Ф."_cp,
      " 14.Дължими вноски за Здравно осигуряване"_cp,
      " 15.Дължими вноски за фонд ГВРС"_cp,
      " 16 Удържан данък по чл.42 и чл.49 от ЗДДФЛ"_cp,
      " 17.Авансов  данък по чл.42,ал.6 от ЗДДФЛ"_cp,
      " 18.Дата на изплащане / начисляване"_cp,
      " Вид плащане: /1,2,3,4,5,6,8,9/"_cp,
      " Код за корекция /0,1/"_cp,
  };
  const records::ParametersRecord parameters = records::SettingsRecords(p.settings).parameters;
  // The name in this line comes from the database header, while the file takes its name from the
  // company data in firmOf. The period is zero-filled, so month 3 of 2007 reads "03.2007".
  std::string firm = text::UnmaskFirmName(p.engine.header().get(engine::hdr::firmName)) + " * " +
                     text::formatI(2, 2, parameters.periodMonth()) + "." +
                     text::formatI(4, 4, p.engine.period().year());
  firm = text::padRight(firm, 100);
  text::DosToWinCyrillic(firm);
  kit::dialogPutString(kFirmLine, firm);
  kit::dialogPutString(kHeading, "Данни за ДЕКЛАРАЦИЯ 6"_cp);
  for (int i = 0; i < kItems; ++i)
    kit::dialogPutString(kFirstLabel + i, text::padRight(labels[static_cast<std::size_t>(i)], 50));
  for (int f = 0; f < kFieldCount; ++f) {
    kit::dialogPutString(kDeclaration6FirstField + f, "");
    kit::dialogColour(kDeclaration6FirstField + f, kit::kKeepColour, kit::rgb(155, 225, 240));
  }
  kit::dialogPutString(kZunta, "Zunta");
  kit::dialogColour(kZunta, kit::rgb(90, 100, 200));
  kit::dialogPutString(kBlank, " ");
  kit::dialogPutString(kDeclaration6ExitButton, "И з х о д"_cp);
  kit::dialogPutString(kDeclaration6WriteButton, "Запис на файл с Декларация 6"_cp);
}

// Gathers the firm's texts as they are stored. They are made fit for the file only in
// Declaration6Layout, so changedFirmTexts can still compare against the stored form.
Declaration6Firm firmOf(MainProgram& p) {
  const records::SettingsRecords settings(p.settings);
  namespace company_field = records::company_field;
  Declaration6Firm firm;
  firm.bulstat = std::string(settings.companyData.text(company_field::bulstat));
  firm.name = std::string(settings.companyData.text(company_field::firmName));
  firm.mail = std::string(settings.companyData.text(company_field::email));
  firm.phone = std::string(settings.companyData.text(company_field::phones));
  firm.periodMonth = settings.parameters.periodMonth();
  firm.yearText = PeriodYearText(settings.parameters);
  return firm;
}

// The firm's texts that the file cannot take as they are stored.
std::vector<std::string> changedFirmTexts(const Declaration6Firm& firm) {
  // Uses the same layout rule, kQuotedCommaLayout, as Declaration6Layout does for these five
  // texts, so the notes match what happens to them in the file. A firm text added there needs a
  // line here too.
  text::ChangedTexts changed;
  const std::string who = "фирма"_cp;
  changed.take(firm.bulstat, text::kQuotedCommaLayout, who, "БУЛСТАТ"_cp);
  changed.take(firm.name, text::kQuotedCommaLayout, who, "наименование"_cp);
  changed.take(firm.mail, text::kQuotedCommaLayout, who, "e-mail");
  changed.take(firm.phone, text::kQuotedCommaLayout, who, "телефон"_cp);
  changed.take(firm.yearText, text::kQuotedCommaLayout, who, "година"_cp);
  return changed.notes();
}

// The form's lines through the print channel, shown in the viewer.
engine::Status printForm(MainProgram& p, const std::vector<std::string>& lines) {
  // The order is fixed: folder and width first, then the set-up, the lines and the finish. The
  // first status that is not ok ends the print and goes back to the caller.
  print::ReportChannel channel(p.engine);
  channel.setFolder(WorkingFolder(p));
  channel.setPrintWidthCode(kPrintWidthCode);
  if (const engine::Status printed = channel.PrintChannel(print::ChannelCode::SetUpOnly); !printed.ok()) return printed;
  for (const std::string& line : lines)
    if (const engine::Status printed = channel.WriteLine(line); !printed.ok()) return printed;
  return channel.PrintChannel(print::ChannelCode::Finish);
}

// The file, the print and the copy; false when the dialog is to close.
bool writeDeclaration(MainProgram& p, std::array<Declaration6Block, 2>& blocks) {
  // The blocks are the caller's own, so "31.03.2007" becomes "31/03/2007" in the dialog as well
  // and stays so after the write.
  for (auto& block : blocks) SlashDeclaration6Date(block.date);
  showBlocks(blocks);
  const Declaration6Firm firm = firmOf(p);
  // Checked before anything is written: a refused BULSTAT or name leaves the old file alone, and
  // returning true lets the user go on in the dialog.
  if (const std::optional<std::string> refusal = EmployerRefusal(kDeclaration6File, firm.bulstat, firm.name)) {
    dialogs::showMessageBox(*refusal, "Zunta Message", kit::Buttons::Ok, kit::Icon::Stop);
    kit::dialogSelect(kDeclaration6Dialog);
    return true;
  }
  // Block B is left out when its amounts add up to 0; the layout then holds empty fields in its
  // place and the form is printed once.
  const bool twoBlocks = Declaration6HasSecondBlock(blocks[1]);
  const std::string layout = Declaration6Layout(firm, blocks[0], twoBlocks ? &blocks[1] : nullptr);
  // A file that could not be written whole is reported, and neither printed
  // nor offered for copying as if it had been; the dialog stays open.
  const std::string record = Declaration6Record(layout);
  if (!Declaration6RecordIsWellFormed(record)) {
    dialogs::showMessageBox(print::MalformedLineText(kDeclaration6File, 1), "Zunta Message", kit::Buttons::Ok,
                            kit::Icon::Stop);
    kit::dialogSelect(kDeclaration6Dialog);
    return true;
  }
  const os::OutgoingWrite write = WriteDeclaration6File(os::joinPath(WorkingFolder(p), kDeclaration6File), record,
                                                        os::SharedAccess::ofDatabase(p.engine.databasePath()));
  if (!write.ok()) {
    print::ShowOutgoingFailure(kDeclaration6File, write);
    kit::dialogSelect(kDeclaration6Dialog);
    return true;
  }
  print::ShowChangedTexts(kDeclaration6File, changedFirmTexts(firm));
  kit::dialogSelect(kDeclaration6Dialog);

  std::vector<std::string> lines = Declaration6Form(layout);
  if (twoBlocks) {
    // Declaration6Form reads only the first block of a layout, so block B gets a layout of its own
    // in which it stands first. The print then has 58 lines instead of 29.
    const std::vector<std::string> second = Declaration6Form(Declaration6Layout(firm, blocks[1], nullptr));
    lines.insert(lines.end(), second.begin(), second.end());
  }
  // The file has already been written at this point and stays on disk; only the print and the
  // offer to copy are lost.
  if (const engine::Status printed = printForm(p, lines); !printed.ok()) {
    // Why the form is not on paper (a full disk, no access); the dialog closes.
    p.engine.ReportDbError(printed);
    return false;
  }
  kit::dialogSelect(kDeclaration6Dialog);
  // The copy centre is given the file by the name it was written under:
  // "NRA62007.txt" would name no file where names are case-sensitive.
  std::vector<std::string> arguments = Declaration6CopyArguments(firm.bulstat);
  arguments[0] = kDeclaration6File;
  StartCopyCentre(arguments, Declaration6CopyFailure(), kDeclaration6Dialog);
  kit::dialogSelect(kDeclaration6Dialog);
  return true;
}

// Selects the dialog before unloading it, since dialogUnload is given no number, and then makes
// the parent current again for the caller.
void closeDialog(int parentDialog) {
  kit::dialogSelect(kDeclaration6Dialog);
  kit::dialogUnload();
  kit::dialogSelect(parentDialog);
}

}  // namespace

bool TakeDeclaration6Field(Declaration6Block& block, int item, std::string_view text) {
  const std::string field = text::padRight(text, 80);
  if (item < 8) {
    std::string amount = field.substr(0, 15);
    double value = 0;
    if (text::ParseAmount(amount, value, "(f10.2) ") == text::Parsed::NotANumber) return false;
    // Rounding comes before the range check, so 9999999.004 is taken as 9999999.00, while
    // 9999999.01 is refused.
    value = std::round(value * 100.0) / 100.0;
    // Written as a negated range so that a value that is not a number, for which both comparisons
    // are false, is refused too.
    if (!(value >= 0 && value <= kLargestAmount)) return false;
    block.amounts[static_cast<std::size_t>(item)] = value;
    return true;
  }
  if (item == 8) {
    std::string date = field.substr(0, 10), sortable(8, ' ');
    std::int16_t day = 0, month = 0, year = 0;
    // The block is touched only after the check has passed, so an invalid date leaves the earlier
    // one standing.
    if (dates::ParseDateText(date, day, month, year, sortable, 0) == dates::DateCheck::Invalid) return false;
    block.date = text::padRight(date, 10);
    return true;
  }
  long long digit = 0;
  if (text::readI(field, 1, digit) == text::Parsed::NotANumber) return false;
  if (item == 9) {
    // The accepted digits are those of the label in fillTexts: 1 to 6, 8 and 9. The two must be
    // changed together.
    if (digit < 1 || digit > 9 || digit == 7) return false;
    block.paymentKind = static_cast<int>(digit);
  } else {
    if (digit != 0 && digit != 1) return false;
    block.correction = static_cast<int>(digit);
  }
  return true;
}

void EditDeclaration6(MainProgram& p, int parentDialog) {
  // Comes before the dialog is loaded, so a refusal returns with the parent dialog still selected
  // and nothing to unload.
  if (connections::RequireSingleUser(p.engine) == connections::SingleUser::Refused) return;
  if (kit::dialogLoad(kDeclaration6Dialog) != 0) return;
  kit::dialogTitle("VIREL32 - Д Е К Л А Р А Ц И Я 6              "_cp);
  kit::dialogShow(kit::kDefaultPosition, kit::kDefaultPosition, 0, kit::ShowMode::SemiModeless);
  fillTexts(p);

  Declaration6Sums sums;
  payroll::MonthResults results;  // each person's month, before it is added
  // A failed sum and a month without a single counted person end the same way: the dialog is
  // closed before any field can be edited.
  if (!SumDeclaration6(p.engine, p.settings, results, sums).ok() || sums.persons == 0) {
    closeDialog(parentDialog);
    return;
  }
  // The sums only give the starting values. Corrections live in this local array, so opening the
  // dialog again starts from a fresh sum.
  std::array<Declaration6Block, 2> blocks = InitialDeclaration6Blocks(
      sums, p.engine.header().get(engine::hdr::monthDays),
      records::SettingsRecords(p.settings).parameters.periodMonth(), p.engine.period().year());
  // Turns a field number into block and row: field 56315 has index 14, which is block 1, row 3.
  // Numbers outside the 22 fields, such as the buttons, are ignored. The result of
  // TakeDeclaration6Field is not needed, because a refused text is replaced by the old value at
  // the next showBlocks.
  auto take = [&](int field) {
    const int index = field - kDeclaration6FirstField;
    if (index < 0 || index >= kFieldCount) return;
    TakeDeclaration6Field(blocks[static_cast<std::size_t>(index / kItems)], index % kItems,
                          kit::dialogGetString(field));
  };
  int focus = kDeclaration6FirstField;
  kit::enableEvent(kit::FieldChanged);
  for (;;) {
    // Redrawing on every pass shows each accepted value in its final format and undoes a refused
    // one. The focus is set afterwards from the variable that the last event left.
    showBlocks(blocks);
    kit::dialogSetField(focus);
    const kit::Event event = kit::waitEvent();
    // value1 is the field that was left and whose text is taken; value2 is the one entered, and it
    // must be kept or the next pass would put the focus back.
    if (event.type == kit::FieldChanged) {
      take(event.value1);
      // The buttons too: Tab and a click reach them as they reach the fields.
      focus = event.value2;
    } else if (event.type == kit::CloseRequest) {
      break;
    } else if (event.type == kit::PushButton) {
      if (event.value1 == 1) {
        // Button 1 takes the current field and moves to the next one. After the last field, index
        // 21, (21 + 1) % 22 leads back to the first; from anything that is not an entry field the
        // focus also goes to the first.
        const int field = kit::dialogGetField();
        take(field);
        const int index = field - kDeclaration6FirstField;
        focus = kDeclaration6FirstField + (index >= 0 && index < kFieldCount ? (index + 1) % kFieldCount : 0);
      } else if (event.value1 == 2 || event.value1 == kDeclaration6ExitButton) {
        break;
      } else if (event.value1 == kDeclaration6WriteButton) {
        // False comes only from a failed print and ends the dialog; after a refused or failed file
        // the loop goes on with the blocks unchanged but for the slashed dates.
        if (!writeDeclaration(p, blocks)) break;
      }
    }
  }
  closeDialog(parentDialog);
}

}  // namespace virel32
