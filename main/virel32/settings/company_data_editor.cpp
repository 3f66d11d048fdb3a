/*
 * Edits the firm's identification record in a dialog of text fields. One table of rows drives the
 * labels, the display and the intake: a row number added to a control base gives the control, and
 * the same number picks the record field and its length. A text that is taken goes into the
 * record, and the fields are then drawn again from it. The session has to open first, because it
 * fills p.settings.companyData from disk; at the end it puts that image back unless a save
 * succeeded.
 */
#include "main/virel32/settings/company_data_editor.h"

#include <algorithm>
#include <array>

#include "main/virel32/declarations/employer_number.h"
#include "main/virel32/settings/edit_session.h"
#include "main/virel32/settings/editor_frame.h"
#include "main/virel32/settings/settings_record_io.h"
#include "main/virel32/settings/unsaved_edits.h"
#include "platform/kit/kit.h"
#include "platform/os/cp1251.h"
#include "shared/dialogs/message_dialogs.h"
#include "shared/record_io/settings_io.h"
#include "shared/text/field.h"

using namespace cp1251::literals;
namespace company_field = records::company_field;

namespace virel32 {

namespace {

constexpr int kLockOp = 75;
constexpr std::size_t kLabelWidth = 25;

// `taken` limits both what is shown and what is stored, apart from the stored width that `field`
// describes.
struct Row {
  const char* label;
  records::FieldLayout field;
  std::size_t taken;  // characters taken from the edit field
};

// The position in the table is the row number, counted from 1, and so fixes the control: the
// postal code is row 4, edit field 56104, four characters. Reordering rows here moves them to
// other controls.
constexpr std::array<Row, kCompanyDataRows> kRows = {{
    {"Булстат", company_field::bulstat, 10},
    {"ТД на НАП", company_field::revenueAgencyOffice, 20},
    {"Населено Място", company_field::place, 20},
    {"Пощенски код", company_field::postalCode, 4},
    {"Телефони за контакт", company_field::phones, 20},
    {"E-mail", company_field::email, 20},
    {"Наименование на фирмата", company_field::firmName, 40},
    {"Адрес на фирмата", company_field::address, 40},
    {"Представляващ", company_field::representative, 40},
    {"Длъжност", company_field::representativePosition, 40},
    {"Упълномощено лице", company_field::authorisedPerson, 40},
}};

bool isRow(int row) { return row >= 1 && row <= kCompanyDataRows; }

// Does no check of its own: a row outside 1..11 would index past the table, so callers test isRow
// first or loop over the valid rows.
const Row& rowOf(int row) { return kRows[static_cast<std::size_t>(row - 1)]; }

// Converted before it is padded, because resize counts bytes and a Cyrillic letter takes two in
// UTF-8 but one in cp1251. "Булстат" thus gets 18 blanks to reach 25.
std::string labelText(int row) {
  std::string text = cp1251::fromUtf8(rowOf(row).label);
  text.resize(kLabelWidth, ' ');
  return text;
}

void showRecord(const records::CompanyDataRecord& record) {
  for (int row = 1; row <= kCompanyDataRows; ++row)
    kit::dialogPutString(kCompanyDataEdit + row, CompanyDataEditText(row, record));
  // An empty text wipes an earlier warning once the number passes.
  kit::dialogPutString(kCompanyBulstatWarning,
                       CompanyBulstatIsWrong(record) ? "Грешен Булстат"_cp.str() : std::string());
}

}  // namespace

std::string CompanyDataEditText(int row, const records::CompanyDataRecord& record) {
  if (!isRow(row)) return {};
  const std::string_view stored = record.text(rowOf(row).field);
  // Shown without its padding, so the clerk can type at the end of the text.
  return std::string(text::trimRight(stored.substr(0, std::min(stored.size(), rowOf(row).taken))));
}

void TakeCompanyData(int row, const std::string& typed, records::CompanyDataRecord& record) {
  if (!isRow(row)) return;
  const Row& r = rowOf(row);
  // Cut by bytes, one per character in cp1251: "10000" typed as the postal code is stored as
  // "1000".
  record.setText(r.field, std::string_view(typed).substr(0, std::min(typed.size(), r.taken)));
}

bool CompanyBulstatIsWrong(const records::CompanyDataRecord& record) {
  return JudgeEmployerNumber(record.text(company_field::bulstat)) == EmployerNumber::Wrong;
}

std::string WrongBulstatQuestion(const records::CompanyDataRecord& record) {
  return "ЕИК по БУЛСТАТ \""_cp.str() + ShownEmployerNumber(record.text(company_field::bulstat)) +
         "\" е грешен - очакват се 9 цифри (10 за ЕГН на едноличен търговец) с вярна контролна цифра."_cp.str() +
         "\r\n" + "С него файловете за НАП и НОИ няма да бъдат записани."_cp.str() + "\r\n" +
         "Да запиша ли данните въпреки това?"_cp.str();
}

void EditCompanyData(MainProgram& p, int callerDialog) {
  engine::RecordEngine& e = p.engine;
  SettingsEditSession session(e, callerDialog, &records::SettingsRecordNumbers::companyData, p.settings.companyData,
                              records::CompanyDataRecord::kLength);
  // The session has already selected the caller's dialog again and nothing is loaded yet, so
  // EndEditorDialog is not due here.
  if (!session.opened()) return;
  records::CompanyDataRecord record(p.settings.companyData);
  const std::string title = "VIREL32 - О с н о в н и  данни за фирмата"_cp.str();

  LoadEditorDialog(kCompanyDataDialog, title, kEditorHeading, "О с н о в н и  данни за фирмата"_cp, e);
  for (int row = 1; row <= kCompanyDataRows; ++row) kit::dialogPutString(kCompanyDataLabel + row, labelText(row));
  showRecord(record);
  const auto take = [&](int field) {
    // The field may be a button or another control of the frame; its row then falls outside 1..11
    // and nothing is taken.
    const int row = field - kCompanyDataEdit;
    if (!isRow(row)) return;
    TakeCompanyData(row, kit::dialogGetString(field), record);
    showRecord(record);
  };
  // A failed write keeps the dialog open with the edits, and so does a No to
  // saving a wrong BULSTAT: the declarations would refuse it.
  const auto save = [&] {
    if (CompanyBulstatIsWrong(record) &&
        dialogs::showMessageBox(WrongBulstatQuestion(record), title, kit::Buttons::YesNo, kit::Icon::Question, 2) !=
            kit::Answer::Yes)
      return false;
    // Going through the session marks the edits as kept, so its destructor does not put the old
    // image back.
    return session.save([&] {
      return SaveSettingsRecord(e, kLockOp, record_io::WriteCompanyDataRecord, p.settings) == RecordTransfer::Done;
    });
  };
  const auto close = [&] {
    // The field in hand may hold text that no FieldChanged event has delivered yet; without this,
    // changed() would miss it.
    take(kit::dialogGetField());
    return CloseEditor(session.changed(), title, save);
  };
  kit::enableEvent(kit::FieldChanged);
  kit::dialogShow(kit::kDefaultPosition, kit::kDefaultPosition, kCompanyDataEdit + 1, kit::ShowMode::SemiModeless);
  const auto next = [](int field) {
    const int row = field - kCompanyDataEdit;
    // Wraps round: row 3 leads to 3 % 11 + 1 = 4, row 11 to 11 % 11 + 1 = 1.
    return isRow(row) ? kCompanyDataEdit + row % kCompanyDataRows + 1 : 0;
  };
  RunFieldEditor({.saveButton = kEditorSave, .take = take, .next = next, .save = save, .close = close});
  EndEditorDialog(kCompanyDataDialog, callerDialog);
}

}  // namespace virel32
