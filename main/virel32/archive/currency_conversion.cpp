/*
 * Turns a period database in leva into one in euro by working on a copy in a folder aside. The raw
 * file is copied, its person and parameter records are rewritten through a record engine, the
 * header gets the euro data version, and only then is the copy renamed over the original. The menu
 * command puts guards before this: the currency check, the question, the single-user check and an
 * exclusive hold on the system lock file. It closes the program's own engine before the file work
 * and opens it again afterwards, whether or not the conversion succeeded.
 */
#include "main/virel32/archive/currency_conversion.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "platform/kit/kit.h"
#include "platform/os/cp1251.h"
#include "platform/os/file_name.h"
#include "platform/os/io_status.h"
#include "platform/os/share_file.h"
#include "platform/os/shared_access.h"
#include "shared/connections/single_user.h"
#include "shared/connections/system_lock_file.h"
#include "shared/connections/user_slots.h"
#include "shared/dates/period.h"
#include "shared/dialogs/kit_reporter.h"
#include "shared/dialogs/message_dialogs.h"
#include "shared/engine/data_record.h"
#include "shared/engine/record_engine.h"
#include "shared/record_io/settings_io.h"

using namespace cp1251::literals;

namespace virel32 {

namespace {

// A work command minus 53020 is its row in the child program table, so this one is row 1, which
// starts kelv.
constexpr int kRepairCommand = 53021;
constexpr std::size_t kCopyChunk = 64 * 1024;

// The name loses its padding before the join; an empty folder gives the bare name, which is then
// relative to the current directory.
std::string inFolder(const std::string& folder, const std::string& name) {
  const std::string file = os::trimmedName(name);
  return folder.empty() ? file : os::joinPath(folder, file);
}

// The copy takes the access of the database it copies.
int copyFile(const std::string& from, const std::string& to) {
  os::ShareFile source, target;
  int status = source.open(from, os::OpenStatus::Old, os::Sharing::DenyReadWrite);
  if (status != os::kIoOk) return status;
  status = target.open(to, os::OpenStatus::New, os::Sharing::DenyReadWrite, os::Links::Follow,
                       os::SharedAccess::ofDatabase(from));
  if (status != os::kIoOk) return status;
  std::uint64_t size = 0;
  status = source.size(size);
  std::vector<char> chunk(kCopyChunk);
  // A file of 150,000 bytes goes in steps of 65,536, 65,536 and 18,928. The first failed read or
  // write ends the loop, and an empty file skips it altogether.
  for (std::uint64_t offset = 0; status == os::kIoOk && offset < size;) {
    const std::size_t length = static_cast<std::size_t>(std::min<std::uint64_t>(kCopyChunk, size - offset));
    status = source.readAt(offset, chunk.data(), length);
    if (status == os::kIoOk) status = target.writeAt(offset, chunk.data(), length);
    offset += length;
  }
  if (status == os::kIoOk) status = target.flush();
  // The target is closed after a failure as well, but the earlier status wins: a close error is
  // returned only when everything before it went well.
  const int closed = target.close();
  return status != os::kIoOk ? status : closed;
}

// Every person record of the copy, then the parameters.
engine::Status convertRecords(engine::RecordEngine& e) {
  records::SettingsImages settings{};
  if (const engine::Status loaded = record_io::LoadSettingsRecords(e, settings); !loaded.ok()) return loaded;
  const int buffers = e.header().get(engine::hdr::Buffers);
  // Walks the key numbers themselves, so gaps are expected: a key that cannot be read is passed
  // over. A record is converted only when its class is in range and is the person class, and when
  // the number stored in it equals the key it was read by.
  for (int k = e.header().get(engine::hdr::MinKey); k <= e.header().get(engine::hdr::MaxKey); ++k) {
    if (!e.ReadK(k).ok()) continue;
    const int recordClass = engine::recordClass(e.record());
    if (recordClass < 1 || recordClass > buffers || engine::recordNumber(e.record()) != k ||
        recordClass != records::PersonRecord::kClass)
      continue;
    // The person is changed in work area 1 and written back from there under the same key.
    e.area(1) = e.record();
    records::PersonRecord person(e.area(1));
    ConvertPersonToEuro(person, e.period().levaPerEuro());
    // The first failed write ends the walk. Persons converted so far exist only in the copy, which
    // the caller then removes.
    if (const engine::Status written = e.Writ(k, 1); !written.ok()) return written;
  }
  // This is a view of the image inside settings, so the amounts changed through it are what
  // WriteParametersRecord gets.
  records::ParametersRecord parameters(settings.parameters);
  ConvertParametersToEuro(parameters);
  return record_io::WriteParametersRecord(e, settings);
}

// The data version of the closed copy, with its sum.
int markEuro(const std::string& path) {
  // The engine must have closed the copy before this, because the file is opened here with sharing
  // denied and its header block is rewritten directly.
  os::RecordFile file;
  int status = file.open(path, engine::kBlockSize, os::OpenStatus::Old, os::Sharing::DenyReadWrite);
  if (status != os::kIoOk) return status;
  engine::PeriodHeader header;
  status = file.read(1, header.bytes.data(), header.bytes.size());
  if (status == os::kIoOk) {
    header.put(engine::hdr::Project, dates::kEuroDataVersion);
    // Stored after the version is put, so that the sum belongs to the changed header.
    header.storeSum();
    status = file.write(1, header.bytes.data(), header.bytes.size());
  }
  if (status == os::kIoOk) status = file.flush();
  const int closed = file.close();
  return status != os::kIoOk ? status : closed;
}

// Errors are dropped on purpose: a folder that is not there is no failure, and one that cannot be
// removed now is tried again when the next conversion starts.
void removeFolder(const std::string& folder) {
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
}

}  // namespace

// At 1.95583 leva per euro a maximum of 5,000 leva comes to about 2,556.46 and is cut to 2,111.64,
// while a minimum of 1,077 comes to about 550.66 and is raised to 620.20. A zero maximum stays
// zero, but a zero minimum becomes 620.20. The rate must not be zero, and a second call would
// divide the amounts again.
void ConvertPersonToEuro(records::PersonRecord& person, double levaPerEuro) {
  person.setMonthlySalary(person.monthlySalary() / levaPerEuro);
  person.setSecondAmount(person.secondAmount() / levaPerEuro);
  person.setMaximumInsurableIncome(
      std::min(person.maximumInsurableIncome() / levaPerEuro, static_cast<double>(kEuroMaxInsurable)));
  person.setMinimumInsurableIncome(
      std::max(person.minimumInsurableIncome() / levaPerEuro, static_cast<double>(kEuroMinInsurable)));
}

// Both amounts are replaced by fixed euro values whatever they held before, so no rate is needed.
void ConvertParametersToEuro(records::ParametersRecord& parameters) {
  parameters.setHalfMinimumIncome(kEuroHalfMinimumIncome);
  parameters.setDisabilityReliefAmount(kEuroDisabilityRelief);
}

int ConvertDatabaseFileToEuro(const std::string& workFolder, const std::string& databaseName, int userSlot,
                              int& cause) {
  cause = 0;
  const std::string aside = inFolder(workFolder, kConversionFolder);
  // A copy left by a conversion that did not end is never taken for anything.
  removeFolder(aside);
  const std::string original = inFolder(workFolder, databaseName);
  if (os::createFolder(aside, os::SharedAccess::ofDatabase(original)) != 0) {
    cause = os::kIoAccessDenied;
    return 2;
  }
  const std::string copy = inFolder(aside, databaseName);
  int status = copyFile(original, copy);
  if (status != os::kIoOk) {
    cause = status;
    removeFolder(aside);
    return 2;
  }

  engine::RecordEngine e;
  // With the folder aside as its work folder, the engine opens the copy although the database name
  // is the same as the original's.
  e.setWorkFolder(aside);
  engine::Status engineStatus = e.Defin({.databaseName = std::string(databaseName),
                                         .userSlot = userSlot,
                                         .programId = "KELV  ",
                                         .reporter = &dialogs::kitReporter()});
  if (engineStatus.ok()) {
    engineStatus = convertRecords(e);
    // EndP runs even when the records failed, since the copy has to be closed before it is marked
    // or removed; its own error counts only if nothing failed earlier.
    if (const engine::Status closed = e.EndP(); !closed.ok() && engineStatus.ok()) engineStatus = closed;
  }
  int converted = engineStatus.ok() ? 0 : 2;
  if (converted != 0) cause = engineStatus.cause();
  if (converted == 0) {
    status = markEuro(copy);
    // Up to this line the original has only been read, so a failure in any earlier step leaves it
    // in leva.
    if (status == os::kIoOk) status = os::renameFile(copy, original);
    if (status != os::kIoOk) {
      converted = 2;
      cause = status;
    }
  }
  // After a success the copy has already been renamed out of this folder; after a failure this
  // throws the unfinished copy away.
  removeFolder(aside);
  return converted;
}

std::string NotConvertedText(const std::string& systemLockPath, int ioStatus) {
  return connections::SystemLockFileRefusalText(systemLockPath, ioStatus) + "\r\n" +
         "Данните остават в BGN - не са преобразувани в EUR."_cp.str();
}

std::string CurrencyAlreadyEuroText() {
  return "Данните на този период вече са в EUR - не се преобразуват повторно."_cp;
}

void ConvertDatabaseToEuro(MainProgram& p) {
  // The command stays enabled after a change to a period already in euro;
  // converting that one again would divide its amounts twice.
  if (p.engine.period().currencyIndex() != dates::kCurrencyBgn) {
    dialogs::showMessageBox(CurrencyAlreadyEuroText(), "Zunta Message", kit::Buttons::Ok, kit::Icon::Information, 1);
    return;
  }
  int answer = 0;
  dialogs::AskOneLineQuestion(kFaceDialog, answer, "Да преобразувам данните от BGN към EUR ?"_cp);
  // Only -1, the answer for yes, goes on.
  if (answer != -1) return;
  if (connections::RequireSingleUser(p.engine) != 0) return;

  os::ShareFile systemLock;
  const std::string systemLockPath = connections::SystemLockFilePath(p.engine, connections::kSystemLockFile);
  // A link in its place would hold another file and keep its users out.
  const int held = systemLock.open(systemLockPath, os::OpenStatus::Old, os::Sharing::DenyReadWrite, os::Links::Refuse);
  if (held != os::kIoOk) {
    dialogs::showMessageBox(NotConvertedText(systemLockPath, held), "Zunta Message", kit::Buttons::Ok,
                            held == os::kIoSharingViolation ? kit::Icon::Information : kit::Icon::Stop, 1);
  } else if (connections::CountOtherUsers(p.engine, p.connection) != 1) {
    dialogs::showMessageBox("Другите потребители да излязат и опитайте отново"_cp, "Zunta Message", kit::Buttons::Ok,
                            kit::Icon::Information, 1);
  } else {
    dialogs::ShowWaitDialog(kFaceDialog, true);
    // The program's own hold on the database has to end before its file is copied with sharing
    // denied and replaced. The folder, name and user slot are still read from the closed engine
    // below.
    p.engine.EndP().ignore();
    int cause = 0;
    if (ConvertDatabaseFileToEuro(p.engine.workFolder(), p.engine.databaseName(), p.engine.userSlot(), cause) != 0) {
      // The database itself is still the one in leva: report and go on.
      p.engine.ReportDbError(p.engine.failure(cause != 0 ? cause : engine::kDiskExchange));
    }
    // The settings are loaded again because those in memory still hold the leva amounts. Without
    // an open database and its settings the program cannot go on, so it is told to exit.
    if (!p.engine.Defin(p.open).ok() || !record_io::LoadSettingsRecords(p.engine, p.settings).ok()) {
      dialogs::ShowWaitDialog(kFaceDialog, false);
      p.exitFlag = true;
      return;
    }
    dialogs::ShowWaitDialog(kFaceDialog, false);
  }
  // Let go before the repair command is posted, so that this program no longer holds the lock file
  // when that command is handled.
  systemLock.close();
  dialogs::showMessageBox("Ще стартирам АвтоТЕСТ ! Моля натиснете \"ОК\" и изчакайте"_cp, "Zunta Message",
                          kit::Buttons::Ok, kit::Icon::Information, 1);
  kit::postEvent(kit::MenuSelect, kRepairCommand);
}

}  // namespace virel32
