/*
 * Sets up the rows of the pay slip: three lists of names and one pane showing the parameters of
 * the selected row. Browsing and editing are separate modes: while browsing, the pane follows the
 * selection; while editing, the lists are read-only and the pane's controls hold the only copy of
 * the edit. Applying moves the pane into the tables in memory, and saving writes those tables to
 * disk. list_ and row_ name the row in the pane and change only in showParameters, which is not
 * called while an edit is open.
 */
#include "main/virel32/settings/pay_slip_editor.h"

#include <array>
#include <vector>

#include "main/virel32/settings/edit_session.h"
#include "main/virel32/settings/editor_frame.h"
#include "main/virel32/settings/pay_slip_rows.h"
#include "main/virel32/settings/settings_record_io.h"
#include "main/virel32/settings/unsaved_edits.h"
#include "platform/kit/kit.h"
#include "platform/os/cp1251.h"
#include "shared/record_io/settings_io.h"
#include "shared/text/field.h"

using namespace cp1251::literals;

namespace virel32 {

namespace {

constexpr int kLockOp = 74;
constexpr int kFirstParameterControl = 58061;  // the focus entering one of these starts an edit
// Labels and controls shown or hidden together, depending on whether the row has an item behind
// it.
constexpr int kParameterLabels[] = {58051, 58052, 58053, 58054, 58055, 58056, 58057, 58058};
constexpr int kParameterControls[] = {58061, 58062, 58063, 58064, 58065, 58066, 58067, 58068};

const std::array<std::string, 3> kListTitles = {"Начисления"_cp.str(), "Обезщетения"_cp.str(), "Удръжки"_cp.str()};

// In the order of the targets in PaySlipRowValues: text j - 1 stands beside box j. The deduction
// texts below follow the same order.
const std::array<std::string, records::kTargets> kAccrualTargetTexts = {
    "- Облагаема сума с ДОД"_cp.str(), "- Нормална осигурит.сума"_cp.str(), "- Сума за социални разх."_cp.str(),
    "- Обезщетения за вр.нетр."_cp.str(), "- Майчинство и др./Само ЗО/"_cp.str()};
const std::array<std::string, records::kTargets> kDeductionTargetTexts = {
    "ПРИСПАДА се от Облагаемата с ДОД сума"_cp.str(), "ПРИСПАДА се от Осигурит. сума за СО и ЗО"_cp.str(),
    "Коригираща сума за изравняване на Д О Д"_cp.str(), "Чл.22в ЗДДФЛ /Дан.облекчение за деца/"_cp.str(),
    "Чл.19 ал.1/застр.ЖИВОТ, осигуровки и др/"_cp.str()};

// Lists are numbered from 1, so the base number itself is not a list.
bool isList(int field) { return field > kPaySlipListField && field <= kPaySlipListField + kDeductionList; }

class PaySlipEditor {
 public:
  PaySlipEditor(MainProgram& p, SettingsEditSession& session)
      : p_(p), session_(session), tables_(p.settings.payItemTables) {}

  void run();

 private:
  void fillList(int list, int selected);
  void showParameters(int row, int list);
  void showYesNo();
  void setEditMode(bool on, bool moveFocus = true);
  void enterList(int list);
  PaySlipRowValues paneValues() const;
  void apply();
  bool save();
  bool changed() const;

  MainProgram& p_;
  SettingsEditSession& session_;
  records::PayItemTables tables_;
  int list_ = kAccrualList;
  int row_ = 1;
  // True from setEditMode(true) until the edit is applied or cancelled; it decides whether the
  // pane's controls count in changed() and save().
  bool editing_ = false;
};

void PaySlipEditor::fillList(int list, int selected) {
  std::vector<std::string> names;
  // The list number counts from 1 and the table's enumeration from 0, hence the - 1; rows count
  // from 1 in both.
  for (int row = 1; row <= kPaySlipRows; ++row)
    names.emplace_back(tables_.name(static_cast<records::PayItemList>(list - 1), row));
  kit::dialogPutMenu(kPaySlipListField + list, names, selected);
}

void PaySlipEditor::showParameters(int row, int list) {
  list_ = list;
  row_ = row;
  kit::dialogPutString(kPaySlipPaneHeader,
                       "П О К А З А Т Е Л --> "_cp.str() + kListTitles[static_cast<std::size_t>(list - 1)]);
  const PaySlipRowValues v = PaySlipRowShown(tables_, list, row);
  // Shown without its padding, so the clerk can type at the end of the name.
  kit::dialogPutString(kPaySlipNameEdit, std::string(text::trimRight(v.name)));
  // A row without an item has just its name to show. Its parameter controls are hidden and keep
  // old contents, which do no harm because an edit is started only on a row with an item.
  const bool carries = PaySlipRowItem(list, row) != 0;
  for (int field : kParameterLabels) kit::dialogFieldState(field, carries ? kit::Enabled : kit::Hidden);
  for (int field : kParameterControls) kit::dialogFieldState(field, carries ? kit::Enabled : kit::Hidden);
  kit::dialogPutString(kPaySlipAddsTo, list == kDeductionList ? std::string() : "ПРИБАВЯ се към:"_cp.str());
  if (!carries) return;
  kit::dialogPutOption(kPaySlipMethodCombo, v.methodEntry);
  kit::dialogPutCheckBox(kPaySlipKeepBox, v.keepForNextMonth);
  const auto& texts = list == kDeductionList ? kDeductionTargetTexts : kAccrualTargetTexts;
  for (int j = 1; j <= records::kTargets; ++j) {
    kit::dialogPutString(kPaySlipTargetLabel + j, texts[static_cast<std::size_t>(j - 1)]);
    kit::dialogPutCheckBox(kPaySlipTargetBox + j, v.targets[static_cast<std::size_t>(j - 1)]);
  }
  showYesNo();
}

void PaySlipEditor::showYesNo() {
  // Starts at 0 for the keep box itself and relies on the target boxes having the control numbers
  // right after it.
  for (int j = 0; j <= records::kTargets; ++j) {
    const int box = kPaySlipKeepBox + j;
    kit::dialogPutString(box, kit::dialogGetCheckBox(box) ? "Да"_cp.str() : "Не"_cp.str());
  }
}

void PaySlipEditor::setEditMode(bool on, bool moveFocus) {
  editing_ = on;
  // Read-only lists keep the selection still, so the edit cannot end up applied to another row.
  for (int list = kAccrualList; list <= kDeductionList; ++list)
    kit::dialogFieldState(kPaySlipListField + list, on ? kit::ReadOnly : kit::Enabled);
  kit::dialogFieldState(kPaySlipCancel, on ? kit::Enabled : kit::Disabled);
  kit::dialogFieldState(kPaySlipApply, on ? kit::Enabled : kit::Disabled);
  // list_ still names the list the edit came from, so the focus returns there afterwards.
  if (moveFocus) kit::dialogSetField(on ? kPaySlipNameEdit : kPaySlipListField + list_);
}

// The focus came into a list: the other lists lose their selection, this one
// gets row 1 when it has none.
void PaySlipEditor::enterList(int list) {
  for (int other = kAccrualList; other <= kDeductionList; ++other)
    if (other != list) kit::dialogPutOption(kPaySlipListField + other, 0);
  const int field = kPaySlipListField + list;
  // 0 means that nothing is selected, and showParameters needs a real row.
  if (kit::dialogGetMenu(field) == 0) kit::dialogPutOption(field, 1);
  showParameters(kit::dialogGetMenu(field), list);
}

// Reads the pane as it stands, with no check; it is meant for an open edit, when the controls
// belong to list_ and row_.
PaySlipRowValues PaySlipEditor::paneValues() const {
  PaySlipRowValues v;
  v.name = kit::dialogGetString(kPaySlipNameEdit);
  v.methodEntry = kit::dialogGetMenu(kPaySlipMethodCombo);
  v.keepForNextMonth = kit::dialogGetCheckBox(kPaySlipKeepBox);
  for (int j = 1; j <= records::kTargets; ++j)
    v.targets[static_cast<std::size_t>(j - 1)] = kit::dialogGetCheckBox(kPaySlipTargetBox + j);
  return v;
}

void PaySlipEditor::apply() {
  // Done first, while the pane still holds the edit. The list is then filled again because the
  // name may have changed, and the pane is drawn from the tables to show what was really stored.
  ApplyPaySlipRow(tables_, list_, row_, paneValues());
  setEditMode(false);
  fillList(list_, row_);
  showParameters(row_, list_);
}

bool PaySlipEditor::save() {
  // An edit still open in the pane counts as applied, as a field being typed
  // counts as left in the other editors.
  if (editing_) apply();
  return session_.save([&] {
    return SaveSettingsRecord(p_.engine, kLockOp, record_io::WritePayItemTables, p_.settings) == RecordTransfer::Done;
  });
}

// Applied edits, and an edit still open in the pane, that differ from the
// tables at the start.
bool PaySlipEditor::changed() const {
  // Worked out on a copy, so asking whether something changed does not apply the open edit; the
  // user may still return to it or cancel it. `tables` writes through to `edited`, which the
  // session then compares.
  records::PayItemTablesImage edited = p_.settings.payItemTables;
  if (editing_) {
    records::PayItemTables tables(edited);
    ApplyPaySlipRow(tables, list_, row_, paneValues());
  }
  return session_.changed(edited);
}

void PaySlipEditor::run() {
  LoadEditorDialog(kPaySlipDialog, "VIREL32 - Настройване на ФИША"_cp, kEditorHeading,
                   "Н А С Т Р О Й В А Н Е на ФИША"_cp, p_.engine);
  for (int list = kAccrualList; list <= kDeductionList; ++list) {
    kit::dialogPutString(kPaySlipListTitle + list, kListTitles[static_cast<std::size_t>(list - 1)]);
    // Just one list has a selection at a time, the one whose row the pane shows.
    fillList(list, list == kAccrualList ? 1 : 0);
  }
  kit::dialogPutString(kPaySlipHint, "<ENTER> или <DOUBLE-CLICK> за промнна на стойностите"_cp);
  kit::dialogPutString(kPaySlipNameLabel, "НАИМЕНОВАНИЕ"_cp);
  kit::dialogPutString(kPaySlipMethodLabel, "НАЧИН на ИЗЧИСЛЯВАНЕ"_cp);
  kit::dialogPutString(kPaySlipKeepLabel, "ЗАПАЗВАНЕ за следващия месец"_cp);
  std::vector<std::string> methods;
  // The menu is filled in code order from 0, while its entries are selected by number from 1.
  for (int code = 0; code < records::kCalcMethods; ++code) methods.emplace_back(records::CalcMethodText(code));
  kit::dialogPutMenu(kPaySlipMethodCombo, methods, 1);
  showParameters(1, kAccrualList);
  setEditMode(false);
  kit::enableEvent(kit::FieldChanged);
  kit::dialogShow(kit::kDefaultPosition, kit::kDefaultPosition, kPaySlipListField + kAccrualList,
                  kit::ShowMode::SemiModeless);

  // An open edit is not applied before the question; changed() counts it, and save() applies it if
  // the user chooses to save.
  const auto close = [&] { return CloseEditor(changed(), "VIREL32 - Настройване на ФИША"_cp, [&] { return save(); }); };
  for (bool done = false; !done;) {
    const kit::Event event = kit::waitEvent();
    if (event.type == kit::CloseRequest) {
      done = close();
      continue;
    }
    if (event.type == kit::FieldChanged) {
      const int left = event.value1, entered = event.value2;
      // The same field on both sides means a change within it: in a list, the selection moved.
      if (left == entered && isList(entered)) {
        if (!editing_) {
          const int row = kit::dialogGetMenu(entered);
          if (row > 0) showParameters(row, entered - kPaySlipListField);
        }
      } else if (left == entered) {
        // A box may have been switched, so the words beside the boxes are brought up to date.
        if (editing_) showYesNo();
      } else if (isList(entered) && !editing_) {
        // The focus arrived from another field; during an edit this is ignored, so the pane keeps
        // the row being edited.
        enterList(entered - kPaySlipListField);
      } else if (entered >= kFirstParameterControl && entered <= kPaySlipTargetBox + records::kTargets && !editing_ &&
                 PaySlipRowItem(list_, row_) != 0) {
        setEditMode(true, false);  // the user's focus stays where it went
      }
      continue;
    }
    if (event.type != kit::PushButton) continue;
    switch (event.value1) {
      case 1:  // Enter
        // Enter opens an edit only from a list, and only for a row with parameters. Elsewhere it
        // does nothing.
        if (!editing_ && isList(event.value2) && PaySlipRowItem(list_, row_) != 0) setEditMode(true);
        break;
      case kPaySlipApply:
        if (editing_) apply();
        break;
      case kPaySlipCancel:
        if (editing_) {
          setEditMode(false);
          // Draws the row again from the tables, which the edit has not touched; this is what
          // discards it.
          showParameters(row_, list_);
        }
        break;
      // A failed save leaves `done` false and the dialog open; an edit that was in the pane has by
      // then been applied.
      case kEditorSave: done = save(); break;
      case 2:
      case kEditorExit: done = close(); break;
      default: break;
    }
  }
}

}  // namespace

void EditPaySlipSetup(MainProgram& p, int callerDialog) {
  {
    // Leaving without a save reads the tables back, which drops every
    // applied edit.
    SettingsEditSession session(p.engine, callerDialog, &records::SettingsRecordNumbers::payItemTables,
                                p.settings.payItemTables, records::PayItemTables::kLength,
                                SettingsEditSession::Opening::AsInMemory);
    // A refused session has already selected the caller's dialog, and the pay slip dialog was
    // never loaded.
    if (!session.opened()) return;
    // The block ends after this, so the session puts unsaved tables back before the dialog is
    // unloaded.
    PaySlipEditor(p, session).run();
  }
  EndEditorDialog(kPaySlipDialog, callerDialog);
}

}  // namespace virel32
