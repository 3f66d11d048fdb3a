#pragma once
// The sample company of March 2026 grown to a large period database: its
// current persons over and over, numbered 1..persons, each copy passed to
// `vary` first so a benchmark can make the months differ.

#include <cstddef>
#include <functional>
#include <vector>

#include "shared/fixtures/sample_company.h"
#include "shared/records/person_record.h"

namespace bench {

inline fixtures::FixtureDatabase ManyPersons(
    int persons, int monthRecordOffset, const std::function<void(int linom, fixtures::FixturePerson&)>& vary = {}) {
  fixtures::FixtureDatabase f = fixtures::SampleCompany(3, 2026);
  records::ParametersRecord parameters(f.settings.parameters);
  parameters.setPersonNumberEnd(persons);
  parameters.setMonthRecordOffset(monthRecordOffset);
  std::vector<fixtures::FixturePerson> samples;
  for (const fixtures::FixturePerson& p : f.persons) {
    records::RecordImage person = p.person;
    if (records::PersonRecord(person).leftFlag() == 0) samples.push_back(p);
  }
  f.persons.clear();
  for (int linom = 1; linom <= persons; ++linom) {
    fixtures::FixturePerson x = samples[static_cast<std::size_t>(linom) % samples.size()];
    x.linom = linom;
    if (vary) vary(linom, x);
    f.persons.push_back(x);
  }
  return f;
}

}  // namespace bench
