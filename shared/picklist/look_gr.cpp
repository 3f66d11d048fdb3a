// LookGr: the list of the named key values of one key class.
#include <algorithm>

#include "platform/kit/kit.h"
#include "shared/dialogs/message_dialogs.h"
#include "shared/engine/period_header.h"
#include "shared/picklist/pick_list.h"
#include "shared/text/code_page.h"
#include "shared/text/field.h"
#include "shared/text/fixed_format.h"

namespace picklist {

namespace {

constexpr std::size_t kNameWidth = 20;
constexpr std::size_t kOrdinalColumns = 5;
constexpr std::size_t kOrdinalField = 4;
// The cause given for a key class outside the header's classes.
constexpr int kStrangeClass = 101;
// A second limit besides the header's own class count; a key class has to pass both.
constexpr int kMaxKeyClasses = 32;

int dialogX(int screenWidth) {
  // The distance from the right edge grows on wide screens: 1280 gives 910, while 1920 gives 1550
  // - 106 - 50 = 1394.
  int x = screenWidth - 370;
  if (screenWidth >= 1600) x -= (screenWidth - 1600) / 3;
  if (screenWidth >= 1900) x -= 50;
  return x;
}

// Selects `row` so that up to ten rows below it are in view.
void selectInView(int row, int count) {
  // Marking the lower row first makes the list scroll that far; the second call then marks the
  // wanted row. With row 45 of 50 the first call stops at 50.
  kit::dialogPutOption(kKeyValueList, std::min(row + 10, count));
  kit::dialogPutOption(kKeyValueList, row);
}

}  // namespace

int LookGr(int keyClass, int preselected, std::string_view title, std::string* chosenName, engine::RecordEngine& engine,
           engine::Status* refusal) {
  const std::string blanks(kNameWidth, ' ');
  // Set before any return, so each path that chooses nothing leaves 20 blanks.
  if (chosenName) *chosenName = blanks;
  const int classes = engine.header().get(engine::hdr::Classes);
  if (keyClass < 1 || keyClass > classes || keyClass > kMaxKeyClasses) {
    dialogs::showMessageBox("A Strange Class = " + text::formatI(5, keyClass), "LookGr Error", kit::Buttons::Ok,
                            kit::Icon::Information);
    // Written only here, so after a result of 0 the caller can tell a refused class from Cancel.
    if (refusal) *refusal = engine.failure(kStrangeClass, engine::Status::kRefused);
    return 0;
  }
  const int first = engine.header().get(engine::hdr::classFirstKey, keyClass);
  const int last = engine.header().get(engine::hdr::classLastKey, keyClass);
  // A class without key values can have its last key below its first; the count must not go
  // negative.
  const int count = std::max(last - first + 1, 0);
  std::vector<std::string> rows;
  rows.reserve(static_cast<std::size_t>(count));
  for (int k = first; k <= last; ++k) {
    std::string name = engine.ReadKeyName(k);
    text::DosToWinCyrillic(name);
    // The ordinal counts from 1 within the class and fills 5 columns, which puts the name at a
    // fixed offset where OK cuts it out again.
    rows.push_back(text::padRight(std::to_string(k - first + 1), kOrdinalColumns) + text::padRight(name, kNameWidth));
  }
  const int wanted = preselected != 0 ? preselected : engine.classCurrentKey(static_cast<std::size_t>(keyClass));
  // Turns a key value into a row: with a first key of 101, key 105 is row 5. A key outside the
  // class falls back to row 1.
  int selected = wanted - first + 1;
  if (selected < 1 || selected > count) selected = 1;

  // Returns before the field-change setting is touched, so there is nothing to restore.
  if (kit::dialogLoad(kKeyValueDialog) != 0) return 0;
  kit::dialogTitle(text::trimRight(title));
  kit::dialogReportChanges(kKeyValueOrdinal, true);
  kit::dialogPutMenu(kKeyValueList, rows, count > 0 ? selected : 0);
  auto showOrdinal = [&](int row) {
    kit::dialogPutString(kKeyValueOrdinal, row >= 1 && row <= count
                                               ? rows[static_cast<std::size_t>(row - 1)].substr(0, kOrdinalField)
                                               : std::string());
  };
  showOrdinal(selected);
  // The list and the search field speak through field changes; the caller's
  // own setting comes back when the dialog closes.
  const bool changesWereOn = kit::model().eventEnabled(kit::FieldChanged);
  kit::enableEvent(kit::FieldChanged);
  kit::dialogShow(dialogX(kit::screenWidth()), kit::kDefaultPosition, kKeyValueList, kit::ShowMode::SemiModeless);

  int result = 0;
  for (bool done = false; !done;) {
    const kit::Event e = kit::waitEvent();
    // Events of other dialogs are passed over; those that name no dialog go on to the tests below.
    if (e.dialog != 0 && e.dialog != kKeyValueDialog) continue;
    kit::dialogSelect(kKeyValueDialog);
    if (e.type == kit::FieldChanged && e.value1 == kKeyValueList && e.value2 == kKeyValueList) {
      selected = kit::dialogGetMenu(kKeyValueList);
      showOrdinal(selected);
    } else if (e.type == kit::FieldChanged && e.value1 == kKeyValueOrdinal && e.value2 == kKeyValueOrdinal) {
      const std::string typed = kit::dialogGetString(kKeyValueOrdinal);
      long long number = 0;
      if (text::readInteger(typed, number) == text::Parsed::Number && number >= 0 && number <= count) {
        const std::string wantedText(text::trimRight(std::string_view(typed).substr(typed.find_first_not_of(' '))));
        const auto found = std::find_if(rows.begin(), rows.end(), [&](const std::string& row) {
          // Matches the typed digits anywhere in the ordinal and takes the first hit: 2 finds row
          // 2, and 0 finds row 10 if there is one.
          return row.substr(0, kOrdinalField).find(wantedText) != std::string::npos;
        });
        if (found != rows.end()) {
          selected = static_cast<int>(found - rows.begin()) + 1;
          selectInView(selected, count);
          showOrdinal(selected);
        } else {
          // The number is in range but its text is in no ordinal, as with 07 in a list of 30. The
          // marked row stays.
          kit::dialogPutString(kKeyValueOrdinal, "");
        }
      }
      kit::dialogSetField(kKeyValueOrdinal);
    } else if (e.type == kit::PushButton && e.value1 == 1) {
      // Reads the list itself, so the choice is the row marked at the moment of OK.
      selected = kit::dialogGetMenu(kKeyValueList);
      // An empty class, or no row marked, is the same as Cancel.
      if (selected >= 1 && selected <= count) {
        // The reverse of the row calculation above: row 5 with a first key of 101 gives 105.
        result = first + selected - 1;
        if (chosenName) *chosenName = rows[static_cast<std::size_t>(selected - 1)].substr(kOrdinalColumns, kNameWidth);
        // The next call for this class without a preselected key opens on this value.
        engine.setClassCurrentKey(static_cast<std::size_t>(keyClass), result);
      }
      done = true;
    } else if (e.type == kit::PushButton && e.value1 == 2) {
      done = true;
    }
  }
  // The unload names no dialog, so the right one is selected first.
  kit::dialogSelect(kKeyValueDialog);
  kit::dialogUnload();
  kit::enableEvent(kit::FieldChanged, changesWereOn);
  return result;
}

}  // namespace picklist
