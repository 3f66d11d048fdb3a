/*
 * Works out which program a command starts and with which arguments. The start functions fill a
 * StartFields with the program and up to three arguments, and StartArguments later turns those
 * into the list without the blank ones.
 */
#include "main/virel32/child_programs.h"

#include <cstdio>

#include "platform/os/file_name.h"
#include "shared/dates/database_name.h"
#include "shared/dates/period.h"
#include "shared/payroll/edition.h"

namespace virel32 {

std::string MeskEdition(int year) { return payroll::EditionProgram(payroll::EditionForDataYear(year)); }

// Rows 5 and 7 fall to the default; callers take the empty name as nothing to start.
std::string ChildProgram(int row, int year) {
  switch (row) {
    case 1: return "kelv";
    case 2: return "brav";
    case 3: return "tilo";
    case 4: return MeskEdition(year);
    case 6: return "pero";
    case 8: return "wz32";
    default: return {};
  }
}

std::string StartedDatabaseName(const engine::RecordEngine& engine) {
  const std::string header = dates::DatabaseFileName(engine.header().get(engine::hdr::dbName));
  if (dates::IsDatabaseName(header)) return header;
  return dates::DatabaseFileName(engine.databaseName());
}

// Slot 7 is passed as "07"; the remainder keeps larger numbers to two digits, so 107 gives "07"
// too.
StartFields WorkProgramStart(int row, int year, std::string_view databaseName, int userSlot) {
  char slot[8];
  std::snprintf(slot, sizeof slot, "%02d", userSlot % 100);
  return {ChildProgram(row, year), dates::DatabaseFileName(databaseName), slot, ""};
}

// A name that is no database name raises no error here: the archive name then comes from a default
// Period.
StartFields ArchiveStart(std::string_view databaseName) {
  const dates::Period period = dates::Period::FromDatabaseName(databaseName).value_or(dates::Period{});
  return {"UL32.exe", "/s", dates::DatabaseFileName(databaseName), period.archiveName()};
}

StartFields RestoreStart(std::string_view periodText) {
  const dates::Period period = dates::Period::FromChooserText(periodText).value_or(dates::Period{});
  return {"UL32.EXE", "/r", period.fileName(), period.archiveName()};
}

std::vector<std::string> StartArguments(const StartFields& fields) {
  std::vector<std::string> out;
  for (const std::string* field : {&fields.arg1, &fields.arg2, &fields.arg3}) {
    // Blank fields are left out, not passed as empty arguments, so a blank arg2 makes arg3 the
    // second argument.
    std::string argument = os::trimmedName(*field);
    if (!argument.empty()) out.push_back(std::move(argument));
  }
  return out;
}

}  // namespace virel32
