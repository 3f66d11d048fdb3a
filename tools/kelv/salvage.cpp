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
int monthRecordAddressed(engine::RecordEngine& e, int monthNumber) {
  const engine::Status found = e.Adres(monthNumber);
  if (found != 0) return found.outcome();
  return e.currentSlot() > 0 ? 0 : 1;
}

std::string droppedLine(int n, const engine::Block& record) {
  return std::to_string(n) + ": class " + std::to_string(engine::recordClass(record)) + ", key word 1 " +
         std::to_string(engine::keyWord(record, 1));
}

}  // namespace

int SalvageRecords(RepairRun& run) {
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
  struct Restore {
    engine::RecordEngine& e;
    ~Restore() { e.collectStrangeRecords(nullptr); }
  } restore{e};
  engine::RecordRunWriter out(run.scratch);
  for (int n = e.header().get(hdr::MinKey); n <= e.header().get(hdr::MaxKey); ++n) {
    const std::size_t strangeBefore = run.dropped.size();
    const engine::Status read = e.ReadK(n);
    if (run.dropped.size() > strangeBefore) {
      ++run.examined;
      ++run.strange;
    }
    if (read == 2 && e.opCode() == engine::kOpReadK && e.resultCode() == os::kIoShortRead) {
      e.setResultCode(0);
      continue;
    }
    if (read == 2) return 1;
    if (read != 0) continue;
    ++run.examined;
    if (!IsSoundRecord(e.record(), n, buffers, groups)) {
      run.dropped.push_back(droppedLine(n, e.record()));
      continue;
    }
    const int recordClass = engine::recordClass(e.record());
    engine::Block& area = e.area(static_cast<std::size_t>(recordClass));
    if (recordClass == records::PersonRecord::kClass) {
      const int month = monthRecordAddressed(e, n + monthOffset);
      if (month == 2) return 1;
      if (month != 0) {
        run.dropped.push_back(droppedLine(n, e.record()) + " (no month record)");
        continue;
      }
      ClearRepairedPersonFields(area);
    }
    if (const int status = out.append(area); status != os::kIoOk) {
      e.setResultCode(status);
      return 1;
    }
    ++run.salvaged;
  }
  if (const int status = out.flush(); status != os::kIoOk) {
    e.setResultCode(status);
    return 1;
  }
  return 0;
}

int ReloadRecords(RepairRun& run) {
  engine::RecordEngine& e = run.engine;
  // The working copy is ours alone: the records go in as one load.
  engine::BulkLoader loader(e);
  engine::RecordRunReader in(run.scratch, run.salvaged);
  for (int record = 1; record <= run.salvaged; ++record) {
    engine::Block block{};
    if (const int status = in.next(block); status != os::kIoOk) {
      e.setResultCode(status);
      return 1;
    }
    const int recordClass = engine::recordClass(block);
    if (recordClass < 1 || recordClass >= engine::kClassAreas) {
      e.setResultCode(kStrangeRecordCode);
      return 1;
    }
    e.area(static_cast<std::size_t>(recordClass)) = block;
    if (loader.add(engine::recordNumber(block), recordClass) != 0) return 1;
  }
  return loader.finish() == 0 ? 0 : 1;
}

}  // namespace kelv
