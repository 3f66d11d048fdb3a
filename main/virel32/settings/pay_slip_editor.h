// The pay-slip set-up editor: the names of the lines of the three pay-item
// lists and, for each row that carries a pay item, its calculation method,
// its carry-over into the next month and its five targets. It edits the
// in-memory pay-item tables; a save writes the whole record, an exit reads
// it back and so drops every edit applied since the last save.
#pragma once

#include "main/virel32/main_program.h"

namespace virel32 {

inline constexpr int kPaySlipDialog = 58100;
inline constexpr int kPaySlipListField = 51200;  // + list 1..3
inline constexpr int kPaySlipListTitle = 58700;  // + list 1..3
inline constexpr int kPaySlipPaneHeader = 58704;
inline constexpr int kPaySlipHint = 58705;
inline constexpr int kPaySlipAddsTo = 58706;
inline constexpr int kPaySlipNameLabel = 58051;
inline constexpr int kPaySlipMethodLabel = 58052;
inline constexpr int kPaySlipKeepLabel = 58053;
inline constexpr int kPaySlipNameEdit = 58061;
inline constexpr int kPaySlipMethodCombo = 58062;
inline constexpr int kPaySlipKeepBox = 58063;
inline constexpr int kPaySlipTargetLabel = 58053;  // + target 1..5
inline constexpr int kPaySlipTargetBox = 58063;    // + target 1..5
inline constexpr int kPaySlipCancel = 56074;
inline constexpr int kPaySlipApply = 56075;

void EditPaySlipSetup(MainProgram& p, int callerDialog);

}  // namespace virel32
