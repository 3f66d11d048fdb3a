// The field cycle of the salary form: a field the user has left is taken,
// the month recomputed and every value shown again.
#pragma once

#include "work/tilo/salary_formation.h"

namespace tilo {

// A field of the form the user types in (no label, no push button).
bool IsSalaryEditField(int field);

// `AcceptSalaryField`: takes the text of `field` (nothing when it is
// read-only or no edit field of the form). True when it was taken; false when the
// value was refused, the current field then set back to `field` and what the
// user is to be told of the refusal in `why` (empty when a message was shown
// already).
bool AcceptSalaryField(SalaryFormation& form, int field, std::string* why = nullptr);

// `ShowSalaryRecord`: every stored and computed value into its field; net
// pay and income tax red when negative.
void ShowSalaryRecord(SalaryFormation& form);

// The field cycle after the field is read: recompute, show, mark unsaved when the field
// left shows other than its snapshot, take the new snapshot, move the focus.
void RedisplayAfter(SalaryFormation& form);

// The whole cycle for the field left.
void FieldCycle(SalaryFormation& form);

// The field Enter moves to from `field`: the next enabled one in the order
// of column 1, column 2, column 3 and back to the top.
int EnterTarget(int field, int previousTarget);

// The current field shows other than the text it had when it was entered.
bool CurrentFieldChanged(const SalaryFormation& form);

}  // namespace tilo
