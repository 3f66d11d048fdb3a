/*
 * Prepares the main insurance window: clears and colours its fields, sets the captions and opens
 * both tab pages. The edition decides which field numbers the social page uses, which fields are
 * hidden and which captions are put. Whole ranges are treated first and single fields afterwards,
 * so the later steps can refine what the loops have set.
 */
#include "work/mesk/insurance_entry.h"

#include "platform/kit/kit.h"
#include "platform/os/cp1251.h"
#include "work/mesk/edition_rules.h"

namespace mesk {

using namespace cp1251::literals;

namespace {

const int kSocialBack = kit::rgb(175, 220, 210);
const int kLowerBlockBack = kit::rgb(125, 200, 180);
const int kHealthBack = kit::rgb(10, 255, 255);
const int kBlue = kit::rgb(0, 0, 255);
const int kRed = kit::rgb(255, 0, 0);

void readOnlyBlue(int field) {
  kit::dialogFieldState(field, kit::ReadOnly);
  kit::dialogColour(field, kBlue);
}

}  // namespace

void InsuranceEntry::prepareWindow() {
  for (int line : {kAddressLine, kPageKeyLabel, kSpareLine, kInactiveLine}) kit::dialogClearField(line);
  kit::dialogPutString(kPrintButton, "F5-П е ч а т"_cp);
  kit::menuSetString(kListCommand, "Единичен"_cp, "F9");
  kit::dialogColour(kInactiveLine, kRed);

  // The type combo lies within the range but is only coloured, so it keeps what it holds.
  const SocialPageFields social = SocialFieldsOf(edition);
  for (int field = social.firstCleared; field <= social.lastCleared; ++field) {
    if (field != social.typeCombo) kit::dialogClearField(field);
    kit::dialogColour(field, kit::kKeepColour, kSocialBack);
  }
  readOnlyBlue(social.employerSickDays);
  for (int label = kFirstLowerBlockLabel; label <= kLastLowerBlockLabel; ++label) {
    kit::dialogClearField(label);
    kit::dialogColour(label, kit::kKeepColour, kLowerBlockBack);
  }
  if (HidesTerminationCode(edition)) {
    kit::dialogFieldState(kTerminationCodeLabel, kit::Hidden);
    kit::dialogFieldState(kTerminationCodeField, kit::Hidden);
  }
  // Captions follow the clearing loops, which would blank a label put earlier within their ranges.
  for (const Caption& c : EditionCaptions(edition)) kit::dialogPutString(c.label, c.text);

  if (!ShowsBenefitParts(edition)) {
    for (int label : {kMaternityIncomeLabel, kBenefitBaseLabel}) kit::dialogClearField(label);
    kit::dialogFieldState(kMaternityIncomeField, kit::Hidden);
    kit::dialogFieldState(kBenefitBaseField, kit::Hidden);
  }
  // The loop needs the health page's fields to be numbered without a gap between these two.
  for (int field = kHealthIncomeField; field <= kMonthlyTaxField; ++field) {
    kit::dialogClearField(field);
    kit::dialogColour(field, kit::kKeepColour, kHealthBack);
  }
  // The oldest edition lets 22.2 and 31А be typed.
  for (int field : {kEmployerHealthPercentField, kTaxableIncomeField}) readOnlyBlue(field);
  if (!ShowsBenefitParts(edition))
    for (int field : {kPersonalHealthPercentField, kMonthlyTaxField}) readOnlyBlue(field);

  kit::enableEvent(kit::TabChanged);
  kit::dialogTabState(kPageTab, kSocialPage, 1);
  kit::dialogTabState(kPageTab, kHealthPage, 1);
  // Kept in step with the page the window opens on, since ShowPage selects the page from
  // currentPage.
  currentPage = kSocialPage;
}

}  // namespace mesk
