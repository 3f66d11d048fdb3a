// PickRecordByKeys: the record list dialog.
#include <algorithm>
#include <memory>
#include <span>

#include "platform/kit/kit.h"
#include "platform/os/cp1251.h"
#include "shared/dialogs/message_dialogs.h"
#include "shared/picklist/pick_list.h"
#include "shared/picklist/row_store.h"
#include "shared/text/field.h"
#include "shared/text/fixed_format.h"

namespace picklist {

using namespace cp1251::literals;

namespace {

constexpr std::size_t kSearchWidth = 16;

// Dialog units of a width in pixels, for the dialogs' font (MS Sans Serif 8:
// a horizontal dialog unit is a quarter of its 6-pixel average character).
int pixelsToDialogUnits(int pixels) { return pixels * 2 / 3; }

int dialogWidthPixels(int width) {
  if (width <= 38) return 290;
  return 290 + (width - 37) * 76 / 10;
}

int dialogX(int screenWidth) {
  if (screenWidth < 1600) return 64;
  return 64 + (screenWidth - 1600) / 20 + (screenWidth >= 1900 ? 26 : 0);
}

// The row whose record number is `record`, 0 when none is.
int RowOfRecord(const std::vector<std::string>& rows, int record) {
  const std::string number = text::formatI(5, record);
  for (std::size_t r = 0; r < rows.size(); ++r)
    if (rows[r].compare(59, 5, number) == 0) return static_cast<int>(r) + 1;
  return 0;
}

// Every match of the list, shown in parts of at most kMaxRows rows. Rows are
// numbered over all parts; the list field shows the part that holds the
// selected row, and a search goes through every part.
class RecordList {
 public:
  RecordList(std::vector<std::string> rows, int width, int selected)
      : rows_(std::move(rows)), width_(width), selected_(selected >= 1 && selected <= count() ? selected : 1) {}

  int count() const { return static_cast<int>(rows_.size()); }
  int selected() const { return selected_; }
  int selectedRecord() const {
    if (selected_ < 1 || selected_ > count()) return 0;
    long long number = 0;
    if (text::readInteger(rows_[static_cast<std::size_t>(selected_ - 1)].substr(59, 5), number) ==
        text::Parsed::NotANumber)
      return 0;
    return static_cast<int>(number);
  }
  bool hasPartAfter() const { return partStart() + kMaxRows < count(); }

  void fill() {
    shownPart_ = partOf(selected_);
    const auto first = rows_.begin() + partStart();
    const auto last = rows_.begin() + std::min(partStart() + kMaxRows, count());
    kit::dialogPutMenu(kRecordList, std::span<const std::string>(first, last), selected_ - partStart());
    showRecordNumber();
  }
  void takeSelection() {
    kit::dialogSelect(kRecordDialog);
    const int row = partStart() + kit::dialogGetMenu(kRecordList);
    if (row > partStart() && row <= count()) selected_ = row;
    showRecordNumber();
  }
  // Searches the text of the search field from `start` to `end`, in every
  // part; whether found or not, up to ten rows below the selected one are
  // brought into view, in its part.
  void search(int start, int end, int step) {
    kit::dialogSelect(kRecordDialog);
    const std::string typed = text::padRight(kit::dialogGetString(kSearchField), kSearchWidth);
    if (text::trimRight(typed).empty() || count() == 0) return;
    if (const int found = FindRow(rows_, typed, width_, start, end, step); found != 0) selected_ = found;
    if (partOf(selected_) != shownPart_) fill();
    const int shown = std::min(count() - partStart(), kMaxRows);
    kit::dialogPutOption(kRecordList, std::min(selected_ - partStart() + 10, shown));
    kit::dialogPutOption(kRecordList, selected_ - partStart());
    showRecordNumber();
  }
  // The first row of the next part, shown.
  void showNextPart() {
    selected_ = partStart() + kMaxRows + 1;
    fill();
  }

 private:
  static int partOf(int row) { return (row - 1) / kMaxRows; }
  int partStart() const { return shownPart_ * kMaxRows; }
  void showRecordNumber() {
    if (count() == 0) return;
    kit::dialogPutString(kRecordNumberField, rows_[static_cast<std::size_t>(selected_ - 1)].substr(59, 5));
  }

  std::vector<std::string> rows_;
  int width_;
  int selected_;
  int shownPart_ = 0;
};

// Every match of the keys and mode into `store`; `more` when there are more
// than one list part holds. The oldest edition's form stops at its first
// part. False after a search error (reported).
bool GatherRows(engine::RecordEngine& engine, int key1, int key2, int key3, int mode, int width, ListForm form,
                RowStore& store, bool& more) {
  more = false;
  // The scan starts from the first record: one left unfinished by the
  // previous list must not be continued.
  engine.setScanStart(0);
  engine.setScanBackward(0);
  engine.setKeyScanValid(0);
  for (;;) {
    const engine::Status next = engine.NextByKeys(key1, key2, key3, mode);
    if (next.refused()) return true;
    if (next.failed()) {
      engine.ReportDbError(next);
      return false;
    }
    if (store.count() == kMaxRows) {
      more = true;
      if (form == ListForm::OldestEdition) return true;
    }
    if (!store.add(RecordRow(engine, width))) return false;
  }
}

// The list on the screen until a row is chosen or the list is cancelled.
// Cancel on a part with more after it offers the next part.
int ShowRecordList(std::vector<std::string> rows, int width, int row, std::string_view title,
                   const PersonView& personView, bool offerNextPart, PickListMemory::Entry& entry,
                   PickListMemory& memory, engine::RecordEngine& engine) {
  const int count = static_cast<int>(rows.size());
  RecordList list(std::move(rows), width, row);

  int result = 0;
  if (kit::dialogLoad(kRecordDialog) != 0) return result;
  kit::dialogTitle(text::trimRight(title));
  kit::dialogReportChanges(kSearchField, true);
  kit::dialogFieldState(kNoDataText, kit::Hidden);
  if (count > 0) {
    list.fill();
  } else {
    kit::dialogFieldState(kRecordList, kit::Hidden);
    kit::dialogFieldState(kRecordNumberField, kit::Hidden);
    kit::dialogFieldState(kNoDataText, kit::Enabled);
  }
  if (const kit::Dialog* d = kit::model().dialog(kRecordDialog))
    kit::dialogSize(pixelsToDialogUnits(dialogWidthPixels(width)), d->height);
  // The list and the search field speak through field changes; the caller's
  // own setting comes back when the dialog closes.
  const bool changesWereOn = kit::model().eventEnabled(kit::FieldChanged);
  kit::enableEvent(kit::FieldChanged);
  kit::dialogShow(dialogX(kit::screenWidth()), kit::kDefaultPosition, count > 0 ? kRecordList : kSearchField,
                  kit::ShowMode::SemiModeless);

  for (bool done = false; !done;) {
    const kit::Event e = kit::waitEvent();
    if (e.dialog != 0 && e.dialog != kRecordDialog) continue;
    const bool inList = count > 0;
    if (e.type == kit::FieldChanged && e.value1 == kRecordList && e.value2 == kRecordList) {
      list.takeSelection();
    } else if (e.type == kit::FieldChanged && e.value1 == kSearchField && e.value2 == kSearchField) {
      list.search(1, count, 1);
      kit::dialogSetField(kSearchField);
    } else if (e.type == kit::PushButton && e.value1 == kSearchForward) {
      list.search(std::min(list.selected() + 1, count), count, 1);
      if (inList) kit::dialogSetField(kRecordList);
    } else if (e.type == kit::PushButton && e.value1 == kSearchBackward) {
      list.search(std::max(list.selected() - 1, 1), 1, -1);
      if (inList) kit::dialogSetField(kRecordList);
    } else if ((e.type == kit::PushButton && e.value1 == kViewButton) ||
               (e.type == kit::MenuSelect && e.value1 == kViewCommand)) {
      if (!inList) continue;
      ShowRecordView(kRecordDialog, list.selectedRecord(), personView, engine);
      kit::dialogSelect(kRecordDialog);
      kit::dialogSetField(kRecordList);
    } else if (e.type == kit::PushButton && e.value1 == 1) {
      if (inList) list.takeSelection();
      result = inList ? list.selectedRecord() : 0;
      done = true;
    } else if (e.type == kit::PushButton && e.value1 == 2) {
      done = true;
      if (offerNextPart && list.hasPartAfter() &&
          dialogs::showMessageBox(NextPartQuestion(), "Zunta Message", kit::Buttons::YesNo, kit::Icon::Question) ==
              kit::Answer::Yes) {
        kit::dialogSelect(kRecordDialog);
        list.showNextPart();
        kit::dialogSetField(kRecordList);
        done = false;
      }
    }
  }
  kit::dialogSelect(kRecordDialog);
  kit::dialogUnload();
  kit::enableEvent(kit::FieldChanged, changesWereOn);
  entry.row = list.selected();
  entry.record = list.selectedRecord();
  memory.lastClosedRow = list.selected();
  return result;
}

}  // namespace

std::string TooManyRecordsText() {
  return "Твърде много записи по тези критерии ??"_cp.str() + "\r\n\r\n" +
         "Ще покажа на части от по  5120  записа"_cp.str();
}

std::string OldestTooManyRecordsText() {
  return "Твърде много записи по тези критерии ??"_cp.str() + "\r\n\r\n" +
         "Ще покажа само последните 5120 записа"_cp.str();
}

std::string NextPartQuestion() { return "Да покажа ли следващите записи ?"_cp; }

int PickRecordByKeys(int key1, int key2, int key3, int mode, int width, int sort, std::string_view title,
                     const PersonView& personView, engine::RecordEngine& engine, PickListMemory& memory,
                     ListForm form) {
  memory.clearIfOtherDatabase(engine);
  PickListMemory::Entry& entry = memory.entryFor(key1, key2, key3, mode);
  if (engine.scanStart() == -1) {
    entry.row = memory.lastClosedRow;
    entry.record = 0;
  }
  width = std::min(width, kMaxShownWidth);

  // More matches than a list part holds are all gathered and sorted, and
  // shown in parts of 5120; the oldest edition's form keeps its first part.
  std::unique_ptr<RowStore> store = MakeRowStore(form, engine);
  bool more = false;
  if (!store || !GatherRows(engine, key1, key2, key3, mode, width, form, *store, more)) return 0;
  if (more)
    dialogs::showMessageBox(form == ListForm::OldestEdition ? OldestTooManyRecordsText() : TooManyRecordsText(),
                            "Zunta Message", kit::Buttons::Ok, kit::Icon::Information);
  std::vector<std::string> rows;
  if (!store->finish(sort > 0, rows)) return 0;

  // The list opens on the person it was left on, in whichever part holds
  // him; a list not left on a person yet, on its remembered row.
  int row = entry.row;
  if (entry.record != 0) {
    if (const int found = RowOfRecord(rows, entry.record); found != 0) row = found;
  }
  return ShowRecordList(std::move(rows), width, row, title, personView, form != ListForm::OldestEdition, entry, memory,
                        engine);
}

}  // namespace picklist
