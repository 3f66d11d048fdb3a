// The reports program run in-process on the sample company (March 2026) as
// user 3, through the scripted kit with the resources of the source tree.
// Every current person but the last has a saved salary with days and pay
// lines of its own, so that a whole-firm sheet fills more than one page.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/kit/kit.h"
#include "platform/kit/script_view.h"
#include "platform/os/cp1251.h"
#include "shared/fixtures/sample_company.h"
#include "shared/picklist/pick_list.h"
#include "shared/print/print_fixture.h"
#include "shared/records/person_month_record.h"
#include "shared/records/person_record.h"
#include "support/kit_program_test.h"
#include "support/other_user.h"
#include "work/wz32/reports_window.h"
#include "work/wz32/run_wz32.h"

namespace wz32_test {

using namespace cp1251::literals;

inline constexpr const char* kDatabase = "vr4-03.26 ";
inline constexpr int kOurSlot = 3;

// The sample company with saved salaries: persons 1..11 active for the
// salary (4 has left), 12 not.
inline fixtures::FixtureDatabase SheetCompany() {
  fixtures::FixtureDatabase f = fixtures::SampleCompany(3, 2026);
  for (fixtures::FixturePerson& fp : f.persons) {
    records::PersonRecord p(fp.person);
    records::PersonMonthRecord m(fp.month);
    const int n = fp.linom;
    if (n == 12) continue;
    p.setSalaryActiveWord(1);
    p.setDayCount(1, static_cast<std::int16_t>(22 - n % 4));
    if (n % 4 != 0) p.setCompensationDays(1, static_cast<std::int16_t>(n % 4));
    p.setBonusPercent(n % 3 == 0 ? 4.5f : 0.0f);
    m.setAccrualValue(3, n == 5 ? 120.0 : 0.0);
    m.setAccrualValue(5, n % 2 == 0 ? 80.0 + n : 0.0);
    m.setAccrualValue(8, n == 6 ? 150.0 : 0.0);
    m.setDeductionValue(9, n == 7 ? 15.0 : 0.0);
  }
  return f;
}

// How many times `what` stands in `text`, overlaps counted.
inline std::size_t count(const std::string& text, std::string_view what) {
  std::size_t n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// Runs `work` in a forked process connected as user `slot`; its exit code.
inline int AsOtherUser(const std::string& folder, int slot, const std::function<bool(engine::RecordEngine&)>& work) {
  return testing_support::runAsOtherUser(folder, kDatabase, slot, work);
}

class Wz32Test : public testing_support::KitProgramTest {
 protected:
  void SetUp() override {
    ASSERT_EQ(fixtures::BuildDatabase(dir.path(), fixture), 0);
    KitProgramTest::SetUp();
    program.channel.setFolder(dir.path());
  }

  int run() { return wz32::RunReportsProgram(program, {"vr4-03.26", "03"}); }

  // The scope chooser answered with option `option` (1..4).
  kit::ScriptView& scope(int option) { return view.select(wz32::kScopeList, option).button(1); }
  // The key-value list answered with row `row`.
  kit::ScriptView& keyValue(int row) { return view.select(picklist::kKeyValueList, row).button(1); }

  std::string report() const { return print_test::readFile(dir.file("PRN03.kwy")); }

  // The lines of a report file without their CR LF.
  static std::vector<std::string> lines(const std::string& file) {
    std::vector<std::string> out;
    std::size_t at = 0;
    while (at < file.size()) {
      const std::size_t end = file.find("\r\n", at);
      out.push_back(file.substr(at, end == std::string::npos ? std::string::npos : end - at));
      if (end == std::string::npos) break;
      at = end + 2;
    }
    return out;
  }

  // The personal numbers of the "Личен номер" rows, page after page.
  static std::vector<int> sheetPersons(const std::string& file) {
    std::vector<int> persons;
    const std::string label = " " + std::string("Личен номер"_cp) + std::string(11, ' ');
    for (const std::string& line : lines(file)) {
      if (line.rfind(label, 0) != 0) continue;
      for (std::size_t at = label.size(); at + 7 <= line.size(); at += 18)
        persons.push_back(std::stoi(line.substr(at, 7)));
    }
    return persons;
  }

  print_test::FixedClock clock{{2026, 4, 2, 9, 30, 0, 4}};
  fixtures::FixtureDatabase fixture = SheetCompany();
  records::SettingsImages settings{};
  payroll::MonthResults results;
  wz32::ReportsProgram program{engine, settings, results};
};

}  // namespace wz32_test
