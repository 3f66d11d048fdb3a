/*
 * Moves the records worth keeping out of the working copy and back in. The first pass walks the
 * record numbers and appends good records to run.scratch, counting them in run.salvaged; the
 * second reads that many from the scratch file and feeds them to the bulk loader. Between the two
 * the caller must empty the copy's blocks and open the engine again. Both passes go through the
 * engine's work areas, picked by record class.
 */
#include "tools/kelv/salvage.h"

#include <string>

#include "platform/os/io_status.h"
#include "shared/engine/bulk_loader.h"
#include "shared/engine/data_record.h"
#include "shared/engine/record_run.h"
#include "shared/records/person_record.h"
#include "tools/kelv/repair_rules.h"

namespace kelv {

namespace {

namespace hdr = engine::hdr;

constexpr int kStrangeRecordCode = 85;

// 0 the month record has an address, 1 it has none, 2 the lookup failed.
engine::Status monthRecordAddressed(engine::RecordEngine& e, int monthNumber) {
  const engine::Status found = e.Adres(monthNumber);
  // A lookup that works but yields no slot becomes kRefused, which is neither ok() nor failed():
  // the caller tests failed() first and otherwise drops just this person.
  if (!found.ok() || e.currentSlot() > 0) return found;
  return found.as(engine::Status::kRefused);
}

std::string droppedLine(int n, const engine::Block& record) {
  return std::to_string(n) + ": class " + std::to_string(engine::recordClass(record)) + ", key word 1 " +
         std::to_string(engine::keyWord(record, 1));
}

}  // namespace

engine::Status SalvageRecords(RepairRun& run) {
  engine::RecordEngine& e = run.engine;
  const records::SettingsRecords views(run.settings);
  const int monthOffset = views.parameters.monthRecordOffset();
  const int buffers = e.header().get(hdr::Buffers);
  const int groups = e.header().get(hdr::Groups);
  run.salvaged = 0;
  run.examined = 0;
  run.strange = 0;
  run.dropped.clear();
  // One summary at the end instead of a box for every damaged record.
  e.collectStrangeRecords(&run.dropped);
  // Takes the list away from the engine on every way out, early returns included.
  struct Restore {
    engine::RecordEngine& e;
    ~Restore() { e.collectStrangeRecords(nullptr); }
  } restore{e};
  engine::RecordRunWriter out(run.scratch);
  for (int n = e.header().get(hdr::MinKey); n <= e.header().get(hdr::MaxKey); ++n) {
    // ReadK may add a line to the list itself; growth since this point marks the number as
    // strange.
    const std::size_t strangeBefore = run.dropped.size();
    const engine::Status read = e.ReadK(n);
    if (run.dropped.size() > strangeBefore) {
      ++run.examined;
      ++run.strange;
    }
    // Only a short read by ReadK itself is passed over. It has to be tested before the general
    // failure below, which ends the salvage.
    if (read.failed() && read.op() == engine::kOpReadK && read.cause() == os::kIoShortRead) continue;
    if (read.failed()) return read.as(engine::Status::kRefused);
    if (!read.ok()) continue;
    ++run.examined;
    if (!IsSoundRecord(e.record(), n, buffers, groups)) {
      run.dropped.push_back(droppedLine(n, e.record()));
      continue;
    }
    const int recordClass = engine::recordClass(e.record());
    engine::Block& area = e.area(static_cast<std::size_t>(recordClass));
    if (recordClass == records::PersonRecord::kClass) {
      // With an offset of 1000, person 37 needs an address for record 1037.
      const engine::Status month = monthRecordAddressed(e, n + monthOffset);
      if (month.failed()) return month.as(engine::Status::kRefused);
      if (!month.ok()) {
        run.dropped.push_back(droppedLine(n, e.record()) + " (no month record)");
        continue;
      }
      ClearRepairedPersonFields(area);
    }
    if (const int status = out.append(area); status != os::kIoOk) return e.failure(status, engine::Status::kRefused);
    ++run.salvaged;
  }
  if (const int status = out.flush(); status != os::kIoOk) return e.failure(status, engine::Status::kRefused);
  return engine::Status::Done();
}

engine::Status ReloadRecords(RepairRun& run) {
  engine::RecordEngine& e = run.engine;
  // The working copy is ours alone: the records go in as one load.
  engine::BulkLoader loader(e);
  engine::RecordRunReader in(run.scratch, run.salvaged);
  for (int record = 1; record <= run.salvaged; ++record) {
    engine::Block block{};
    if (const int status = in.next(block); status != os::kIoOk) return e.failure(status, engine::Status::kRefused);
    const int recordClass = engine::recordClass(block);
    // The class indexes the work areas, so it is checked again after its trip through the file.
    if (recordClass < 1 || recordClass >= engine::kClassAreas)
      return e.failure(kStrangeRecordCode, engine::Status::kRefused);
    // The loader gets only number and class, so the record must already be in its area.
    e.area(static_cast<std::size_t>(recordClass)) = block;
    if (const engine::Status added = loader.add(engine::recordNumber(block), recordClass); !added.ok())
      return added.as(engine::Status::kRefused);
  }
  const engine::Status finished = loader.finish();
  return finished.as(finished.ok() ? engine::Status::kDone : engine::Status::kRefused);
}

}  // namespace kelv
