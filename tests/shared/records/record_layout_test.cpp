// Every record's layout table against the stored-file layout: each field's
// offset, element type and width, element count and stored name, written out
// here as the layout gives them, so that a wrong row in a table fails.
#include <gtest/gtest.h>

#include <map>
#include <span>
#include <string>
#include <vector>

#include "shared/records/person_month_record.h"
#include "shared/records/person_record.h"
#include "shared/records/settings_records.h"

namespace {

using records::FieldLayout;
using records::FieldType;

// One expected field. The width is kept as text in the form WidthText builds, so that element
// type, byte width and element count are compared as one string. storedName is compared for each
// row found in the table, also for a row that leaves it out and takes the default here, so a table
// entry whose stored name changes fails until its row changes too.
struct Row {
  const char* name;
  std::size_t offset;
  const char* width;  // "int16", "real8", "char 12", "int16 x 9", ...
  const char* storedName = "";
};

// Puts a table field into the wording of the expected rows: the type, the byte width where it
// matters, then the element count. A Text field of width 15 and count 24 gives "char 15 x 24"; a
// Real8 of width 8 and count 6 gives "real8 x 6".
std::string WidthText(const FieldLayout& f) {
  std::string t;
  // There is no default case: a type not listed here leaves the text without a type word, so it
  // matches none of the rows.
  switch (f.type) {
    case FieldType::Int16: t = "int16"; break;
    case FieldType::Int32: t = "int32"; break;
    case FieldType::Real4: t = "real4"; break;
    case FieldType::Real8: t = "real8"; break;
    case FieldType::Text: t = "char " + std::to_string(f.width); break;
  }
  // The 4 serves both Int32 and Real4. Text gets it too, but the next line leaves Text out, since
  // its width is already in the wording.
  const std::size_t typeWidth = f.type == FieldType::Int16 ? 2 : f.type == FieldType::Real8 ? 8 : 4;
  // A number whose width differs from its type gets a remark that no expected row contains: an
  // Int16 of width 4 becomes "int16 (width 4)" and fails against "int16".
  if (f.type != FieldType::Text && f.width != typeWidth) t += " (width " + std::to_string(f.width) + ")";
  // A single element carries no count, so rows say "int16" and not "int16 x 1".
  if (f.count != 1) t += " x " + std::to_string(f.count);
  return t;
}

// The table holds exactly the expected rows; its fields do not overlap and
// end within the record's `length` bytes.
void ExpectLayout(std::span<const FieldLayout> table, const std::vector<Row>& expected, std::size_t length) {
  // Holds the table entries not yet matched by a row. The pointers go into the caller's table,
  // which has to stay in place during the call.
  std::map<std::string, const FieldLayout*> byName;
  // emplace refuses a name that is already there, so a duplicate is reported here and the first
  // entry of that name is the one compared below.
  for (const FieldLayout& f : table) EXPECT_TRUE(byName.emplace(std::string(f.name), &f).second) << f.name << " twice";
  for (const Row& row : expected) {
    const auto it = byName.find(row.name);
    // A missing field is reported without ending the test, so that the remaining rows are still
    // compared. The continue keeps the end iterator from being dereferenced.
    if (it == byName.end()) {
      ADD_FAILURE() << row.name << " is not in the table";
      continue;
    }
    const FieldLayout& f = *it->second;
    EXPECT_EQ(row.offset, f.offset) << row.name;
    EXPECT_EQ(row.width, WidthText(f)) << row.name;
    EXPECT_EQ(row.storedName, f.storedName) << row.name;
    // Whatever remains after the loop has no row. Erasing also means that a name written twice in
    // `expected` is reported as missing the second time.
    byName.erase(it);
  }
  for (const auto& [name, f] : byName) ADD_FAILURE() << name << " is in the table but not in the layout";

  // One mark per byte of the record. Bytes that no field claims stay unmarked and are not
  // reported, so a layout may have gaps: in PersonRecord, taxCode ends at 172 and the next field
  // starts at 174.
  std::vector<bool> used(length, false);
  for (const FieldLayout& f : table) {
    // This has to be an ASSERT: it leaves the function before the inner loop can index past the
    // end of `used`. Ending exactly at `length` is allowed. The ASSERT macros also require that
    // this function returns void.
    ASSERT_LE(f.end(), length) << f.name;
    for (std::size_t b = f.offset; b < f.end(); ++b) {
      // Not fatal, so each shared byte is named; the field reported is the later one in table
      // order.
      EXPECT_FALSE(used[b]) << f.name << " overlaps at +" << b;
      used[b] = true;
    }
  }
}

TEST(RecordLayout, PersonRecord) {
  // Arrays can be checked against the next row: dayCounts takes 9 words of 2 bytes from 180 and
  // ends at 198, where rebuildClearedWord starts. Gaps, such as 320 to 327 before secondHours,
  // have no row. The last field starts at 504 and ends at 512, which must fit into
  // kFileRecordBytes.
  ExpectLayout(records::person_field::kLayout,
               {
                   {"recordClass", 0, "int16"},
                   {"personalNumber", 2, "int16", "linom"},
                   {"kindKey", 4, "int16"},
                   {"groupKey", 6, "int16", "lgrup"},
                   {"shopKey", 8, "int16", "lceh"},
                   {"accountKey", 10, "int16", "lsmet"},
                   {"keyWord5", 12, "int16"},
                   {"statusMark", 14, "char 2"},
                   {"firstName", 16, "char 12", "u1ime"},
                   {"middleName", 28, "char 12", "u2ime"},
                   {"familyName", 40, "char 12", "u3ime"},
                   {"position", 52, "char 12", "profe"},
                   {"identityNumber", 64, "char 10", "egn"},
                   {"postalCode", 74, "char 4", "pkod"},
                   {"region", 78, "char 14", "oblast"},
                   {"town", 92, "char 14", "town"},
                   {"street", 106, "char 30", "Street"},
                   {"bankAccount", 136, "char 22"},
                   {"salaryActiveWord", 158, "int16"},
                   {"leftFlag", 160, "int16"},
                   {"insuredTypeChoice", 162, "int16"},
                   {"insuredTypeChangedWord", 164, "int16"},
                   {"insuranceActiveWord", 166, "int16"},
                   {"paymentCode", 168, "int16"},
                   {"taxCode", 170, "int16"},
                   {"deletionGuardWord", 174, "int16"},
                   {"disabledFlag", 176, "int16"},
                   {"outsideDecl6Flag", 178, "int16"},
                   {"dayCounts", 180, "int16 x 9"},
                   {"rebuildClearedWord", 198, "int16"},
                   {"employerSickDaysYear", 200, "int16"},
                   {"insuranceSavedWord", 202, "int16"},
                   {"insuredType", 204, "int16"},
                   {"workTimeCode1", 206, "int16"},
                   {"startDays", 208, "int16 x 5"},
                   {"stopDays", 218, "int16 x 5"},
                   {"insuredDays", 228, "int16 x 5"},
                   {"sixthDayWord", 238, "int16"},
                   {"terminationCodes", 240, "char 6"},
                   {"bankIndex", 246, "int16"},
                   {"activityCode", 248, "int16"},
                   {"professionGroup", 250, "int16"},
                   {"secondInsuredTypeWord", 252, "int16"},
                   {"workTimeCode2", 254, "int16"},
                   {"firstStartDayCopy", 256, "int16"},
                   {"firstStopDayCopy", 258, "int16"},
                   {"oldLayoutWord", 260, "int16"},
                   {"bonusPercent", 264, "real4"},
                   {"employerPensionRate", 268, "real4", "SoPr"},
                   {"professionalFundRate", 272, "real4", "VtPen"},
                   {"universalFundRate", 276, "real4", "TrPen"},
                   {"teachersFundRate", 280, "real4", "Daskal"},
                   {"personalUniversalFundRate", 284, "real4", "pr_26l"},
                   {"guaranteeFundRate", 288, "real4", "GVRS"},
                   {"employerHealthRate", 292, "real4", "ZoPr"},
                   {"unemploymentRate", 296, "real4", "PkbPr"},
                   {"illnessRate", 300, "real4", "ObZab"},
                   {"accidentRate", 304, "real4", "TrZlo"},
                   {"socialExpensesEmployerRate", 308, "real4"},
                   {"socialExpensesPersonalRate", 312, "real4"},
                   {"personalPensionRate", 316, "real4", "pr_21l"},
                   {"secondHours", 328, "real4"},
                   {"hours", 332, "real4"},
                   {"maternityHealthIncome", 340, "real4"},
                   {"benefitCalculationBase", 344, "real4"},
                   {"voluntaryPensionContributions", 348, "real4"},
                   {"voluntaryHealthContributions", 352, "real4"},
                   {"declaredNetPay", 356, "real4"},
                   {"declaredTaxableIncome", 360, "real4"},
                   {"declaredMonthlyTax", 364, "real4"},
                   {"familyNameTail", 368, "char 4"},
                   {"declaredGrossPay", 372, "real4"},
                   {"overtimeHours", 376, "real4"},
                   {"workedHoursTotal", 380, "real4"},
                   {"employerHealthPercentOnHealthOnly", 384, "real4"},
                   {"personalHealthRate", 388, "real4", "zop25l"},
                   {"employerHealthPercentOnBenefits", 392, "real4"},
                   {"monthlySalary", 400, "real8"},
                   {"secondAmount", 408, "real8"},
                   {"addedAmountItem2", 416, "real8"},
                   {"addedAmountItem4", 424, "real8"},
                   {"addedAmountItem3", 432, "real8"},
                   {"item1Amount", 440, "real8"},
                   {"compensationAmounts", 448, "real8 x 6"},
                   {"minimumInsurableIncome", 496, "real8", "MinOD"},
                   {"maximumInsurableIncome", 504, "real8", "MaxOD"},
               },
               records::kFileRecordBytes);
}

TEST(RecordLayout, PersonMonthRecord) {
  // The three real8 arrays follow one another without a gap: 16 + 14 * 8 = 128, 128 + 7 * 8 = 184
  // and 184 + 23 * 8 = 368. A changed element count would therefore run into the next field or
  // leave a hole. The last row ends at 438, and no field claims the bytes from there on.
  ExpectLayout(records::month_field::kLayout,
               {
                   {"recordClass", 0, "int16"},
                   {"recordNumber", 2, "int16"},
                   {"kindKey", 4, "int16"},
                   {"zeroKeyWords", 6, "int16 x 4"},
                   {"foreignerFlag", 14, "int16"},
                   {"accrualValues", 16, "real8 x 14"},
                   {"itemValues", 128, "real8 x 7"},
                   {"deductionValues", 184, "real8 x 23"},
                   {"employerSickYearTotal", 368, "real8"},
                   {"incapacityBenefitsSum", 376, "real8"},
                   {"socialExpensesSum", 384, "real8"},
                   {"socialInsurableIncome", 392, "real8"},
                   {"healthInsurableIncome", 400, "real8"},
                   {"healthOnlyAndBenefitsSum", 408, "real8"},
                   {"halfMinimumBase", 416, "real8"},
                   {"cappedInsurableSum", 424, "real8"},
                   {"incomeCode", 432, "char 6"},
               },
               records::kFileRecordBytes);
}

TEST(RecordLayout, PayItemTables) {
  // These rows fill the block without a gap. Each list of 24 names takes 24 * 15 = 360 bytes, the
  // target tables hold 28 * 5 = 140 and 23 * 5 = 115 words, and the last one ends at 1714 + 230 =
  // 1944.
  ExpectLayout(records::pay_item_field::kLayout,
               {
                   {"accrualNames", 0, "char 15 x 24"},
                   {"compensationNames", 360, "char 15 x 24"},
                   {"deductionNames", 720, "char 15 x 24"},
                   {"spareNames", 1080, "char 15 x 10"},
                   {"keepForNextMonth", 1230, "int16 x 51"},
                   {"calcMethod", 1332, "int16 x 51"},
                   {"accrualTargets", 1434, "int16 x 140"},
                   {"deductionTargets", 1714, "int16 x 115"},
               },
               records::PayItemTables::kLength);
}

TEST(RecordLayout, ParametersRecord) {
  // Offsets here cannot be found by adding up widths: bytes 18 to 23, 52 to 127 and 344 to 345 lie
  // between rows. yearTexts, for example, ends at 248 + 16 * 6 = 344, but periodYearIndex starts
  // at 346.
  ExpectLayout(records::parameters_field::kLayout,
               {
                   {"highRateFlag", 0, "int16"},
                   {"benefitFactorsFlag", 2, "int16"},
                   {"maternityRow", 4, "int16"},
                   {"pregnancyRow", 6, "int16"},
                   {"wholeUnitsFlag", 8, "int16"},
                   {"advanceFirstFlag", 10, "int16"},
                   {"sickLeaveRow", 12, "int16"},
                   {"indicator31Flag", 14, "int16"},
                   {"employerSickRow", 16, "int16"},
                   {"personNumberStart", 24, "int16"},
                   {"personNumberEnd", 26, "int16"},
                   {"monthRecordOffset", 28, "int16"},
                   {"mainActivityRow", 30, "int16"},
                   {"overtimePercent", 32, "real4"},
                   {"holidayOvertimePercent", 36, "real4"},
                   {"halfMinimumIncome", 40, "real4"},
                   {"disabilityReliefAmount", 44, "real4"},
                   {"employerSickPercent", 48, "real4"},
                   {"monthNames", 128, "char 10 x 12"},
                   {"yearTexts", 248, "char 6 x 16"},
                   {"periodYearIndex", 346, "int16"},
                   {"periodMonth", 348, "int16"},
               },
               records::ParametersRecord::kLength);
}

TEST(RecordLayout, BankTable) {
  // The table is stored by field and not by bank: first eight names, then eight accounts, and so
  // on. The parts of one bank lie apart; for the second bank they start at 24, 192 + 22 = 214, 368
  // + 4 = 372 and 400 + 12 = 412.
  ExpectLayout(records::bank_field::kLayout,
               {
                   {"bankName", 0, "char 24 x 8"},
                   {"firmAccount", 192, "char 22 x 8"},
                   {"layoutCode", 368, "char 4 x 8"},
                   {"exportFileName", 400, "char 12 x 8"},
               },
               records::BankTable::kLength);
}

TEST(RecordLayout, TaxTable) {
  // bracketBound has one element more than the other two arrays and ends at 120 + 16 * 8 = 248.
  // Counting it as 15 would put bracketRate 8 bytes too early.
  ExpectLayout(records::tax_field::kLayout,
               {
                   {"bracketBase", 0, "real8 x 15"},
                   {"bracketBound", 120, "real8 x 16"},
                   {"bracketRate", 248, "real4 x 15"},
               },
               records::TaxTable::kLength);
}

TEST(RecordLayout, CompanyDataRecord) {
  // spareTexts is one text of 160 bytes and not an array, so its row has no count. It fills the
  // space from 320 up to origin, which ends at 500.
  ExpectLayout(records::company_field::kLayout,
               {
                   {"bulstat", 0, "char 20", "f_Bul"},
                   {"revenueAgencyOffice", 20, "char 20", "f_NOI"},
                   {"place", 40, "char 20", "f_GRAD"},
                   {"postalCode", 60, "char 20", "f_PKod"},
                   {"phones", 80, "char 20", "f_Tel"},
                   {"email", 100, "char 20", "f_Mail"},
                   {"firmName", 120, "char 40", "f_Ime"},
                   {"address", 160, "char 40", "f_Adr"},
                   {"representative", 200, "char 40", "f_Lice"},
                   {"representativePosition", 240, "char 40", "f_Prof"},
                   {"authorisedPerson", 280, "char 40", "f_Nosi"},
                   {"spareTexts", 320, "char 160"},
                   {"origin", 480, "char 20", "Origin"},
               },
               records::CompanyDataRecord::kLength);
}

// The views reach their fields through the tables: element i of an array
// and the fields named after a record's own numbering land where the table
// says.
TEST(RecordLayout, ViewsReadWhereTheTablesSay) {
  // The views work on these zeroed images directly, so a value set by one accessor below can be
  // read back by another.
  records::RecordImage person{}, month{};
  records::PersonRecord p(person);
  records::PersonMonthRecord m(month);
  // Both sides count elements from 1, so at(9) is the last of the nine, at 180 + 8 * 2 = 196. A
  // wrong element width on one side shows here, while it would stay hidden at the first element.
  EXPECT_EQ(records::person_field::dayCounts.at(9), records::PersonRecord::dayCountOffset(9));
  EXPECT_EQ(records::person_field::compensationAmounts.at(6), records::PersonRecord::compensationAmountOffset(6));
  // The accrual accessor takes a number one higher than the element: 15 is element 14, at 16 + 13
  // * 8 = 120.
  EXPECT_EQ(records::month_field::accrualValues.at(14), records::PersonMonthRecord::accrualValueOffset(15));
  // Number 28 is element 7 here, so the seven elements belong to the numbers 22 to 28.
  EXPECT_EQ(records::month_field::itemValues.at(7), records::PersonMonthRecord::itemValueOffset(28));
  EXPECT_EQ(records::month_field::deductionValues.at(23), records::PersonMonthRecord::deductionValueOffset(23));
  // The target tables are flat, with the first index running fastest: (28, 5) lies 27 + 28 * 4 =
  // 139 elements after the start and is element 140. In the same way (23, 5) below is 22 + 23 * 4
  // = 114 elements in, thus element 115.
  EXPECT_EQ(records::pay_item_field::accrualTargets.at(140), records::PayItemTables::accrualTargetOffset(28, 5));
  EXPECT_EQ(records::pay_item_field::deductionTargets.at(115), records::PayItemTables::deductionTargetOffset(23, 5));
  // Lines count from the start of their own list: 720 + 23 * 15 = 1065.
  EXPECT_EQ(records::pay_item_field::deductionNames.at(24),
            records::PayItemTables::nameOffset(records::PayItemList::Deductions, 24));
  // Named setters and the numbered keyWord reader must meet at the same bytes. Word n lies at 2 +
  // 2 * n: word 1 at 4 is kindKey, word 4 at 10 is accountKey, and word 6 of the month record at
  // 14 is foreignerFlag.
  p.setKindKey(7);
  p.setAccountKey(9);
  m.setForeignerFlag(1);
  EXPECT_EQ(7, p.keyWord(1));
  EXPECT_EQ(9, p.keyWord(4));
  EXPECT_EQ(1, m.keyWord(6));
}

}  // namespace
