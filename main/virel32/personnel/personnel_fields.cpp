/*
 * Moves values between the edit fields of dialog 56010 and two work areas, the person record and
 * the month record, with no state of its own. A new person starts in SetUpNewPerson;
 * PersonFieldTexts turns the records into texts, and TakePersonField and TakeCheckBox bring the
 * user's changes back. Both directions go through the same two tables, so a field shows what it
 * stores. At a save PrepareSave runs first, PersonIsCorrect then decides, and MarkSaved sets the
 * marks of an accepted person. The record arguments are passed by value but act as views: the
 * setters change the caller's areas.
 */
#include "main/virel32/personnel/personnel_fields.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "platform/os/cp1251.h"
#include "shared/ids/check_digits.h"
#include "shared/records/record_image.h"
#include "shared/text/amount.h"
#include "shared/text/field.h"
#include "shared/text/fixed_format.h"

namespace virel32 {

using namespace cp1251::literals;

namespace {

// Percentage fields in dialog order: the employer column by row, then the
// personal column (rows of the first pension, the universal fund, health and
// social expenses).
namespace pf = records::person_field;
// The position is the control number less 58318, so the order must follow the field constants:
// 58330 gives 12, personalHealthRate. A row moved or inserted here would silently store
// percentages under the wrong name.
constexpr std::array<records::FieldLayout, 14> kPercentFields = {
    pf::employerPensionRate, pf::professionalFundRate,
    pf::universalFundRate,   pf::teachersFundRate,
    pf::employerHealthRate,  pf::illnessRate,
    pf::accidentRate,        pf::unemploymentRate,
    pf::guaranteeFundRate,   pf::socialExpensesEmployerRate,
    pf::personalPensionRate, pf::personalUniversalFundRate,
    pf::personalHealthRate,  pf::socialExpensesPersonalRate};

constexpr std::size_t kTakenAmountCharacters = 15;

// One row serves storing and showing. The layout is held by reference, so it must be an object
// that lives as long as the table.
struct TextRule {
  int field;
  const records::FieldLayout& stored;
};

// Texts stored as typed, blank-padded or cut to their width.
constexpr std::array<TextRule, 8> kTextRules = {{{kEgnField, pf::identityNumber},
                                                 {kFirstNameField, pf::firstName},
                                                 {kMiddleNameField, pf::middleName},
                                                 {kRegionField, pf::region},
                                                 {kTownField, pf::town},
                                                 {kStreetField, pf::street},
                                                 {kBankAccountField, pf::bankAccount},
                                                 {kPositionField, pf::position}}};

// The first characters of the typed text read as an amount in `layout`.
bool readAmount(std::string_view typed, std::string_view layout, double& value) {
  // A text of 18 characters loses its last three before it is parsed; a shorter one is filled with
  // blanks to 15.
  std::string field =
      text::padRight(typed.substr(0, std::min(typed.size(), kTakenAmountCharacters)), kTakenAmountCharacters);
  return text::ParseAmount(field, value, layout) == text::Parsed::Number;
}

// The range test protects the callers, which cast the value to 16 bits. On false, `value` may hold
// anything and must not be used.
bool readCode(std::string_view typed, int width, long long& value) {
  if (typed.empty()) return false;  // an empty field leaves the code alone
  return text::readI(typed, width, value) == text::Parsed::Number && value >= INT16_MIN && value <= INT16_MAX;
}

std::string shown(std::string_view stored) { return std::string(text::trimRight(stored)); }

// Keeps the minimum at or below the maximum by moving the other bound, never by refusing the new
// value. With 500 and 3000 stored, a minimum of 4000 raises the maximum to 4000, and a maximum of
// 300 lowers the minimum to 300. A negative amount changes nothing.
void takeIncome(records::PersonRecord person, bool minimum, double value) {
  if (value < 0) return;
  if (minimum) {
    person.setMinimumInsurableIncome(value);
    if (person.maximumInsurableIncome() < person.minimumInsurableIncome())
      person.setMaximumInsurableIncome(person.minimumInsurableIncome());
  } else {
    person.setMaximumInsurableIncome(value);
    if (person.maximumInsurableIncome() < person.minimumInsurableIncome())
      person.setMinimumInsurableIncome(person.maximumInsurableIncome());
  }
}

}  // namespace

// There is no range check: the caller must pass 58318..58331, or the index falls outside the
// table.
const records::FieldLayout& PercentField(int field) {
  return kPercentFields[static_cast<std::size_t>(field - kFirstPercentField)];
}

// True means that the field has a rule, not that the text was accepted. To learn what was kept
// after a rejected text, read the field back through PersonFieldTexts.
bool TakePersonField(int field, std::string_view typed, records::PersonRecord person,
                     records::PersonMonthRecord month) {
  for (const TextRule& rule : kTextRules)
    if (rule.field == field) {
      person.putText(rule.stored, text::padRight(typed, rule.stored.width));
      return true;
    }
  long long code = 0;
  double value = 0;
  switch (field) {
    case kFamilyNameField:
      person.setFullFamilyName(text::padRight(typed, records::PersonRecord::kFamilyNameWidth));
      return true;
    case kPostalCodeField: {
      const std::string pkod = text::padRight(typed, 4);
      // The code is kept as text, not as the number read, so leading zeros survive. Four blanks
      // are refused even if they read as a number.
      if (text::readI(pkod, 4, code) == text::Parsed::Number && !text::trimRight(pkod).empty())
        person.setPostalCode(pkod);
      return true;
    }
    case kMinIncomeField:
    case kMaxIncomeField:
      if (readAmount(typed, "(F10.0) ", value)) takeIncome(person, field == kMinIncomeField, value);
      return true;
    case kPaymentCodeField:
      if (readCode(typed, 1, code) && (code == 1 || code == 2)) person.setPaymentCode(static_cast<std::int16_t>(code));
      return true;
    case kTaxCodeField:
      if (readCode(typed, 2, code)) person.setTaxCode(static_cast<std::int16_t>(code));
      return true;
    case kActivityCodeField:
      if (readCode(typed, 4, code)) person.setActivityCode(static_cast<std::int16_t>(code));
      return true;
    case kProfessionGroupField:
      if (readCode(typed, 1, code)) person.setProfessionGroup(static_cast<std::int16_t>(code));
      return true;
    case kIncomeCodeField: month.setIncomeCode(text::padRight(typed, 6)); return true;
    default: break;
  }
  if (field >= kFirstPercentField && field <= kLastPercentField) {
    // Both ends count: 0 and 99 are stored, while -1 or 120 leaves the old percentage.
    if (readAmount(typed, "(F11.2) ", value) && value >= 0 && value <= 99)
      person.setRate(PercentField(field), static_cast<float>(value));
    return true;
  }
  return false;
}

// The foreigner flag goes into the month record, the other three into the person record. The left
// flag takes effect on the record's kind only in MarkSaved.
void TakeCheckBox(int field, bool on, records::PersonRecord person, records::PersonMonthRecord month) {
  const std::int16_t flag = on ? 1 : 0;
  switch (field) {
    case kDisabledBox: person.setDisabledFlag(flag); break;
    case kOutsideDecl6Box: person.setOutsideDecl6Flag(flag); break;
    case kLeftBox: person.setLeftFlag(flag); break;
    case kForeignerBox: month.setForeignerFlag(flag); break;
    default: break;
  }
}

std::vector<FieldText> PersonFieldTexts(int linom, const records::PersonRecord& person,
                                        const records::PersonMonthRecord& month) {
  std::vector<FieldText> out;
  out.push_back({kNumberField, text::formatI(5, linom)});
  for (const TextRule& rule : kTextRules) out.push_back({rule.field, shown(person.getText(rule.stored))});
  out.push_back({kFamilyNameField, shown(person.fullFamilyName())});
  out.push_back({kPostalCodeField, shown(person.postalCode())});
  out.push_back({kMinIncomeField, text::formatF(9, 2, person.minimumInsurableIncome())});
  out.push_back({kMaxIncomeField, text::formatF(9, 2, person.maximumInsurableIncome())});
  out.push_back({kPaymentCodeField, text::formatI(1, person.paymentCode())});
  out.push_back({kTaxCodeField, text::formatI(2, person.taxCode())});
  out.push_back({kActivityCodeField, text::formatI(4, 4, person.activityCode())});
  out.push_back({kProfessionGroupField, text::formatI(1, person.professionGroup())});
  // Six characters with three decimals just hold the largest percentage accepted, 99.000.
  for (int field = kFirstPercentField; field <= kLastPercentField; ++field)
    out.push_back({field, text::formatF(6, 3, person.rate(PercentField(field)))});
  out.push_back({kIncomeCodeField, shown(month.incomeCode())});
  return out;
}

std::string CheckDigitWarning(std::string_view egn, bool foreigner) {
  const ids::IdCheck check = foreigner ? ids::CheckForeignerNumber(egn) : ids::CheckPersonalNumber(egn);
  if (check.result == 0) return {};
  return "Грешка - "_cp.str() + check.corrected;
}

// Both states are padded to the same 20 characters. The longest of these texts has 19, one byte
// per letter in cp1251.
std::string DisabledBoxText(bool on) { return text::padRight(on ? "/инвалид/ - да"_cp : "/инвалид/ - ??"_cp, 20); }

std::string OutsideDecl6BoxText(bool on) {
  return text::padRight(on ? "/извън Декл.6/ - да"_cp : "/извън Декл.6/ - ??"_cp, 20);
}

std::string YesNoBoxText(bool on) { return text::padRight(on ? "да"_cp : "Не"_cp, 20); }

// The typed bank account must already be in the record, because a blank one forces the bank row to
// 0 whatever was chosen.
void PrepareSave(int bankChoice, const engine::PeriodHeader& header, records::PersonRecord person,
                 records::PersonMonthRecord month) {
  person.setBankIndex(static_cast<std::int16_t>(text::trimRight(person.bankAccount()).empty() ? 0 : bankChoice));
  // Pair by this table, not by the names: the social row takes the pension percentage and the
  // pension row the universal fund's. If healthContributionRow holds 3, deduction 3 receives
  // personalHealthRate. Should two words name the same row, the later entry wins.
  const struct {
    engine::Int16Field row;
    const records::FieldLayout& rate;
  } copies[] = {{engine::hdr::healthContributionRow, records::person_field::personalHealthRate},
                {engine::hdr::socialContributionRow, records::person_field::personalPensionRate},
                {engine::hdr::pensionContributionRow, records::person_field::personalUniversalFundRate},
                {engine::hdr::socialExpensesRow, records::person_field::socialExpensesPersonalRate}};
  for (const auto& copy : copies) {
    const int r = header.get(copy.row);
    // A header naming no deduction row has nowhere to put the percentage.
    if (r >= 1 && r <= records::PersonMonthRecord::kDeductionRows) month.setDeductionValue(r, person.rate(copy.rate));
  }
}

// A person fresh from SetUpNewPerson fails here until the three keys and a first name are filled
// in. The identity number is not tested, so a check-digit warning does not stop a save.
bool PersonIsCorrect(const records::PersonRecord& person) {
  return person.employerPensionRate() >= 0 && person.minimumInsurableIncome() <= person.maximumInsurableIncome() &&
         person.groupKey() > 0 && person.shopKey() > 0 && person.accountKey() > 0 &&
         !text::trimRight(person.firstName()).empty();
}

void MarkSaved(int kindBase, records::PersonRecord person) {
  person.setSalaryActiveWord(0);
  person.setInsuranceActiveWord(0);
  const bool left = person.leftFlag() == 1;
  // The kind is worked out anew from `kindBase` at each save, so clearing the left box turns a
  // departed person back into a current one.
  person.setKindKey(records::kindKeyValue(static_cast<std::int16_t>(kindBase),
                                          left ? records::RecordKind::Departed : records::RecordKind::Person));
  // A current person goes back to not confirmed at every save, even if nothing was changed.
  person.setStatusMark(left ? records::status_mark::kDeparted : records::status_mark::kNotConfirmed);
}

void SetUpNewPerson(int linom, int monthNumber, int kindBase, records::PersonRecord person,
                    records::PersonMonthRecord month) {
  // The zero fill must come first, as it would wipe any value set before it. It also leaves keys,
  // incomes, percentages and flags at 0.
  std::fill(person.image().begin(), person.image().end(), std::uint8_t{0});
  std::fill(month.image().begin(), month.image().end(), std::uint8_t{0});
  person.setRecordClass(records::PersonRecord::kClass);
  // The number is cut to 16 bits, so `linom` must not exceed 32767; the same holds for
  // `monthNumber` below.
  person.setPersonalNumber(static_cast<std::int16_t>(linom));
  person.setKindKey(records::kindKeyValue(static_cast<std::int16_t>(kindBase), records::RecordKind::Person));
  person.setFirstName("");
  person.setMiddleName("");
  person.setFullFamilyName("");
  person.setPosition("");
  person.setIdentityNumber("");
  person.setRegion("");
  person.setTown("");
  person.setStreet("");
  person.setBankAccount("");
  person.setPostalCode("0000");
  person.setStatusMark(records::status_mark::kNotConfirmed);
  // Zero is not a payment code that TakePersonField would accept, so a valid one is set from the
  // start.
  person.setPaymentCode(1);
  month.setRecordClass(records::PersonMonthRecord::kClass);
  month.setRecordNumber(static_cast<std::int16_t>(monthNumber));
  // Both records share `kindBase` and differ in the record kind; MarkSaved later changes the
  // person's key alone.
  month.setKindKey(records::kindKeyValue(static_cast<std::int16_t>(kindBase), records::RecordKind::PersonMonth));
  month.setIncomeCode("000");
}

}  // namespace virel32
