// Whom a report covers - the whole firm, one group, one shop or one account -
// and which pay line a per-item list shows. Both choosers remember the last
// answer in the user's row of the user table, which the close writes back,
// so the next report and the next run open on the same choice.
#pragma once

#include <string>
#include <vector>

#include "shared/engine/record_engine.h"
#include "shared/records/pay_item_tables.h"

namespace wz32 {

// `ReportScope`: the three key values that the person walk asks NextByKeys
// for, all of which a person must carry. The first is always K, the kind of
// a current person, so persons who have left never match.
struct ReportScope {
  enum Kind : int { WholeFirm = 0, Group = 1, Shop = 2, Account = 3 };
  int kind = WholeFirm;
  int scopeKey1 = 0;
  int scopeKey2 = 0;
  int scopeKey3 = 0;
};

// Words of the user's row (1-based, as the row is numbered).
inline constexpr int kLastGroupWord = 1;  // 2 shop, 3 account: word = key class
inline constexpr int kLastAccrualWord = 4;
inline constexpr int kLastDeductionWord = 5;
inline constexpr int kLastScopeOptionWord = 15;

int UserWord(const engine::RecordEngine& engine, int word);
void SetUserWord(engine::RecordEngine& engine, int word, int value);

// The four options of the scope list, 32 characters each (code page 1251).
std::vector<std::string> ScopeOptions();

// `ChooseReportScope`: Chosen, or Cancelled (the dialog or the key-value
// list). `callerDialog` is made current again afterwards.
enum class [[nodiscard]] ScopeChoice{Chosen, Cancelled};
ScopeChoice ChooseReportScope(int callerDialog, ReportScope& scope, engine::RecordEngine& engine);

// The entries of the pay-line list: 1 accruals (21), 2 deductions (24).
inline constexpr int kAccrualLines = 1;
inline constexpr int kDeductionLines = 2;
std::vector<std::string> ListItemEntries(int listKind, const records::PayItemTables& payItems);
// The remembered entry as the list preselects it: below 1 gives 1, above
// the list's length its last entry.
int PreselectedListEntry(int remembered, int listKind);

// `ChooseListItem`: `entry` the entry chosen (0 none) and `entryText` its 15
// characters (blanks when none).
void ChooseListItem(int callerDialog, int listKind, int& entry, std::string& entryText, engine::RecordEngine& engine,
                    const records::PayItemTables& payItems);

}  // namespace wz32
