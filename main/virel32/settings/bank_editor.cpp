#include "main/virel32/settings/bank_editor.h"

#include <cstdio>

#include "main/virel32/settings/edit_session.h"
#include "main/virel32/settings/editor_frame.h"
#include "main/virel32/settings/settings_record_io.h"
#include "main/virel32/settings/unsaved_edits.h"
#include "platform/kit/kit.h"
#include "platform/os/cp1251.h"
#include "shared/record_io/settings_io.h"

using namespace cp1251::literals;

namespace virel32 {

namespace {

constexpr int kLockOp = 73;
constexpr std::size_t kWidths[kBankColumns] = {24, 22, 4, 12};
constexpr std::size_t kCellReadLength = 100;

// True when written; a failure has been told to the user.
bool save(MainProgram& p) { return SaveSettingsRecord(p.engine, kLockOp, record_io::WriteBankTable, p.settings) == 0; }

void showTable(const records::BankTable& t) {
  for (int row = 1; row <= kBankRows; ++row)
    for (int column = 1; column <= kBankColumns; ++column)
      kit::gridPutCell(kBankGrid, column, row, BankCellText(column, row, t));
}

}  // namespace

std::string BankCellText(int column, int row, const records::BankTable& t) {
  switch (column) {
    case 1: return std::string(t.bankName(row));
    case 2: return std::string(t.firmAccount(row));
    case 3: return std::string(t.layoutCode(row));
    default: return std::string(t.exportFileName(row));
  }
}

void TakeBankCell(int column, int row, const std::string& typed, records::BankTable& t) {
  if (column < 1 || column > kBankColumns || row < 1 || row > kBankRows) return;
  std::string text = typed.substr(0, std::min(typed.size(), kCellReadLength));
  text.resize(kWidths[column - 1], ' ');
  switch (column) {
    case 1: t.setBankName(row, text); break;
    case 2: t.setFirmAccount(row, text); break;
    case 3: t.setLayoutCode(row, text); break;
    default: t.setExportFileName(row, text); break;
  }
}

void EditBanks(MainProgram& p, int callerDialog) {
  engine::RecordEngine& e = p.engine;
  SettingsEditSession session(e, callerDialog, &records::SettingsRecordNumbers::bankTable, p.settings.bankTable,
                              records::BankTable::kLength);
  if (!session.opened()) return;
  records::BankTable table(p.settings.bankTable);

  LoadEditorDialog(kBankDialog, "VIREL32 - Настройка на банките"_cp, kEditorHeading, "Настройка на банките"_cp, e);
  kit::dialogPutString(kBankNote,
                       " ba04-ЦКБ-Сливен \n ba05-Райфайзенбанк-Сл. \n ba06-ТБ Инвестбанк-Сл. \n"
                       " ba07-Общинска банка-Сл. \n ba08-ОББ-Сливен"_cp);
  kit::gridRows(kBankGrid, kBankRows);
  const char* const titles[kBankColumns] = {"Име на банката", "С м е т к а", "Prg ID", "Име на файл"};
  for (int column = 1; column <= kBankColumns; ++column)
    kit::gridColumnTitle(kBankGrid, column, cp1251::fromUtf8(titles[column - 1]));
  for (int row = 1; row <= kBankRows; ++row) {
    char label[8];
    std::snprintf(label, sizeof label, "%2d.", row);
    kit::gridRowLabel(kBankGrid, row, label);
  }
  showTable(table);
  kit::enableEvent(kit::FieldChanged);
  kit::dialogShow(kit::kDefaultPosition, kit::kDefaultPosition, kBankGrid, kit::ShowMode::SemiModeless);
  kit::gridSetCell(kBankGrid, 1, 1);
  // The cell being typed in counts as left.
  const auto takeCurrentCell = [&] {
    int column = 0, row = 0;
    kit::gridGetCurrentCell(kBankGrid, column, row);
    TakeBankCell(column, row, kit::gridGetCell(kBankGrid, column, row), table);
  };
  for (bool done = false; !done;) {
    const kit::Event event = kit::waitEvent();
    const bool closing =
        event.type == kit::CloseRequest ||
        (event.type == kit::PushButton && (event.value1 == kit::kEscButton || event.value1 == kEditorExit));
    if (closing) {
      takeCurrentCell();
      done = CloseEditor(session.changed(), "VIREL32 - Настройка на банките"_cp,
                         [&] { return session.save([&] { return save(p); }); });
      if (!done) showTable(table);
    } else if (event.type == kit::FieldChanged && event.value1 == kBankGrid) {
      TakeBankCell(event.column, event.row, kit::gridGetCell(kBankGrid, event.column, event.row), table);
      showTable(table);
    } else if (event.type == kit::PushButton) {
      if (event.value1 == kEditorSave) {
        takeCurrentCell();
        done = session.save([&] { return save(p); });  // a failed write keeps the dialog open with the edits
      }
    }
  }
  EndEditorDialog(kBankDialog, callerDialog);
}

}  // namespace virel32
