#include "tools/demodata/demo_company.h"

#include <string>
#include <string_view>

#include "platform/os/cp1251.h"
#include "shared/dates/month_calendar.h"
#include "shared/dates/period.h"
#include "shared/dates_io/working_day_file.h"
#include "shared/fixtures/sample_company.h"
#include "shared/insurance/declaration_codes.h"
#include "shared/insurance/declaration_values.h"
#include "shared/payroll/compute_person_month.h"
#include "shared/records/person_month_record.h"
#include "shared/records/person_record.h"
#include "shared/text/rounding.h"

namespace demodata {

using namespace cp1251::literals;
using records::CalcMethod;
using records::PayItemList;

namespace {

constexpr const char* kFirmName = "\"Изток\" ООД";

// Deduction rows of the personal contributions (as the sample's header names them).
constexpr int kSocialRow = 1, kPensionRow = 2, kHealthRow = 3, kSocialExpensesRow = 4;
// Compensation rows of the incapacity benefits.
constexpr int kEmployerSickRow = 1, kSickLeaveRow = 2, kMaternityRow = 3, kPregnancyRow = 4;

// The figures of the data year in the database's currency: leva until 2025,
// euro from 2026. The minimum wage (minimum insurable income), the maximum
// insurable income and the monthly tax relief of a disabled person.
struct YearFigures {
  bool inLeva = false;
  double minimumIncome = 0;
  double maximumIncome = 0;
  float disabilityRelief = 0;

  // A demo amount, set in euro, in the database's currency: leva at the
  // fixed rate, to the cent.
  double money(double euro) const { return inLeva ? text::round2(euro * dates::kLevaPerEuro) : euro; }
};

YearFigures figuresOf(int year) {
  if (year < 2026) return {true, 1077.00, 4130.00, 660.0f};
  return {false, 620.20, 2111.64, 337.45f};
}

// A Bulgarian IBAN of a bank (its 4-letter code), a branch and an account,
// with its check digits.
std::string Iban(std::string_view bank, std::string_view branch, std::string_view account) {
  const std::string bban = std::string(bank) + std::string(branch) + std::string(account);
  int remainder = 0;
  for (const char c : bban + "BG00") {
    const int value = c >= 'A' && c <= 'Z' ? c - 'A' + 10 : c - '0';
    remainder = (remainder * (value >= 10 ? 100 : 10) + value) % 97;
  }
  const int check = 98 - remainder;
  return "BG" + std::string(1, static_cast<char>('0' + check / 10)) + static_cast<char>('0' + check % 10) + bban;
}

// The demo's banks, each with the file layout of the bank that receives it.
struct DemoBank {
  const char* name;
  const char* code;  // the bank's 4 letters in an IBAN
  const char* layout;
  const char* file;
};
constexpr DemoBank kBanks[] = {
    {"Обединена българска банка", "UBBS", "ba08", "obb.txt"},
    {"Общинска банка", "SOMB", "ba07", "obshtina.txt"},
    {"Райфайзенбанк", "RZBB", "ba05", "raif.txt"},
};

void setNames(records::PayItemTables t, PayItemList list, const char* const (&names)[24]) {
  for (int line = 1; line <= 24; ++line) t.setName(list, line, cp1251::fromUtf8(names[line - 1]));
}

// Every line that carries a value on the person card, the payroll sheet or
// the recapitulation has a name; the lines of the totals are named for them.
void payItems(records::PayItemTables t) {
  const char* const accruals[24] = {"Заплата",
                                    "Часове",
                                    "Отработени дни",
                                    "Дни пл.отпуск",
                                    "Дни 1/2 МОД",
                                    "Клас прослуж.",
                                    "Основна заплата",
                                    "Платен отпуск",
                                    "Премия %",
                                    "Извънреден тр.",
                                    "Празничен тр.",
                                    "Нощен труд",
                                    "Премия",
                                    "Бонус",
                                    "Транспортни",
                                    "Сделна работа",
                                    "Ваучери",
                                    "Социални разх.",
                                    "Обучение",
                                    "Допълн. възнагр",
                                    "Награда",
                                    "Други начисл.",
                                    "",
                                    ""};
  const char* const compensations[24] = {"Болн.работод.",
                                         "Болнични НОИ",
                                         "Майчинство",
                                         "Бременност",
                                         "Гледане дете",
                                         "Неплатен отп.",
                                         "Обезщ. чл.222",
                                         "Обезщ. чл.224",
                                         "Обезщ. чл.220",
                                         "Справочно 1",
                                         "Справочно 2",
                                         "Справочно 3",
                                         "Справочно 4",
                                         "Обезщ. по КТ",
                                         "",
                                         "БРУТНО ВЪЗНАГР.",
                                         "",
                                         "ЗО работодател",
                                         "ДОО работодат.",
                                         "Учителски фонд",
                                         "Други вноски",
                                         "",
                                         "ОБЩО УДРЪЖКИ",
                                         "ЗА ПОЛУЧАВАНЕ"};
  const char* const deductions[24] = {
      "ДОО лични",    "ДЗПО лични",   "ЗО лични",      "Соц.разх.лични", "Аванс",           "Запор",
      "Заем",         "Телефон",      "Синдикат",      "Глоби",          "Застраховка",     "Наем",
      "Кредит банка", "Издръжка",     "Други удръжки", "Облекч. деца",   "Доброволно осиг", "Застр. живот",
      "Корекция ДОД", "Членски внос", "Карта спорт",   "Обяд",           "Други удр. 2",    "Данък ДДФЛ"};
  setNames(t, PayItemList::Accruals, accruals);
  setNames(t, PayItemList::Compensations, compensations);
  setNames(t, PayItemList::Deductions, deductions);

  // Item 2 is a bonus in per cent of the worked salary, item 8 a transport
  // allowance by days worked, item 10 food vouchers per day worked (a social
  // expense); the rest are amounts.
  for (int k = 2; k <= 15; ++k) t.setCalcMethod(k, CalcMethod::Amount);
  t.setCalcMethod(2, CalcMethod::PercentOfWorkedSalary);
  t.setCalcMethod(8, CalcMethod::ByDaysWorked);
  t.setCalcMethod(10, CalcMethod::PerDayWorked);
  for (int k = 16; k <= 28; ++k) t.setCalcMethod(k, CalcMethod::Amount);
  for (int k = 29; k <= 51; ++k) t.setCalcMethod(k, CalcMethod::Amount);
  t.setCalcMethod(28 + kSocialRow, CalcMethod::PercentOfSocialBase);
  t.setCalcMethod(28 + kPensionRow, CalcMethod::PercentOfHealthBase);
  t.setCalcMethod(28 + kHealthRow, CalcMethod::PercentOfHealthBase);
  t.setCalcMethod(28 + kSocialExpensesRow, CalcMethod::PercentOfSocialExpenses);

  for (int k = 1; k <= records::kPayItems; ++k) t.setKeepForNextMonth(k, 0);
  for (int k :
       {2, 8, 10, 28 + kSocialRow, 28 + kPensionRow, 28 + kHealthRow, 28 + kSocialExpensesRow, 28 + 7, 28 + 9, 28 + 13})
    t.setKeepForNextMonth(k, 1);

  for (int k = 1; k <= 28; ++k)
    for (int j = 1; j <= records::kTargets; ++j) t.setAccrualTarget(k, j, 0);
  for (int r = 1; r <= 23; ++r)
    for (int j = 1; j <= records::kTargets; ++j) t.setDeductionTarget(r, j, 0);
  // Pay for work is taxable and insurable; vouchers and social expenses are
  // social expenses; the employer's sick pay is taxable, the benefits of the
  // state are neither, maternity counts for health insurance only; the
  // compensations of the labour code are taxable, that for unused leave
  // (art. 224) also insurable.
  for (int k = 1; k <= 15; ++k) {
    const bool socialExpense = k == 10 || k == 11;
    t.setAccrualTarget(k, socialExpense ? 3 : 1, 1);
    if (!socialExpense) t.setAccrualTarget(k, 2, 1);
  }
  t.setAccrualTarget(15 + kEmployerSickRow, 1, 1);
  t.setAccrualTarget(15 + kEmployerSickRow, 4, 1);
  for (int m : {kSickLeaveRow, kMaternityRow, kPregnancyRow, 5}) t.setAccrualTarget(15 + m, 4, 1);
  t.setAccrualTarget(15 + kMaternityRow, 5, 1);
  for (int k : {22, 23, 24}) t.setAccrualTarget(k, 1, 1);
  t.setAccrualTarget(23, 2, 1);
  // The personal contributions come off the taxable sum; the reliefs are what
  // their names say.
  for (int r : {kSocialRow, kPensionRow, kHealthRow, kSocialExpensesRow}) t.setDeductionTarget(r, 1, 1);
  t.setDeductionTarget(16, 4, 1);
  t.setDeductionTarget(17, 5, 1);
  t.setDeductionTarget(18, 5, 1);
  t.setDeductionTarget(19, 3, 1);
}

void parameters(records::ParametersRecord p, const YearFigures& figures) {
  p.setEmployerSickRow(kEmployerSickRow);
  p.setSickLeaveRow(kSickLeaveRow);
  p.setMaternityRow(kMaternityRow);
  p.setPregnancyRow(kPregnancyRow);
  p.setHalfMinimumIncome(static_cast<float>(figures.minimumIncome / 2));
  p.setDisabilityReliefAmount(figures.disabilityRelief);
  p.setEmployerSickPercent(70.0f);
  p.setOvertimePercent(50.0f);
  p.setHolidayOvertimePercent(100.0f);
}

// The flat 10 % tax: bracket 1 untaxed up to 0.00, bracket 2 at 10 % up to
// the highest bound the editor takes, the brackets above it empty.
void taxTable(records::TaxTable t) {
  constexpr double kTop = 10000000.00;
  t.setBracketBound(1, 0.0);
  t.setBracketBound(2, 0.0);
  for (int j = 3; j <= 16; ++j) t.setBracketBound(j, kTop);
  for (int j = 1; j <= 15; ++j) {
    t.setBracketBase(j, j <= 2 ? 0.0 : kTop / 10);
    t.setBracketRate(j, j == 1 ? 0.0f : 10.0f);
  }
}

void companyData(records::CompanyDataRecord c) {
  namespace company_field = records::company_field;
  const std::pair<records::FieldLayout, const char*> texts[] = {
      {company_field::bulstat, "831641791"},
      {company_field::revenueAgencyOffice, "Пловдив"},
      {company_field::place, "Пловдив"},
      {company_field::postalCode, "4000"},
      {company_field::phones, "032 654 321"},
      {company_field::email, "zaplati@iztok.bg"},
      {company_field::firmName, kFirmName},
      {company_field::address, "ул. \"Иван Вазов\" № 12"},
      {company_field::representative, "Иван Петров Георгиев"},
      {company_field::representativePosition, "Управител"},
      {company_field::authorisedPerson, "Мария Иванова Константинова"},
      {company_field::origin, "Демо данни"},
  };
  for (const auto& [field, text] : texts) c.setText(field, cp1251::fromUtf8(text));
}

void banks(records::BankTable b) {
  for (int i = 1; i <= 8; ++i) {
    const bool used = i <= static_cast<int>(std::size(kBanks));
    const DemoBank* bank = used ? &kBanks[i - 1] : nullptr;
    b.setBankName(i, used ? cp1251::fromUtf8(bank->name) : "");
    b.setFirmAccount(i, used ? Iban(bank->code, "9661", "1000" + std::to_string(100000 + i)) : "");
    b.setLayoutCode(i, used ? bank->layout : "");
    b.setExportFileName(i, used ? bank->file : "");
  }
}

// What a person did this month beyond the whole month worked.
struct Month {
  double salary;              // monthly salary in euro; 0 with `minimum`
  bool minimum = false;       // paid the minimum wage
  int leaveDays = 0;          // paid leave
  int sickDays = 0;           // sick days the employer pays
  double overtime = 0;        // item 3
  double byOutput = 0;        // item 9, pay by output
  double vouchersPerDay = 0;  // item 10
  double advance = 0;         // deduction row 5
  double bonusPercent = 0;
};

void personMonth(fixtures::FixturePerson& f, const Month& month, int workDays, const YearFigures& figures) {
  records::PersonRecord p(f.person);
  records::PersonMonthRecord m(f.month);
  Month w = month;
  w.salary = w.minimum ? figures.minimumIncome : figures.money(w.salary);
  w.overtime = figures.money(w.overtime);
  w.byOutput = figures.money(w.byOutput);
  w.vouchersPerDay = figures.money(w.vouchersPerDay);
  w.advance = figures.money(w.advance);
  const bool left = p.leftFlag() != 0;
  p.setMonthlySalary(w.salary);
  p.setBonusPercent(static_cast<float>(w.bonusPercent));
  p.setMinimumInsurableIncome(figures.minimumIncome);
  p.setMaximumInsurableIncome(figures.maximumIncome);
  // Personal contributions of a person born after 1959 (third category of
  // labour): social insurance 8.38 %, universal pension fund 2.2 %, health
  // insurance 3.2 %; the social insurance of social expenses ended in 2017.
  p.setRate(records::person_field::personalPensionRate, 8.38f);
  p.setRate(records::person_field::personalUniversalFundRate, 2.2f);
  p.setRate(records::person_field::personalHealthRate, 3.2f);
  p.setRate(records::person_field::socialExpensesPersonalRate, 0.0f);
  p.setRate(records::person_field::socialExpensesEmployerRate, 0.0f);
  m.setDeductionValue(kSocialRow, 8.38);
  m.setDeductionValue(kPensionRow, 2.2);
  m.setDeductionValue(kHealthRow, 3.2);
  m.setDeductionValue(kSocialExpensesRow, 0.0);
  m.setAccrualValue(2, 0.0);
  m.setDeductionValue(5, w.advance);
  const int worked = left ? 0 : workDays - w.leaveDays - w.sickDays;
  p.setDayCount(1, static_cast<std::int16_t>(worked));
  p.setDayCount(2, static_cast<std::int16_t>(left ? 0 : w.leaveDays));
  // Eight hours a day worked, as the declaration reports them.
  p.setHours(static_cast<float>(8 * worked));
  // Paid leave as the salary program computes item 1.
  const double leave = w.salary / workDays * (left ? 0 : w.leaveDays);
  p.setItem1Amount(text::round2(leave + w.bonusPercent * leave / 100));
  p.setCompensationDays(kEmployerSickRow, static_cast<std::int16_t>(w.sickDays));
  p.setCompensationAmount(kEmployerSickRow, text::round2(w.salary / workDays * w.sickDays * 0.70));
  m.setAccrualValue(3, w.overtime);
  m.setAccrualValue(9, w.byOutput);
  m.setAccrualValue(10, left ? 0.0 : w.vouchersPerDay);
}

// The persons paid on a card, each at one of the demo's banks: every bank has
// payments to make a file of.
void cardAccounts(fixtures::FixtureDatabase& f) {
  struct Card {
    int linom;
    int bank;
  };
  constexpr Card kCards[] = {{1, 1}, {8, 1}, {2, 2}, {10, 2}, {3, 3}, {9, 3}};
  for (const Card& card : kCards) {
    for (fixtures::FixturePerson& person : f.persons) {
      if (person.linom != card.linom) continue;
      records::PersonRecord p(person.person);
      p.setBankIndex(static_cast<std::int16_t>(card.bank));
      p.setBankAccount(Iban(kBanks[card.bank - 1].code, "9661", "1020" + std::to_string(300000 + card.linom)));
    }
  }
}

// The month as the clerk leaves it when its salaries are formed and its
// declarations made: every current person computed and saved by the salary
// program, then his declaration values derived and saved as ready by the
// insurance program, so that every report, the bank files and the NOI file
// show the whole firm. The departed person stays as he is.
void formMonth(fixtures::FixtureDatabase& f, int year) {
  const records::SettingsRecords views(f.settings);
  const payroll::Edition edition = payroll::EditionForDataYear(year);
  const payroll::PeriodFields period{f.layout.workDays, f.healthContributionRow, f.socialContributionRow,
                                     f.pensionContributionRow, year};
  const insurance::DeclarationContext context{views.parameters, f.layout.workDays, f.layout.monthDays, year, edition};
  for (fixtures::FixturePerson& person : f.persons) {
    records::PersonRecord p(person.person);
    records::PersonMonthRecord m(person.month);
    if (p.leftFlag() != 0) continue;
    payroll::MonthResults results;
    payroll::ComputePersonMonth({p, m, views.payItemTables, views.parameters, views.taxTable, period, edition},
                                results);
    p.setSalaryActiveWord(1);

    if (p.insuredTypeChoice() == 0) p.setInsuredTypeChoice(p.insuredType());
    if (!insurance::ReadDeclarationCodes(p.terminationCodes())) p.setTerminationCodes(insurance::kZeroCodesText);
    insurance::DeclarationCodes codes = *insurance::ReadDeclarationCodes(p.terminationCodes());
    insurance::DeriveDeclarationFields(p, m, results, codes, context);
    insurance::SettleDeclarationValues(p, m, codes, context);
    if (!insurance::DaysAddUp(p, codes, views.parameters)) continue;
    p.setInsuranceActiveWord(1);
    p.setInsuranceSavedWord(1);
    p.setStatusMark(records::status_mark::kDeclarationConfirmed);
  }
}

}  // namespace

fixtures::FixtureDatabase DemoCompany(int month, int year) {
  fixtures::FixtureDatabase f = fixtures::SampleCompany(month, year);
  f.layout.firmName = cp1251::fromUtf8(kFirmName);
  dates::MonthCalendar calendar;
  if (dates_io::BuildMonthCalendar(static_cast<std::int16_t>(year), static_cast<std::int16_t>(month), calendar) ==
      dates::CalendarBuild::Built) {
    f.layout.monthDays = calendar.days;
    f.layout.workDays = calendar.workingDays;
  } else {
    f.layout.workDays = 21;  // a month the calendar does not know
  }
  const YearFigures figures = figuresOf(year);
  // A database of a year before the euro keeps its amounts in leva.
  f.layout.project = figures.inLeva ? dates::kEuroDataVersion - 1 : dates::kEuroDataVersion;
  records::SettingsRecords views(f.settings);
  payItems(views.payItemTables);
  parameters(views.parameters, figures);
  banks(views.bankTable);
  taxTable(views.taxTable);
  companyData(views.companyData);

  // The sample's twelve persons in the order of their personal numbers.
  const Month months[] = {
      {.salary = 2150.00, .overtime = 180.00, .vouchersPerDay = 4.00, .bonusPercent = 6.0},
      {.salary = 1430.00, .leaveDays = 3, .vouchersPerDay = 4.00, .bonusPercent = 4.2},
      {.salary = 800.00, .sickDays = 3, .advance = 150.00},
      {.salary = 780.00},
      {.salary = 700.00},
      {.salary = 760.00, .leaveDays = 5},
      {.salary = 0.00, .byOutput = 1150.00},
      {.salary = 1100.00, .vouchersPerDay = 4.00},
      {.salary = 900.00, .overtime = 95.50},
      {.salary = 820.00, .leaveDays = 2},
      {.salary = 0, .minimum = true},
      {.salary = 0, .minimum = true, .bonusPercent = 0.6},
  };
  for (std::size_t i = 0; i < f.persons.size() && i < std::size(months); ++i)
    personMonth(f.persons[i], months[i], f.layout.workDays, figures);
  cardAccounts(f);
  formMonth(f, year);
  return f;
}

}  // namespace demodata
