#include "shared/person_form/exit.h"

#include "platform/kit/kit.h"

namespace person_form {

namespace {
// The drop of the locks is tried again while the engine fails, but not for
// ever: the main program empties the lock table when it is the only user.
constexpr int kUnlockAttempts = 20;
}  // namespace

int ExitPersonForm(PersonForm& form, bool error) {
  engine::RecordEngine& e = form.engine;
  if (error) e.ReportDbError(form.failure);
  if (e.isOpen()) {
    for (int attempt = 0; attempt < kUnlockAttempts; ++attempt)
      if (e.LockR(0, engine::kUnlockAllRecords).ok()) break;
  }
  form.calculator.end();
  if (e.isOpen()) e.EndP().ignore();
  kit::windowClose();
  return error ? 1 : 0;
}

}  // namespace person_form
