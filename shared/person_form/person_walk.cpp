#include "shared/person_form/person_walk.h"

#include "platform/kit/kit.h"
#include "platform/os/cp1251.h"
#include "shared/engine/data_record.h"
#include "shared/person_form/form_window.h"
#include "shared/personcard/person_card.h"
#include "shared/picklist/pick_list.h"
#include "shared/record_io/person_io.h"

namespace person_form {

using namespace cp1251::literals;

namespace {

constexpr int kListWidth = 56;
// A release that the engine refuses for a moment is tried again, a bounded
// number of times.
constexpr int kReleaseAttempts = 100;
constexpr int kMissingRecord = 80;
// The navigation key of a button is its number less this.
constexpr int kButtonToKey = 58070;

Flow releaseLocked(PersonForm& form) {
  engine::Status r;
  for (int attempt = 0; attempt < kReleaseAttempts; ++attempt) {
    r = form.engine.LockR(form.lockedPerson, engine::kUnlockRecord);
    if (r.ok()) {
      form.lockedPerson = -1;
      return Flow::Continue;
    }
    if (r.failed()) break;
  }
  return form.errorExit(r);
}

}  // namespace

namespace {
engine::Status FormRecordStatus(const engine::RecordEngine& e, const engine::Status& r, int expectedClass) {
  if (r.refused() || (r.ok() && expectedClass > 0 && engine::recordClass(e.record()) != expectedClass))
    return engine::Status::Failed(r.cause() + kMissingRecord, r.op());
  return r;
}
}  // namespace

engine::Status ReadFormRecords(engine::RecordEngine& e, int first, int firstClass, int second, int secondClass) {
  const engine::Status r = e.ReadKBoth(first, firstClass, second);
  return FormRecordStatus(e, r, e.currentNumber() == second ? secondClass : firstClass);
}

Flow ChoosePerson(PersonForm& form) {
  engine::RecordEngine& e = form.engine;
  const int kind = record_io::KindBase(e);
  int laps = 0;
  for (;;) {
    if (form.navigationKey == kByList) {
      // The list may stay open for long: the person left is let go first.
      if (releaseLocked(form) != Flow::Continue) return Flow::ErrorExit;
      e.setKeyScanValid(0);
      form.currentPerson =
          picklist::PickRecordByKeys(kind, kind, kind, 1, kListWidth, 0, "Изберете лице"_cp,
                                     personcard::PersonCardView(e, form.settings, form.results, form.channel), e,
                                     form.pickListMemory, form.listForm());
      kit::dialogSelect(kFormDialog);
    } else {
      const engine::Status r = record_io::NextPersonByKeys(e, kind, kind, kind, 1);
      if (r.failed()) return form.errorExit(r);
      if (r.refused()) {
        // The scan starts again from the other end; a second lap without a
        // person that can be shown ends in the list.
        if (++laps >= 2) form.navigationKey = kByList;
        continue;
      }
      form.currentPerson = engine::recordNumber(e.record());
    }
    if (form.currentPerson == 0) return releaseLocked(form) == Flow::Continue ? Flow::Exit : Flow::ErrorExit;

    // The person left is let go and the next one taken in one lock cycle.
    e.setScanStart(form.currentPerson);
    const engine::Status locked = e.MoveRecordLock(form.lockedPerson, form.currentPerson);
    if (locked.failed()) return form.errorExit(locked);
    form.lockedPerson = -1;
    // Held by another user (the engine has said so): go on past the person.
    // Only a lock this run holds is remembered, so the next release never
    // touches another user's lock.
    if (locked.refused()) continue;
    form.lockedPerson = form.currentPerson;

    const Flow read = form.readPerson();
    if (read == Flow::NextPerson) continue;
    return read;
  }
}

Flow RequestPerson(PersonForm& form, int button) {
  form.navigationKey = button - kButtonToKey;
  form.engine.setScanBackward(form.navigationKey == kByPrevious ? 1 : 0);
  return Flow::NextPerson;
}

}  // namespace person_form
