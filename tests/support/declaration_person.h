// A person of the month with the salary data the declaration rules read, the
// month's results and the codes text: the fixtures of the declaration rules'
// tests, shared by the rules themselves and by the insurance program's window
// over them.
#pragma once

#include <gtest/gtest.h>

#include "shared/fixtures/sample_rates.h"
#include "shared/insurance/declaration_codes.h"
#include "shared/insurance/declaration_values.h"
#include "shared/payroll/edition.h"
#include "shared/payroll/month_results.h"
#include "shared/records/parameters_record.h"
#include "shared/records/person_month_record.h"
#include "shared/records/person_record.h"

namespace testing_support {

// A person of a whole month of 2026 with days, hours, rates and results of
// every kind the derivation reads.
class DeclarationPerson : public ::testing::Test {
 protected:
  void SetUp() override {
    paramsImage.fill(0);
    personImage.fill(0);
    monthImage.fill(0);
    results = {};
    codes = {{1, 5, 8, 8}};
    params.setMaternityRow(3);     // compensation row 3
    params.setEmployerSickRow(4);  // sickness paid by the employer: row 4
    person.setInsuredType(1);
    person.setInsuredTypeChoice(1);
    person.setDayCount(1, 15);         // worked
    person.setDayCount(2, 2);          // paid leave
    person.setDayCount(3, 1);          // half minimum
    person.setCompensationDays(1, 3);  // sick leave
    person.setCompensationDays(3, 1);  // maternity
    person.setCompensationDays(4, 2);  // employer's sickness
    person.setSecondHours(8);
    person.setHours(120);
    fixtures::SetSamplePersonalRates(person);
    person.setStartDay(1, 5);
    person.setStopDay(2, 20);
    person.setMaternityHealthIncome(11);
    results.incapacityBenefitsSum = 100;
    results.socialExpensesSum = 50;
    results.socialInsurableIncome = 2000;
    results.healthInsurableIncome = 2100;
    results.healthOnlySum = 30;
    results.healthRate = 8;
    results.benefitsHealthRate = 4.8f;
    results.taxableBeforeDeductions = 1800;
    results.taxableSum = 1700;
    results.incomeTax = 170;
    results.grossPay = 2500;
    results.extraAccrualsTotal = 200;
    results.insurableSum = 2300;
    month.setCappedInsurableSum(2000);
  }
  insurance::DeclarationContext context(int year = 2026) {
    return insurance::DeclarationContext{records::ParametersRecord(paramsImage), 22, 31, year};
  }
  void derive(int year = 2026) { insurance::DeriveDeclarationFields(person, month, results, codes, context(year)); }

  records::ParametersImage paramsImage{};
  records::ParametersRecord params{paramsImage};
  records::RecordImage personImage{}, monthImage{};
  records::PersonRecord person{personImage};
  records::PersonMonthRecord month{monthImage};
  payroll::MonthResults results;
  insurance::DeclarationCodes codes{{1, 5, 8, 8}};
};

// A person of 2018 with the salary data's day count 3 and days already in
// 16.5 and the sixth word, for the rules that differ between the editions.
class EditionPerson : public ::testing::Test {
 protected:
  void SetUp() override {
    personImage.fill(0);
    monthImage.fill(0);
    paramsImage.fill(0);
    person.setInsuredType(1);
    person.setInsuredTypeChoice(1);
    person.setDayCount(1, 15);
    person.setDayCount(3, 4);  // the salary data's day count 3
    person.setInsuredDays(5, 2);
    person.setSixthDayWord(3);
    codes = {{0, 0, 0, 0}};
  }
  insurance::DeclarationContext context(payroll::Edition e) {
    return insurance::DeclarationContext{records::ParametersRecord(paramsImage), 22, 31, 2018, e};
  }
  void derive(payroll::Edition e) { insurance::DeriveDeclarationFields(person, month, results, codes, context(e)); }

  records::ParametersImage paramsImage{};
  records::RecordImage personImage{}, monthImage{};
  records::PersonRecord person{personImage};
  records::PersonMonthRecord month{monthImage};
  payroll::MonthResults results;
  insurance::DeclarationCodes codes{};
};

}  // namespace testing_support
