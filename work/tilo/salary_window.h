// Dialog 58050, the salary form, and the menu of tilo: the numbers of its
// fields, buttons and commands.
#pragma once

namespace tilo {

inline constexpr int kSalaryDialog = 58050;
inline constexpr int kSalaryMenu = 58001;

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

inline constexpr int kHeaderLine = 56011;
inline constexpr int kSnapshotCopy = 56012;
inline constexpr int kDaysLine = 56013;
inline constexpr int kUnsavedLine = 56014;
inline constexpr int kInactiveLine = 56015;
inline constexpr int kDummyField = 56060;
inline constexpr int kMakerLabel = 56061;
inline constexpr int kFirmLine = 56080;
inline constexpr int kAccrualHeading = 58061;
inline constexpr int kCompensationHeading = 58062;
inline constexpr int kDeductionHeading = 58063;

// Push buttons.
inline constexpr int kEnterButton = 1;
inline constexpr int kEscButton = 2;
inline constexpr int kExitButton = 8;
inline constexpr int kNextButton = 58072;      // F2
inline constexpr int kSaveButton = 58073;      // F3
inline constexpr int kInactiveButton = 58074;  // F4
inline constexpr int kShowButton = 58075;      // F5
inline constexpr int kPreviousButton = 58077;  // F7
inline constexpr int kListButton = 58079;      // F9

// Menu commands; 58012..58019 become the push button command + 60.
inline constexpr int kExitCommand = 58002;
inline constexpr int kCalculatorCommand = 58005;
inline constexpr int kFirstButtonCommand = 58012;
inline constexpr int kLastButtonCommand = 58019;
inline constexpr int kInactiveCommand = 58014;
inline constexpr int kListCommand = 58019;
inline constexpr int kCommandToButton = 60;

}  // namespace tilo
