/*
 * Checks the settings views against the raw bytes of their images. Some tests write through a view
 * and look at fixed byte offsets, one puts words into the image and reads them through the view,
 * and one writes each field back as read and compares whole images. A view and its image share the
 * same bytes, so the image is declared first and has to outlive the view. The plain functions for
 * list lines, method texts, record numbers and number ranges are checked by their results alone.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/os/cp1251.h"
#include "shared/records/settings_records.h"

namespace {

using namespace cp1251::literals;
using namespace records;

// Sentinels at the edges of every array of the pay-item tables: each value is
// distinct, so a field read from a neighbour's offset shows up.
TEST(PayItemTables, SentinelsAtArrayBoundsLandOnTheirBytes) {
  // Starts as zeros, which the last loop of this test relies on.
  PayItemTablesImage image{};
  PayItemTables t(image);
  t.setName(PayItemList::Accruals, 1, "A01");
  t.setName(PayItemList::Deductions, 24, "D24");
  t.setSpareName(10, "S10");
  t.setKeepForNextMonth(1, 0x0101);
  t.setKeepForNextMonth(51, 0x0151);
  t.setCalcMethod(1, 0x0201);
  t.setCalcMethod(51, 0x0251);
  t.setAccrualTarget(1, 1, 0x0311);
  t.setAccrualTarget(28, 1, 0x0328);
  t.setAccrualTarget(1, 2, 0x0312);
  t.setAccrualTarget(28, 5, 0x0385);
  t.setDeductionTarget(1, 1, 0x0411);
  t.setDeductionTarget(23, 1, 0x0423);
  t.setDeductionTarget(1, 5, 0x0415);
  t.setDeductionTarget(23, 5, 0x0435);

  // Reads the image at a plain byte offset, so the expected positions do not pass through the
  // view's own offset arithmetic.
  auto word = [&](std::size_t off) { return codec::getInt16(image, off); };
  // Just the three letters written are compared; the rest of the 15-byte name field is not looked
  // at.
  EXPECT_EQ("A01", std::string(reinterpret_cast<const char*>(&image[0]), 3));
  EXPECT_EQ("D24", std::string(reinterpret_cast<const char*>(&image[720 + 23 * 15]), 3));
  EXPECT_EQ("S10", std::string(reinterpret_cast<const char*>(&image[1215]), 3));
  EXPECT_EQ(0x0101, word(1230));
  // Word 51 is at 1230 + 50 * 2 = 1330, directly before the first calcMethod word.
  EXPECT_EQ(0x0151, word(1330));
  EXPECT_EQ(0x0201, word(1332));
  EXPECT_EQ(0x0251, word(1432));
  EXPECT_EQ(0x0311, word(1434));
  // (28, 1) is at 1434 + 27 * 2 = 1488, and (1, 2) follows it directly.
  EXPECT_EQ(0x0328, word(1488));
  EXPECT_EQ(0x0312, word(1490));  // k changes first
  EXPECT_EQ(0x0385, word(1712));
  EXPECT_EQ(0x0411, word(1714));
  EXPECT_EQ(0x0423, word(1758));
  // Four runs of 23 words come before j = 5, hence 4 * 23 = 92.
  EXPECT_EQ(0x0415, word(1714 + 2 * 92));
  EXPECT_EQ(0x0435, word(1942));  // the block's last field, in the fourth file record
  EXPECT_EQ(1944u, PayItemTables::kLength);
  // Where the image is longer than the block, the setters must leave the surplus bytes alone.
  for (std::size_t i = PayItemTables::kLength; i < image.size(); ++i) EXPECT_EQ(0, image[i]) << i;
}

TEST(PayItemTables, FourthFileRecordHoldsTheTargetsTail) {
  // What a loader puts into the fourth file record (block bytes 1536..1943)
  // is what the views read.
  PayItemTablesImage image{};
  // 1536 = 1434 + 2 * 51, and 51 = (k - 1) + 28 (j - 1) for k = 24, j = 2.
  codec::putInt16(image, 1536, 77);
  PayItemTables t(image);
  EXPECT_EQ(77, t.accrualTarget(24, 2));
  // 1536 + 406 = 1942, the last word of the block. It is put in after the view was made and must
  // still be seen.
  codec::putInt16(image, 1536 + 406, 99);
  EXPECT_EQ(99, t.deductionTarget(23, 5));
}

TEST(PayItemTables, ItemsSitOnTheirListLines) {
  struct Row {
    int item;
    PayItemList list;
    int line;
  } rows[] = {
      {1, PayItemList::Accruals, 8},        {2, PayItemList::Accruals, 9},        {15, PayItemList::Accruals, 22},
      {16, PayItemList::Compensations, 1},  {21, PayItemList::Compensations, 6},  {22, PayItemList::Compensations, 7},
      {26, PayItemList::Compensations, 11}, {28, PayItemList::Compensations, 13}, {29, PayItemList::Deductions, 1},
      {51, PayItemList::Deductions, 23},
  };
  PayItemTablesImage image{};
  PayItemTables t(image);
  for (const Row& r : rows) {
    const PayItemLine at = LineOfPayItem(r.item);
    EXPECT_EQ(r.list, at.list) << r.item;
    EXPECT_EQ(r.line, at.line) << r.item;
    // The name goes in by the expected list and line and comes out by item number, so payItemName
    // must use the same mapping. Just the leading characters are compared, whatever fills the rest
    // of the field.
    t.setName(r.list, r.line, "item" + std::to_string(r.item));
    EXPECT_EQ("item" + std::to_string(r.item),
              std::string(t.payItemName(r.item)).substr(0, 4 + std::to_string(r.item).size()));
  }
}

TEST(PayItemTables, MethodTextsAreTheEditorTexts) {
  EXPECT_EQ(std::string_view("4 сп.Отр.дни + дни Пл.отп.+ дни Болнични"_cp), CalcMethodText(4));
  EXPECT_EQ(std::string_view("12 % от сумата за социални разходи"_cp), CalcMethodText(12));
  // A number outside the known methods, above or below, gives an empty text and not a failure.
  EXPECT_TRUE(CalcMethodText(13).empty());
  EXPECT_TRUE(CalcMethodText(-1).empty());
}

TEST(SettingsRecords, EveryByteSurvivesAViewWrittenBackAsRead) {
  SettingsImages images;
  // The mask keeps each byte below 0x80. That also keeps the exponent bits of a real4 or real8
  // from being all ones, so no field reads as NaN or infinity, whose bits need not survive a
  // conversion. As 29 is odd, 128 bytes in a row all differ, and a field written to a wrong place
  // shows.
  auto fill = [](auto& image, int seed) {
    for (std::size_t i = 0; i < image.size(); ++i) image[i] = static_cast<std::uint8_t>((i * 29 + seed) & 0x7F);
  };
  fill(images.payItemTables, 1);
  fill(images.parameters, 2);
  fill(images.bankTable, 3);
  fill(images.taxTable, 4);
  fill(images.companyData, 5);
  // The copy has to be taken before the first setter runs, as the views change `images` itself.
  const SettingsImages original = images;
  SettingsRecords s(images);

  PayItemTables& t = s.payItemTables;
  // The std::string gives the setter a source of its own, apart from the bytes it writes. The text
  // loops below do the same.
  for (auto list : {PayItemList::Accruals, PayItemList::Compensations, PayItemList::Deductions})
    for (int line = 1; line <= 24; ++line) t.setName(list, line, std::string(t.name(list, line)));
  for (int i = 1; i <= 10; ++i) t.setSpareName(i, std::string(t.spareName(i)));
  for (int k = 1; k <= 51; ++k) {
    t.setKeepForNextMonth(k, t.keepForNextMonth(k));
    t.setCalcMethod(k, t.calcMethod(k));
  }
  for (int j = 1; j <= 5; ++j) {
    for (int k = 1; k <= 28; ++k) t.setAccrualTarget(k, j, t.accrualTarget(k, j));
    for (int r = 1; r <= 23; ++r) t.setDeductionTarget(r, j, t.deductionTarget(r, j));
  }

  ParametersRecord& p = s.parameters;
  p.setHighRateFlag(p.highRateFlag());
  p.setBenefitFactorsFlag(p.benefitFactorsFlag());
  p.setMaternityRow(p.maternityRow());
  p.setPregnancyRow(p.pregnancyRow());
  p.setWholeUnitsFlag(p.wholeUnitsFlag());
  p.setAdvanceFirstFlag(p.advanceFirstFlag());
  p.setSickLeaveRow(p.sickLeaveRow());
  p.setIndicator31Flag(p.indicator31Flag());
  p.setEmployerSickRow(p.employerSickRow());
  p.setPersonNumberStart(p.personNumberStart());
  p.setPersonNumberEnd(p.personNumberEnd());
  p.setMonthRecordOffset(p.monthRecordOffset());
  p.setMainActivityRow(p.mainActivityRow());
  // A float widened to double and cast back keeps its value, so the cast loses nothing here.
  p.setOvertimePercent(static_cast<float>(p.overtimePercent()));
  p.setHolidayOvertimePercent(static_cast<float>(p.holidayOvertimePercent()));
  p.setHalfMinimumIncome(static_cast<float>(p.halfMinimumIncome()));
  p.setDisabilityReliefAmount(static_cast<float>(p.disabilityReliefAmount()));
  p.setEmployerSickPercent(static_cast<float>(p.employerSickPercent()));
  for (int m = 1; m <= 12; ++m) p.setMonthName(m, std::string(p.monthName(m)));
  for (int i = 1; i <= 16; ++i) p.setYearText(i, std::string(p.yearText(i)));
  p.setPeriodYearIndex(p.periodYearIndex());
  p.setPeriodMonth(p.periodMonth());

  BankTable& b = s.bankTable;
  for (int i = 1; i <= 8; ++i) {
    b.setBankName(i, std::string(b.bankName(i)));
    b.setFirmAccount(i, std::string(b.firmAccount(i)));
    b.setLayoutCode(i, std::string(b.layoutCode(i)));
    b.setExportFileName(i, std::string(b.exportFileName(i)));
  }

  TaxTable& x = s.taxTable;
  for (int j = 1; j <= 15; ++j) {
    x.setBracketBase(j, x.bracketBase(j));
    x.setBracketRate(j, static_cast<float>(x.bracketRate(j)));
  }
  // A loop of its own, because there are 16 bounds but 15 bases and rates.
  for (int j = 1; j <= 16; ++j) x.setBracketBound(j, x.bracketBound(j));

  CompanyDataRecord& c = s.companyData;
  // spareTexts is left out, so its 160 bytes must stay as filled.
  for (auto f : {company_field::bulstat, company_field::revenueAgencyOffice, company_field::place,
                 company_field::postalCode, company_field::phones, company_field::email, company_field::firmName,
                 company_field::address, company_field::representative, company_field::representativePosition,
                 company_field::authorisedPerson, company_field::origin})
    c.setText(f, std::string(c.text(f)));

  // Whole images are compared, so bytes between the fields and behind the blocks count too.
  EXPECT_EQ(original.payItemTables, images.payItemTables);
  EXPECT_EQ(original.parameters, images.parameters);
  EXPECT_EQ(original.bankTable, images.bankTable);
  EXPECT_EQ(original.taxTable, images.taxTable);
  EXPECT_EQ(original.companyData, images.companyData);
}

TEST(SettingsRecords, LastFieldsEndAtTheBlockLengths) {
  SettingsImages images;
  SettingsRecords s(images);
  // As an int16, -1 is 0xFFFF, so the last byte of the field at 348 must be 0xFF and the byte
  // behind it still 0.
  s.parameters.setPeriodMonth(-1);
  s.parameters.setYearText(16, "Y-2029");
  // Twelve characters fill the field from 400 + 7 * 12 = 484 to 495 exactly.
  s.bankTable.setExportFileName(8, "LASTBANK.TXT");
  // The top byte of -1.0f is 0xBF and is stored last: 248 + 14 * 4 + 3 = 307. The real8 below has
  // the same top byte, at 120 + 15 * 8 + 7 = 247, just before the rates.
  s.taxTable.setBracketRate(15, -1.0f);
  s.taxTable.setBracketBound(16, -1.0);
  s.companyData.setText(company_field::origin, "ORIGIN-ORIGIN-ORIGIN");
  EXPECT_EQ(0xFF, images.parameters[349]);
  EXPECT_EQ(0, images.parameters[350]);
  EXPECT_EQ('9', images.parameters[343]);  // year 2029 ends at +343
  EXPECT_EQ('T', images.bankTable[495]);
  EXPECT_EQ(0, images.bankTable[496]);
  EXPECT_EQ(0xBF, images.taxTable[307]);
  EXPECT_EQ(0, images.taxTable[308]);
  EXPECT_EQ(0xBF, images.taxTable[247]);
  EXPECT_EQ('N', images.companyData[499]);
  EXPECT_EQ(0, images.companyData[500]);
  EXPECT_EQ(ParametersRecord::kLength, 350u);
  EXPECT_EQ(BankTable::kLength, 496u);
  EXPECT_EQ(TaxTable::kLength, 308u);
  EXPECT_EQ(CompanyDataRecord::kLength, 500u);
}

TEST(SettingsRecords, RecordNumbersComeFromTheHeaderWords) {
  // The results 117, 118 and 119 are the three numbers just below the third argument, while the
  // first two arguments come back unchanged.
  const SettingsRecordNumbers n = SettingsRecordNumbersOf(100, 110, 120);
  EXPECT_EQ(100, n.payItemTables);
  EXPECT_EQ(117, n.parameters);
  EXPECT_EQ(118, n.bankTable);
  EXPECT_EQ(119, n.taxTable);
  EXPECT_EQ(110, n.companyData);
}

TEST(ParametersRecord, RecordNumberRangesMustFitAndStayApart) {
  // Person numbers run from start to end, and month records take the same range moved by offset.
  // Both must lie within minKey..maxKey and share no number: 501..1000 moved by -499 gives 2..501,
  // which meets the persons at 501.
  struct Case {
    int start, end, offset, minKey, maxKey;
    RecordRangeCheck expected;
  } cases[] = {
      {1, 1000, 1000, 1, 2000, RecordRangeCheck::Ok},
      {1, 1000, 999, 1, 2000, RecordRangeCheck::RangesOverlap},  // 1000 is both
      {1, 1000, 1000, 1, 1999, RecordRangeCheck::MonthRangeOutsideKeys},
      {1, 1000, 0, 1, 2000, RecordRangeCheck::RangesOverlap},
      {501, 1000, -500, 1, 1000, RecordRangeCheck::Ok},  // month records below the persons
      {501, 1000, -499, 1, 1000, RecordRangeCheck::RangesOverlap},
      {501, 1000, -501, 1, 1000, RecordRangeCheck::MonthRangeOutsideKeys},
      {0, 10, 100, 0, 200, RecordRangeCheck::PersonRangeOutsideKeys},  // personal numbers are positive
      {5, 10, 100, 6, 200, RecordRangeCheck::PersonRangeOutsideKeys},
      {5, 30000, 30000, 1, 32767, RecordRangeCheck::MonthRangeOutsideKeys},  // no int16 wrap-around
      {10, 5, 0, 1, 100, RecordRangeCheck::Ok},                              // empty: nothing to give out
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.expected, CheckRecordNumberRanges(c.start, c.end, c.offset, c.minKey, c.maxKey))
        << c.start << ".." << c.end << " +" << c.offset;

  ParametersImage image{};
  ParametersRecord p(image);
  p.setPersonNumberStart(1);
  p.setPersonNumberEnd(3000);
  p.setMonthRecordOffset(3000);
  // The overload takes the range from the record's three fields: 3001..6000 for the months, so a
  // highest key of 5999 is one too low.
  EXPECT_EQ(RecordRangeCheck::Ok, CheckRecordNumberRanges(p, 1, 6000));
  EXPECT_EQ(RecordRangeCheck::MonthRangeOutsideKeys, CheckRecordNumberRanges(p, 1, 5999));
}

}  // namespace
