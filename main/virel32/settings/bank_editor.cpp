/*
 * Edits the bank table of the settings in a grid, one bank to a row. EditBanks opens an edit
 * session, fills the grid and handles its events until the table is saved or the dialog closed.
 * Cell text goes through TakeBankCell into the table, and the grid is then redrawn from the table,
 * so the user sees what was really stored. Before saving or closing, the cell still being typed in
 * is taken too, and a refused cell stops either action.
 */
#include "main/virel32/settings/bank_editor.h"

#include <cstdio>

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

namespace virel32 {

namespace {

constexpr int kLockOp = 73;
// Stored width of each column in characters, in grid order; the grid counts columns from 1, so
// column 4 uses the last entry.
constexpr std::size_t kWidths[kBankColumns] = {24, 22, 4, 12};
constexpr std::size_t kCellReadLength = 100;
constexpr int kFileNameColumn = 4;

// True when written; a failure has been told to the user.
bool save(MainProgram& p) {
  return SaveSettingsRecord(p.engine, kLockOp, record_io::WriteBankTable, p.settings) == RecordTransfer::Done;
}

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

// False only for a file name that is too long. Other texts are cut or padded to the column width:
// a bank name of 30 characters keeps its first 24. A position outside the grid is accepted without
// storing anything.
bool TakeBankCell(int column, int row, const std::string& typed, records::BankTable& t) {
  if (column < 1 || column > kBankColumns || row < 1 || row > kBankRows) return true;
  std::string text = typed.substr(0, std::min(typed.size(), kCellReadLength));
  // Trailing blanks do not count, so a name of 12 characters followed by blanks passes and one of
  // 13 is refused.
  if (column == kFileNameColumn && text::trimRight(text).size() > kWidths[column - 1]) return false;
  text.resize(kWidths[column - 1], ' ');
  switch (column) {
    case 1: t.setBankName(row, text); break;
    case 2: t.setFirmAccount(row, text); break;
    case 3: t.setLayoutCode(row, text); break;
    default: t.setExportFileName(row, text); break;
  }
  return true;
}

std::string LongBankFileNameText(std::string_view typed) {
  return "Името на файла \""_cp.str() + std::string(text::trimRight(typed.substr(0, kCellReadLength))) +
         "\" е по-дълго от "_cp.str() + std::to_string(kWidths[kFileNameColumn - 1]) +
         " знака и не е прието: съкратено, то би назовало друг файл."_cp.str() + "\r\n" + "Въведете име до "_cp.str() +
         std::to_string(kWidths[kFileNameColumn - 1]) + " знака."_cp.str();
}

void EditBanks(MainProgram& p, int callerDialog) {
  engine::RecordEngine& e = p.engine;
  SettingsEditSession session(e, callerDialog, &records::SettingsRecordNumbers::bankTable, p.settings.bankTable,
                              records::BankTable::kLength);
  // Leaves before any dialog is loaded, so there is nothing to unload on this path.
  if (!session.opened()) return;
  // Edits made through this object have to reach p.settings.bankTable, because session.changed()
  // and the save work from the settings and are never handed the table.
  records::BankTable table(p.settings.bankTable);

  const std::string title = "VIREL32 - Настройка на банките"_cp;
  LoadEditorDialog(kBankDialog, title, kEditorHeading, "Настройка на банките"_cp, e);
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
  // A cell's text taken into the table; a refused one is told and the cell
  // shows the table's value again.
  const auto takeCell = [&](int column, int row) {
    const std::string typed = kit::gridGetCell(kBankGrid, column, row);
    if (TakeBankCell(column, row, typed, table)) return true;
    dialogs::showMessageBox(LongBankFileNameText(typed), title, kit::Buttons::Ok, kit::Icon::Exclamation);
    showTable(table);
    return false;
  };
  // The cell being typed in counts as left.
  const auto takeCurrentCell = [&] {
    int column = 0, row = 0;
    kit::gridGetCurrentCell(kBankGrid, column, row);
    return takeCell(column, row);
  };
  for (bool done = false; !done;) {
    const kit::Event event = kit::waitEvent();
    const bool closing =
        event.type == kit::CloseRequest ||
        (event.type == kit::PushButton && (event.value1 == kit::kEscButton || event.value1 == kEditorExit));
    if (closing) {
      // A refused cell cancels the closing. The grid then shows the stored value again, so the
      // next attempt is not held up by the same text.
      if (!takeCurrentCell()) continue;
      // done stays false when CloseEditor does not let the dialog go, and the loop carries on with
      // the edits in place.
      done = CloseEditor(session.changed(), title, [&] { return session.save([&] { return save(p); }); });
      if (!done) showTable(table);
    } else if (event.type == kit::FieldChanged && event.value1 == kBankGrid) {
      // Redrawn after a successful take as well, since the text may have been shortened.
      if (takeCell(event.column, event.row)) showTable(table);
    } else if (event.type == kit::PushButton) {
      if (event.value1 == kEditorSave && takeCurrentCell())
        done = session.save([&] { return save(p); });  // a failed write keeps the dialog open with the edits
    }
  }
  // Reached only once the loop is done, whether by saving or by closing.
  EndEditorDialog(kBankDialog, callerDialog);
}

}  // namespace virel32
