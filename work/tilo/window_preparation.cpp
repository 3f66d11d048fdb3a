#include "work/tilo/window_preparation.h"

#include <string>

#include "platform/kit/kit.h"
#include "platform/os/cp1251.h"
#include "shared/text/code_page.h"
#include "shared/text/field.h"

namespace tilo {

using namespace cp1251::literals;
using records::PayItemList;

namespace {

const int kInputBack = kit::rgb(175, 220, 210);
const int kComputedBack = kit::rgb(125, 200, 180);
const int kBlue = kit::rgb(0, 0, 255);
const int kRed = kit::rgb(255, 0, 0);

struct ButtonText {
  int button;
  std::string text;
};

}  // namespace

std::string FirmLine(const engine::RecordEngine& engine) {
  std::string firm = text::UnmaskFirmName(engine.header().get(engine::hdr::firmName));
  const std::string& name = engine.databaseName();
  std::string line = firm + " * " + name.substr(4, 2) + "." + std::to_string(engine.session.openYear);
  line = text::padRight(line, 100);
  text::DosToWinCyrillic(line);
  return line;
}

void PrepareSalaryWindow(SalaryFormation& form) {
  kit::dialogSelect(kSalaryDialog);
  const records::SettingsRecords views(form.settings);
  const records::PayItemTables& items = views.payItemTables;

  kit::dialogColour(kMakerLabel, kit::rgb(90, 100, 200));
  kit::dialogPutString(kMakerLabel, "Zunta");
  kit::dialogPutString(kDummyField, " ");
  kit::dialogClearField(kHeaderLine);
  const ButtonText buttons[] = {
      {kNextButton, "F2-Следващ "_cp},   {kSaveButton, "F3-З а п и с "_cp}, {kInactiveButton, "F4-Неактивен "_cp},
      {kShowButton, "F5-Покажи"_cp},     {kPreviousButton, "F7-Предишен "_cp}, {kListButton, "F9-Единичен"_cp},
      {kExitButton, "И з х о д"_cp},
  };
  for (const ButtonText& b : buttons) kit::dialogPutString(b.button, b.text);
  kit::menuSetString(kListCommand, "Избор от списъка"_cp, "F9");
  kit::dialogPutString(kAccrualHeading, "Начисления          |   сума"_cp);
  kit::dialogPutString(kCompensationHeading, "Обезщетения     дни |   сума"_cp);
  kit::dialogPutString(kDeductionHeading, "Удръжки             |   сума"_cp);

  for (int r = 1; r <= records::PayItemTables::kLines; ++r) {
    kit::dialogPutString(kAccrualNameLabel + r, items.name(PayItemList::Accruals, r));
    kit::dialogPutString(kCompensationNameLabel + r, items.name(PayItemList::Compensations, r));
    kit::dialogPutString(kDeductionNameLabel + r, items.name(PayItemList::Deductions, r));
  }
  for (int r : {15, 17, 22}) kit::dialogPutString(kCompensationNameLabel + r, std::string(33, '='));

  for (int field = kBaseSalaryField; field <= kLastAmountField; ++field) {
    kit::dialogClearField(field);
    kit::dialogColour(field, kit::kKeepColour, kInputBack);
    kit::dialogFieldState(field, kit::Enabled);
  }
  for (int k = 1; k <= records::kPayItems; ++k) {
    const int quantity = kQuantityField + k, amount = kAmountField + k;
    kit::dialogClearField(quantity);
    kit::dialogColour(quantity, kit::kKeepColour, kInputBack);
    kit::dialogFieldState(quantity, kit::Hidden);
    const int type = items.calcMethod(k);
    if (type == 0) {
      kit::dialogFieldState(amount, kit::Hidden);
    } else if (type >= 2 && type <= 12) {
      kit::dialogFieldState(quantity, kit::Enabled);
      kit::dialogFieldState(amount, kit::ReadOnly);
      kit::dialogColour(amount, kBlue);
    }
  }
  // Compensation rows 1-6 take their days and their amount, whatever the type.
  for (int k = 16; k <= 21; ++k) {
    kit::dialogFieldState(kQuantityField + k, kit::Enabled);
    kit::dialogFieldState(kAmountField + k, kit::Enabled);
  }
  // The personal contributions are the personnel register's to set.
  for (engine::Int16Field row : {engine::hdr::healthContributionRow, engine::hdr::socialContributionRow,
                                 engine::hdr::pensionContributionRow, engine::hdr::socialExpensesRow}) {
    const int r = form.engine.header().get(row);
    if (r < 1 || r > records::PersonMonthRecord::kDeductionRows) continue;
    kit::dialogFieldState(kQuantityField + 28 + r, kit::ReadOnly);
    kit::dialogColour(kQuantityField + 28 + r, kBlue);
    kit::dialogFieldState(kAmountField + 28 + r, kit::ReadOnly);
  }
  for (int field = kExtraAccrualsField; field <= kPercentBonusField; ++field)
    kit::dialogColour(field, kit::kKeepColour, kComputedBack);
  kit::dialogColour(kBasicPayField, kit::kKeepColour, kComputedBack);

  kit::dialogClearField(kDaysLine);
  kit::dialogClearField(kUnsavedLine);
  kit::dialogColour(kUnsavedLine, kRed);
  kit::dialogPutString(kFirmLine, FirmLine(form.engine));

  kit::enableEvent(kit::FieldChanged);
  kit::dialogSelect(kSalaryDialog);
  form.navigationKey = kByList;
  form.lockedPerson = -1;
  form.calculator = kCalculatorNotStarted;
  form.currentField = kBaseSalaryField;
  form.engine.setScanBackward(0);
  form.engine.setResultCode(0);
}

}  // namespace tilo
