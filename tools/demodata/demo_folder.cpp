/*
 * Prepares a demo folder in steps that each leave existing files alone: the folder, the month's
 * database, then the lock file that names it. The lock file comes last, so a failed database build
 * never leaves a new one naming it.
 */
#include "tools/demodata/demo_folder.h"

#include <filesystem>
#include <ostream>
#include <system_error>

#include "platform/os/clock.h"
#include "platform/os/file_name.h"
#include "platform/os/io_status.h"
#include "platform/os/share_file.h"
#include "shared/connections/system_lock_file.h"
#include "shared/fixtures/sample_company.h"
#include "tools/demodata/demo_company.h"

namespace demodata {

int CreateDemoFolder(const std::string& folder, std::ostream& out, std::ostream& err, engine::Reporter& reporter) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) {
    err << "demodata: cannot create " << folder << ": " << error.message() << "\n";
    return 1;
  }
  // Read once, so the file name and the database's contents agree even if the month turns during
  // the run.
  const os::LocalTime today = os::now();
  const std::string name = fixtures::DatabaseFileName(today.month, today.year);
  const std::string database = os::joinPath(folder, name);
  if (os::fileExists(database)) {
    out << database << " is already there\n";
  } else {
    const int built = fixtures::BuildDatabase(folder, DemoCompany(today.month, today.year), &reporter);
    if (built != 0) {
      err << "demodata: building " << database << " failed (" << built << ": " << os::describeIoStatus(built) << ")\n";
      return 1;
    }
    out << "created " << database << "\n";
  }
  // Checked even when the database was already there, so a rerun completes a folder whose lock
  // file is missing. An existing one is not rewritten: in a later month it keeps its old content
  // beside the new database.
  const std::string lockFile = os::joinPath(folder, std::string(connections::kSystemLockFile));
  if (os::fileExists(lockFile)) {
    out << lockFile << " is already there\n";
    return 0;
  }
  const int written = connections::WriteSystemLockFile(lockFile, name);
  if (written != os::kIoOk) {
    err << "demodata: writing " << lockFile << " failed: " << os::describeIoStatus(written) << "\n";
    return 1;
  }
  out << "created " << lockFile << " naming " << name << "\n";
  return 0;
}

}  // namespace demodata
