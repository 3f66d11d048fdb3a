// The company data editor through the scripted kit: a table of typed texts
// and the bytes of the record each save writes, the wrong-BULSTAT warning
// and the question before such a BULSTAT is saved, a leave without saving,
// and a save the disk refuses.
#include <gtest/gtest.h>

#include <algorithm>

#include "main/virel32/menu_commands.h"
#include "main/virel32/settings/company_data_editor.h"
#include "main/virel32/settings/editor_frame.h"
#include "platform/kit/kit.h"
#include "platform/os/cp1251.h"
#include "settings_editor_fixture.h"
#include "shared/record_io/settings_io.h"

namespace virel32_test {
namespace {

using namespace cp1251::literals;
namespace company_field = records::company_field;
using namespace virel32;

constexpr int kDialog = kCompanyDataDialog;

TEST(CompanyDataRows, WhatEachRowTakesAndShows) {
  records::CompanyDataImage image{};
  records::CompanyDataRecord r(image);
  const struct {
    int row;
    std::string typed;
    records::FieldLayout field;
    std::string stored;  // trailing blanks dropped
    std::string shown;
  } cases[] = {
      {1, "1234567890123", company_field::bulstat, "1234567890", "1234567890"},
      {4, "10000", company_field::postalCode, "1000", "1000"},
      {7, "\"Изток\" ООД"_cp.str(), company_field::firmName, "\"Изток\" ООД"_cp.str(), "\"Изток\" ООД"_cp.str()},
      {8, std::string(45, 'x'), company_field::address, std::string(40, 'x'), std::string(40, 'x')},
      {6, "office@iztok.bg", company_field::email, "office@iztok.bg", "office@iztok.bg"},
      {2, "", company_field::revenueAgencyOffice, "", ""},
  };
  for (const auto& c : cases) {
    TakeCompanyData(c.row, c.typed, r);
    EXPECT_EQ(std::string(r.text(c.field)), c.stored + std::string(c.field.width - c.stored.size(), ' ')) << c.row;
    const std::string shown = CompanyDataEditText(c.row, r);
    EXPECT_EQ(shown.substr(0, c.shown.size()), c.shown) << c.row;
  }
  // Rows 1-6 show as many characters as they take.
  EXPECT_EQ(CompanyDataEditText(4, r).size(), 4u);
  EXPECT_EQ(CompanyDataEditText(1, r).size(), 10u);
  EXPECT_EQ(CompanyDataEditText(11, r).size(), 40u);
  const struct {
    const char* bulstat;
    bool wrong;
  } bulstats[] = {{"831641791", false}, {"831641792", true},   {"", false},          {"9999999999", false},
                  {"12345678A", true},  {"7501020018", false}, {"7501020019", true}, {"12345", true}};
  for (const auto& b : bulstats) {
    r.setText(company_field::bulstat, b.bulstat);
    EXPECT_EQ(CompanyBulstatIsWrong(r), b.wrong) << b.bulstat;
  }
}

class CompanyDataEditor : public SettingsEditorTest {
 protected:
  void SetUp() override {
    SettingsEditorTest::SetUp();
    record = record_io::SettingsRecordNumbersOf(engine.header()).companyData;
    // Bytes no row shows, and those after the record, must come back as they were.
    engine::Block block = ReadRecord(databasePath(), record);
    namespace field = records::company_field;
    for (std::size_t i = field::spareTexts.offset; i < field::spareTexts.end(); ++i)
      block[i] = static_cast<std::uint8_t>(i);
    std::copy_n("Внесени данни"_cp.str().begin(), 13, block.begin() + field::origin.offset);
    for (std::size_t i = records::CompanyDataRecord::kLength; i < block.size(); ++i) block[i] = 0xA5;
    WriteRecord(databasePath(), record, block);
  }
  engine::Block stored() const { return ReadRecord(databasePath(), record); }
  int record = 0;
};

TEST_F(CompanyDataEditor, TypedRowsAreSavedAsTheBytesOfTheRecord) {
  engine::Block expected = stored();
  records::CompanyDataImage image{};
  std::copy_n(expected.begin(), image.size(), image.begin());
  records::CompanyDataRecord want(image);
  const struct {
    int row;
    std::string typed;
  } typed[] = {
      {1, "2016743321234"},  // 13 characters: the first 10, a sole trader's EGN-like number
      {4, "40005"},
      {7, "\"Изток\" ООД"_cp.str()},
      {8, "гр. Пловдив, ул. „Иван Вазов“ № 12"_cp.str()},
      {9, "Петя Стоянова Илиева"_cp.str()},
      {10, "Управител"_cp.str()},
  };
  for (const auto& t : typed) {
    TakeCompanyData(t.row, t.typed, want);
    // The focus arrives first, as it does before a user types.
    view.focus(kCompanyDataEdit + t.row).type(kCompanyDataEdit + t.row, t.typed);
  }
  std::copy_n(image.begin(), records::CompanyDataRecord::kLength, expected.begin());
  view.expect("the title",
              [](const kit::Model& m) {
                return m.dialog(kDialog)->title == "VIREL32 - О с н о в н и  данни за фирмата"_cp.str() ? std::string()
                                                                                                        : "title";
              })
      .button(virel32::kEditorSave)
      .answer(kit::Answer::Yes);  // its first 10 fail the check: saved all the same
  dispatch(virel32::kCompanyDataCommand);
  EXPECT_EQ(view.remaining(), 0u);
  const engine::Block after = stored();
  const auto differ = std::mismatch(after.begin(), after.end(), expected.begin());
  EXPECT_EQ(differ.first, after.end()) << "first difference at byte " << (differ.first - after.begin());
  EXPECT_EQ(messageTexts(), std::vector<std::string>{cp1251::toUtf8(WrongBulstatQuestion(want))});
}

// A wrong BULSTAT is pointed out, and saved only when the clerk says so:
// No to the question keeps the editor open and saves nothing, from the save
// button and from the question of a close alike.
TEST_F(CompanyDataEditor, AWrongBulstatIsShownAndSavedOnlyWhenTheUserSaysSo) {
  const engine::Block before = stored();
  const auto nothingSaved = [&](const kit::Model& m) -> std::string {
    if (!m.dialog(kDialog)) return "the editor closed";
    return stored() == before ? std::string() : "saved";
  };
  view.expect("a right one", shows(kDialog, kCompanyBulstatWarning, ""))
      .focus(kCompanyDataEdit + 1)
      .type(kCompanyDataEdit + 1, "831641792")
      .key("Enter")
      .expect("the warning", shows(kDialog, kCompanyBulstatWarning, "Грешен Булстат"_cp.str()))
      .expect("Enter moves on",
              [](const kit::Model& m) {
                return m.dialog(kDialog)->focus == kCompanyDataEdit + 2 ? std::string() : "focus elsewhere";
              })
      .focus(kCompanyDataEdit + 11)
      .key("Enter")
      .expect("from the last row to the first",
              [](const kit::Model& m) {
                return m.dialog(kDialog)->focus == kCompanyDataEdit + 1 ? std::string() : "focus elsewhere";
              })
      .button(virel32::kEditorSave)
      .answer(kit::Answer::No)
      .expect("No from the save button", nothingSaved)
      .key("Esc")
      .answer(kit::Answer::Yes)  // save the edits
      .answer(kit::Answer::No)   // not with this BULSTAT
      .expect("No from the close", nothingSaved)
      .button(virel32::kEditorSave)
      .answer(kit::Answer::Yes);
  dispatch(virel32::kCompanyDataCommand);
  EXPECT_EQ(view.remaining(), 0u);
  const engine::Block after = stored();
  EXPECT_EQ(records::ConstCompanyDataRecord(after).text(company_field::bulstat), "831641792           ");
  const std::vector<std::string> boxes = messageTexts();
  ASSERT_EQ(boxes.size(), 4u);
  EXPECT_EQ(boxes[0],
            "ЕИК по БУЛСТАТ \"831641792\" е грешен - очакват се 9 цифри (10 за ЕГН на едноличен търговец) с вярна "
            "контролна цифра.\r\nС него файловете за НАП и НОИ няма да бъдат записани.\r\n"
            "Да запиша ли данните въпреки това?");
  EXPECT_EQ(boxes[2], boxes[0]);
  EXPECT_EQ(boxes[3], boxes[0]);
}

TEST_F(CompanyDataEditor, ExitWritesNothingAndTheNextStartReadsTheRecord) {
  const engine::Block before = stored();
  view.focus(kCompanyDataEdit + 3)
      .type(kCompanyDataEdit + 3, "Варна"_cp.str())
      .focus(kCompanyDataEdit + 4)
      .button(8)
      .answer(kit::Answer::No);  // the edit is dropped
  dispatch(virel32::kCompanyDataCommand);
  EXPECT_EQ(stored(), before);
  // The memory copy is the record as read at the open, without the edit.
  EXPECT_TRUE(
      std::equal(before.begin(), before.begin() + records::CompanyDataRecord::kLength, settings.companyData.begin()));
  view.expect("the stored place",
              shows(kDialog, kCompanyDataEdit + 3,
                    std::string(records::ConstCompanyDataRecord(before).text(company_field::place))))
      .key("Esc");
  dispatch(virel32::kCompanyDataCommand);
  EXPECT_EQ(view.remaining(), 0u);
  EXPECT_EQ(stored(), before);
}

TEST_F(CompanyDataEditor, ASaveTheDiskRefusesIsToldAndTheEditsStay) {
  view.focus(kCompanyDataEdit + 7)
      .type(kCompanyDataEdit + 7, "Нова фирма"_cp.str())
      .expect("refuse the write",
              [this](const kit::Model&) {
                // From here the header names a record of the engine's own blocks.
                engine::PeriodHeader h = header();
                h.put(engine::hdr::companyRecordNo, 2);
                h.storeSum();
                WriteHeader(databasePath(), h);
                return std::string();
              })
      .button(virel32::kEditorSave)
      .answer(kit::Answer::Ok)
      .expect("still open with the edit", shows(kDialog, kCompanyDataEdit + 7, "Нова фирма"_cp.str()))
      .button(8)
      .answer(kit::Answer::No);
  dispatch(virel32::kCompanyDataCommand);
  EXPECT_EQ(view.remaining(), 0u);
  EXPECT_EQ(messageTexts().size(), 2u);
}

}  // namespace
}  // namespace virel32_test
