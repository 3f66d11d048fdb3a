/*
 * Creates a firm's first database in an existing folder and then the lock file that names it. The
 * checks of folder, firm name, existing database and lock file come first, so a refusal leaves the
 * folder as it was. The database is built before the lock file is written, so the file does not
 * point to a database whose creation failed. Each failure is explained on `err` and returns 1.
 */
#include "tools/newfirm/first_database.h"

#include <sys/stat.h>

#include <ostream>

#include "platform/os/cp1251.h"
#include "platform/os/file_name.h"
#include "platform/os/io_status.h"
#include "platform/os/process.h"
#include "platform/os/share_file.h"
#include "shared/connections/system_lock_file.h"
#include "shared/dates/database_name.h"
#include "shared/fixtures/new_firm.h"

namespace newfirm {

namespace {

constexpr int kFirstYear = 2000;  // database names carry the year as 2000 + YY
constexpr int kLastYear = 2060;   // the last year of the working-day calendar

// Written out because std::isdigit is undefined for negative char values, which bytes of UTF-8
// text can be.
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Starts with a blank, so that it can follow the text of a message directly.
std::string reason(int status) {
  return " (" + std::to_string(status) + ": " + std::string(os::describeIoStatus(status)) + ")";
}

// The database that "vr4.tmp" names, when it names one; `readable` false when
// the file is there but cannot be read.
std::string currentDatabase(const std::string& lockFile, bool& readable) {
  readable = true;
  os::ShareFile file;
  if (file.open(lockFile, os::OpenStatus::Old, os::Sharing::DenyNone, os::Links::Refuse) != os::kIoOk) {
    readable = false;
    return {};
  }
  // Nine characters are read for the name; whatever follows them in the file is ignored.
  std::string name(9, ' ');
  const int status = file.readAt(0, name.data(), name.size());
  file.close();
  // A short read is no error: a file with fewer than nine bytes is readable, and IsDatabaseName
  // decides whether it holds a name. The caller has to look at `readable` before the returned
  // name.
  if (status != os::kIoOk && status != os::kIoShortRead) readable = false;
  return dates::IsDatabaseName(name) ? name : std::string();
}

// Only looks whether the year's file is there, for the closing message: for 2026 that is
// "2026.msn" in the program folder.
std::string workingDaysSource(int year) {
  const std::string file = std::to_string(year) + ".msn";
  return os::fileExists(os::joinPath(os::programFolder(), file))
             ? "по файла " + file + " в папката на програмите"
             : "изчислени без файл " + file + " в папката на програмите";
}

}  // namespace

std::optional<dates::Period> ParseMonth(const std::string& text) {
  if (text.size() != 7 || text[2] != '.') return std::nullopt;
  // The digits are tested before std::stoi, which would accept the sign in "+1.2026" and throw on
  // text without a number.
  for (const std::size_t i : {0, 1, 3, 4, 5, 6})
    if (!isDigit(text[i])) return std::nullopt;
  const int month = std::stoi(text.substr(0, 2));
  const int year = std::stoi(text.substr(3));
  // "01.2026" arrives here as 1 and 2026 and passes; "13.2026" and "01.1999" are refused.
  if (month < 1 || month > 12 || year < kFirstYear || year > kLastYear) return std::nullopt;
  return dates::Period::OfMonth(month, year);
}

int CreateFirstDatabase(const std::string& folder, const dates::Period& month, const std::string& firmName,
                        std::ostream& out, std::ostream& err, engine::Reporter& reporter) {
  struct stat info {};
  // stat follows symbolic links, so a link to a folder is accepted as a folder.
  if (::stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
    err << "Няма папка " << folder << ". Създайте я, както казва README, и опитайте отново.\n";
    return 1;
  }
  std::string firm;
  // The name is tested after its conversion to code page 1251, where a Cyrillic letter is one byte
  // instead of the two it takes in UTF-8. `firm` is what goes into the database, `firmName` what
  // the messages show.
  if (!cp1251::fromUtf8Strict(firmName, firm) || !fixtures::IsFirmName(firm)) {
    err << "Името на фирмата \"" << firmName
        << "\" не става: до 20 знака - букви на кирилица или латиница, цифри, интервали и знаците от клавиатурата.\n";
    return 1;
  }

  const std::string database = os::joinPath(folder, month.fileName());
  bool exists = false;
  // The status is kept apart from the answer, so that a folder that cannot be read is not mistaken
  // for one without the database.
  if (const int status = os::checkExists(database, exists); status != os::kIoOk) {
    err << "Папката " << folder << " не може да се прочете" << reason(status) << ".\n";
    return 1;
  }
  if (exists) {
    err << "Базата данни " << database << " вече съществува; тя не се презаписва.\n";
    return 1;
  }
  const std::string lockFile = os::joinPath(folder, std::string(connections::kSystemLockFile));
  if (os::fileExists(lockFile)) {
    bool readable = true;
    const std::string current = currentDatabase(lockFile, readable);
    if (!readable) {
      err << "Файлът " << lockFile << " не може да се прочете; нищо не е създадено.\n";
      return 1;
    }
    // A lock file that holds no database name, or names a database no longer in the folder, does
    // not stop the creation.
    if (!current.empty() && os::fileExists(os::joinPath(folder, current))) {
      err << "Папката " << folder << " вече е на фирма: " << connections::kSystemLockFile << " сочи към " << current
          << ". Всяка фирма работи в своя папка.\n";
      return 1;
    }
  }

  const fixtures::FixtureDatabase first = fixtures::NewFirmDatabase(month.month(), month.year(), firm);
  if (const int built = fixtures::BuildDatabase(folder, first, &reporter); built != 0) {
    err << "Базата данни " << database << " не беше създадена" << reason(built) << ".\n";
    // Only a file this run made is removed: the creation refuses one that is there.
    if (built != os::kIoAlreadyExists) os::removeFile(database);
    return 1;
  }
  const int written = connections::WriteSystemLockFile(lockFile, month.databaseName());
  // The finished database is kept here although the result is 1. Running the command again for the
  // same month is then refused, because the database exists.
  if (written != os::kIoOk) {
    err << "Базата данни " << database << " е създадена, но " << lockFile << " не беше записан" << reason(written)
        << ".\nОсновната програма ще попита за месеца при първото си пускане.\n";
    return 1;
  }
  // A copy, since `month` is const; it gets the data version of the new database before it is
  // asked for the currency.
  dates::Period period = month;
  period.setDataVersion(first.layout.project);
  // The firm's name is printed as it came, in UTF-8, while the month's name has to be converted
  // from code page 1251.
  out << "Създадена е базата данни " << database << " на фирма \"" << firmName << "\" за "
      << cp1251::toUtf8(os::trimmedName(period.monthName())) << " " << month.year() << " г., сумите в "
      << (period.currencyIndex() == dates::kCurrencyEur ? "евро" : "лева") << ", работни дни " << first.layout.workDays
      << " (" << workingDaysSource(month.year()) << ").\n"
      << connections::kSystemLockFile << " сочи към нея. Настройките и персоналът се въвеждат от virel32.\n";
  return 0;
}

}  // namespace newfirm
