/*
 * Runs the dialog for the income-tax brackets. A field's number determines its column and row, and
 * from these follow the text shown, the limits on a typed value and the field that comes next.
 * Each entry is parsed, checked against its range and stored, the bounds are put in order, and the
 * whole table is shown again, since one entry can change several rows.
 */
#include "main/virel32/settings/tax_table_editor.h"

#include "main/virel32/settings/edit_session.h"
#include "main/virel32/settings/editor_frame.h"
#include "main/virel32/settings/settings_record_io.h"
#include "main/virel32/settings/unsaved_edits.h"
#include "platform/kit/kit.h"
#include "platform/os/cp1251.h"
#include "shared/record_io/settings_io.h"
#include "shared/text/amount.h"
#include "shared/text/fixed_format.h"

using namespace cp1251::literals;

namespace virel32 {

namespace {

constexpr int kRows = records::TaxTable::kBrackets;
constexpr int kLockOp = 72;
constexpr double kHighestBound = 10000000.00;

struct FieldKind {
  enum { None, Upper, Base, Rate } kind = None;
  int row = 0;
};

// Rows count from 1, so a column's base number is not itself a field: 56403 is the upper bound of
// row 3, 56431 the base of row 1, 56475 the rate of row 15.
FieldKind kindOf(int field) {
  if (field > kTaxUpperBoundField && field <= kTaxUpperBoundField + kRows)
    return {FieldKind::Upper, field - kTaxUpperBoundField};
  if (field > kTaxBaseField && field <= kTaxBaseField + kRows) return {FieldKind::Base, field - kTaxBaseField};
  if (field > kTaxRateField && field <= kTaxRateField + kRows) return {FieldKind::Rate, field - kTaxRateField};
  return {};
}

// Bound i is the lower bound of row i and the upper bound of row i - 1, so the last one is kRows +
// 1. Going upwards lets a raised bound push the later ones along: 500, 300, 400 become 500,
// 500.01, 500.02. Equal neighbours are left as they are.
void makeBoundsAscending(records::TaxTable& t) {
  for (int i = 2; i <= kRows + 1; ++i)
    if (t.bracketBound(i) < t.bracketBound(i - 1)) t.setBracketBound(i, t.bracketBound(i - 1) + 0.01);
}

// The one record under the database's lock. True when written; a failure
// has been told to the user.
bool save(MainProgram& p) {
  return SaveSettingsRecord(p.engine, kLockOp, record_io::WriteTaxTable, p.settings) == RecordTransfer::Done;
}

void showTable(const records::TaxTable& t) {
  for (int row = 1; row <= kRows; ++row) {
    kit::dialogPutString(kTaxLowerBoundLabel + row, TaxLowerBoundText(row, t));
    for (int base : {kTaxUpperBoundField, kTaxBaseField, kTaxRateField})
      kit::dialogPutString(base + row, TaxTableFieldText(base + row, t));
  }
}

}  // namespace

std::string TaxLowerBoundText(int row, const records::TaxTable& t) {
  if (row == 1) return "От        0.00 до "_cp.str();
  // A bracket starts one cent above the stored bound: 300.00 is shown as 300.01.
  return "От "_cp.str() + text::formatF(11, 2, t.bracketBound(row) + 0.01) + " до "_cp.str();
}

std::string TaxTableFieldText(int field, const records::TaxTable& t) {
  const FieldKind f = kindOf(field);
  switch (f.kind) {
    case FieldKind::Upper:
      // The upper bound of a row is stored as the next row's bound; the last row shows a word
      // instead of a number.
      return f.row == kRows ? "н а г о р е"_cp.str() : text::formatF(11, 2, t.bracketBound(f.row + 1));
    case FieldKind::Base:
      return f.row == 1 ? "н е о б л а г а е м а"_cp.str() : text::formatF(10, 2, t.bracketBase(f.row));
    case FieldKind::Rate: return text::formatF(6, 2, t.bracketRate(f.row));
    case FieldKind::None: break;
  }
  return {};
}

void TakeTaxTableEntry(int field, const std::string& typed, records::TaxTable& t) {
  const FieldKind f = kindOf(field);
  int width = 0;
  const char* layout = "";
  // The cells with no value to type (the last upper bound, the base and rate of row 1) are turned
  // away before any parsing.
  switch (f.kind) {
    case FieldKind::Upper:
      if (f.row == kRows) return;
      width = 11, layout = "(F11.2)";
      break;
    case FieldKind::Base:
      if (f.row == 1) return;
      width = 10, layout = "(F10.2)";
      break;
    case FieldKind::Rate:
      if (f.row == 1) return;
      width = 6, layout = "(F6.2)";
      break;
    case FieldKind::None: return;
  }
  std::string text = typed;
  // A short text is filled with blanks to the full width of its layout before it is parsed.
  if (static_cast<int>(text.size()) < width) text.resize(width, ' ');
  double value = 0;
  // A text that is no number leaves the table entirely untouched, the order of the bounds
  // included.
  if (text::ParseAmount(std::span<char>(text.data(), text.size()), value, layout) == text::Parsed::NotANumber) return;
  switch (f.kind) {
    case FieldKind::Upper:
      // An upper bound may equal the row's lower bound but not fall below it. Later bounds that
      // are now too low are raised at the end.
      if (value <= kHighestBound && value >= t.bracketBound(f.row)) t.setBracketBound(f.row + 1, value);
      break;
    case FieldKind::Base:
      // The tax due must stay below the bound the row starts from: with a bound of 300.00, 299.99
      // is stored and 300.00 is ignored.
      if (value >= 0 && value < t.bracketBound(f.row)) t.setBracketBase(f.row, value);
      break;
    case FieldKind::Rate:
      // A rate is copied to all the rows below: 20 typed in row 3 sets rows 3 to 15. Rates are
      // therefore entered from the top down, as a change higher up overwrites those beneath it.
      if (value >= 0 && value < 100)
        for (int i = f.row; i <= kRows; ++i) t.setBracketRate(i, static_cast<float>(value));
      break;
    case FieldKind::None: break;
  }
  makeBoundsAscending(t);
}

// Enter goes through a row as upper bound, base, rate, then on to the next row. The cells that
// take no entry are skipped: upper 1 leads to upper 2, rate 14 to base 15, and rate 15 back to
// upper 1.
int NextTaxTableField(int field) {
  const FieldKind f = kindOf(field);
  switch (f.kind) {
    case FieldKind::Upper: return f.row == 1 ? kTaxUpperBoundField + 2 : kTaxBaseField + f.row;
    case FieldKind::Base: return kTaxRateField + f.row;
    case FieldKind::Rate:
      if (f.row == kRows) return kTaxUpperBoundField + 1;
      return f.row + 1 == kRows ? kTaxBaseField + kRows : kTaxUpperBoundField + f.row + 1;
    case FieldKind::None: break;
  }
  return kTaxUpperBoundField + 1;
}

void EditTaxTable(MainProgram& p, int callerDialog) {
  engine::RecordEngine& e = p.engine;
  SettingsEditSession session(e, callerDialog, &records::SettingsRecordNumbers::taxTable, p.settings.taxTable,
                              records::TaxTable::kLength);
  // No dialog has been loaded yet at this point, so there is none to unload.
  if (!session.opened()) return;
  records::TaxTable table(p.settings.taxTable);

  LoadEditorDialog(kTaxTableDialog, "VIREL32 - настройка на таблицата за ДОД"_cp, kTaxTableHeading,
                   "Т а б л и ц а  за облагане на доходите"_cp, e);
  for (int row = 1; row <= kRows; ++row) {
    if (row < kRows) kit::dialogPutString(kTaxArrowLabel + row, "-->");
    if (row > 1) {
      kit::dialogPutString(kTaxCurrencyLabel + row, e.period().currencyCode() + "+ ");
      kit::dialogPutString(kTaxExcessLabel + row, "% за горницата"_cp);
    }
  }
  // These states mirror the entries TakeTaxTableEntry turns away; the two have to be changed
  // together.
  kit::dialogFieldState(kTaxUpperBoundField + kRows, kit::ReadOnly);
  kit::dialogFieldState(kTaxBaseField + 1, kit::ReadOnly);
  kit::dialogFieldState(kTaxRateField + 1, kit::Hidden);
  showTable(table);
  kit::enableEvent(kit::FieldChanged);
  kit::dialogShow(kit::kDefaultPosition, kit::kDefaultPosition, kTaxUpperBoundField + 1, kit::ShowMode::SemiModeless);
  const auto take = [&](int field) {
    if (kindOf(field).kind == FieldKind::None) return;
    TakeTaxTableEntry(field, kit::dialogGetString(field), table);
    // Redrawing after each entry also puts the stored value back over a text that was refused.
    showTable(table);
  };
  const auto saveEdits = [&] { return session.save([&] { return save(p); }); };
  const auto close = [&] {
    // The field still being edited is taken first; otherwise its text would be missing from the
    // table when changed() is asked and when the edits are saved.
    take(kit::dialogGetField());
    return CloseEditor(session.changed(), "VIREL32 - настройка на таблицата за ДОД"_cp, saveEdits);
  };
  RunFieldEditor(
      {.saveButton = kEditorSave, .take = take, .next = NextTaxTableField, .save = saveEdits, .close = close});
  EndEditorDialog(kTaxTableDialog, callerDialog);
}

}  // namespace virel32
