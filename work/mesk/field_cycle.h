// The field cycle of the insurance form: a field the user has left is taken,
// every value shown again, and the unsaved mark follows what changed.
#pragma once

#include <string>
#include <string_view>

#include "work/mesk/insurance_entry.h"

namespace mesk {

// A control of one of the two pages.
bool IsPageField(int field);

// `AcceptInsuranceField`: takes the text of `field` on `page` (nothing when
// it is read-only, hidden or no field of the page). True when taken; false
// when refused, the current field then set back to `field`.
bool AcceptInsuranceField(InsuranceEntry& entry, int page, int field);

// `ShowInsuranceRecord`: the display rules of the insured type applied to
// the stored values, and every value of both pages shown.
void ShowInsuranceRecord(InsuranceEntry& entry);

// Shows the record, marks the person unsaved when the field left shows other
// than it did when it was entered, takes the entered text and the snapshot of
// the current field and moves the focus.
void FieldCycle(InsuranceEntry& entry);

// The field Enter moves to from `field` in the pages of `edition`.
int EnterTarget(int field, payroll::Edition edition);

}  // namespace mesk
