// The demo firm (tools/demodata) with hostile texts in its names: the family
// and middle names of the current persons carry every byte of the code page
// between them (EveryByteNames), the first names the hostile texts, and the
// firm's name quotes, "№", a dash, a no-break space and "…". The tests that
// use it link tools_demodata.
#pragma once

#include <string>
#include <vector>

#include "platform/os/cp1251.h"
#include "shared/records/person_record.h"
#include "shared/records/settings_records.h"
#include "support/hostile_texts.h"
#include "tools/demodata/demo_company.h"

namespace testing_support {

inline std::string HostileDemoFirmName() {
  using namespace cp1251::literals;
  return "\"Изток\" ООД № 1 – Био\u00A0Продукт …"_cp;
}

inline fixtures::FixtureDatabase HostileDemoCompany(int month, int year) {
  fixtures::FixtureDatabase f = demodata::DemoCompany(month, year);
  const std::vector<std::string> every = EveryByteNames(12);
  const std::vector<std::string> hostile = HostileTexts();
  // The current persons first: theirs are the names the files carry.
  std::vector<fixtures::FixturePerson*> order;
  for (const bool left : {false, true})
    for (fixtures::FixturePerson& p : f.persons)
      if ((records::PersonRecord(p.person).leftFlag() != 0) == left) order.push_back(&p);
  std::size_t next = 0;
  for (std::size_t i = 0; i < order.size(); ++i) {
    records::PersonRecord p(order[i]->person);
    p.setFullFamilyName(every[next++ % every.size()]);
    p.setMiddleName(every[next++ % every.size()]);
    p.setFirstName(hostile[i % hostile.size()]);
  }
  records::SettingsRecords(f.settings).companyData.setText(records::company_field::firmName, HostileDemoFirmName());
  return f;
}

}  // namespace testing_support
