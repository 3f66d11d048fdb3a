/*
 * Holds the choice rows of insured types for three ranges of editions and answers questions about
 * their codes. The current table is written out in full, the 2016 table is derived from it by
 * position, and the 2014 table from the 2016 one, so a change to an early row reaches the older
 * editions too. A row's code exists only as its first two digits, which the row search parses back
 * out. Turning a choice into a declared type and testing the two type lists work on plain numbers
 * and don't touch the tables.
 */
#include "shared/insurance/insured_types.h"

#include <algorithm>
#include <array>

#include "platform/os/cp1251.h"
#include "shared/text/field.h"

namespace insurance {

using namespace cp1251::literals;

namespace {

// Searched linearly, so the order of the codes has no effect.
constexpr int kZeroNet[] = {83, 27, 24, 13, 12, 7, 5, 6};
constexpr int kNoTermination[] = {9, 12, 13, 14, 18, 19, 22, 25, 27, 28, 72, 57, 87, 90, 58, 94, 96, 97};

std::array<std::string, kInsuredTypeRows> buildTable() {
  // Positions matter here: buildTable2016 copies indexes 0 to 14, codes 01 to 19, by number.
  const std::string rows[kInsuredTypeRows] = {
      "01 за работници и служители"_cp,
      "02 работещи  I-ва категория труд"_cp,
      "03 работещи  II-ра категория труд"_cp,
      "04 работещи по допълнителен тр.договор"_cp,
      "05 за държавни служители"_cp,
      "08 учители"_cp,
      "09 членове на кооперации"_cp,
      "10 по договор за управление и контрол"_cp,
      "12 с а м о о с и г у р я в а щ и    с е"_cp,
      "13 земеделски производители"_cp,
      "14 работещи без трудов договор"_cp,
      "15 за безработни"_cp,
      "16 сумарно раб.време повече от 1 мес."_cp,
      "18 неправилно уволнени или недопуснати"_cp,
      "19 осигурени по чл.9, ал.3, т.3 КЗОО"_cp,
      "20 неработещи трудоустроени или бременни"_cp,
      "27 съкратени  ч.222/1"_cp,
      "28*лица осигурени само за ЗО"_cp,
      "57 Земеделци пенсионери /самоосиг. к.13/"_cp,
      "58 Странните пенсионери /самоосиг. к.12/"_cp,
      "59 Самоосиг.т.26 \"и\" с данък чл.42/к.12/"_cp,
      "90 §1 т.26 буква \"и\" -само с данък чл.42"_cp,
      "98 лица,с изплатени гарант.вземания"_cp,
      "99 Други недоизмислени простотии на НАП"_cp,
  };
  std::array<std::string, kInsuredTypeRows> table;
  for (int i = 0; i < kInsuredTypeRows; ++i)
    table[static_cast<std::size_t>(i)] = text::padRight(rows[i], kInsuredTypeWidth);
  return table;
}

// Up to 2016: code 11 among the employees, and no 57, 58, 59, 90.
std::array<std::string, kInsuredTypeRows> buildTable2016(const std::array<std::string, kInsuredTypeRows>& current) {
  std::array<std::string, kInsuredTypeRows> table;
  for (std::size_t i = 0; i < 8; ++i) table[i] = current[i];
  table[8] = "11 осигурени само за тр.злополука и ..."_cp;
  // Code 11 at index 8 pushes the rest down by one: index 9 takes current[8], code 12, and index
  // 15 takes current[14], code 19.
  for (std::size_t i = 9; i < 16; ++i) table[i] = current[i - 1];
  const std::string rest[] = {
      "20 неработещи трудоустроени или бременни"_cp,
      "21*максимално осигурени по друг договор"_cp,
      "23*самоосиг. осигурени по трудов договор"_cp,
      "27 съкратени  ч.222/1"_cp,
      "28*лица осигурени само за ЗО"_cp,
      "97 Земеделци пенсионери /самоосиг. к.13/"_cp,
      "98 Странните пенсионери /самоосиг. к.12/"_cp,
      "99 Други недоизмислени простотии на НАП"_cp,
  };
  for (std::size_t i = 0; i < 8; ++i) table[16 + i] = rest[i];
  // The copied rows are padded already; this is for row 8 and rows 16 to 23, set from bare
  // literals.
  for (std::string& row : table) row = text::padRight(row, kInsuredTypeWidth);
  return table;
}

// Before 2015: rows 1-21 of 2016, then 85, 98 and 99.
std::array<std::string, kInsuredTypeRows> buildTable2014(const std::array<std::string, kInsuredTypeRows>& table2016) {
  std::array<std::string, kInsuredTypeRows> table = table2016;
  table[21] = text::padRight("85*получаващи обезщетения без осигуровки"_cp, kInsuredTypeWidth);
  table[22] = text::padRight("98 Странните пенсионери /самоосигурени/"_cp, kInsuredTypeWidth);
  table[23] = table2016[23];
  return table;
}

// Needs two leading digits and doesn't check for them; "08" gives 0 * 10 + 8 = 8.
int codeOf(const std::string& row) { return (row[0] - '0') * 10 + (row[1] - '0'); }

}  // namespace

std::span<const std::string> InsuredTypeTable(payroll::Edition edition) {
  // Built once, on the first call, each table before the one derived from it. Being static, they
  // outlive every span returned.
  static const std::array<std::string, kInsuredTypeRows> table = buildTable();
  static const std::array<std::string, kInsuredTypeRows> table2016 = buildTable2016(table);
  static const std::array<std::string, kInsuredTypeRows> table2014 = buildTable2014(table2016);
  if (edition == payroll::Edition::ME16) return table2016;
  if (edition == payroll::Edition::ME14) return table2014;
  return table;
}

// The row depends on the edition: code 12 is row 9 in the current table but row 10 for ME16, and
// code 11 gives 0 in the current one.
int InsuredTypeRow(int choice, payroll::Edition edition) {
  const auto table = InsuredTypeTable(edition);
  for (int i = 0; i < kInsuredTypeRows; ++i)
    if (codeOf(table[static_cast<std::size_t>(i)]) == choice) return i + 1;
  return 0;
}

int InsuredTypeOfChoice(int choice, payroll::Edition edition) {
  // Code 98 means a pensioner row up to 2016 but another row later, where it stays 98, so pass the
  // edition the choice was made in.
  if (edition == payroll::Edition::ME14) return choice == 98 ? 12 : choice;
  if (edition == payroll::Edition::ME16) {
    if (choice == 97) return 13;
    return choice == 98 ? 12 : choice;
  }
  if (choice == 57) return 13;
  if (choice == 58 || choice == 59) return 12;
  return choice;
}

bool InZeroNetList(int insuredType) { return std::ranges::find(kZeroNet, insuredType) != std::end(kZeroNet); }

// Lists 57 and 58 beside 13 and 12, the types they map to, so either form matches.
bool InNoTerminationTypes(int insuredType) {
  return std::ranges::find(kNoTermination, insuredType) != std::end(kNoTermination);
}

}  // namespace insurance
