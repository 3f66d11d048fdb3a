// Dialog 58050, the insurance form, with its two tab pages, and the menu of
// mesk: the numbers of its fields, buttons and commands.
#pragma once

#include "shared/person_form/form_window.h"

namespace mesk {

using namespace person_form;

inline constexpr int kInsuranceDialog = kFormDialog;
inline constexpr int kInsuranceMenu = kFormMenu;
inline constexpr int kPageTab = 58053;
inline constexpr int kSocialPage = 58051;  // indicators 12 to 30
inline constexpr int kHealthPage = 58052;  // indicators 17 to 34

// Page 58051.
inline constexpr int kInsuredTypeCombo = 58200;
inline constexpr int kWorkTimeCode1Field = 58201;
inline constexpr int kWorkTimeCode2Field = 58202;
inline constexpr int kFirstStartDayField = 58203;  // start days 1..5: 58203..58207
inline constexpr int kFirstStopDayField = 58208;   // stop days 1..5: 58208..58212
inline constexpr int kTerminationCodeField = 58213;
inline constexpr int kInsuredDaysCodeField = 58214;
inline constexpr int kCode3Field = 58215;
inline constexpr int kCode4Field = 58216;
inline constexpr int kFirstInsuredDaysField = 58217;  // 16.1..16.5: 58217..58221
inline constexpr int kEmployerSickDaysField = 58222;  // 16.A
inline constexpr int kWorkedHoursField = 58223;       // 16.7
inline constexpr int kOvertimeHoursField = 58224;     // 16.8
inline constexpr int kLastSocialField = 58225;
inline constexpr int kTerminationCodeLabel = 58113;
inline constexpr int kFirstSocialLabel = 58101;      // the captions of the page, one a row
inline constexpr int kFirstLowerBlockLabel = 58226;  // 58226..58240
inline constexpr int kLastLowerBlockLabel = 58240;

// Page 58052.
inline constexpr int kFirstHealthLabel = 58151;            // the captions of the page, one a row
inline constexpr int kHealthIncomeField = 58251;           // 24
inline constexpr int kEmployerHealthPercentField = 58252;  // 22.1
inline constexpr int kPersonalHealthPercentField = 58253;  // 22.2
inline constexpr int kBenefitsHealthIncomeField = 58254;   // 17
inline constexpr int kMaternityIncomeField = 58255;        // 17.1
inline constexpr int kBenefitBaseField = 58256;            // 17.2
inline constexpr int kBenefitsHealthPercentField = 58257;  // 18
inline constexpr int kHealthOnlyIncomeField = 58258;       // 27
inline constexpr int kHealthOnlyPercentField = 58259;      // 28
inline constexpr int kGrossPayField = 58260;               // 29
inline constexpr int kTaxableIncomeField = 58261;          // 31
inline constexpr int kVoluntaryPensionField = 58262;       // 32
inline constexpr int kVoluntaryHealthField = 58263;        // 33
inline constexpr int kNetPayField = 58264;                 // 34
inline constexpr int kMonthlyTaxField = 58265;             // 31А
inline constexpr int kLastHealthField = 58266;
inline constexpr int kMaternityIncomeLabel = 58155;
inline constexpr int kBenefitBaseLabel = 58156;

// Lines of the main dialog besides the frame's.
inline constexpr int kAddressLine = 58061;
inline constexpr int kPageKeyLabel = 58062;
inline constexpr int kSpareLine = 58063;

inline constexpr int kPrintButton = 58075;  // F5

// Menu commands besides the frame's; 58012, 58013, 58014, 58017 and 58019
// become the push button command + 60.
inline constexpr int kNextCommand = 58012;
inline constexpr int kSaveCommand = 58013;
inline constexpr int kPrintCommand = 58015;
inline constexpr int kPageCommand = 58016;
inline constexpr int kPreviousCommand = 58017;

}  // namespace mesk
