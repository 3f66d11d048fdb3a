// Record pick lists: the dialogs with which a user chooses from the open
// period database - a data record (in practice a person) among those that
// match up to three key values, or a named key value of a key class (a
// group, shop or account) - and the F1 view of a listed record.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "shared/engine/record_engine.h"

namespace picklist {

// Dialogs and fields (resources/shared.res).
inline constexpr int kKeyValueDialog = 51001;  // "LookGr"
inline constexpr int kKeyValueList = 52001;
inline constexpr int kKeyValueOrdinal = 52002;
inline constexpr int kRecordDialog = 51002;  // "LookAt"
inline constexpr int kRecordList = 52010;
inline constexpr int kRecordNumberField = 52011;
inline constexpr int kViewCommand = 52012;
inline constexpr int kNoDataText = 52013;
inline constexpr int kSearchField = 52014;
inline constexpr int kSearchForward = 52015;
inline constexpr int kSearchBackward = 52016;
inline constexpr int kViewButton = 9;
inline constexpr int kDisplayDialog = 51004;  // "Display"
inline constexpr int kDisplayFirstLine = 52029;

// At most this many rows in one record list.
inline constexpr int kMaxRows = 5120;
inline constexpr std::size_t kRowWidth = 64;
inline constexpr int kMaxShownWidth = 57;

// The memory of the lists shown recently: 16 entries of the four search
// arguments and the row (counted over all parts of the list) and record
// selected when that list last closed, filled as a ring. It belongs to the database it was filled for (the engine's
// pickListName) and is cleared when another one is open, or the same one has
// been opened again.
struct PickListMemory {
  struct Entry {
    int key1 = 0, key2 = 0, key3 = 0, mode = 3;
    int row = 1;
    int record = 0;  // 0: none left on yet
  };
  std::array<Entry, 16> entries{};
  int ring = 0;           // 1..16: the entry added last; 0 none yet
  int lastClosedRow = 1;  // of the last list of any arguments

  void clearIfOtherDatabase(engine::RecordEngine& engine);
  // The entry of these arguments, or a new one in the ring starting at row 1.
  Entry& entryFor(int key1, int key2, int key3, int mode);
};

// One list row: the first `width` bytes of the current record's text (the
// bytes after its key words) in code page 1251, blank-filled to 58, a blank,
// and the record number right-aligned in 5.
std::string RecordRow(const engine::RecordEngine& engine, int width);

// Code page 1251 small Cyrillic letters as capitals; every other byte stays,
// so Latin letters keep their case.
std::string FoldCyrillic(std::string_view text);

// The first row from `start` to `end` by `step` (+1 or -1) whose first
// `width` characters, folded, and the rest contain the folded `search`
// (trailing blanks not counted); 0 when none does or the search is blank.
int FindRow(const std::vector<std::string>& rows, std::string_view search, int width, int start, int end, int step);

// Rows ordered by their first 15 bytes; rows equal in those keep their order.
void SortRows(std::vector<std::string>& rows);

// How the F1 view shows a person record: the program that opens the list
// gives it (the person card, personcard::PersonCardView, over the program's
// own report channel). 2 tells of a failure the engine's last error
// describes, which the view reports.
using PersonView = std::function<engine::Status(int recordNumber)>;

// How a list gathers its rows: in memory; in work files of the user slot,
// always sorted by their first five characters with the record-file sort
// (the insurance editions for 2015 to 2020);
// or in memory stopping at its first 5120 rows with its own message (the
// edition for the years before 2015).
enum class ListForm { Current, WorkFiles, OldestEdition };

// `PickRecordByKeys`: lists every data record that NextByKeys delivers for
// the keys and mode and returns the record number the user chose, 0 when
// nothing was chosen (Cancel, an empty list, or a search error, which is
// reported). `width` text characters a row (57 at most); sort above 0 sorts
// the rows; F1 shows a row's record, a person through `personView`. A list
// shown again with the same arguments opens on the record it was left on
// (on its row when that record is gone); with scanStart -1 on entry it opens
// on the row the previous list of any arguments was left on. More matches
// than 5120 are shown in parts of 5120 (the user is told so): the search
// goes through every part and shows the part of the row it finds, and Cancel
// offers the next part. The oldest edition's form shows only its first 5120.
int PickRecordByKeys(int key1, int key2, int key3, int mode, int width, int sort, std::string_view title,
                     const PersonView& personView, engine::RecordEngine& engine, PickListMemory& memory,
                     ListForm form = ListForm::Current);

// The message shown when more records match than a list holds, the oldest
// edition's, and the question that offers the next part.
std::string TooManyRecordsText();
std::string OldestTooManyRecordsText();
std::string NextPartQuestion();

// `LookGr`: lists the named key values of a key class and returns the key
// value chosen (its name, 20 characters, in `chosenName` when given, blanks otherwise),
// 0 after Cancel or when the class has no key values. The preselected key
// value (0: the class's current key) opens marked; OK makes the chosen value
// the class's current key. A class outside the header's classes is refused
// with a message, and with the cause 101 in `refusal` when given.
int LookGr(int keyClass, int preselected, std::string_view title, std::string* chosenName, engine::RecordEngine& engine,
           engine::Status* refusal = nullptr);

// `ShowRecordView`: the F1 view of record `recordNumber` of `engine`'s
// database: `personView` of a person (its failure is reported), a short
// notice for other records, nothing when the record cannot be read. The
// calling dialog is selected again afterwards.
void ShowRecordView(int callingDialog, int recordNumber, const PersonView& personView, engine::RecordEngine& engine);

// `ShowArrowKeysHint`: how to move in a list, in a message box.
void ShowArrowKeysHint();

}  // namespace picklist
