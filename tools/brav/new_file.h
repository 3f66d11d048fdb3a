// The new month's file before any person is in it: the engine's regions laid
// out as in the current file (empty address blocks, key bitmap pages that keep
// only their names, the message blocks), the application area and the
// settings records copied, and the header of the new month.
#pragma once

#include <array>
#include <string>

#include "platform/os/share_file.h"
#include "shared/dates/month_calendar.h"
#include "shared/engine/period_header.h"
#include "tools/brav/carry_rules.h"

namespace brav {

// Writes every region of `out` (opened new, records of 512 bytes) from the
// current file at `currentPath` by the layout of `header`, each record at the
// number it has there. The company data record gets the current file's name
// as its origin, the parameters record the new period. Returns an
// os::IoStatus.
int WriteNewFileRegions(const std::string& currentPath, const engine::PeriodHeader& header,
                        const dates::Period& newPeriod, os::RecordFile& out);

// The header of the new month from the current file's header as its close
// wrote it: the new name and calendar, no records, no user and no lock.
engine::PeriodHeader NewMonthHeader(const engine::PeriodHeader& closed, const std::string& newName,
                                    const dates::MonthCalendar& calendar);

// The header and the user table at record 1 of `out` (the write continues
// into records 2 and 3).
int WriteHeaderAndUserTable(os::RecordFile& out, const engine::PeriodHeader& header,
                            const std::array<std::uint8_t, engine::kUserTableSize>& userTable);

}  // namespace brav
