// The carried persons on their way from the current database to the new one:
// the carry-over file holds each person record followed by its month record,
// both as the full 512-byte work areas of their classes.
#pragma once

#include "platform/os/share_file.h"
#include "tools/brav/next_month.h"

namespace brav {

// Reads every person of the open database with its month record, computes
// the person's month, carries both into `next.newPeriod` and appends them to
// `carryOver`; next.persons counts them. A person whose month record is
// missing stays behind. 0 done; 1 a write of the carry-over file failed
// (the status holds its cause).
engine::Status CollectPersons(NextMonth& next, os::RecordFile& carryOver);

// Writes the carried records into the open (new) database under their own
// numbers. 0 done; 1 a read or a write failed (the status holds the cause).
engine::Status LoadPersons(NextMonth& next, const os::RecordFile& carryOver);

}  // namespace brav
