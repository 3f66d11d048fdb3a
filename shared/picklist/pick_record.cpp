// PickRecordByKeys: the record list dialog.
#include <algorithm>
#include <memory>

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

class RecordList {
 public:
  RecordList(std::vector<std::string> rows, int width, int selected)
      : rows_(std::move(rows)), width_(width), selected_(selected) {}

  int count() const { return static_cast<int>(rows_.size()); }
  int selected() const { return selected_; }
  int selectedRecord() const {
    if (selected_ < 1 || selected_ > count()) return 0;
    long long number = 0;
    text::readInteger(rows_[static_cast<std::size_t>(selected_ - 1)].substr(59, 5), number);
    return static_cast<int>(number);
  }

  void fill() {
    kit::dialogPutMenu(kRecordList, rows_, selected_);
    showRecordNumber();
  }
  void takeSelection() {
    kit::dialogSelect(kRecordDialog);
    const int row = kit::dialogGetMenu(kRecordList);
    if (row >= 1 && row <= count()) selected_ = row;
    showRecordNumber();
  }
  // Searches the text of the search field from `start` to `end`; whether
  // found or not, up to ten rows below the selected one are brought into view.
  void search(int start, int end, int step) {
    kit::dialogSelect(kRecordDialog);
    const std::string typed = text::padRight(kit::dialogGetString(kSearchField), kSearchWidth);
    if (text::trimRight(typed).empty() || count() == 0) return;
    if (const int found = FindRow(rows_, typed, width_, start, end, step); found != 0) selected_ = found;
    kit::dialogPutOption(kRecordList, std::min(selected_ + 10, count()));
    kit::dialogPutOption(kRecordList, selected_);
    showRecordNumber();
  }

 private:
  void showRecordNumber() {
    if (count() == 0) return;
    kit::dialogPutString(kRecordNumberField, rows_[static_cast<std::size_t>(selected_ - 1)].substr(59, 5));
  }

  std::vector<std::string> rows_;
  int width_;
  int selected_;
};

// The rows of one part of the matches: the 5120 matches after the first
// `skip`, and whether more follow. False after a search error (reported).
bool GatherPart(engine::RecordEngine& engine, int key1, int key2, int key3, int mode, int width, int skip,
                RowStore& store, bool& more) {
  more = false;
  // Every part is gathered from the first record on: a scan left unfinished
  // by the previous list must not be continued.
  engine.setScanStart(0);
  engine.setScanBackward(0);
  engine.setKeyScanValid(0);
  int matches = 0;
  for (;;) {
    const engine::Status next = engine.NextByKeys(key1, key2, key3, mode);
    if (next == 1) return true;
    if (next == 2) {
      engine.ReportDbError(next);
      return false;
    }
    if (++matches <= skip) continue;
    if (store.count() == kMaxRows) {
      more = true;
      return true;
    }
    if (!store.add(RecordRow(engine, width))) return false;
  }
}

struct Shown {
  int result = 0;
  bool cancelled = false;
};

Shown ShowRecordList(std::vector<std::string> rows, int width, int row, std::string_view title, PersonView personView,
                     PickListMemory::Entry& entry, PickListMemory& memory) {
  const int count = static_cast<int>(rows.size());
  RecordList list(std::move(rows), width, row >= 1 && row <= count ? row : 1);

  Shown shown;
  if (kit::dialogLoad(kRecordDialog) != 0) return shown;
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
      ShowRecordView(kRecordDialog, list.selectedRecord(), personView);
      kit::dialogSelect(kRecordDialog);
      kit::dialogSetField(kRecordList);
    } else if (e.type == kit::PushButton && e.value1 == 1) {
      if (inList) list.takeSelection();
      shown.result = inList ? list.selectedRecord() : 0;
      done = true;
    } else if (e.type == kit::PushButton && e.value1 == 2) {
      shown.cancelled = true;
      done = true;
    }
  }
  kit::dialogSelect(kRecordDialog);
  kit::dialogUnload();
  kit::enableEvent(kit::FieldChanged, changesWereOn);
  entry.row = list.selected();
  memory.lastClosedRow = list.selected();
  return shown;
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
                     PersonView personView, engine::RecordEngine& engine, PickListMemory& memory, ListForm form) {
  memory.clearIfOtherDatabase(engine);
  PickListMemory::Entry& entry = memory.entryFor(key1, key2, key3, mode);
  if (engine.scanStart() == -1) entry.row = memory.lastClosedRow;
  width = std::min(width, kMaxShownWidth);

  // More matches than a list holds are shown in parts of 5120: Cancel on a
  // part that has more after it offers the next one, so every match can be
  // reached. The oldest edition's form stops at its first part.
  for (int part = 0;; ++part) {
    std::unique_ptr<RowStore> store = MakeRowStore(form, engine);
    bool more = false;
    if (!store || !GatherPart(engine, key1, key2, key3, mode, width, part * kMaxRows, *store, more)) return 0;
    if (more && part == 0)
      dialogs::showMessageBox(form == ListForm::OldestEdition ? OldestTooManyRecordsText() : TooManyRecordsText(),
                              "Zunta Message", kit::Buttons::Ok, kit::Icon::Information);
    std::vector<std::string> rows;
    if (!store->finish(sort > 0, rows)) return 0;
    const Shown shown =
        ShowRecordList(std::move(rows), width, part == 0 ? entry.row : 1, title, personView, entry, memory);
    if (!shown.cancelled) return shown.result;
    if (!more || form == ListForm::OldestEdition) return 0;
    if (dialogs::showMessageBox(NextPartQuestion(), "Zunta Message", kit::Buttons::YesNo, kit::Icon::Question) !=
        kit::Answer::Yes)
      return 0;
  }
}

}  // namespace picklist
