// Dialog 58050, the salary form, and the menu of tilo: the numbers of its
// fields, buttons and commands.
#pragma once

#include "shared/person_form/form_window.h"

namespace tilo {

using namespace person_form;

inline constexpr int kSalaryDialog = kFormDialog;
inline constexpr int kSalaryMenu = kFormMenu;

// Item k = 1..51: quantity field kQuantityField + k, amount field kAmountField + k.
inline constexpr int kQuantityField = 58200;
inline constexpr int kAmountField = 58300;
inline constexpr int kAccrualNameLabel = 58100;       // + r, r = 1..24
inline constexpr int kCompensationNameLabel = 58124;  // + r
inline constexpr int kDeductionNameLabel = 58148;     // + r

// Column 1, rows 1..7.
inline constexpr int kBaseSalaryField = 58294;
inline constexpr int kHoursField = 58295;
inline constexpr int kFirstDaysField = 58296;  // day counts 1..3: 58296..58298
inline constexpr int kItem1DaysField = 58297;
inline constexpr int kPercentageField = 58299;
inline constexpr int kBasicPayField = 58300;
inline constexpr int kItem1AmountField = 58301;
inline constexpr int kPercentBonusField = 58370;
// Computed totals 58361..58369 (column 2 rows 14..24, column 3 row 24).
inline constexpr int kExtraAccrualsField = 58361;
inline constexpr int kGrossPayField = 58362;
inline constexpr int kEmployerHealthField = 58363;
inline constexpr int kEmployerSocialField = 58364;
inline constexpr int kTeachersFundField = 58365;
inline constexpr int kAlwaysZeroField = 58366;
inline constexpr int kDeductionsTotalField = 58367;
inline constexpr int kNetPayField = 58368;
inline constexpr int kIncomeTaxField = 58369;
inline constexpr int kLastAmountField = 58351;

// Lines of the main dialog besides the frame's.
inline constexpr int kAccrualHeading = 58061;
inline constexpr int kCompensationHeading = 58062;
inline constexpr int kDeductionHeading = 58063;

inline constexpr int kShowButton = 58075;  // F5

// Menu commands 58012..58019 become the push button command + 60.
inline constexpr int kFirstButtonCommand = 58012;
inline constexpr int kLastButtonCommand = 58019;

}  // namespace tilo
