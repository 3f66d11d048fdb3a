// The window of wz32: the menu 30002, the face dialog 101 with its panel of
// report buttons, the two choosers, and the command numbers they share.
#pragma once

namespace wz32 {

inline constexpr int kReportsMenu = 30002;
inline constexpr int kFaceDialog = 101;
inline constexpr int kExitButton = 2;

// Menu commands; the face's report buttons carry the same numbers.
inline constexpr int kExitCommand = 1001;
inline constexpr int kCalculatorCommand = 53000;
inline constexpr int kPersonnelViewCommand = 53201;
inline constexpr int kRecapitulationsCommand = 53202;
inline constexpr int kPayrollSheetCommand = 53203;
inline constexpr int kAdvanceSheetCommand = 53204;
inline constexpr int kPayslipsCommand = 53205;
inline constexpr int kDebitCardCommand = 53206;
inline constexpr int kNetSumsCommand = 53207;
inline constexpr int kAccrualListCommand = 53208;
inline constexpr int kDeductionListCommand = 53209;
inline constexpr int kPersonnelListCommand = 53210;

// The scope chooser.
inline constexpr int kScopeDialog = 52300;
inline constexpr int kScopeList = 52301;
inline constexpr int kScopePrompt = 52302;

// The chooser of a pay line.
inline constexpr int kItemDialog = 111;
inline constexpr int kItemList = 1008;
inline constexpr int kItemPrompt = 1009;

}  // namespace wz32
