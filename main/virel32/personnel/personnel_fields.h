// The fields of the personnel register's dialog 56010 as rules over the
// person and month work areas: what a text typed into a field changes, what
// each field shows, and the checks and settings of a save. No window is
// touched here, so the rules are tested as tables.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "shared/engine/period_header.h"
#include "shared/records/person_month_record.h"
#include "shared/records/person_record.h"

namespace virel32 {

// Dialog 56010 and its controls.
inline constexpr int kPersonnelDialog = 56010;
inline constexpr int kPersonnelTitleLine = 56011;
inline constexpr int kPersonnelFirmLine = 56080;
inline constexpr int kPersonnelMaker = 56061;
inline constexpr int kPersonnelSaveButton = 56073;
inline constexpr int kPersonnelLeaveButton = 8;
inline constexpr int kNoField = 56060;
inline constexpr int kNumberField = 58300;
inline constexpr int kEgnField = 58301;
inline constexpr int kFirstNameField = 58302;
inline constexpr int kMiddleNameField = 58303;
inline constexpr int kFamilyNameField = 58304;
inline constexpr int kRegionField = 58305;
inline constexpr int kPostalCodeField = 58306;
inline constexpr int kTownField = 58307;
inline constexpr int kStreetField = 58308;
inline constexpr int kBankAccountField = 58309;
inline constexpr int kBankCombo = 58310;
inline constexpr int kPositionField = 58311;
inline constexpr int kMinIncomeField = 58312;
inline constexpr int kMaxIncomeField = 58313;
inline constexpr int kPaymentCodeField = 58314;
inline constexpr int kTaxCodeField = 58315;
inline constexpr int kActivityCodeField = 58316;
inline constexpr int kProfessionGroupField = 58317;
// The percentages: the employer column by row, then the personal column.
inline constexpr int kEmployerPensionField = 58318;
inline constexpr int kProfessionalFundField = 58319;
inline constexpr int kUniversalFundField = 58320;
inline constexpr int kTeachersFundField = 58321;
inline constexpr int kEmployerHealthField = 58322;
inline constexpr int kIllnessField = 58323;
inline constexpr int kAccidentField = 58324;
inline constexpr int kUnemploymentField = 58325;
inline constexpr int kGuaranteeFundField = 58326;
inline constexpr int kEmployerSocialExpensesField = 58327;
inline constexpr int kPersonalPensionField = 58328;
inline constexpr int kPersonalUniversalFundField = 58329;
inline constexpr int kPersonalHealthField = 58330;
inline constexpr int kPersonalSocialExpensesField = 58331;
inline constexpr int kFirstPercentField = kEmployerPensionField;
inline constexpr int kLastPercentField = kPersonalSocialExpensesField;
inline constexpr int kIncomeCodeField = 58332;
inline constexpr int kGroupField = 58501;  // 58501..58503: key classes 1..3
inline constexpr int kShopField = 58502;
inline constexpr int kAccountField = 58503;
inline constexpr int kDisabledBox = 58504;
inline constexpr int kOutsideDecl6Box = 58505;
inline constexpr int kLeftBox = 58506;
inline constexpr int kForeignerBox = 58507;
inline constexpr int kCheckDigitLine = 58600;
inline constexpr int kFirstLabel = 58601;  // 58601..58620
inline constexpr int kEgnLabel = 58602;
inline constexpr int kPaymentCodeNote = 58621;
inline constexpr int kTaxCodeNote = 58622;
inline constexpr int kLeftLabel = 58623;
inline constexpr int kForeignerLabel = 58624;
inline constexpr int kPercentHeading = 58630;
inline constexpr int kFirstPercentLabel = 58631;  // 58631..58640

// The person record's percentage behind field 58318..58331.
const records::FieldLayout& PercentField(int field);

// Applies the text typed into `field` (not the personal number, the key
// names or the check boxes) to the two records. A text that does not read as
// the field requires leaves the stored value as it was. False when the field
// has no rule here.
bool TakePersonField(int field, std::string_view typed, records::PersonRecord person, records::PersonMonthRecord month);

// Applies the state of check box 58504..58507.
void TakeCheckBox(int field, bool on, records::PersonRecord person, records::PersonMonthRecord month);

struct FieldText {
  int field;
  std::string text;
};

// The texts of every edit field, as the person and month record hold them
// (58300 shows `linom`; the key names and the check boxes are not here).
std::vector<FieldText> PersonFieldTexts(int linom, const records::PersonRecord& person,
                                        const records::PersonMonthRecord& month);

// The check-digit warning of 58600: empty for a valid number, else "Грешка - "
// and the number with the check digit it should have (an unreadable text as
// typed). EGN, or LNCH when the foreigner flag is set.
std::string CheckDigitWarning(std::string_view egn, bool foreigner);

// Texts of the check boxes as they are set.
std::string DisabledBoxText(bool on);
std::string OutsideDecl6BoxText(bool on);
std::string YesNoBoxText(bool on);

// The settings of a save, before its checks: the bank row (0 without an
// account) and the personal percentages copied into the deduction rows of
// the month record that the header names.
void PrepareSave(int bankChoice, const engine::PeriodHeader& header, records::PersonRecord person,
                 records::PersonMonthRecord month);

// Whether the person may be saved: employer pension percentage not negative,
// minimumInsurableIncome not above maximumInsurableIncome, group, shop and
// account chosen, a first name.
bool PersonIsCorrect(const records::PersonRecord& person);

// The marks of a saved person: both activity words 0; kind K and mark "  ",
// or K + 5 and "@ " when he has left.
void MarkSaved(int kindBase, records::PersonRecord person);

// A new person numbered `linom` (month record `monthNumber`) in zeroed areas.
void SetUpNewPerson(int linom, int monthNumber, int kindBase, records::PersonRecord person,
                    records::PersonMonthRecord month);

}  // namespace virel32
