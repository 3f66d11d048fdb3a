// Taking one typed field and the insured-type change.
#include <cmath>
#include <optional>

#include "platform/os/cp1251.h"
#include "shared/insurance/insured_types.h"
#include "shared/text/amount.h"
#include "shared/text/fixed_format.h"
#include "shared/text/rounding.h"
#include "work/mesk/declaration_rules.h"
#include "work/mesk/edition_rules.h"
#include "work/mesk/insurance_window.h"

namespace mesk {

namespace {

using records::PersonMonthRecord;
using records::PersonRecord;

// Used for the check and for the refusal text, so the two agree. The text casts it to int, so a
// fractional limit would be shown cut off.
constexpr double kMostHours = 748;
constexpr std::size_t kFieldCharacters = 80;
constexpr std::size_t kHoursCharacters = 15;

// Only text reported as not a number gives no value; for other outcomes of the read the value is
// passed on, and the range tests are left to the caller.
std::optional<int> readInt(std::string_view typed, int width) {
  long long value = 0;
  if (text::readI(typed, width, value) == text::Parsed::NotANumber) return std::nullopt;
  return static_cast<int>(value);
}

std::optional<double> readAmount(std::string_view typed, std::size_t characters, std::string_view layout) {
  // The field is read as the blank-filled text the window holds.
  std::string buffer(typed.substr(0, std::min(typed.size(), characters)));
  // The buffer ends up exactly `characters` long: with 15, "176.5" gets ten blanks after it, and
  // longer text has already been cut.
  buffer.resize(characters, ' ');
  double value = 0;
  if (text::ParseAmount(buffer, value, layout) == text::Parsed::NotANumber) return std::nullopt;
  return value;
}

bool between(int v, int low, int high) { return v >= low && v <= high; }

bool takeWorkTimeCode(int field, std::string_view typed, PersonRecord& p, payroll::Edition edition) {
  const std::optional<int> v = readInt(typed, WorkTimeCodeWidth(edition));
  if (OneWorkTimeCode(edition)) {
    if (field != kWorkTimeCode2Field) return true;  // 58201 is its combo
    if (!v || *v < 0) return false;
    // With a single code a positive number is kept as 1: 0 stays 0 and 5 becomes 1. Both stored
    // codes get the same value, so they cannot differ in such an edition.
    const auto code = static_cast<std::int16_t>(std::min(*v, 1));
    p.setWorkTimeCode1(code);
    p.setWorkTimeCode2(code);
    return true;
  }
  // The value 1 is refused in the first code field only. The range is tested before the narrowing
  // to 16 bits below.
  if (!v || !between(*v, 0, MostWorkTimeCode(edition)) || (field == kWorkTimeCode1Field && *v == 1)) return false;
  if (field == kWorkTimeCode1Field)
    p.setWorkTimeCode1(static_cast<std::int16_t>(*v));
  else
    p.setWorkTimeCode2(static_cast<std::int16_t>(*v));
  return true;
}

// The termination code goes to slot 0, code 3 to slot 2 and code 4 to slot 3. Slot 1 belongs to
// the insured-days code, which takeDays writes.
bool takeCode(int field, std::string_view typed, DeclarationCodes& codes) {
  const std::optional<int> v = readInt(typed, 1);
  if (!v || *v < 0) return false;
  if (field == kTerminationCodeField) {
    // Only the termination code has an upper bound tested here; the other two are limited by the
    // read width of 1.
    if (*v > 2) return false;
    codes.code[0] = *v;
  } else {
    codes.code[field == kCode3Field ? 2 : 3] = *v;
  }
  return true;
}

bool takeDays(int field, std::string_view typed, PersonRecord& p, DeclarationCodes& codes, int calendarDays) {
  const std::optional<int> v = readInt(typed, 2);
  // Each day field is held to the calendar days of the month, with 0 allowed. A refusal returns
  // before anything is stored.
  if (!v || !between(*v, 0, calendarDays)) return false;
  const auto days = static_cast<std::int16_t>(*v);
  // The field number gives the day's index, counted from 1: 58203 is start day 1, 58207 start day
  // 5 and 58208 stop day 1. The branches run in ascending field order, so the last one is left
  // with the insured days, where 58217 is number 1.
  if (field >= kFirstStartDayField && field < kFirstStopDayField)
    p.setStartDay(field - kFirstStartDayField + 1, days);
  else if (field >= kFirstStopDayField && field < kTerminationCodeField)
    p.setStopDay(field - kFirstStopDayField + 1, days);
  else if (field == kInsuredDaysCodeField)
    codes.code[1] = *v;
  else
    insurance::SetInsuredDays(p, field - kFirstInsuredDaysField + 1, days);
  return true;
}

bool takeHours(bool worked, std::string_view typed, PersonRecord& p) {
  const std::optional<double> v = readAmount(typed, kHoursCharacters, "(f6.0)");
  if (!v || *v < 0 || *v > kMostHours) return false;
  if (worked)
    p.setWorkedHoursTotal(static_cast<float>(*v));
  else
    p.setOvertimeHours(static_cast<float>(*v));
  return true;
}

bool takeAmount(int field, std::string_view typed, PersonRecord& p, PersonMonthRecord& m, payroll::Edition edition) {
  const std::optional<double> read = readAmount(typed, kFieldCharacters, "(f12.0)");
  // Unlike hours and percentages, an amount may be negative; only text that is no number is
  // refused.
  if (!read) return false;
  // Rounded to two decimals before storing, so 1234.567 is kept as 1234.57. The month record takes
  // the double, while the person record takes a float.
  const double v = text::round2(*read);
  switch (field) {
    case kHealthIncomeField: m.setHealthInsurableIncome(v); break;
    case kBenefitsHealthIncomeField: m.setHealthOnlyAndBenefitsSum(v); break;
    case kHealthOnlyIncomeField: m.setHalfMinimumBase(v); break;  // indicator 27
    case kGrossPayField: p.setDeclaredGrossPay(static_cast<float>(v)); break;
    case kNetPayField: p.setDeclaredNetPay(static_cast<float>(v)); break;
    case kVoluntaryPensionField:
      // In an edition that does not keep these contributions the number is accepted but not
      // stored, so the user is not held in the field. The benefit parts below work the same way.
      if (KeepsVoluntaryContributions(edition)) p.setVoluntaryPensionContributions(static_cast<float>(v));
      break;
    case kVoluntaryHealthField:
      if (KeepsVoluntaryContributions(edition)) p.setVoluntaryHealthContributions(static_cast<float>(v));
      break;
    case kMaternityIncomeField:
      if (ShowsBenefitParts(edition)) p.setMaternityHealthIncome(static_cast<float>(v));
      break;
    case kBenefitBaseField:
      if (ShowsBenefitParts(edition)) p.setBenefitCalculationBase(static_cast<float>(v));
      break;
    default: break;  // 31 and 31А are shown, not kept
  }
  return true;
}

bool takePercent(int field, std::string_view typed, PersonRecord& p) {
  const std::optional<double> read = readAmount(typed, kFieldCharacters, "(f6.0)");
  // The sign is tested before rounding, so -0.001 is refused although it would round to zero.
  if (!read || *read < 0) return false;
  const auto v = static_cast<float>(text::round2(*read));
  if (field == kPersonalHealthPercentField) p.setRate(records::person_field::personalHealthRate, v);
  if (field == kBenefitsHealthPercentField) p.setEmployerHealthPercentOnBenefits(v);
  if (field == kHealthOnlyPercentField) p.setEmployerHealthPercentOnHealthOnly(v);
  return true;
}

}  // namespace

// Sends the text to the routine for its kind of field. False means the value was refused and
// neither the records nor the codes were changed; fields that are only shown return true, so
// leaving them is not stopped.
bool TakeDeclarationField(int field, std::string_view typed, PersonRecord& person, PersonMonthRecord& month,
                          DeclarationCodes& codes, const DeclarationContext& context) {
  // The day and hour fields of page 58051 stand where the edition puts them.
  const SocialPageFields social = SocialFieldsOf(context.edition);
  // The hour fields are tested before the day ranges because their numbers depend on the edition
  // and may fall inside a range tested further down.
  if (field == social.workedHours || field == social.overtimeHours)
    return takeHours(field == social.workedHours, typed, person);
  // The edition says how many insured-day fields are typed in: with takenDays of 4, 58217..58220
  // are taken here and 58221 falls to the next test.
  if (field >= kFirstInsuredDaysField && field < kFirstInsuredDaysField + social.takenDays)
    return takeDays(field, typed, person, codes, context.calendarDays);
  if (field >= kFirstInsuredDaysField && field <= kLastSocialField) return true;  // 16.5 or 16.A: shown only
  switch (field) {
    case kWorkTimeCode1Field:
    case kWorkTimeCode2Field: return takeWorkTimeCode(field, typed, person, context.edition);
    case kTerminationCodeField:
    case kCode3Field:
    case kCode4Field: return takeCode(field, typed, codes);
    case kHealthIncomeField:
    case kBenefitsHealthIncomeField:
    case kHealthOnlyIncomeField:
    case kGrossPayField:
    case kTaxableIncomeField:
    case kVoluntaryPensionField:
    case kVoluntaryHealthField:
    case kNetPayField:
    case kMonthlyTaxField:
    case kMaternityIncomeField:
    case kBenefitBaseField: return takeAmount(field, typed, person, month, context.edition);
    case kPersonalHealthPercentField:
    case kBenefitsHealthPercentField:
    case kHealthOnlyPercentField: return takePercent(field, typed, person);
    default: break;
  }
  // Covers 58203..58212 and 58214. The number between them, 58213, is the termination code, which
  // the switch has already handled.
  if ((field >= kFirstStartDayField && field <= kFirstStopDayField + 4) || field == kInsuredDaysCodeField)
    return takeDays(field, typed, person, codes, context.calendarDays);
  return true;  // 22.1 and every other field take nothing
}

// Repeats the field groups of TakeDeclarationField, so a limit or field changed there has to be
// changed here too. It needs the same context as the refused call, since the highest code and the
// day limit come from it.
std::string RefusalText(int field, const DeclarationContext& context) {
  using namespace cp1251::literals;
  const SocialPageFields social = SocialFieldsOf(context.edition);
  if (field == kWorkTimeCode1Field || field == kWorkTimeCode2Field) {
    if (OneWorkTimeCode(context.edition)) return " Показател 13 се въвежда като цяло число от 0 нагоре."_cp;
    std::string text = " Показател 13 се въвежда като цяло число от 0 до "_cp.str() +
                       std::to_string(MostWorkTimeCode(context.edition));
    // The first code field names its extra exception, so its message gives the range followed by
    // "без 1".
    if (field == kWorkTimeCode1Field) text += " без 1"_cp.str();
    return text + ".";
  }
  if (field == kTerminationCodeField) return " Кодът се въвежда като цифра от 0 до 2."_cp;
  if (field == kCode3Field || field == kCode4Field) return " Кодът се въвежда като цифра от 0 до 9."_cp;
  if (field == social.workedHours || field == social.overtimeHours)
    return " Часовете трябва да са от 0 до "_cp.str() + std::to_string(static_cast<int>(kMostHours)) + ".";
  if ((field >= kFirstStartDayField && field <= kFirstStopDayField + 4) || field == kInsuredDaysCodeField ||
      (field >= kFirstInsuredDaysField && field < kFirstInsuredDaysField + social.takenDays))
    return " Дните се въвеждат като цяло число от 0 до "_cp.str() + std::to_string(context.calendarDays) + ".";
  if (field == kPersonalHealthPercentField || field == kBenefitsHealthPercentField || field == kHealthOnlyPercentField)
    return " Процентът се въвежда като число не по-малко от 0."_cp;
  // What is left are the amounts, which are refused only when the text is no number.
  return " Сумата се въвежда като число."_cp;
}

void ChangeInsuredType(int choice, PersonRecord& person, PersonMonthRecord& month, const payroll::MonthResults& results,
                       DeclarationCodes& codes, const DeclarationContext& context) {
  // The choice is the number read from the combo row, and the type is what that row stands for in
  // this edition. Both are stored: the type for the declaration, the choice because
  // ShowInsuranceRecord uses it to select the row again.
  const int type = insurance::InsuredTypeOfChoice(choice, context.edition);
  person.setInsuredTypeChoice(static_cast<std::int16_t>(choice));
  person.setInsuredType(static_cast<std::int16_t>(type));
  person.setSecondInsuredTypeWord(static_cast<std::int16_t>(type));
  person.setInsuredTypeChangedWord(1);
  // Comes last, so the declaration fields are derived from a person who already carries the new
  // type.
  insurance::DeriveDeclarationFields(person, month, results, codes, context);
}

}  // namespace mesk
