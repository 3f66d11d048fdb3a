// F3 and F4: the person shown written back, marked active for the salary
// (F3) or not (F4), and inactive for the insurance data either way.
#pragma once

#include "work/tilo/salary_formation.h"

namespace tilo {

// Continue when both records are written; ErrorExit on a failed write.
Flow SavePerson(SalaryFormation& form, bool active);

}  // namespace tilo
