/*
 * Looks up the display text of a calculation method by its code, and finds the named line that
 * carries pay item k. The texts are constants with static storage, so a returned view stays valid
 * for the whole run. ConstPayItemTables::payItemName relies on the line lookup to reach an item's
 * stored name.
 */
#include "shared/records/pay_item_tables.h"

#include <array>

#include "platform/os/cp1251.h"

namespace records {

using namespace cp1251::literals;

namespace {

constexpr auto kMethod0 = "0 изчислява се автоматично"_cp;
constexpr auto kMethod1 = "1 задава се сумата"_cp;
constexpr auto kMethod2 = "2 изчислява се според Отр.дни"_cp;
constexpr auto kMethod3 = "3 според Отр.дни + дни Пл.отпуск"_cp;
constexpr auto kMethod4 = "4 сп.Отр.дни + дни Пл.отп.+ дни Болнични"_cp;
constexpr auto kMethod5 = "5 % от Отраб.заплата + Нормени"_cp;
constexpr auto kMethod6 = "6 коеф. по Отраб.заплата + Нормени"_cp;
constexpr auto kMethod7 = "7 лева за отработен ден"_cp;
constexpr auto kMethod8 = "8  % от осигурителната сума за  З О"_cp;
constexpr auto kMethod9 = "9  % от осигурителната сума за  С О"_cp;
constexpr auto kMethod10 = "10 % от облагаемата с  Д О Д  сума"_cp;
constexpr auto kMethod11 = "11 % от обезщетенията за вр.нетрудосп."_cp;
constexpr auto kMethod12 = "12 % от сумата за социални разходи"_cp;

constexpr std::array<std::string_view, kCalcMethods> kMethodTexts = {
    kMethod0, kMethod1, kMethod2, kMethod3,  kMethod4,  kMethod5,  kMethod6,
    kMethod7, kMethod8, kMethod9, kMethod10, kMethod11, kMethod12,
};

}  // namespace

std::string_view CalcMethodText(int code) {
  // The range is tested before indexing, so -1 or 13 gives an empty view and not a read outside
  // the array.
  if (code < 0 || code >= kCalcMethods) return {};
  return kMethodTexts[static_cast<std::size_t>(code)];
}

PayItemLine LineOfPayItem(int k) {
  assert(k >= 1 && k <= kPayItems);
  if (k <= 15) return {PayItemList::Accruals, k + 7};        // item 1 on line 8
  if (k <= 28) return {PayItemList::Compensations, k - 15};  // items 16..28 on lines 1..13
  return {PayItemList::Deductions, k - 28};
}

}  // namespace records
