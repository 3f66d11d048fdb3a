/*
 * Moves the persons across in two passes, one on each side of the switch from the current database
 * to the new one. The first pass works in the engine's person and month work areas, changes them
 * in place and appends them to the carry-over file as a pair. The second reads the pairs back and
 * hands them to the bulk loader. The count in next.persons joins the passes: it tells the second
 * how many records to expect, so the first must have finished.
 */
#include "tools/brav/carry_over.h"

#include <algorithm>

#include "platform/os/io_status.h"
#include "shared/engine/bulk_loader.h"
#include "shared/engine/data_record.h"
#include "shared/engine/record_run.h"
#include "shared/payroll_io/compute_person_month.h"

namespace brav {

namespace {

namespace hdr = engine::hdr;

// A successful read is not enough: the record must also be of person class, hold number n itself
// and have a first key word from 1 to the header's Groups.
bool isCarriedPerson(const engine::RecordEngine& e, int n) {
  const engine::Block& r = e.record();
  const int storedClass = engine::recordClass(r);
  const int kind = engine::keyWord(r, 1);
  return storedClass == records::PersonRecord::kClass && storedClass <= e.header().get(hdr::Buffers) &&
         engine::recordNumber(r) == n && kind >= 1 && kind <= e.header().get(hdr::Groups);
}

}  // namespace

engine::Status CollectPersons(NextMonth& next, os::RecordFile& carryOver) {
  engine::RecordEngine& e = next.engine;
  const records::SettingsRecords views(next.settings);
  const int monthOffset = views.parameters.monthRecordOffset();
  const int sickRow = views.parameters.employerSickRow();
  next.persons = 0;
  engine::RecordRunWriter out(carryOver);
  for (int n = e.header().get(hdr::MinKey); n <= e.header().get(hdr::MaxKey); ++n) {
    if (!e.ReadK(n).ok() || !isCarriedPerson(e, n)) continue;
    const engine::Block person = e.area(records::PersonRecord::kClass);
    // A record of another class at the month number would land in another
    // work area: only a month record of this person's number is taken.
    const int monthNumber = n + monthOffset;
    if (!e.ReadK(monthNumber).ok() || engine::recordClass(e.record()) != records::PersonMonthRecord::kClass) continue;
    // Puts back person n as it was before the month read, so the computation and the views below
    // start from it whatever that read left in the area.
    e.area(records::PersonRecord::kClass) = person;

    payroll_io::ComputePersonMonth(e, next.settings, next.results);
    records::PersonRecord carriedPerson(e.area(records::PersonRecord::kClass));
    records::PersonMonthRecord carriedMonth(e.area(records::PersonMonthRecord::kClass));
    CarryPersonOver(carriedPerson, carriedMonth, views.payItemTables, sickRow, next.newPeriod);

    for (int i = 0; i < 2; ++i) {
      if (const int status = out.append(e.area(static_cast<std::size_t>(i + 1))); status != os::kIoOk)
        return e.failure(status, engine::Status::kRefused);
    }
    // Counted after both appends, so 3 persons mean exactly 6 records for LoadPersons to read.
    ++next.persons;
  }
  if (const int status = out.flush(); status != os::kIoOk) return e.failure(status, engine::Status::kRefused);
  return engine::Status::Done();
}

engine::Status LoadPersons(NextMonth& next, const os::RecordFile& carryOver) {
  engine::RecordEngine& e = next.engine;
  // The working copy is ours alone: the records go in as one load.
  engine::BulkLoader loader(e);
  engine::RecordRunReader in(carryOver, 2 * next.persons);
  for (int record = 1; record <= 2 * next.persons; ++record) {
    engine::Block block{};
    if (const int status = in.next(block); status != os::kIoOk) return e.failure(status, engine::Status::kRefused);
    const int recordClass = engine::recordClass(block);
    // The class read from the file becomes an array index below, so it is checked first.
    if (recordClass < 1 || recordClass >= engine::kClassAreas)
      return e.failure(engine::kStrangeRecord, engine::Status::kRefused);
    // The loader is given just a number and a class, so the record has to be in the work area of
    // its class before add.
    e.area(static_cast<std::size_t>(recordClass)) = block;
    if (const engine::Status added = loader.add(engine::recordNumber(block), recordClass); !added.ok())
      return added.as(engine::Status::kRefused);
  }
  const engine::Status finished = loader.finish();
  return finished.as(finished.ok() ? engine::Status::kDone : engine::Status::kRefused);
}

}  // namespace brav
