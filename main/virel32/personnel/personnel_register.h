// The personnel register: appointing a new person, changing a person's data
// and deleting a person, always the person record and its month record
// together, in dialog 56010.
#pragma once

#include "main/virel32/main_program.h"

namespace virel32 {

enum class PersonnelMode : int { Add = 1, Change = 2, Delete = 3 };

// `EditPersonnel`: runs the register in `mode` on the open database and the
// settings records in memory; selects `callerDialog` again at the end.
// A new person's number stays reserved from its offer until it is saved or
// given back at the end; a chosen person stays locked against other users
// until the end.
void EditPersonnel(MainProgram& p, int callerDialog, int mode);

}  // namespace virel32
