#include "main/virel32/settings/company_data_editor.h"

#include <algorithm>
#include <array>

#include "main/virel32/settings/edit_session.h"
#include "main/virel32/settings/editor_frame.h"
#include "main/virel32/settings/settings_record_io.h"
#include "main/virel32/settings/unsaved_edits.h"
#include "platform/kit/kit.h"
#include "platform/os/cp1251.h"
#include "shared/ids/check_digits.h"
#include "shared/record_io/settings_io.h"
#include "shared/text/field.h"

using namespace cp1251::literals;
using records::CompanyText;

namespace virel32 {

namespace {

constexpr int kLockOp = 75;
constexpr int kSaveButton = 56073;
constexpr std::size_t kLabelWidth = 25;
constexpr std::size_t kBulstatLength = 10;

struct Row {
  const char* label;
  CompanyText field;
  std::size_t taken;  // characters taken from the edit field
};

constexpr std::array<Row, kCompanyDataRows> kRows = {{
    {"Булстат", CompanyText::f_Bul, 10},
    {"ТД на НАП", CompanyText::f_NOI, 20},
    {"Населено Място", CompanyText::f_GRAD, 20},
    {"Пощенски код", CompanyText::f_PKod, 4},
    {"Телефони за контакт", CompanyText::f_Tel, 20},
    {"E-mail", CompanyText::f_Mail, 20},
    {"Наименование на фирмата", CompanyText::f_Ime, 40},
    {"Адрес на фирмата", CompanyText::f_Adr, 40},
    {"Представляващ", CompanyText::f_Lice, 40},
    {"Длъжност", CompanyText::f_Prof, 40},
    {"Упълномощено лице", CompanyText::f_Nosi, 40},
}};

bool isRow(int row) { return row >= 1 && row <= kCompanyDataRows; }

const Row& rowOf(int row) { return kRows[static_cast<std::size_t>(row - 1)]; }

std::string labelText(int row) {
  std::string text = cp1251::fromUtf8(rowOf(row).label);
  text.resize(kLabelWidth, ' ');
  return text;
}

void showRecord(const records::CompanyDataRecord& record) {
  for (int row = 1; row <= kCompanyDataRows; ++row)
    kit::dialogPutString(kCompanyDataEdit + row, CompanyDataEditText(row, record));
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
  record.setText(r.field, std::string_view(typed).substr(0, std::min(typed.size(), r.taken)));
}

bool CompanyBulstatIsWrong(const records::CompanyDataRecord& record) {
  const std::string_view stored = record.text(CompanyText::f_Bul);
  return ids::CheckBulstat(stored.substr(0, std::min(stored.size(), kBulstatLength))).result != 0;
}

void EditCompanyData(MainProgram& p, int callerDialog) {
  engine::RecordEngine& e = p.engine;
  SettingsEditSession session(e, callerDialog, &records::SettingsRecordNumbers::companyData, p.settings.companyData,
                              records::CompanyDataRecord::kLength);
  if (!session.opened()) return;
  records::CompanyDataRecord record(p.settings.companyData);
  const std::string title = "VIREL32 - О с н о в н и  данни за фирмата"_cp.str();

  LoadEditorDialog(kCompanyDataDialog, title, kEditorHeading, "О с н о в н и  данни за фирмата"_cp, e);
  for (int row = 1; row <= kCompanyDataRows; ++row) kit::dialogPutString(kCompanyDataLabel + row, labelText(row));
  showRecord(record);
  const auto take = [&](int field) {
    const int row = field - kCompanyDataEdit;
    if (!isRow(row)) return;
    TakeCompanyData(row, kit::dialogGetString(field), record);
    showRecord(record);
  };
  // A failed write keeps the dialog open with the edits.
  const auto save = [&] {
    return session.save(
        [&] { return SaveSettingsRecord(e, kLockOp, record_io::WriteCompanyDataRecord, p.settings) == 0; });
  };
  const auto close = [&] {
    take(kit::dialogGetField());
    return CloseEditor(session.changed(), title, save);
  };
  kit::enableEvent(kit::FieldChanged);
  kit::dialogShow(kit::kDefaultPosition, kit::kDefaultPosition, kCompanyDataEdit + 1, kit::ShowMode::SemiModeless);
  const auto next = [](int field) {
    const int row = field - kCompanyDataEdit;
    return isRow(row) ? kCompanyDataEdit + row % kCompanyDataRows + 1 : 0;
  };
  RunFieldEditor({.saveButton = kSaveButton, .take = take, .next = next, .save = save, .close = close});
  EndEditorDialog(kCompanyDataDialog, callerDialog);
}

}  // namespace virel32
