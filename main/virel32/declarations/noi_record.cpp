/*
 * Turns one person's record and month record into a line of the declaration file.
 * NoiRecordBuilder::build works on copies: it makes the texts fit for the file, turns amounts and
 * rates into texts, applies the rules for particular insured types, fills the comma-separated
 * layout of the year and squeezes out the padding. That last pass drops each plain blank, so a
 * blank meant to stay travels as '#' until then. The adjusted copies, the changed texts and the
 * field count go back to the caller, whose line stays valid until the same builder's next build.
 */
#include "main/virel32/declarations/noi_record.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>

#include "platform/os/cp1251.h"
#include "shared/records/person_month_record.h"
#include "shared/records/person_record.h"
#include "shared/text/fixed_format.h"
#include "shared/text/outgoing_text.h"

namespace virel32 {

namespace {

using records::FieldLayout;
using records::PersonMonthRecord;
using records::PersonRecord;
namespace mf = records::month_field;
namespace pf = records::person_field;

constexpr std::size_t kLayoutWidth = 1024;
// Padding for qa, which cuts the missing part from here, so a quoted width may not exceed these 10
// characters.
constexpr std::string_view kBlanks = "          ";
// The address: postal code, region, town and street, one after the other.
constexpr std::size_t kAddressStart = pf::postalCode.offset;
// MarkAddressBlanks walks the four fields as one run of bytes, which holds as long as they lie in
// the record without a gap; the assertion stops the build if a layout change parts them.
constexpr std::size_t kAddressWidth = pf::street.end() - kAddressStart;
static_assert(pf::region.offset == pf::postalCode.end() && pf::town.offset == pf::region.end() &&
              pf::street.offset == pf::town.end());

bool typeWithoutActivity(int insuredType) {
  static constexpr std::array<int, 12> kTypes = {5, 9, 12, 13, 14, 15, 21, 23, 27, 28, 85, 90};
  for (int t : kTypes)
    if (t == insuredType) return true;
  return false;
}

// Texts of up to 10 characters kept by the offset of their field; a text
// set again for the same offset replaces the first. Each kind of value has a
// fixed set of fields (14 at most), so the room is never short.
class TextsByOffset {
 public:
  // The text of `offset`, blanks of `size` characters to be written over.
  std::span<char> fresh(std::size_t offset, std::size_t size) {
    // The size asked for may be at most 10, the room of an entry. Entries stay in place while the
    // object does, so the span is good until the same offset is asked for again.
    Entry* entry = lookup(offset);
    if (entry == nullptr) {
      entry = &entries_[count_++];
      entry->offset = offset;
    }
    entry->size = size;
    std::fill_n(entry->text.begin(), size, ' ');
    return std::span<char>(entry->text.data(), size);
  }
  // A value never set yields the caller's default, which is how zero amounts come out as 0.00
  // without being formatted.
  std::string_view find(std::size_t offset, std::string_view otherwise) const {
    const Entry* entry = const_cast<TextsByOffset*>(this)->lookup(offset);
    return entry == nullptr ? otherwise : std::string_view(entry->text.data(), entry->size);
  }

 private:
  struct Entry {
    std::size_t offset = 0;
    std::size_t size = 0;
    std::array<char, 10> text{};
  };
  Entry* lookup(std::size_t offset) {
    for (std::size_t k = 0; k < count_; ++k)
      if (entries_[k].offset == offset) return &entries_[k];
    return nullptr;
  }
  std::array<Entry, 16> entries_;
  std::size_t count_ = 0;
};

// The pre-formatted values of one person: amount texts (10) by field and
// percentage texts (6) by the person's rate field, each starting as
// "0.00".
class ValueTexts {
 public:
  explicit ValueTexts(bool threeDecimalRates) : threeDecimalRates_(threeDecimalRates) {}

  void setMonthAmount(const FieldLayout& f, double v) { text::putF(monthAmounts_.fresh(f.offset, 10), 2, v); }
  void setPersonAmount(const FieldLayout& f, double v) { text::putF(personAmounts_.fresh(f.offset, 10), 2, v); }
  void setRate(const FieldLayout& f, double v) { text::putF(rates_.fresh(f.offset, 6).first(5), 2, v); }
  void setWideRate(const FieldLayout& f, double v) { text::putF(rates_.fresh(f.offset, 6), 3, v); }

  std::string_view monthAmount(const FieldLayout& f) const { return monthAmounts_.find(f.offset, kZeroAmount); }
  std::string_view personAmount(const FieldLayout& f) const { return personAmounts_.find(f.offset, kZeroAmount); }
  // A5 of the percentage text.
  std::string_view rate(const FieldLayout& f) const { return rates_.find(f.offset, kZeroRate).substr(0, 5); }
  // A6 of the texts that are F6.3 in the oldest layout.
  std::string_view wideRate(const FieldLayout& f) const {
    return rates_.find(f.offset, threeDecimalRates_ ? kZeroWideRate : kZeroRate);
  }

  // The employer's rates summed (employerRateC): kept under offset 1, where
  // no field of the person lies.
  static constexpr FieldLayout kEmployerRate = records::layout::real4("employerRateC", 1);

 private:
  static constexpr std::string_view kZeroAmount = "0.00      ";
  static constexpr std::string_view kZeroRate = "0.00  ";
  static constexpr std::string_view kZeroWideRate = "0.000 ";
  bool threeDecimalRates_;
  TextsByOffset monthAmounts_, personAmounts_, rates_;
};

// What build, preformat and applyTypeRules settle before the layout is filled; the layout
// functions just read it. gvrsFlag is carried by the 2010 layout alone, foreigner by those from
// 2019 on.
struct Values {
  std::string familyName;  // characters 1-11 of the family name (+40)
  std::string familyTail;  // characters 12-15
  std::string code;        // 6
  std::string activityText;
  int mainActivity = 0;
  int foreigner = 0;
  int employerSickDays = 0;
  long long hours = 0, overtime = 0;
  char gvrsFlag = '0';
};

// The layout under construction, in a buffer kept from line to line: fields
// joined by commas.
class Layout {
 public:
  explicit Layout(std::string& line) : line_(line) { line_.clear(); }
  Layout& i(int w, long long v) {
    text::putI(blanks(w), 1, v);
    return *this;
  }
  // A longer text is cut to the width; a shorter one keeps trailing blanks, which the compaction
  // later drops.
  Layout& a(int w, std::string_view t) {
    const std::span<char> field = blanks(w);
    std::copy_n(t.begin(), std::min(t.size(), field.size()), field.begin());
    return *this;
  }
  // Quotes and commas inside the text are not looked at here, so a person's text has to have been
  // through makeTextsSafe. The two parts become one field between one pair of quotes.
  Layout& q(std::string_view t, std::string_view more = {}) {
    separate();
    line_ += '"';
    line_ += t;
    line_ += more;
    line_ += '"';
    return *this;
  }
  // A quoted Aw.
  Layout& qa(int w, std::string_view t) {
    const std::size_t width = w > 0 ? static_cast<std::size_t>(w) : 0;
    const std::size_t taken = std::min(t.size(), width);
    return q(t.substr(0, taken), std::string_view(kBlanks).substr(0, width - taken));
  }
  Layout& raw(std::string_view t) {
    separate();
    line_ += t;
    return *this;
  }
  int fieldCount() const { return fields_; }
  // The layout as filled: its first 1024 characters.
  std::string_view filled() const { return std::string_view(line_).substr(0, kLayoutWidth); }

 private:
  void separate() {
    if (fields_++ > 0) line_ += ',';
  }
  // A field of w blanks, to be written over.
  std::span<char> blanks(int w) {
    separate();
    // The span points into line_ and may be lost at the next append, so the caller fills it before
    // adding another field.
    const std::size_t at = line_.size();
    line_.append(w > 0 ? static_cast<std::size_t>(w) : 0, ' ');
    return std::span<char>(line_).subspan(at);
  }
  std::string& line_;
  int fields_ = 0;
};

void preformat(const NoiRecordContext& c, PersonRecord& person, PersonMonthRecord& month, ValueTexts& t, Values& v) {
  const bool from2017 = c.year >= 2017;
  // From 2017 the sum and its two rates are cleared in the copies before anything here reads them,
  // so the tests below and the caller's person counts see zero as well.
  if (from2017) {
    month.setSocialExpensesSum(0.0);
    person.setRate(pf::socialExpensesEmployerRate, 0.0f);
    person.setRate(pf::socialExpensesPersonalRate, 0.0f);
  }
  // Feeds the one field of the 2010 layout that reads this word, which is therefore written as 0.
  person.setOldLayoutWord(0);
  auto rateIfSet = [&](const FieldLayout& f) {
    if (person.rate(f) != 0.0) t.setRate(f, person.rate(f));
  };
  // Three decimals before 2015, two from then on. The same year bounds the constructor argument of
  // ValueTexts, and the two must change together or defaults and set values would differ in form.
  auto rateOrWideIfSet = [&](const FieldLayout& f, double value) {
    if (value == 0.0) return;
    if (c.year < 2015)
      t.setWideRate(f, value);
    else
      t.setRate(f, value);
  };
  if (month.socialExpensesSum() != 0.0) {
    t.setMonthAmount(mf::socialExpensesSum, month.socialExpensesSum());
    rateIfSet(pf::socialExpensesEmployerRate);
    rateIfSet(pf::socialExpensesPersonalRate);
  }
  if (month.socialInsurableIncome() != 0.0) {
    t.setMonthAmount(mf::socialInsurableIncome, month.socialInsurableIncome());
    // Added as the stored 4-byte reals are, so the sum rounds as they do.
    const float employerRate = static_cast<float>(person.illnessRate()) +
                               static_cast<float>(person.employerPensionRate()) +
                               static_cast<float>(person.unemploymentRate());
    rateOrWideIfSet(ValueTexts::kEmployerRate, employerRate);
    rateOrWideIfSet(pf::personalPensionRate, person.rate(pf::personalPensionRate));
    rateIfSet(pf::teachersFundRate);
    rateIfSet(pf::accidentRate);
  }
  // Before 2017 expenses of 50.00 are enough to bring in the three fund rates with no insurable
  // income at all; from 2017 the expenses are zero and the income decides.
  if (month.socialInsurableIncome() + month.socialExpensesSum() != 0.0) {
    rateIfSet(pf::professionalFundRate);
    rateIfSet(pf::universalFundRate);
    rateIfSet(pf::personalUniversalFundRate);
  }
  // Cleared first, so that the rate text and the flag agree: with no capped sum the flag stays '0'
  // and the rate reads 0.00.
  if (month.cappedInsurableSum() == 0.0) person.setRate(pf::guaranteeFundRate, 0.0f);
  v.gvrsFlag = '0';
  if (person.rate(pf::guaranteeFundRate) != 0.0) {
    t.setRate(pf::guaranteeFundRate, person.rate(pf::guaranteeFundRate));
    v.gvrsFlag = '1';
  }
  if (month.healthInsurableIncome() != 0.0) {
    t.setMonthAmount(mf::healthInsurableIncome, month.healthInsurableIncome());
    rateIfSet(pf::employerHealthRate);
    rateIfSet(pf::personalHealthRate);
  }
  if (month.healthOnlyAndBenefitsSum() != 0.0)
    t.setMonthAmount(mf::healthOnlyAndBenefitsSum, month.healthOnlyAndBenefitsSum());
  // Two sources share this percentage, so it is set when either is nonzero; the maternity income
  // itself is formatted further down.
  if ((month.healthOnlyAndBenefitsSum() != 0.0 || person.maternityHealthIncome() != 0.0) &&
      person.employerHealthPercentOnBenefits() != 0.0)
    t.setRate(pf::employerHealthPercentOnBenefits, person.employerHealthPercentOnBenefits());
  if (month.halfMinimumBase() != 0.0) {
    t.setMonthAmount(mf::halfMinimumBase, month.halfMinimumBase());
    if (person.employerHealthPercentOnHealthOnly() != 0.0)
      t.setRate(pf::employerHealthPercentOnHealthOnly, person.employerHealthPercentOnHealthOnly());
  }
  for (const records::FieldLayout* f :
       {&pf::maternityHealthIncome, &pf::benefitCalculationBase, &pf::declaredGrossPay, &pf::declaredTaxableIncome,
        &pf::voluntaryPensionContributions, &pf::voluntaryHealthContributions, &pf::declaredNetPay,
        &pf::declaredMonthlyTax})
    if (person.getReal4(*f) != 0.0) t.setPersonAmount(*f, person.getReal4(*f));
}

void applyTypeRules(const NoiRecordContext& c, PersonRecord& person, Values& v) {
  // Runs on the type as stored, before the next rule can set it to 0. Stored type 5 with a second
  // type 28 thus loses its activity and profession group and then goes out as type 0.
  if (typeWithoutActivity(person.insuredType())) {
    v.mainActivity = 0;
    v.activityText = "    ";
    person.setProfessionGroup(0);
  }
  // The '#' signs become real blanks inside the quotes, where plain blanks would leave the quotes
  // empty. Before 2017 the layouts quote the first five characters together; from 2017 just
  // characters 2 to 5 are quoted, so the ranges differ by year.
  if (person.secondInsuredTypeWord() == 28) {
    person.setInsuredType(0);
    if (c.year < 2017)
      v.code.replace(0, 6, "##### ");
    else
      v.code.replace(1, 4, "####");
  }
  if (c.year < 2017) {
    // Plain blanks this time: the compaction drops them, and the file shows empty quotes.
    if (person.insuredTypeChoice() == 97 || person.insuredTypeChoice() == 98) v.code = "      ";
  } else {
    if (person.insuredTypeChoice() == 57 || person.insuredTypeChoice() == 58) v.code.replace(1, 4, "    ");
    // Last, so for type 90 the zeros win over the blanks above. A type set to 0 by the second-type
    // rule does not reach this.
    if (person.insuredType() == 90) v.code.replace(1, 4, "0000");
  }
}

void addDays(Layout& l, const PersonRecord& person) {
  for (int i = 1; i <= 5; ++i) l.i(2, person.startDay(i)).i(2, person.stopDay(i));
}

// The initials as a quoted field.
void addInitials(Layout& l, const PersonRecord& person) {
  l.q(person.firstName().substr(0, 1), person.middleName().substr(0, 1));
}

// Layouts 2015 to 2021, which share their frame.
void fillRecentLayout(Layout& l, const NoiRecordContext& c, NoiRecordLayout layout, const PersonRecord& person,
                      const ValueTexts& t, const Values& v) {
  // Fields carry no names in the file, so the order of the calls is the format. A line comes to 58
  // fields in the 2015 layout, 56 in 2017, 55 in 2019 and 53 in 2021; a field added or dropped for
  // one year has to stay behind that year's test, or it shifts the others.
  const bool l2021 = layout == NoiRecordLayout::Layout2021;
  const bool from2019 = l2021 || layout == NoiRecordLayout::Layout2019;
  l.i(2, c.periodMonth).a(5, c.yearText).qa(10, c.bulstat);
  l.qa(10, person.identityNumber());
  if (from2019)
    l.i(1, v.foreigner);
  else
    l.raw("0");
  l.q(v.familyName, v.familyTail);
  addInitials(l, person);
  l.i(2, person.insuredType());
  addDays(l, person);
  if (layout == NoiRecordLayout::Layout2015) {
    l.q(v.code.substr(0, 5));
  } else {
    // The 2021 layout leaves the first code character out; 2017 and 2019 carry it unquoted ahead
    // of the other four.
    if (!l2021) l.a(1, v.code.substr(0, 1));
    l.q(v.code.substr(1, 4));
  }
  if (from2019) {
    for (int i = 1; i <= 5; ++i) l.i(2, person.insuredDays(i));
  } else {
    for (int i = 1; i <= 4; ++i) l.i(2, person.insuredDays(i));
  }
  l.i(2, v.employerSickDays).i(3, v.hours).i(3, v.overtime).i(1, person.professionGroup());
  l.q(v.activityText).i(2, v.mainActivity);
  // From 2021 both codes sit in one quoted field, two places each, instead of two fields of one
  // digit.
  if (l2021)
    l.q(text::formatI(2, 2, person.workTimeCode1()), text::formatI(2, 2, person.workTimeCode2()));
  else
    l.i(1, person.workTimeCode1()).i(1, person.workTimeCode2());
  l.a(10, t.monthAmount(mf::healthOnlyAndBenefitsSum)).a(5, t.rate(pf::employerHealthPercentOnBenefits));
  // The later layouts lack these three fields, matching the sum and rates that preformat clears
  // from 2017.
  if (layout == NoiRecordLayout::Layout2015)
    l.a(10, t.monthAmount(mf::socialExpensesSum))
        .a(5, t.rate(pf::socialExpensesEmployerRate))
        .a(5, t.rate(pf::socialExpensesPersonalRate));
  l.a(10, t.monthAmount(mf::socialInsurableIncome))
      .a(5, t.rate(ValueTexts::kEmployerRate))
      .a(5, t.rate(pf::personalPensionRate));
  l.a(5, t.rate(pf::employerHealthRate)).a(5, t.rate(pf::personalHealthRate)).a(5, t.rate(pf::accidentRate));
  l.a(5, t.rate(pf::teachersFundRate)).a(5, t.rate(pf::professionalFundRate)).a(5, t.rate(pf::universalFundRate));
  l.a(5, t.rate(pf::personalUniversalFundRate));
  l.a(10, t.monthAmount(mf::halfMinimumBase))
      .a(5, t.rate(pf::employerHealthPercentOnHealthOnly))
      .a(10, t.personAmount(pf::declaredGrossPay))
      .a(5, t.rate(pf::guaranteeFundRate));
  if (from2019)
    l.a(10, t.personAmount(pf::declaredTaxableIncome))
        .a(10, t.personAmount(pf::declaredMonthlyTax))
        .a(10, t.personAmount(pf::declaredNetPay));
  else
    l.a(10, t.personAmount(pf::declaredTaxableIncome))
        .a(10, t.personAmount(pf::declaredMonthlyTax))
        .a(10, t.personAmount(pf::voluntaryPensionContributions))
        .a(10, t.personAmount(pf::voluntaryHealthContributions))
        .a(10, t.personAmount(pf::declaredNetPay));
  l.raw("0").a(1, std::string_view(&c.correctionFlag, 1)).raw("\"204817356\"");
}

void fillLayout2010(Layout& l, const NoiRecordContext& c, const PersonRecord& person, const ValueTexts& t,
                    const Values& v) {
  // Serves the years below 2015 and comes to 97 fields. The fixed zeros and empty texts hold the
  // places of positions that get no value here; dropping one would shift what follows.
  l.i(2, c.periodMonth).a(5, c.yearText).qa(10, c.bulstat);
  l.qa(10, person.identityNumber()).raw("0");
  l.q(std::string_view(v.familyName).substr(0, 10), v.familyTail);
  addInitials(l, person);
  l.a(4, person.postalCode()).q(person.region()).q(person.town()).q(person.street());
  l.i(2, person.insuredType()).i(1, person.workTimeCode1());
  addDays(l, person);
  l.q(v.code.substr(0, 5));
  for (int i = 1; i <= 4; ++i) l.i(2, person.insuredDays(i));
  l.i(2, 0).raw("0.00").raw("0.00").raw("0.00");
  l.a(10, t.monthAmount(mf::socialExpensesSum))
      .a(5, t.rate(pf::socialExpensesEmployerRate))
      .a(5, t.rate(pf::socialExpensesPersonalRate));
  l.a(10, t.monthAmount(mf::socialInsurableIncome))
      .a(6, t.wideRate(ValueTexts::kEmployerRate))
      .a(6, t.wideRate(pf::personalPensionRate));
  l.a(5, t.rate(pf::teachersFundRate)).a(5, "0.00").a(5, "0.00").raw("0").a(5, t.rate(pf::professionalFundRate));
  l.raw("0").a(5, t.rate(pf::universalFundRate)).a(5, t.rate(pf::personalUniversalFundRate));
  l.i(2, person.secondInsuredTypeWord()).i(1, person.workTimeCode2());
  l.i(2, person.firstStartDayCopy()).i(2, person.firstStopDayCopy());
  l.a(10, t.monthAmount(mf::healthInsurableIncome))
      .a(5, t.rate(pf::employerHealthRate))
      .a(5, t.rate(pf::personalHealthRate));
  l.a(10, t.monthAmount(mf::healthOnlyAndBenefitsSum))
      .a(5, t.rate(pf::employerHealthPercentOnBenefits))
      .a(10, t.monthAmount(mf::halfMinimumBase))
      .a(5, t.rate(pf::employerHealthPercentOnHealthOnly));
  l.i(1, person.oldLayoutWord());
  for (int i = 0; i < 6; ++i) l.q(" ").raw("0");
  l.i(2, v.mainActivity).q(v.activityText).i(1, person.professionGroup());
  l.raw("0").raw("0").raw("0").q(" ").raw("0.00");
  l.i(1, person.disabledFlag()).a(1, std::string_view(&v.gvrsFlag, 1));
  l.i(3, person.insuredDays(5)).i(3, person.sixthDayWord()).i(3, v.hours).i(3, v.overtime);
  l.a(10, t.personAmount(pf::maternityHealthIncome)).a(10, t.personAmount(pf::benefitCalculationBase));
  l.a(5, t.rate(pf::accidentRate)).a(10, t.personAmount(pf::declaredGrossPay));
  l.a(5, t.rate(pf::guaranteeFundRate)).a(10, t.personAmount(pf::declaredTaxableIncome));
  l.a(10, t.personAmount(pf::voluntaryPensionContributions))
      .a(10, t.personAmount(pf::voluntaryHealthContributions))
      .a(10, t.personAmount(pf::declaredNetPay));
  l.i(2, v.employerSickDays).a(10, t.personAmount(pf::declaredMonthlyTax));
  l.a(1, std::string_view(&c.correctionFlag, 1)).raw("\"NRAD12008\"");
}

struct PersonText {
  // A reference to the field constant itself, since makeTextsSafe tells the family name fields by
  // address; a copy of the constant would not be recognised.
  const FieldLayout& field;
  const char* name;
};
const PersonText kAddressTexts[] = {
    {pf::postalCode, "пощенски код"}, {pf::region, "област"}, {pf::town, "населено място"}, {pf::street, "улица"}};
const PersonText kPersonTexts[] = {
    {pf::firstName, "име"},           {pf::middleName, "презиме"},  {pf::familyName, "фамилия"},
    {pf::familyNameTail, "фамилия"},  {pf::identityNumber, "ЕГН"},  {pf::postalCode, "пощенски код"},
    {pf::region, "област"},           {pf::town, "населено място"}, {pf::street, "улица"},
    {pf::terminationCodes, "кодове"},
};

// The person's texts as the `layout` may take them, in the copy; the names
// of those that changed go to `changed`.
template <std::size_t N>
void makeTextsSafe(records::RecordImage& image, const PersonText (&texts)[N], text::OutgoingLayout layout,
                   std::vector<std::string>& changed) {
  PersonRecord person(image);
  // The family name lies in two fields; its code page is that of the whole.
  const std::string familyName = person.fullFamilyName();
  for (const PersonText& t : texts) {
    const std::string_view stored = person.getText(t.field);
    // A family-name tail never written is zeros and reads as blanks anyway.
    if (&t.field == &pf::familyNameTail && stored.find_first_not_of('\0') == std::string_view::npos) continue;
    if (text::IsOutgoingAsItIs(stored, layout)) continue;
    const bool partOfFamilyName = &t.field == &pf::familyName || &t.field == &pf::familyNameTail;
    const text::OutgoingText safe =
        partOfFamilyName ? text::MakeOutgoingText(stored, layout, familyName) : text::MakeOutgoingText(stored, layout);
    // A text that merely held zero bytes is written back below but not noted as changed.
    if (!safe.changed && stored.find('\0') == std::string_view::npos) continue;
    person.putText(t.field, safe.text);
    if (!safe.changed) continue;
    const std::string name = text::ChangedTextName(cp1251::fromUtf8(t.name), safe);
    bool known = false;
    // The address texts pass through here twice, so a note already made is not repeated.
    for (const std::string& n : changed) known = known || n == name;
    if (!known) changed.push_back(name);
  }
}

long long truncated(double v) {
  // Tested first because converting a double outside the range of long long is undefined. Within
  // the limit the fraction is cut off: 7.9 hours give 7.
  if (!std::isfinite(v) || std::fabs(v) > 1e15) return 1000000000000000LL;  // too wide for any field
  return static_cast<long long>(v);
}

}  // namespace

NoiRecordLayout NoiLayoutForYear(int year) {
  // Newest first, the first bound reached decides: 2018 takes the 2017 layout, 2016 that of 2015,
  // and anything below 2015 that of 2010.
  if (year >= 2021) return NoiRecordLayout::Layout2021;
  if (year >= 2019) return NoiRecordLayout::Layout2019;
  if (year >= 2017) return NoiRecordLayout::Layout2017;
  if (year >= 2015) return NoiRecordLayout::Layout2015;
  return NoiRecordLayout::Layout2010;
}

void MarkAddressBlanks(records::RecordImage& image) {
  // Walked from the end; the state starts afresh at the last character of
  // the street, of the place and of the region.
  constexpr std::size_t kStreetLast = pf::street.end() - 1 - kAddressStart;
  constexpr std::size_t kTownLast = pf::town.end() - 1 - kAddressStart;
  constexpr std::size_t kRegionLast = pf::region.end() - 1 - kAddressStart;
  char state = ' ';
  // A town "Нова Загора" followed by padding keeps its trailing blanks, since the state is still
  // blank there; once the last letter is met, the inner blank becomes '#'. The compaction then
  // yields "Нова Загора" without the padding.
  for (std::size_t k = kAddressWidth; k-- > 0;) {
    if (k == kStreetLast || k == kTownLast || k == kRegionLast) state = ' ';
    auto& byte = image[kAddressStart + k];
    if (byte != ' ')
      state = '#';
    else
      byte = static_cast<std::uint8_t>(state);
    // Done after the state is set: a quote or comma counts as text for the blanks before it, yet
    // turns into a plain blank and vanishes later, so A "B" C comes out as A B C.
    if (byte == '"' || byte == ',') byte = ' ';
  }
}

namespace {

// For example, 3,  .50,"Нова#Загора  " becomes 3,0.50,"Нова Загора". Quotes make no difference: a
// blank between them is dropped too unless it came as '#'.
void appendCompacted(std::string_view layout, std::string& out) {
  char lastKept = 0;
  for (char ch : layout) {
    auto b = static_cast<unsigned char>(ch);
    // Bytes 0x80 to 0xBF move up by 0x40 into the range where code page 1251 has its main Cyrillic
    // letters, so 0x80 becomes 0xC0, the letter А.
    if (b >= 0x80 && b <= 0xBF) b = static_cast<unsigned char>(b + 0x40);
    if (b == ' ') continue;
    // Dropped blanks do not touch lastKept, so a point is recognised as the start of its field
    // even behind padding.
    if (b == '.' && lastKept == ',') out += '0';
    out += b == '#' ? ' ' : static_cast<char>(b);
    lastKept = static_cast<char>(b);
  }
}

}  // namespace

std::string CompactNoiRecord(std::string_view layout) {
  std::string out;
  appendCompacted(layout, out);
  return out;
}

std::string_view NoiRecordBuilder::build(const NoiRecordContext& c, const records::RecordImage& personImage,
                                         const records::RecordImage& monthImage, NoiAdjustedRecords& adjusted) {
  // Copies, so that the engine's work areas keep the records as read; the views below write into
  // these images.
  adjusted.person = personImage;
  adjusted.month = monthImage;
  adjusted.changedTexts.clear();
  PersonRecord person(adjusted.person);
  PersonMonthRecord month(adjusted.month);

  // Emptied before the texts are checked, so an address that no longer goes into the file causes
  // no note about its characters.
  if (c.year >= 2011) {
    person.setPostalCode("");
    person.setRegion("");
    person.setTown("");
    person.setStreet("");
  }
  // The address walk keeps the inner blanks of the address, a no-break
  // space's too: the address's signs are made plain before it, and its
  // quotes and commas, for which the walk has a rule of its own, after it.
  makeTextsSafe(adjusted.person, kAddressTexts, {}, adjusted.changedTexts);
  MarkAddressBlanks(adjusted.person);
  makeTextsSafe(adjusted.person, kPersonTexts, text::kQuotedCommaLayout, adjusted.changedTexts);

  Values v;
  std::string tail(person.familyNameTail());
  // makeTextsSafe leaves a tail of zeros alone, so it is turned into blanks here, which the
  // compaction drops.
  if (tail.front() == '\0') tail = "    ";
  v.familyName = std::string(person.familyName().substr(0, 11));
  v.familyTail = tail;
  v.code = std::string(person.terminationCodes());
  v.activityText = text::formatI(4, 4, person.activityCode());
  v.mainActivity = c.mainActivity;
  v.foreigner = month.foreignerFlag();
  if (c.employerSickRow >= 1 && c.employerSickRow <= 6) v.employerSickDays = person.compensationDays(c.employerSickRow);
  v.hours = truncated(person.workedHoursTotal());
  v.overtime = truncated(person.overtimeHours());

  ValueTexts texts(c.year < 2015);
  preformat(c, person, month, texts, v);
  applyTypeRules(c, person, v);
  // From 2019 a flag of 1 goes out as 2 and other values unchanged; the earlier layouts write a
  // fixed 0 in its place.
  if (c.year >= 2019 && v.foreigner == 1) v.foreigner = 2;

  const NoiRecordLayout layout = NoiLayoutForYear(c.year);
  Layout filled(layout_);
  if (layout == NoiRecordLayout::Layout2010)
    fillLayout2010(filled, c, person, texts, v);
  else
    fillRecentLayout(filled, c, layout, person, texts, v);
  // The number of fields put in, before the cut to 1024 characters, which lets the caller notice a
  // line that lost some.
  adjusted.fieldCount = filled.fieldCount();
  line_.clear();
  appendCompacted(filled.filled(), line_);
  return line_;
}

std::string BuildNoiRecord(const NoiRecordContext& context, const records::RecordImage& person,
                           const records::RecordImage& month, NoiAdjustedRecords* adjusted) {
  NoiRecordBuilder builder;
  NoiAdjustedRecords ownCopies;
  // Copied into a string because the view would die with the local builder.
  return std::string(builder.build(context, person, month, adjusted != nullptr ? *adjusted : ownCopies));
}

}  // namespace virel32
