// The insured types of the declaration as tables: the rows a clerk chooses
// from in each edition, the type of each choice, and the lists the rules name.
#include "shared/insurance/insured_types.h"

#include <gtest/gtest.h>

#include "platform/os/cp1251.h"
#include "shared/payroll/edition.h"
#include "shared/text/field.h"

namespace {

using namespace cp1251::literals;
using payroll::Edition;

// Row numbers count from 1, so choice 59 in row 21 is table[20]. Row 0 means the table does not
// offer the choice; the type is then the choice itself, as for 11.
TEST(InsuredTypes, TableRowsChoicesAndLists) {
  const auto table = insurance::InsuredTypeTable();
  ASSERT_EQ(table.size(), 24u);
  for (const std::string& row : table) EXPECT_EQ(row.size(), 40u);
  EXPECT_EQ(table[0], text::padRight("01 за работници и служители"_cp, 40));
  EXPECT_EQ(table[20], text::padRight("59 Самоосиг.т.26 \"и\" с данък чл.42/к.12/"_cp, 40));
  // The literal is split because a hex escape takes in all hex digits that follow: written
  // together, the 1 would become part of the escape.
  EXPECT_EQ(table[21].substr(0, 5),
            "90 \xA7"
            "1");  // the section sign in 1251
  const struct {
    int choice, row, type;
  } cases[] = {{1, 1, 1},    {16, 13, 16}, {57, 19, 13}, {58, 20, 12},
               {59, 21, 12}, {90, 22, 90}, {99, 24, 99}, {11, 0, 11}};
  for (const auto& c : cases) {
    EXPECT_EQ(insurance::InsuredTypeRow(c.choice), c.row) << c.choice;
    EXPECT_EQ(insurance::InsuredTypeOfChoice(c.choice), c.type) << c.choice;
  }
  for (int t : {83, 27, 24, 13, 12, 7, 5, 6}) EXPECT_TRUE(insurance::InZeroNetList(t)) << t;
  for (int t : {1, 16, 28, 90}) EXPECT_FALSE(insurance::InZeroNetList(t)) << t;
  for (int t : {9, 12, 13, 14, 18, 19, 22, 25, 27, 28, 72, 57, 87, 90, 58, 94, 96, 97})
    EXPECT_TRUE(insurance::InNoTerminationTypes(t)) << t;
  // 59 is absent although its type, 12, is listed, so asking with the choice instead of the type
  // changes the answer.
  for (int t : {1, 16, 59, 98}) EXPECT_FALSE(insurance::InNoTerminationTypes(t)) << t;
}

// Up to 2016 the row for 11 is inserted at index 8 and pushes later rows down by one, so index 15
// there equals index 14 of the current table. The row count stays 24, which means other rows give
// way at the end.
TEST(InsuredTypes, TablesAndChoicesUpTo2016) {
  const auto t2016 = insurance::InsuredTypeTable(Edition::ME16);
  const auto t2014 = insurance::InsuredTypeTable(Edition::ME14);
  const auto current = insurance::InsuredTypeTable(Edition::mesk);
  ASSERT_EQ(t2016.size(), 24u);
  ASSERT_EQ(t2014.size(), 24u);
  for (std::size_t i = 0; i < 24; ++i) {
    EXPECT_EQ(t2016[i].size(), 40u) << i;
    EXPECT_EQ(t2014[i].size(), 40u) << i;
  }
  EXPECT_EQ(t2016[7], current[7]);
  EXPECT_EQ(t2016[8], text::padRight("11 осигурени само за тр.злополука и ..."_cp, 40));
  EXPECT_EQ(t2016[15], current[14]);
  EXPECT_EQ(t2016[21], text::padRight("97 Земеделци пенсионери /самоосиг. к.13/"_cp, 40));
  EXPECT_EQ(t2014[20], t2016[20]);
  EXPECT_EQ(t2014[21], text::padRight("85*получаващи обезщетения без осигуровки"_cp, 40));
  EXPECT_EQ(t2014[22], text::padRight("98 Странните пенсионери /самоосигурени/"_cp, 40));
  EXPECT_EQ(t2014[23], text::padRight("99 Други недоизмислени простотии на НАП"_cp, 40));
  EXPECT_EQ(insurance::InsuredTypeTable(Edition::ME18)[18], current[18]);

  // A choice can change meaning with the edition: 98 stands in row 23 for ME14, ME16 and ME18, but
  // is type 12 in the first two and type 98 in ME18. Choice 97 is type 13 in ME16, while ME14 has
  // no row for it.
  const struct {
    Edition edition;
    int choice, row, type;
  } cases[] = {{Edition::ME16, 98, 23, 12}, {Edition::ME16, 97, 22, 13}, {Edition::ME16, 58, 0, 58},
               {Edition::ME16, 11, 9, 11},  {Edition::ME14, 97, 0, 97},  {Edition::ME14, 85, 22, 85},
               {Edition::ME14, 98, 23, 12}, {Edition::ME20, 57, 19, 13}, {Edition::ME18, 98, 23, 98}};
  for (const auto& c : cases) {
    EXPECT_EQ(insurance::InsuredTypeRow(c.choice, c.edition), c.row) << payroll::EditionProgram(c.edition) << c.choice;
    EXPECT_EQ(insurance::InsuredTypeOfChoice(c.choice, c.edition), c.type)
        << payroll::EditionProgram(c.edition) << c.choice;
  }
}

}  // namespace
