// month_database FOLDER PERSONS: the month that bench/month/month.sh runs the
// payroll stages on, as the current database of FOLDER (named in its
// "vr4.tmp"). The sample company of March 2026 with PERSONS persons (the
// current sample persons over and over), each one formed for the salary and
// ready for the declaration, paid through bank 1, whose payment file has a
// layout; the months differ in days, leave, benefits and items.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/many_persons.h"
#include "bench/message_reporter.h"
#include "platform/os/io_status.h"
#include "shared/connections/system_lock_file.h"
#include "shared/records/person_month_record.h"
#include "shared/records/person_record.h"
#include "shared/records/settings_records.h"

namespace {

// Up to 10,000 persons the month records start at the sample company's
// offset; beyond, at the format's: a record number is a positive int16, so
// 16,383 persons and their month records fill every number but the last.
constexpr int kSampleMonthOffset = 10000;
constexpr int kMostPersons = 16383;
constexpr int kHighestRecordNumber = 32767;
constexpr int kWorkDays = 22;
constexpr int kBank = 1;

void formedAndReady(int linom, fixtures::FixturePerson& x) {
  records::PersonRecord p(x.person);
  records::PersonMonthRecord m(x.month);
  p.setSalaryActiveWord(1);
  p.setInsuranceActiveWord(1);
  p.setInsuranceSavedWord(1);
  p.setStatusMark(records::status_mark::kDeclarationConfirmed);
  char account[32];
  std::snprintf(account, sizeof account, "BG80UNCR7000152%07d", linom);
  p.setBankAccount(account);
  p.setBankIndex(kBank);
  p.setDayCount(1, static_cast<std::int16_t>(kWorkDays - linom % 3));
  p.setCompensationAmount(3, linom % 5 == 0 ? 640.0 : 0.0);
  p.setBonusPercent(linom % 3 == 0 ? 5.0f : 0.0f);
  p.setMonthlySalary(1077.0 + linom % 400 * 7.5);
  m.setAccrualValue(8, 150.0 + linom % 10 * 10);
  m.setAccrualValue(10, linom % 2 ? 12.5 : 0.0);
  m.setItemValue(22, linom % 4 == 1 ? 60.0 : 0.0);
}

}  // namespace

int main(int argc, char** argv) {
  const int persons = argc == 3 ? std::atoi(argv[2]) : 0;
  if (argc != 3 || persons < 1 || persons > kMostPersons) {
    std::fprintf(stderr, "usage: month_database FOLDER PERSONS (1..%d)\n", kMostPersons);
    return 2;
  }
  static bench_support::StderrReporter reporter(false, "message");
  const std::string folder = argv[1];
  std::filesystem::create_directories(folder);
  const int monthOffset = persons <= kSampleMonthOffset ? kSampleMonthOffset : kMostPersons;
  fixtures::FixtureDatabase f = bench::ManyPersons(persons, monthOffset, formedAndReady);
  f.layout.maxKey = std::max(f.layout.maxKey, std::min(persons + monthOffset, kHighestRecordNumber));
  records::SettingsRecords views(f.settings);
  views.bankTable.setLayoutCode(kBank, "ba05");
  views.bankTable.setExportFileName(kBank, "ubb.txt");
  if (const int built = fixtures::BuildDatabase(folder, f, &reporter); built != 0) {
    std::fprintf(stderr, "month_database: build failed (%d)\n", built);
    return 1;
  }
  if (connections::WriteSystemLockFile(folder + "/vr4.tmp", f.layout.databaseName) != os::kIoOk) {
    std::fprintf(stderr, "month_database: vr4.tmp not written\n");
    return 1;
  }
  std::printf("%s/%s\n", folder.c_str(), f.layout.databaseName.c_str());
  return 0;
}
