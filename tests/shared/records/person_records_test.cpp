/*
 * Checks that the person record and the person-month record, both views over a byte image, keep
 * their fields at the places the file layout gives them. PersonAccessors builds a table whose rows
 * hold an offset, the bytes of a known value and closures that write it, look for it and write a
 * field back. One loop puts each row through three checks, on zeroed and on patterned images. The
 * other tests cover what a single row cannot show: fields that share bytes, the family name split
 * in two, read-only views and the numbering of the month record's entered values.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/os/cp1251.h"
#include "shared/records/person_month_record.h"
#include "shared/records/person_record.h"

namespace {

using namespace cp1251::literals;
using records::PersonMonthRecord;
using records::PersonRecord;
using records::RecordImage;

// Bytes that never form a NaN or infinity in any real4 or real8 field, so that
// reading a field and writing it back must reproduce the bytes exactly.
RecordImage Patterned(int seed) {
  RecordImage image{};
  // The mask clears the top bit of each byte. The exponent of a real reaches into the top bits of
  // its second-highest byte, so it can never be all ones, which is what NaN and infinity need. As
  // 37 is odd, the bytes run through all 128 values before they repeat.
  for (std::size_t i = 0; i < image.size(); ++i) image[i] = static_cast<std::uint8_t>((i * 37 + seed) & 0x7F);
  return image;
}

// One accessor pair of the person record, pinned to the offset the layout
// gives it: `known` is a value that no other row uses, `stored` its bytes as
// the layout stores them (little-endian, IEEE, blank-padded code page 1251).
struct Pinned {
  std::string name;
  std::size_t offset;
  // Its length is also the width of the field in the image.
  std::vector<std::uint8_t> stored;
  // The closures hide the type of the field, so rows for integers, reals and texts fit in one
  // vector.
  std::function<void(PersonRecord&)> writeKnown;
  std::function<bool(const records::ConstPersonRecord&)> readsKnown;
  std::function<void(PersonRecord&)> writeBackAsRead;
};

// Takes an unsigned integer and peels off its bytes from the lowest up, whatever the byte order of
// the machine: the 16-bit value 0x4102 gives 02, 41.
template <class T>
std::vector<std::uint8_t> LittleEndian(T bits) {
  std::vector<std::uint8_t> bytes;
  for (std::size_t i = 0; i < sizeof bits; ++i) bytes.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
  return bytes;
}
// The type of the argument picks the overload and with it the width: 2 bytes for an int16, 4 for a
// float, 8 for a double and the text's own length for a string.
std::vector<std::uint8_t> Stored(std::int16_t v) { return LittleEndian(static_cast<std::uint16_t>(v)); }
std::vector<std::uint8_t> Stored(float v) { return LittleEndian(std::bit_cast<std::uint32_t>(v)); }
std::vector<std::uint8_t> Stored(double v) { return LittleEndian(std::bit_cast<std::uint64_t>(v)); }
std::vector<std::uint8_t> Stored(const std::string& v) { return {v.begin(), v.end()}; }

// `set(record, value)` and `get(record)` are the accessors under test; the
// value type says how the field is stored.
template <class T, class Set, class Get>
Pinned Pin(std::string name, std::size_t offset, T known, Set set, Get get) {
  // The closures copy the accessors and the known value, because they run after this call has
  // returned. The cast in the last one narrows a real4 that its getter returned as a double, as
  // the rate getters do; the value came from a float, so nothing is lost.
  return {std::move(name),
          offset,
          Stored(known),
          [=](PersonRecord& p) { set(p, known); },
          [=](const records::ConstPersonRecord& p) { return get(p) == known; },
          [=](PersonRecord& p) { set(p, static_cast<T>(get(p))); }};
}

// Known values that differ from field to field and in every byte's place.
std::int16_t Word(std::size_t offset) { return static_cast<std::int16_t>(0x4100 + offset); }
// Exact in a float, as 1264.5 for offset 264, so the reader made by Pin can compare with ==.
float Single(std::size_t offset) { return 1000.5f + static_cast<float>(offset); }
// Negative, so that the sign bit is stored and read too: offset 400 gives -400.25, which is also
// exact.
double Double(std::size_t offset) { return -0.25 - static_cast<double>(offset); }
// Fills the whole width, so neither padding nor cutting plays a part in the table's checks: offset
// 14 with width 2 gives "OP".
std::string Text(std::size_t offset, std::size_t width) {
  std::string text;
  for (std::size_t i = 0; i < width; ++i) text += static_cast<char>('A' + (offset + i) % 26);
  return text;
}

// Expands to two arguments of Pin, the setter closure and the getter closure. The getter is called
// on the read-only view, so one that exists only on the writable record would not compile here.
#define PERSON_FIELD(setter, getter) \
  [](PersonRecord& p, auto v) { p.setter(v); }, [](const records::ConstPersonRecord& p) { return p.getter(); }

// Every accessor of the person record, at the offsets of the layout.
std::vector<Pinned> PersonAccessors() {
  using records::ConstPersonRecord;
  namespace person_field = records::person_field;
  // The offsets are written out as numbers and not taken from the layout constants, so a wrong
  // constant cannot confirm itself. The family name has tests of its own, as it is split between
  // two places.
  std::vector<Pinned> rows = {
      Pin("recordClass", 0, Word(0), PERSON_FIELD(setRecordClass, recordClass)),
      Pin("personalNumber", 2, Word(2), PERSON_FIELD(setPersonalNumber, personalNumber)),
      Pin("kindKey", 4, Word(4), PERSON_FIELD(setKindKey, kindKey)),
      Pin("groupKey", 6, Word(6), PERSON_FIELD(setGroupKey, groupKey)),
      Pin("shopKey", 8, Word(8), PERSON_FIELD(setShopKey, shopKey)),
      Pin("accountKey", 10, Word(10), PERSON_FIELD(setAccountKey, accountKey)),
      Pin("statusMark", 14, Text(14, 2), PERSON_FIELD(setStatusMark, statusMark)),
      Pin("firstName", 16, Text(16, 12), PERSON_FIELD(setFirstName, firstName)),
      Pin("middleName", 28, Text(28, 12), PERSON_FIELD(setMiddleName, middleName)),
      Pin("position", 52, Text(52, 12), PERSON_FIELD(setPosition, position)),
      Pin("identityNumber", 64, Text(64, 10), PERSON_FIELD(setIdentityNumber, identityNumber)),
      Pin("postalCode", 74, Text(74, 4), PERSON_FIELD(setPostalCode, postalCode)),
      Pin("region", 78, Text(78, 14), PERSON_FIELD(setRegion, region)),
      Pin("town", 92, Text(92, 14), PERSON_FIELD(setTown, town)),
      Pin("street", 106, Text(106, 30), PERSON_FIELD(setStreet, street)),
      Pin("bankAccount", 136, Text(136, 22), PERSON_FIELD(setBankAccount, bankAccount)),
      Pin("salaryActiveWord", 158, Word(158), PERSON_FIELD(setSalaryActiveWord, salaryActiveWord)),
      Pin("leftFlag", 160, Word(160), PERSON_FIELD(setLeftFlag, leftFlag)),
      Pin("insuredTypeChoice", 162, Word(162), PERSON_FIELD(setInsuredTypeChoice, insuredTypeChoice)),
      Pin("insuredTypeChangedWord", 164, Word(164), PERSON_FIELD(setInsuredTypeChangedWord, insuredTypeChangedWord)),
      Pin("insuranceActiveWord", 166, Word(166), PERSON_FIELD(setInsuranceActiveWord, insuranceActiveWord)),
      Pin("paymentCode", 168, Word(168), PERSON_FIELD(setPaymentCode, paymentCode)),
      Pin("taxCode", 170, Word(170), PERSON_FIELD(setTaxCode, taxCode)),
      Pin("deletionGuardWord", 174, Word(174), PERSON_FIELD(setDeletionGuardWord, deletionGuardWord)),
      Pin("disabledFlag", 176, Word(176), PERSON_FIELD(setDisabledFlag, disabledFlag)),
      Pin("outsideDecl6Flag", 178, Word(178), PERSON_FIELD(setOutsideDecl6Flag, outsideDecl6Flag)),
      Pin(
          "daysWorked", 180, Word(180), [](PersonRecord& p, std::int16_t v) { p.setDayCount(1, v); },
          [](const ConstPersonRecord& p) { return p.daysWorked(); }),
      Pin(
          "paidLeaveDays", 182, Word(182), [](PersonRecord& p, std::int16_t v) { p.setDayCount(2, v); },
          [](const ConstPersonRecord& p) { return p.paidLeaveDays(); }),
      Pin(
          "halfMinimumDays", 184, Word(184), [](PersonRecord& p, std::int16_t v) { p.setDayCount(3, v); },
          [](const ConstPersonRecord& p) { return p.halfMinimumDays(); }),
      Pin("rebuildClearedWord", 198, Word(198), PERSON_FIELD(setRebuildClearedWord, rebuildClearedWord)),
      Pin("employerSickDaysYear", 200, Word(200), PERSON_FIELD(setEmployerSickDaysYear, employerSickDaysYear)),
      Pin("insuranceSavedWord", 202, Word(202), PERSON_FIELD(setInsuranceSavedWord, insuranceSavedWord)),
      Pin("insuredType", 204, Word(204), PERSON_FIELD(setInsuredType, insuredType)),
      Pin("workTimeCode1", 206, Word(206), PERSON_FIELD(setWorkTimeCode1, workTimeCode1)),
      Pin("sixthDayWord", 238, Word(238), PERSON_FIELD(setSixthDayWord, sixthDayWord)),
      Pin("terminationCodes", 240, Text(240, 6), PERSON_FIELD(setTerminationCodes, terminationCodes)),
      Pin("bankIndex", 246, Word(246), PERSON_FIELD(setBankIndex, bankIndex)),
      Pin("activityCode", 248, Word(248), PERSON_FIELD(setActivityCode, activityCode)),
      Pin("professionGroup", 250, Word(250), PERSON_FIELD(setProfessionGroup, professionGroup)),
      Pin("secondInsuredTypeWord", 252, Word(252), PERSON_FIELD(setSecondInsuredTypeWord, secondInsuredTypeWord)),
      Pin("workTimeCode2", 254, Word(254), PERSON_FIELD(setWorkTimeCode2, workTimeCode2)),
      Pin("firstStartDayCopy", 256, Word(256), PERSON_FIELD(setFirstStartDayCopy, firstStartDayCopy)),
      Pin("firstStopDayCopy", 258, Word(258), PERSON_FIELD(setFirstStopDayCopy, firstStopDayCopy)),
      Pin("oldLayoutWord", 260, Word(260), PERSON_FIELD(setOldLayoutWord, oldLayoutWord)),
      Pin("bonusPercent", 264, Single(264), PERSON_FIELD(setBonusPercent, bonusPercent)),
      Pin("secondHours", 328, Single(328), PERSON_FIELD(setSecondHours, secondHours)),
      Pin("hours", 332, Single(332), PERSON_FIELD(setHours, hours)),
      Pin("maternityHealthIncome", 340, Single(340), PERSON_FIELD(setMaternityHealthIncome, maternityHealthIncome)),
      Pin("benefitCalculationBase", 344, Single(344), PERSON_FIELD(setBenefitCalculationBase, benefitCalculationBase)),
      Pin("voluntaryPensionContributions", 348, Single(348),
          PERSON_FIELD(setVoluntaryPensionContributions, voluntaryPensionContributions)),
      Pin("voluntaryHealthContributions", 352, Single(352),
          PERSON_FIELD(setVoluntaryHealthContributions, voluntaryHealthContributions)),
      Pin("declaredNetPay", 356, Single(356), PERSON_FIELD(setDeclaredNetPay, declaredNetPay)),
      Pin("declaredTaxableIncome", 360, Single(360), PERSON_FIELD(setDeclaredTaxableIncome, declaredTaxableIncome)),
      Pin("declaredMonthlyTax", 364, Single(364), PERSON_FIELD(setDeclaredMonthlyTax, declaredMonthlyTax)),
      Pin("declaredGrossPay", 372, Single(372), PERSON_FIELD(setDeclaredGrossPay, declaredGrossPay)),
      Pin("overtimeHours", 376, Single(376), PERSON_FIELD(setOvertimeHours, overtimeHours)),
      Pin("workedHoursTotal", 380, Single(380), PERSON_FIELD(setWorkedHoursTotal, workedHoursTotal)),
      Pin("employerHealthPercentOnHealthOnly", 384, Single(384),
          PERSON_FIELD(setEmployerHealthPercentOnHealthOnly, employerHealthPercentOnHealthOnly)),
      Pin("employerHealthPercentOnBenefits", 392, Single(392),
          PERSON_FIELD(setEmployerHealthPercentOnBenefits, employerHealthPercentOnBenefits)),
      Pin("monthlySalary", 400, Double(400), PERSON_FIELD(setMonthlySalary, monthlySalary)),
      Pin("secondAmount", 408, Double(408), PERSON_FIELD(setSecondAmount, secondAmount)),
      Pin("addedAmountItem2", 416, Double(416), PERSON_FIELD(setAddedAmountItem2, addedAmountItem2)),
      Pin("addedAmountItem4", 424, Double(424), PERSON_FIELD(setAddedAmountItem4, addedAmountItem4)),
      Pin("addedAmountItem3", 432, Double(432), PERSON_FIELD(setAddedAmountItem3, addedAmountItem3)),
      Pin("item1Amount", 440, Double(440), PERSON_FIELD(setItem1Amount, item1Amount)),
      Pin("minimumInsurableIncome", 496, Double(496), PERSON_FIELD(setMinimumInsurableIncome, minimumInsurableIncome)),
      Pin("maximumInsurableIncome", 504, Double(504), PERSON_FIELD(setMaximumInsurableIncome, maximumInsurableIncome)),
  };
  // The contribution percentages, each by its own getter.
  const std::pair<std::size_t, double (ConstPersonRecord::*)() const> rates[] = {
      {268, &ConstPersonRecord::employerPensionRate},
      {272, &ConstPersonRecord::professionalFundRate},
      {276, &ConstPersonRecord::universalFundRate},
      {280, &ConstPersonRecord::teachersFundRate},
      {284, &ConstPersonRecord::personalUniversalFundRate},
      {288, &ConstPersonRecord::guaranteeFundRate},
      {292, &ConstPersonRecord::employerHealthRate},
      {296, &ConstPersonRecord::unemploymentRate},
      {300, &ConstPersonRecord::illnessRate},
      {304, &ConstPersonRecord::accidentRate},
      {308, &ConstPersonRecord::socialExpensesEmployerRate},
      {312, &ConstPersonRecord::socialExpensesPersonalRate},
      {316, &ConstPersonRecord::personalPensionRate},
      {388, &ConstPersonRecord::personalHealthRate}};
  // Must keep the order of the getters above, because the loop pairs the two arrays by index. With
  // a mismatched pair, the bytes would land at another offset than the row expects.
  const records::FieldLayout rateFields[] = {person_field::employerPensionRate,
                                             person_field::professionalFundRate,
                                             person_field::universalFundRate,
                                             person_field::teachersFundRate,
                                             person_field::personalUniversalFundRate,
                                             person_field::guaranteeFundRate,
                                             person_field::employerHealthRate,
                                             person_field::unemploymentRate,
                                             person_field::illnessRate,
                                             person_field::accidentRate,
                                             person_field::socialExpensesEmployerRate,
                                             person_field::socialExpensesPersonalRate,
                                             person_field::personalPensionRate,
                                             person_field::personalHealthRate};
  for (std::size_t r = 0; r < std::size(rates); ++r) {
    const auto [offset, getter] = rates[r];
    const records::FieldLayout at = rateFields[r];
    // Both rows of a rate write through setRate with the field's layout. This one reads by the
    // rate's own getter, the next by the general rate(), so the two ways of reading are held to
    // the same bytes.
    rows.push_back(Pin(
        "rate at +" + std::to_string(offset), offset, Single(offset),
        [at](PersonRecord& p, float v) { p.setRate(at, v); },
        [getter](const ConstPersonRecord& p) { return (p.*getter)(); }));
    rows.push_back(Pin(
        "rate(+" + std::to_string(offset) + ")", offset, Single(offset),
        [at](PersonRecord& p, float v) { p.setRate(at, v); }, [at](const ConstPersonRecord& p) { return p.rate(at); }));
  }
  // The numbered elements.
  for (int i = 1; i <= 6; ++i) {
    // Key words start at +4, so number 1 is the kind key, 2 the group key, 3 the shop key, 4 the
    // account key and 6, at +14, the status mark. These rows pin the same bytes as the named
    // accessors.
    const std::size_t offset = 2 + 2 * static_cast<std::size_t>(i);
    rows.push_back(Pin(
        "keyWord " + std::to_string(i), offset, Word(offset),
        [i](PersonRecord& p, std::int16_t v) { p.setKeyWord(i, v); },
        [i](const ConstPersonRecord& p) { return p.keyWord(i); }));
  }
  for (int j = 1; j <= 9; ++j) {
    // Counts 1 to 3, at +180 to +184, are the day fields named in the table above; counts 4 to 9
    // are the days of compensation rows 1 to 6.
    const std::size_t offset = 178 + 2 * static_cast<std::size_t>(j);
    rows.push_back(Pin(
        "dayCount " + std::to_string(j), offset, Word(offset),
        [j](PersonRecord& p, std::int16_t v) { p.setDayCount(j, v); },
        [j](const ConstPersonRecord& p) { return p.dayCount(j); }));
  }
  for (int m = 1; m <= 6; ++m) {
    // Row 1 has its days at +186 and its amount at +448. Row 6 has them at +196 and +488, so the
    // amounts end at +495, right before the minimum insurable income at +496.
    const std::size_t days = 184 + 2 * static_cast<std::size_t>(m), amount = 440 + 8 * static_cast<std::size_t>(m);
    rows.push_back(Pin(
        "compensationDays " + std::to_string(m), days, Word(days),
        [m](PersonRecord& p, std::int16_t v) { p.setCompensationDays(m, v); },
        [m](const ConstPersonRecord& p) { return p.compensationDays(m); }));
    rows.push_back(Pin(
        "compensationAmount " + std::to_string(m), amount, Double(amount),
        [m](PersonRecord& p, double v) { p.setCompensationAmount(m, v); },
        [m](const ConstPersonRecord& p) { return p.compensationAmount(m); }));
  }
  for (int i = 1; i <= 5; ++i) {
    // Start days, stop days and insured days lie as three blocks of five words, not as five groups
    // of three: number 2 has its words at +210, +220 and +230.
    const std::size_t step = 2 * static_cast<std::size_t>(i - 1);
    rows.push_back(Pin(
        "startDay " + std::to_string(i), 208 + step, Word(208 + step),
        [i](PersonRecord& p, std::int16_t v) { p.setStartDay(i, v); },
        [i](const ConstPersonRecord& p) { return p.startDay(i); }));
    rows.push_back(Pin(
        "stopDay " + std::to_string(i), 218 + step, Word(218 + step),
        [i](PersonRecord& p, std::int16_t v) { p.setStopDay(i, v); },
        [i](const ConstPersonRecord& p) { return p.stopDay(i); }));
    rows.push_back(Pin(
        "insuredDays " + std::to_string(i), 228 + step, Word(228 + step),
        [i](PersonRecord& p, std::int16_t v) { p.setInsuredDays(i, v); },
        [i](const ConstPersonRecord& p) { return p.insuredDays(i); }));
  }
  return rows;
}

// Each accessor writes its known value's bytes at its offset and nowhere
// else, reads them back from there, and a field written back as it was read
// leaves every byte of the image as it was.
TEST(PersonRecord, EveryFieldLiesAtItsOffsetAndIsWrittenBackAsRead) {
  for (const Pinned& row : PersonAccessors()) {
    // Names the row in a failure message, as the same lines run for the whole table.
    SCOPED_TRACE(row.name);
    // A failure here ends the whole test, because the copies below would otherwise write past the
    // image.
    ASSERT_LE(row.offset + row.stored.size(), records::kFileRecordBytes);
    RecordImage expected{};
    std::copy(row.stored.begin(), row.stored.end(), expected.begin() + static_cast<std::ptrdiff_t>(row.offset));

    // From an image of zeros, a non-zero byte written outside the field shows as a difference from
    // the expected image.
    RecordImage written{};
    PersonRecord writer(written);
    row.writeKnown(writer);
    EXPECT_EQ(expected, written);

    // The surroundings are patterned here, so a getter that takes in a neighbouring byte does not
    // find a convenient zero there.
    RecordImage planted = Patterned(3);
    std::copy(row.stored.begin(), row.stored.end(), planted.begin() + static_cast<std::ptrdiff_t>(row.offset));
    EXPECT_TRUE(row.readsKnown(records::ConstPersonRecord(std::as_const(planted))));

    // Writing back must not round, pad or trim, even where the pattern puts bytes in a text field
    // that are not letters. A stray zero, which the first check cannot see, shows here against the
    // non-zero bytes of the pattern.
    const RecordImage original = Patterned(11);
    RecordImage image = original;
    PersonRecord p(image);
    row.writeBackAsRead(p);
    EXPECT_EQ(original, image);
  }
}

TEST(PersonRecord, FieldsLieAtTheirOffsets) {
  RecordImage image{};
  PersonRecord p(image);
  p.setPersonalNumber(-3);
  // Key word 6 and the status mark share +14 and +15. The code of the plus sign is 2B, so the mark
  // must read back as two of them.
  p.setKeyWord(6, 0x2B2B);
  p.setPaymentCode(2);
  p.setDayCount(9, 7);  // days of compensation row 6 at +196
  p.setCompensationAmount(6, 1.0);
  p.setMaximumInsurableIncome(2.0);
  p.setRate(records::person_field::personalPensionRate, 1.0f);
  // In 16 bits -3 is FFFD, and the low byte comes first.
  EXPECT_EQ(0xFD, image[2]);
  EXPECT_EQ(0xFF, image[3]);
  EXPECT_EQ("++", p.statusMark());
  EXPECT_EQ(2, image[168]);
  EXPECT_EQ(7, image[196]);
  EXPECT_EQ(7, p.compensationDays(6));
  EXPECT_EQ(0x3F, image[495]);  // real8 1.0 ends at +495
  EXPECT_EQ(0x40, image[511]);  // real8 2.0 ends at +511
  // A real4 of 1.0 is 3F800000 in hex, so its top byte lies last, at +319 of a field that starts
  // at +316.
  EXPECT_EQ(0x3F, image[319]);
  EXPECT_EQ(1.0, p.personalPensionRate());
}

TEST(PersonRecord, KindAndStatusMarkShareTheKeyWords) {
  RecordImage image{};
  PersonRecord p(image);
  // Base 40 with the Departed kind makes 45. The month record's test below gets 41 from the same
  // base and its own kind.
  p.setKindKey(records::kindKeyValue(40, records::RecordKind::Departed));
  p.setStatusMark(records::status_mark::kDeparted);
  EXPECT_EQ(45, p.keyWord(1));
  EXPECT_EQ('@', image[14]);
  EXPECT_EQ(' ', image[15]);
  // The @ sign (40 hex) is the low byte and the blank (20 hex) the high one, which gives 2040.
  EXPECT_EQ(0x2040, p.keyWord(6));  // the mark read as a key value: outside every bitmap range
  p.setStatusMark(records::status_mark::kNotConfirmed);
  EXPECT_EQ("  ", p.statusMark());
}

// The main field is 12 bytes wide but takes only 11 of the name, and its last byte stays blank.
// The tail field at +368 takes the next 4, so 15 bytes is the longest name that fits whole.
TEST(PersonRecord, FamilyNameIsSplitAcrossTwoFields) {
  RecordImage image{};
  PersonRecord p(image);
  const std::string fifteen = "Христодуловская"_cp;  // 15 bytes in code page 1251
  ASSERT_EQ(15u, fifteen.size());
  p.setFullFamilyName(fifteen);
  EXPECT_EQ(fifteen.substr(0, 11) + " ", p.familyName());
  EXPECT_EQ(fifteen.substr(11), p.familyNameTail());
  EXPECT_EQ(fifteen, p.fullFamilyName());

  // A shorter name must also blank the tail, or the end of the previous name would stay attached
  // to it.
  p.setFullFamilyName("Petrov");
  EXPECT_EQ("Petrov      ", p.familyName());
  EXPECT_EQ("    ", p.familyNameTail());
  EXPECT_EQ("Petrov         ", p.fullFamilyName());

  p.setFullFamilyName("Petrovaaaaaaaaaaaaaa");  // cut to 15
  EXPECT_EQ("Petrovaaaaaaaaa", p.fullFamilyName());
  // +51 is the twelfth and last byte of the main field, which is blank even when the name was cut.
  EXPECT_EQ(' ', static_cast<char>(image[51]));
}

TEST(PersonRecord, TailNeverWrittenReadsAsBlanks) {
  RecordImage image{};
  PersonRecord p(image);
  // Writes the main field alone, so the tail keeps its zero bytes. The full name must then show
  // blanks in their place and not carry zero characters.
  p.putText(records::person_field::familyName, "Ivanov");
  EXPECT_EQ(0, image[368]);
  EXPECT_EQ("Ivanov         ", p.fullFamilyName());
}

// True when the call compiles for a view of the given type; the call itself is never run. This
// lets the absence of a setter be tested as false, where a direct call would stop the build.
template <class View>
concept SetsLinom = requires(View v) {
  v.setPersonalNumber(1);
};
template <class View>
concept PutsWords = requires(View v) {
  v.putInt16(0, 1);
};
template <class View>
concept SetsIncomeCode = requires(View v) {
  v.setIncomeCode("");
};

// A read-only view is made from const bytes, reads them where they lie (a
// later change shows through) and offers no setter.
TEST(PersonRecord, ReadOnlyViewReadsTheBytesInPlace) {
  // These are checked at compile time, so a read-only view that gains one of these setters stops
  // the build.
  static_assert(SetsLinom<PersonRecord> && !SetsLinom<records::ConstPersonRecord>);
  static_assert(PutsWords<PersonRecord> && !PutsWords<records::ConstPersonRecord>);
  static_assert(SetsIncomeCode<PersonMonthRecord> && !SetsIncomeCode<records::ConstPersonMonthRecord>);
  // A const image cannot be opened as a writable record, so the const is not lost on the way.
  static_assert(!std::is_constructible_v<PersonRecord, const RecordImage&>);
  RecordImage image{};
  const RecordImage& stored = image;
  // Made before any value is set, so the reads below show that it looks at the image and holds no
  // copy.
  const records::ConstPersonRecord view(stored);
  PersonRecord p(image);
  p.setPersonalNumber(12);
  p.setFirstName("Иван"_cp);
  p.setMiddleName("Петров"_cp);
  p.setFullFamilyName("Христодуловская"_cp);
  p.setPosition("шлосер"_cp);
  EXPECT_EQ(12, view.personalNumber());
  EXPECT_EQ(p.fullFamilyName(), view.fullFamilyName());
  // The four 12-byte fields from +16 to +63 in one piece. The family name shows only its first 11
  // letters, since its tail lies at +368.
  EXPECT_EQ("Иван        Петров      Христодулов шлосер      "_cp.str(), view.namesAndPosition());
  const records::ConstPersonRecord fromMutable = p;
  // Equal addresses show that converting a writable record to a read-only one does not copy the
  // image.
  EXPECT_EQ(view.image().data(), fromMutable.image().data());

  RecordImage monthImage{};
  // The view is a temporary, yet the code stays written, because the bytes belong to monthImage.
  PersonMonthRecord(monthImage).setIncomeCode("000");
  EXPECT_EQ("000   ", records::ConstPersonMonthRecord(std::as_const(monthImage)).incomeCode());
}

TEST(PersonMonthRecord, EnteredValuesAndBasesLieAtTheirOffsets) {
  RecordImage image{};
  PersonMonthRecord m(image);
  // For the numbers used here, accrual k lies at 8k, item k at 8k - 48 and deduction d at 176 +
  // 8d: item 28 is at 224 - 48 = 176 and deduction 23 at 176 + 184 = 360.
  m.setAccrualValue(2, -1.0);        // +16
  m.setAccrualValue(15, -1.0);       // +120
  m.setItemValue(22, -1.0);          // +128
  m.setItemValue(28, -1.0);          // +176..183, just before deduction row 1
  m.setDeductionValue(1, -1.0);      // +184
  m.setDeductionValue(23, -1.0);     // +360..367
  m.setEmployerSickYearTotal(-1.0);  // +368
  m.setCappedInsurableSum(-1.0);     // +424
  // As a real8, -1.0 is BFF0 followed by zeros, so only the two highest bytes, at +7 and +6 of a
  // field, tell that it was written there.
  for (std::size_t off : {16u, 120u, 128u, 176u, 184u, 360u, 368u, 424u}) {
    EXPECT_EQ(0xBF, image[off + 7]) << off;
    EXPECT_EQ(0xF0, image[off + 6]) << off;
  }
  // +175 is the last byte before item 28, so a write that began one byte early would change it.
  EXPECT_EQ(0, image[175]);  // item 27 untouched
  // Entered values number the items and the deductions in one sequence: deduction d is number 28 +
  // d, so 51 is deduction 23.
  EXPECT_EQ(-1.0, m.enteredValue(28));
  EXPECT_EQ(-1.0, m.enteredValue(51));
  EXPECT_EQ(0.0, m.enteredValue(1));
  EXPECT_EQ(0.0, m.enteredValue(16));
  // A copy of the whole image, so that a write to any byte of it is noticed and not just one to an
  // expected place.
  const RecordImage before = image;
  m.setEnteredValue(21, 5.0);  // kept in the person record: nothing here changes
  EXPECT_EQ(before, image);
  m.setIncomeCode("000");
  EXPECT_EQ("000   ", m.incomeCode());
  // The code is padded to six characters, and the padding must stop before this byte.
  EXPECT_EQ(0, image[438]);
}

TEST(PersonMonthRecord, ForeignerFlagIsKeyWordSix) {
  RecordImage image{};
  PersonMonthRecord m(image);
  // The month record keeps this flag at +14, where the person record has its status mark, so the
  // meaning of key word 6 depends on the kind of record.
  m.setForeignerFlag(1);
  EXPECT_EQ(1, image[14]);
  EXPECT_EQ(1, m.keyWord(6));
  m.setKindKey(records::kindKeyValue(40, records::RecordKind::PersonMonth));
  EXPECT_EQ(41, m.keyWord(1));
}

TEST(PersonMonthRecord, EveryFieldWrittenBackAsReadLeavesTheImageByteExact) {
  const RecordImage original = Patterned(5);
  RecordImage image = original;
  PersonMonthRecord m(image);
  m.setRecordClass(m.recordClass());
  m.setRecordNumber(m.recordNumber());
  // The key words take in the kind key and the foreigner flag, so those two need no lines of their
  // own.
  for (int i = 1; i <= 6; ++i) m.setKeyWord(i, m.keyWord(i));
  // The loop also passes numbers that have no place in this image, such as 21. Whatever they read
  // as, writing them back must change nothing.
  for (int k = 1; k <= 51; ++k) m.setEnteredValue(k, m.enteredValue(k));
  m.setEmployerSickYearTotal(m.employerSickYearTotal());
  m.setIncapacityBenefitsSum(m.incapacityBenefitsSum());
  m.setSocialExpensesSum(m.socialExpensesSum());
  m.setSocialInsurableIncome(m.socialInsurableIncome());
  m.setHealthInsurableIncome(m.healthInsurableIncome());
  m.setHealthOnlyAndBenefitsSum(m.healthOnlyAndBenefitsSum());
  m.setHalfMinimumBase(m.halfMinimumBase());
  m.setCappedInsurableSum(m.cappedInsurableSum());
  // The text is put in a string of its own first, so the setter does not take its input from the
  // bytes it is writing.
  m.setIncomeCode(std::string(m.incomeCode()));
  EXPECT_EQ(original, image);
}

}  // namespace
