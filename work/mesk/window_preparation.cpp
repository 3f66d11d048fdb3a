#include "work/mesk/window_preparation.h"

#include "platform/kit/kit.h"
#include "platform/os/cp1251.h"
#include "shared/text/code_page.h"
#include "shared/text/field.h"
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

std::string FirmLine(const engine::RecordEngine& engine) {
  std::string firm = text::UnmaskFirmName(engine.header().get(engine::hdr::firmName));
  const std::string& name = engine.databaseName();
  std::string line = text::padRight(firm, 20) + " * " + name.substr(4, 2) + "." + std::to_string(engine.session.openYear);
  line = text::padRight(line, 100);
  text::DosToWinCyrillic(line);
  return line;
}

void PrepareInsuranceWindow(InsuranceEntry& entry) {
  kit::dialogSelect(kInsuranceDialog);
  kit::dialogColour(kMakerLabel, kit::rgb(90, 100, 200));
  kit::dialogPutString(kMakerLabel, "Zunta");
  kit::dialogPutString(kDummyField, " ");
  for (int line : {kHeaderLine, kAddressLine, kPageKeyLabel, kSpareLine}) kit::dialogClearField(line);
  const struct {
    int button;
    std::string text;
  } buttons[] = {
      {kNextButton, "F2-Следващ "_cp},      {kSaveButton, "F3-З а п и с "_cp}, {kInactiveButton, "F4-Неактивен "_cp},
      {kPrintButton, "F5-П е ч а т"_cp},     {kPreviousButton, "F7-Предишен "_cp}, {kListButton, "F9-Единичен"_cp},
      {kExitButton, "И з х о д"_cp},
  };
  for (const auto& b : buttons) kit::dialogPutString(b.button, b.text);
  kit::menuSetString(kListCommand, "Единичен"_cp, "F9");
  for (int line : {kDaysLine, kUnsavedLine, kInactiveLine}) kit::dialogClearField(line);
  kit::dialogColour(kUnsavedLine, kRed);
  kit::dialogColour(kInactiveLine, kRed);

  const SocialPageFields social = SocialFieldsOf(entry.edition);
  for (int field = social.firstCleared; field <= social.lastCleared; ++field) {
    if (field != social.typeCombo) kit::dialogClearField(field);
    kit::dialogColour(field, kit::kKeepColour, kSocialBack);
  }
  readOnlyBlue(social.employerSickDays);
  for (int label = kFirstLowerBlockLabel; label <= kLastLowerBlockLabel; ++label) {
    kit::dialogClearField(label);
    kit::dialogColour(label, kit::kKeepColour, kLowerBlockBack);
  }
  if (HidesTerminationCode(entry.edition)) {
    kit::dialogFieldState(kTerminationCodeLabel, kit::Hidden);
    kit::dialogFieldState(kTerminationCodeField, kit::Hidden);
  }
  for (const Caption& c : EditionCaptions(entry.edition)) kit::dialogPutString(c.label, c.text);

  if (!ShowsBenefitParts(entry.edition)) {
    for (int label : {kMaternityIncomeLabel, kBenefitBaseLabel}) kit::dialogClearField(label);
    kit::dialogFieldState(kMaternityIncomeField, kit::Hidden);
    kit::dialogFieldState(kBenefitBaseField, kit::Hidden);
  }
  for (int field = kHealthIncomeField; field <= kMonthlyTaxField; ++field) {
    kit::dialogClearField(field);
    kit::dialogColour(field, kit::kKeepColour, kHealthBack);
  }
  // The oldest edition lets 22.2 and 31А be typed.
  for (int field : {kEmployerHealthPercentField, kTaxableIncomeField}) readOnlyBlue(field);
  if (!ShowsBenefitParts(entry.edition))
    for (int field : {kPersonalHealthPercentField, kMonthlyTaxField}) readOnlyBlue(field);

  kit::dialogPutString(kFirmLine, FirmLine(entry.engine));
  kit::dialogSelect(kInsuranceDialog);
  kit::enableEvent(kit::FieldChanged);
  kit::enableEvent(kit::TabChanged);
  kit::dialogTabState(kPageTab, kSocialPage, 1);
  kit::dialogTabState(kPageTab, kHealthPage, 1);

  entry.navigationKey = kByList;
  entry.lockedPerson = -1;
  entry.calculator = kCalculatorNotStarted;
  entry.engine.setScanBackward(0);
  entry.currentPage = kSocialPage;
  entry.engine.setResultCode(0);
}

}  // namespace mesk
