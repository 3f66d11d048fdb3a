/*
 * Prepares the fields of the salary form from the pay-item tables: names, colours, and which
 * fields are open, locked or hidden. It works in layers, and later steps override earlier ones, so
 * their order matters. First the whole range is opened for input, then the item types restrict it,
 * then the compensation rows are opened again and the contribution rows locked.
 */
#include "work/tilo/salary_formation.h"

#include <string>

#include "platform/kit/kit.h"
#include "platform/os/cp1251.h"

namespace tilo {

using namespace cp1251::literals;
using records::PayItemList;

namespace {

const int kInputBack = kit::rgb(175, 220, 210);
const int kComputedBack = kit::rgb(125, 200, 180);
const int kBlue = kit::rgb(0, 0, 255);

}  // namespace

void SalaryFormation::prepareWindow() {
  const records::SettingsRecords views(settings);
  const records::PayItemTables& items = views.payItemTables;

  kit::dialogPutString(kShowButton, "F5-Покажи"_cp);
  kit::menuSetString(kListCommand, "Избор от списъка"_cp, "F9");
  kit::dialogPutString(kAccrualHeading, "Начисления          |   сума"_cp);
  kit::dialogPutString(kCompensationHeading, "Обезщетения     дни |   сума"_cp);
  kit::dialogPutString(kDeductionHeading, "Удръжки             |   сума"_cp);

  for (int r = 1; r <= records::PayItemTables::kLines; ++r) {
    kit::dialogPutString(kAccrualNameLabel + r, items.name(PayItemList::Accruals, r));
    kit::dialogPutString(kCompensationNameLabel + r, items.name(PayItemList::Compensations, r));
    kit::dialogPutString(kDeductionNameLabel + r, items.name(PayItemList::Deductions, r));
  }
  // These rows become separator lines. This has to follow the loop above, which would otherwise
  // write item names over them.
  for (int r : {15, 17, 22}) kit::dialogPutString(kCompensationNameLabel + r, std::string(33, '='));

  // The range 58294 to 58351 takes in column 1 and the amount fields of all 51 items; the quantity
  // fields are handled in the next loop.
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
    // Type 0 hides the item altogether. Types 2 to 12 take a quantity and show the amount locked
    // in blue. Type 1 keeps the open amount field from the loop above and a hidden quantity.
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
    const int r = engine.header().get(row);
    // Deduction row r is item 28 + r. Without this test a row number of 0 would lock item 28,
    // which is no deduction.
    if (r < 1 || r > records::PersonMonthRecord::kDeductionRows) continue;
    kit::dialogFieldState(kQuantityField + 28 + r, kit::ReadOnly);
    kit::dialogColour(kQuantityField + 28 + r, kBlue);
    kit::dialogFieldState(kAmountField + 28 + r, kit::ReadOnly);
  }
  for (int field = kExtraAccrualsField; field <= kPercentBonusField; ++field)
    kit::dialogColour(field, kit::kKeepColour, kComputedBack);
  // This field lies in the range given the input colour above, so it is coloured again here.
  kit::dialogColour(kBasicPayField, kit::kKeepColour, kComputedBack);
  currentField = kBaseSalaryField;
}

}  // namespace tilo
