/*
 * Asks the user for the persons or the pay line of a report and turns the answer into keys or an
 * entry number. Both choosers first set their result to a neutral value, then show a modal list
 * preselected from the user's row, and write the new answer back to that row. The scope chooser
 * may go on to a second list for the group, shop or account. Once its own dialog has been shown,
 * each one unloads it and selects the caller's dialog again.
 */
#include "work/wz32/report_scope.h"

#include "platform/kit/kit.h"
#include "platform/os/cp1251.h"
#include "shared/picklist/pick_list.h"
#include "shared/record_io/person_io.h"
#include "shared/text/field.h"
#include "work/wz32/reports_window.h"

namespace wz32 {

using namespace cp1251::literals;
using records::PayItemList;

namespace {

constexpr std::size_t kEntryWidth = 15;
constexpr int kAccrualEntries = 21;
constexpr int kDeductionEntries = 24;

std::string keyListTitle(int keyClass) {
  switch (keyClass) {
    case 1: return "Изберете  ГРУПА     "_cp;
    case 2: return "Изберете  Ц Е Х     "_cp;
    default: return "Изберете  СМЕТКА    "_cp;
  }
}

}  // namespace

// Words are numbered from 1 but stored from 0, so word 15 is read at index 14.
int UserWord(const engine::RecordEngine& engine, int word) {
  return engine.userWord(static_cast<std::size_t>(word - 1));
}

// Values are narrowed to 16 bits, so a number above 32767 would not read back the same.
void SetUserWord(engine::RecordEngine& engine, int word, int value) {
  engine.setUserWord(static_cast<std::size_t>(word - 1), static_cast<std::int16_t>(value));
}

std::vector<std::string> ScopeOptions() {
  return {"           Общо / Всички/       "_cp, "       За Група /Кат.персонал/  "_cp,
          "           За Цех /Отдел/       "_cp, "             За Сметка          "_cp};
}

ScopeChoice ChooseReportScope(int callerDialog, ReportScope& scope, engine::RecordEngine& engine) {
  const int k = record_io::KindBase(engine);
  // With all three keys at the kind base the scope covers every current person, and option 1 needs
  // nothing more.
  scope = ReportScope{ReportScope::WholeFirm, k, k, k};

  const std::vector<std::string> options = ScopeOptions();
  const int remembered = UserWord(engine, kLastScopeOptionWord);
  // A remembered option outside 1 to 4 is passed to the menu as 0.
  const int preselected = remembered >= 1 && remembered <= static_cast<int>(options.size()) ? remembered : 0;
  if (kit::dialogLoad(kScopeDialog) != 0) return ScopeChoice::Cancelled;
  kit::dialogPutMenu(kScopeList, options, preselected);
  const int button = kit::dialogShow(kit::kCentred, kit::kCentred, kScopeList, kit::ShowMode::Modal);
  // The selection is read while the dialog is still loaded.
  const int option = kit::dialogGetMenu(kScopeList);
  kit::dialogUnload();
  kit::dialogSelect(callerDialog);

  if (button != 1) return ScopeChoice::Cancelled;
  if (option < 1 || option > static_cast<int>(options.size())) {
    scope.kind = remembered - 1;
    return ScopeChoice::Cancelled;
  }
  // Stored before the second list opens, so cancelling that list still keeps the new option for
  // the next time.
  SetUserWord(engine, kLastScopeOptionWord, option);
  if (option == 1) return ScopeChoice::Chosen;

  // Option 3, for example, gives key class 2, the shop, whose last value is also kept in user word
  // 2.
  const int keyClass = option - 1;
  const int chosen = picklist::LookGr(keyClass, UserWord(engine, keyClass), keyListTitle(keyClass), nullptr, engine);
  kit::dialogSelect(callerDialog);
  if (chosen == 0) return ScopeChoice::Cancelled;
  // The first key stays at the kind base, which keeps out persons who have left. The other two
  // carry the same value, so the repeated key narrows nothing further.
  scope.scopeKey2 = scope.scopeKey3 = chosen;
  SetUserWord(engine, keyClass, chosen);
  scope.kind = keyClass;
  return ScopeChoice::Chosen;
}

std::vector<std::string> ListItemEntries(int listKind, const records::PayItemTables& payItems) {
  std::vector<std::string> entries;
  if (listKind == kDeductionLines) {
    for (int line = 1; line <= kDeductionEntries; ++line)
      entries.emplace_back(payItems.name(PayItemList::Deductions, line));
    return entries;
  }
  for (int line = 6; line <= 22; ++line) entries.emplace_back(payItems.name(PayItemList::Accruals, line));
  const std::string extras[] = {"Основна ЗАПЛАТА"_cp, "БРУТНО ВЪЗНАГР."_cp, "Осиг.сума за СО"_cp, "Осиг.сума за ЗО"_cp};
  for (const std::string& extra : extras) entries.push_back(text::padRight(extra, kEntryWidth));
  return entries;
}

// A remembered 30 becomes 24 for deductions and 21 for accruals.
int PreselectedListEntry(int remembered, int listKind) {
  const int last = listKind == kDeductionLines ? kDeductionEntries : kAccrualEntries;
  if (remembered < 1) return 1;
  return remembered > last ? last : remembered;
}

void ChooseListItem(int callerDialog, int listKind, int& entry, std::string& entryText, engine::RecordEngine& engine,
                    const records::PayItemTables& payItems) {
  // Cleared first, so a dialog that does not load or is cancelled leaves the caller with no entry
  // and 15 blanks.
  entry = 0;
  entryText = std::string(kEntryWidth, ' ');
  const int word = listKind == kDeductionLines ? kLastDeductionWord : kLastAccrualWord;
  const std::vector<std::string> entries = ListItemEntries(listKind, payItems);
  if (kit::dialogLoad(kItemDialog) != 0) return;
  kit::dialogPutMenu(kItemList, entries, PreselectedListEntry(UserWord(engine, word), listKind));
  kit::dialogPutString(kItemPrompt,
                       listKind == kDeductionLines ? "Изберете вид удръжка    "_cp : "Изберете вид начисление "_cp);
  const int button = kit::dialogShow(kit::kCentred, kit::kCentred, kItemList, kit::ShowMode::Modal);
  const int chosen = kit::dialogGetMenu(kItemList);
  // Only a confirmed choice within the list is remembered; otherwise the earlier word stays as it
  // was.
  if (button == 1 && chosen >= 1 && chosen <= static_cast<int>(entries.size())) {
    SetUserWord(engine, word, chosen);
    entry = chosen;
    entryText = entries[static_cast<std::size_t>(chosen - 1)];
  }
  kit::dialogUnload();
  kit::dialogSelect(callerDialog);
}

}  // namespace wz32
