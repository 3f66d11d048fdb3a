// The personnel register run in the main program, in-process against the
// scripted kit on the sample company (persons 1..12): adding, changing and
// deleting persons with the database checked afterwards, the refusals, and
// the other users as real processes - one holding a person's lock, one that
// died with a number reserved, one that makes a write fail.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>

#include "main/virel32/personnel/personnel_fields.h"
#include "platform/kit/kit.h"
#include "platform/os/cp1251.h"
#include "platform/os/process.h"
#include "shared/connections/user_slots.h"
#include "shared/engine/check_database.h"
#include "shared/engine/data_record.h"
#include "shared/fixtures/sample_company.h"
#include "shared/record_io/person_io.h"
#include "shared/record_io/settings_io.h"
#include "shared/text/field.h"
#include "support/message_recorder.h"
#include "support/other_user.h"
#include "support/scripted_run.h"
#include "virel32_fixture.h"

namespace virel32_test {

using testing_support::OtherUser;

namespace {

using namespace cp1251::literals;

constexpr int kListDialog = 51002;
constexpr int kList = 52010;
constexpr int kKeyList = 52001;
const std::string kBusy = " Записът временно не е достъпен."_cp;

// Another user of the database as a real process: it connects with a user
// slot of its own, runs `work`, reports its result and then waits until it
// is told to leave (its locks freed, EndP, slot released) or is killed.
class OtherProcess : public OtherUser {
 public:
  OtherProcess(const std::string& folder, const std::function<int(engine::RecordEngine&)>& work)
      : OtherUser(folder, kDatabaseField, work) {}
};

// The address entry of a number: 0 free, -1 reserved, else its slot.
int AddressEntry(const std::string& folder, int n) {
  engine::RecordEngine reader;
  reader.setWorkFolder(folder);
  EXPECT_TRUE(reader.Defin({.databaseName = kDatabaseField, .userSlot = 16, .reporter = &dialogs::kitReporter()}).ok());
  reader.Adres(n).ignore();
  const int r = reader.currentSlot();
  reader.EndP().ignore();
  return r;
}

class PersonnelRegister : public Virel32Test {
 public:
  PersonnelRegister() { passSplash(); }

  // The database as the file holds it now, through an engine of its own.
  struct Stored {
    std::optional<records::RecordImage> person, month;
    std::vector<std::pair<int, int>> locks;  // (record, owner)
  };
  Stored stored(int linom) {
    Stored s;
    engine::RecordEngine reader;
    records::SettingsImages settings{};
    reader.setWorkFolder(dataDir.path());
    EXPECT_TRUE(
        reader.Defin({.databaseName = kDatabaseField, .userSlot = 16, .reporter = &dialogs::kitReporter()}).ok());
    EXPECT_TRUE(record_io::LoadSettingsRecords(reader, settings).ok());
    auto read = [&](int n, int recordClass) -> std::optional<records::RecordImage> {
      if (!reader.ReadK(n).ok() || engine::recordClass(reader.record()) != recordClass) return std::nullopt;
      records::RecordImage image{};
      std::copy(reader.record().begin(), reader.record().end(), image.begin());
      return image;
    };
    s.person = read(linom, 1);
    s.month = read(linom + fixtures::kSampleMonthRecordOffset, 2);
    for (int i = 1; i <= engine::kLockEntries; ++i)
      if (reader.header().get(engine::hdr::lockRecord, i) != 0)
        s.locks.emplace_back(reader.header().get(engine::hdr::lockRecord, i),
                             reader.header().get(engine::hdr::lockOwner, i));
    reader.EndP().ignore();
    return s;
  }
  int entry(int n) { return AddressEntry(dataDir.path(), n); }
  void expectConsistent(bool closed = true) {
    EXPECT_EQ(engine::checkDatabase(databasePath(), {.closed = closed}), std::vector<std::string>{});
  }

  // Script steps.
  PersonnelRegister& typeInto(int field, const std::string& text) {
    view.focus(field).type(field, text);
    return *this;
  }
  PersonnelRegister& chooseKey(int field, int row) {
    view.focus(field).select(kKeyList, row).button(1);
    return *this;
  }
  PersonnelRegister& choosePerson(int row) {
    view.select(kList, row).button(1);
    return *this;
  }
  PersonnelRegister& expectField(int field, const std::string& text) {
    view.expect("field " + std::to_string(field), [field, text](const kit::Model& m) -> std::string {
      const kit::Dialog* d = m.dialog(virel32::kPersonnelDialog);
      const kit::Control* c = d ? d->control(field) : nullptr;
      if (!c) return "no field " + std::to_string(field);
      const std::string shown(text::trimRight(c->text));
      return shown == text ? std::string()
                           : "reads \"" + cp1251::toUtf8(shown) + "\", not \"" + cp1251::toUtf8(text) + "\"";
    });
    return *this;
  }
  PersonnelRegister& expectState(int field, int state) {
    view.expect("state of " + std::to_string(field), [field, state](const kit::Model& m) -> std::string {
      const kit::Control* c = m.dialog(virel32::kPersonnelDialog)->control(field);
      return c->state == state ? std::string() : "state " + std::to_string(c->state);
    });
    return *this;
  }
  PersonnelRegister& expectColour(int field, int colour) {
    view.expect("colour of " + std::to_string(field), [field, colour](const kit::Model& m) -> std::string {
      const kit::Control* c = m.dialog(virel32::kPersonnelDialog)->control(field);
      return c->textColour == colour ? std::string() : "colour " + std::to_string(c->textColour);
    });
    return *this;
  }
  void exitProgram() {
    view.expect("back in the main window", [](const kit::Model& m) {
      return m.activeDialog() == virel32::kFaceDialog ? std::string() : "in front: " + std::to_string(m.activeDialog());
    });
    view.menu(1001);
  }
  std::vector<std::string> boxes() const {
    std::vector<std::string> out;
    for (const auto& b : recorder.shown) out.push_back(cp1251::toUtf8(b.text));
    return out;
  }

  testing_support::MessageRecorder recorder;
};

const std::string kTitle = text::padRight("VIREL32  -  Актуализиране на персонала"_cp, 50);

TEST_F(PersonnelRegister, AddsPersonsUntilTheUserLeaves) {
  const std::string egn = fixtures::PersonalNumber(1988, 4, 1, 321);
  view.menu(53001);
  expectField(virel32::kPersonnelTitleLine, " Назначаване на работник"_cp)
      .expectField(58300, "   13")
      .expectState(58300, kit::Enabled)
      .expectField(58306, "0000")
      .expectField(58314, "1")
      .expectField(58332, "000");
  view.expect("the caption", [](const kit::Model& m) {
    return m.dialog(virel32::kPersonnelDialog)->title == kTitle ? std::string() : std::string("caption");
  });
  typeInto(58301, egn)
      .typeInto(58302, "Петър"_cp)
      .typeInto(58303, "Иванов"_cp)
      .typeInto(58304, "Петрова-Петкова"_cp)
      .chooseKey(58501, 2)
      .expectField(58501, "Търговия"_cp)
      .chooseKey(58502, 2)
      .chooseKey(58503, 1)
      .expectField(58503, "Сметка 604"_cp)
      .typeInto(58311, "Продавач"_cp)
      .typeInto(58309, "BG80UNCR70001520987654")
      .typeInto(58330, "3.2")
      .typeInto(58318, "150")
      .typeInto(58319, "5")
      .expectField(58318, " 0.000")  // not taken
      .expectField(58330, " 3.200")
      .expectField(58600, "");
  view.check(58507);  // a foreigner: the number is judged as an LNCH
  expectField(58602, "Л Н Ч"_cp).expectColour(58624, kit::rgb(255, 0, 0));
  view.expect("the check-digit warning", [](const kit::Model& m) {
    const std::string& t = m.dialog(virel32::kPersonnelDialog)->control(58600)->text;
    return t.rfind("Грешка - "_cp.str(), 0) == 0 ? std::string() : "warning: " + cp1251::toUtf8(t);
  });
  view.check(58507, false);
  expectField(58602, "Е Г Н"_cp).expectField(58600, "");
  view.select(58310, 1);
  view.button(virel32::kPersonnelSaveButton);
  expectField(58300, "   14").expectField(58302, "").expectField(58501, "");
  view.button(virel32::kPersonnelLeaveButton);
  exitProgram();
  EXPECT_EQ(run(), 0);

  EXPECT_EQ(boxes(), std::vector<std::string>{});
  expectConsistent();
  EXPECT_EQ(entry(14), 0);  // the number offered last is free again
  const Stored s = stored(13);
  ASSERT_TRUE(s.person && s.month);
  records::RecordImage personImage = *s.person, monthImage = *s.month;
  const records::PersonRecord person(personImage);
  const records::PersonMonthRecord month(monthImage);
  EXPECT_EQ(person.identityNumber(), egn);
  EXPECT_EQ(person.firstName(), text::padRight("Петър"_cp, 12));
  EXPECT_EQ(person.fullFamilyName(), "Петрова-Петкова"_cp.str());
  EXPECT_EQ(person.kindKey(), 131);
  EXPECT_EQ(person.groupKey(), 2);
  EXPECT_EQ(person.shopKey(), 42);
  EXPECT_EQ(person.accountKey(), 81);
  EXPECT_EQ(person.statusMark(), "  ");
  EXPECT_EQ(person.bankIndex(), 1);
  EXPECT_EQ(person.paymentCode(), 1);
  EXPECT_EQ(person.postalCode(), "0000");
  EXPECT_FLOAT_EQ(static_cast<float>(person.personalHealthRate()), 3.2f);
  EXPECT_FLOAT_EQ(static_cast<float>(person.professionalFundRate()), 5.0f);
  EXPECT_EQ(person.employerPensionRate(), 0.0);
  EXPECT_EQ(month.kindKey(), 132);
  EXPECT_EQ(month.foreignerFlag(), 0);
  EXPECT_EQ(month.incomeCode(), "000   ");
  EXPECT_EQ(month.deductionValue(3),
            static_cast<double>(3.2f));  // the header's health row
  EXPECT_TRUE(s.locks.empty());
}

TEST_F(PersonnelRegister, ChangingAPersonClearsItsConfirmationAndKeepsItsMonth) {
  const Stored before = stored(1);
  ASSERT_TRUE(before.person && before.month);
  view.menu(53002);
  choosePerson(1);
  expectField(virel32::kPersonnelTitleLine, " П р о м я н а  на  данни"_cp)
      .expectField(58300, "    1")
      .expectState(58300, kit::Disabled)
      .expectField(58302, "Иван"_cp)
      .expectField(58501, "Администрация"_cp);
  view.expect("the person's bank", [](const kit::Model& m) {
    return m.dialog(virel32::kPersonnelDialog)->control(58310)->selected == 1 ? std::string() : std::string("bank");
  });
  view.expect("the other user cannot lock him", [this](const kit::Model&) {
    OtherProcess other(dataDir.path(),
                       [](engine::RecordEngine& e) { return e.LockR(1, engine::kTryRecordOnce).outcome(); });
    return other.result() == 1 ? std::string() : "the other user's lock: " + std::to_string(other.result());
  });
  typeInto(58311, "Директор"_cp).typeInto(58313, "3000").typeInto(58312, "5000").typeInto(58315, "-1");
  expectField(58313, "  5000.00");
  typeInto(58314, "3").typeInto(58331, "1.5");
  expectField(58314, "1");
  view.button(virel32::kPersonnelSaveButton);
  exitProgram();
  EXPECT_EQ(run(), 0);

  expectConsistent();
  const Stored after = stored(1);
  ASSERT_TRUE(after.person && after.month);
  records::RecordImage p = *after.person, m = *after.month, mb = *before.month;
  const records::PersonRecord person(p);
  const records::PersonMonthRecord month(m), monthBefore(mb);
  EXPECT_EQ(person.position(), text::padRight("Директор"_cp, 12));
  EXPECT_EQ(person.minimumInsurableIncome(), 5000.0);
  EXPECT_EQ(person.maximumInsurableIncome(), 5000.0);
  EXPECT_EQ(person.taxCode(), -1);
  EXPECT_EQ(person.paymentCode(), 1);
  EXPECT_EQ(person.salaryActiveWord(), 0);
  EXPECT_EQ(person.insuranceActiveWord(), 0);
  EXPECT_EQ(person.statusMark(), "  ");
  records::RecordImage pb = *before.person;
  EXPECT_EQ(person.monthlySalary(), records::PersonRecord(pb).monthlySalary());
  EXPECT_EQ(month.deductionValue(4), 1.5);
  for (int i = 2; i <= 4; ++i) EXPECT_EQ(month.keyWord(i), 0);
  for (int k = 2; k <= 15; ++k) EXPECT_EQ(month.accrualValue(k), monthBefore.accrualValue(k)) << k;
  EXPECT_TRUE(after.locks.empty());
}

TEST_F(PersonnelRegister, APersonWhoHasLeftIsMarkedAndStaysChoosable) {
  view.menu(53002);
  choosePerson(3);
  view.check(58506);
  expectField(58506, "да"_cp).expectColour(58623, kit::rgb(255, 0, 0));
  view.button(virel32::kPersonnelSaveButton);
  // Gone from the current persons, still in the register's list.
  view.menu(53002);
  view.expect("eleven rows and person 4 on the fourth", [](const kit::Model& m) {
    const kit::Control* list = m.dialog(kListDialog)->control(kList);
    return list->items.size() == 12 && list->items[3].substr(59) == "    4" ? std::string() : std::string("list");
  });
  choosePerson(3);
  expectField(58506, "да"_cp);
  view.check(58506, false);
  expectField(58506, "Не"_cp).expectColour(58623, kit::kDefaultColour);
  recorder.answers = {kit::Answer::No};
  view.button(virel32::kPersonnelLeaveButton);  // dropped at the question
  exitProgram();
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(recorder.texts(), std::vector<std::string>{"Данните не са записани!\rДа ги запиша ли?"_cp.str()});
  expectConsistent();
  const Stored s = stored(3);
  records::RecordImage p = *s.person;
  const records::PersonRecord person(p);
  EXPECT_EQ(person.leftFlag(), 1);
  EXPECT_EQ(person.kindKey(), 136);
  EXPECT_EQ(person.statusMark(), "@ ");
}

// Esc, the exit button and the close box with changes not saved (the field
// being typed in counts): "Cancel" stays with everything typed, "Yes"
// saves, "No" drops; with nothing changed the editor closes at once.
TEST_F(PersonnelRegister, LeavingWithUnsavedChangesAsksFirst) {
  recorder.answers = {kit::Answer::Cancel, kit::Answer::Yes, kit::Answer::No};
  view.menu(53002);
  choosePerson(3);
  typeInto(58311, "Касиер"_cp);
  view.key("Esc");  // Cancel
  expectField(58311, "Касиер"_cp);
  view.key("Esc");  // Yes
  view.menu(53002);
  choosePerson(3);
  expectField(58311, "Касиер"_cp);
  typeInto(58311, "Пазач"_cp);
  view.button(virel32::kPersonnelLeaveButton);  // No
  view.menu(53002);
  choosePerson(3);
  expectField(58311, "Касиер"_cp);
  view.key("Esc");  // nothing changed: no question
  exitProgram();
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(recorder.shown.size(), 3u);
  for (const auto& box : recorder.shown) {
    EXPECT_EQ(box.text, "Данните не са записани!\rДа ги запиша ли?"_cp.str());
    EXPECT_EQ(box.buttons, kit::Buttons::YesNoCancel);
  }
  records::RecordImage p = *stored(3).person;
  EXPECT_EQ(records::PersonRecord(p).position(), text::padRight("Касиер"_cp, 12));
  EXPECT_TRUE(stored(3).locks.empty());
  expectConsistent();
}

TEST_F(PersonnelRegister, DeletesOnlyAnUnconfirmedPersonAndOnlyWhenAsked) {
  recorder.answers = {kit::Answer::Ok, kit::Answer::No, kit::Answer::Yes};
  view.menu(53003);
  choosePerson(1);  // confirmed by salary formation
  view.menu(53003);
  choosePerson(12);  // asked, and not deleted
  view.menu(53003);
  choosePerson(12);
  exitProgram();
  EXPECT_EQ(run(), 0);

  ASSERT_EQ(recorder.shown.size(), 3u);
  EXPECT_EQ(recorder.shown[0].text, "\r З А П И С Ъ Т  Е  АКТИВЕН!\r З а б р а н е н о  е  изтриването! \r"_cp.str());
  EXPECT_EQ(recorder.shown[0].title, kTitle);
  EXPECT_EQ(recorder.shown[1].text, " Разрешено е изтриване!\rДа изтрия ли ? "_cp.str());
  EXPECT_EQ(recorder.shown[1].buttons, kit::Buttons::YesNo);
  expectConsistent();
  EXPECT_TRUE(stored(1).person.has_value());
  const Stored s = stored(12);
  EXPECT_FALSE(s.person.has_value());
  EXPECT_FALSE(s.month.has_value());
  EXPECT_EQ(entry(12), 0);
  EXPECT_TRUE(s.locks.empty());
}

TEST_F(PersonnelRegister, AnIncompletePersonIsRefusedAndNothingIsWritten) {
  const int recordsBefore = header().get(engine::hdr::Records);
  view.menu(53001);
  typeInto(58302, "Петър"_cp).chooseKey(58501, 1).chooseKey(58502, 1);
  view.button(virel32::kPersonnelSaveButton);  // no account
  expectField(58302, "Петър"_cp);              // everything typed stays
  recorder.answers = {kit::Answer::Ok, kit::Answer::No};
  view.button(virel32::kPersonnelLeaveButton);  // dropped at the question
  exitProgram();
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(boxes(),
            (std::vector<std::string>{" Записът не е коректен! ", "Данните не са записани!\rДа ги запиша ли?"}));
  EXPECT_EQ(recorder.shown[0].title, kTitle);
  EXPECT_EQ(header().get(engine::hdr::Records), recordsBefore);
  EXPECT_EQ(entry(13), 0);
  expectConsistent();
}

TEST_F(PersonnelRegister, TypedNumbersAreTakenOnlyWhenFreeAndAfterACrashedUsersReservation) {
  {
    // Another user reserves 13 for a new person and dies; a third one works
    // on, so the start-up of the main program cannot clear the reservation.
    OtherProcess crashed(dataDir.path(), [](engine::RecordEngine& e) { return e.NextK(0, 999, 1).number; });
    ASSERT_EQ(crashed.result(), 13);
    crashed.kill();
  }
  OtherProcess working(dataDir.path(), [](engine::RecordEngine&) { return 0; });
  ASSERT_EQ(working.result(), 0);
  view.menu(53001);
  expectField(58300, "   14");
  for (const char* typed : {"5", "13", "10020", "abc", "0"}) {
    typeInto(58300, typed);
    view.focus(58301);
    expectField(58300, "   14");
  }
  typeInto(58300, "500");
  view.focus(58301);
  expectField(58300, "  500");
  typeInto(58302, "Нов"_cp).chooseKey(58501, 1).chooseKey(58502, 1).chooseKey(58503, 1);
  view.button(virel32::kPersonnelSaveButton);
  expectField(58300, "   14");  // the next offer
  view.button(virel32::kPersonnelLeaveButton);
  exitProgram();
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(entry(13),
            -1);  // the dead user's reservation is left for the start-up's clean-up
  EXPECT_EQ(entry(14), 0);
  EXPECT_GT(entry(500), 0);
  EXPECT_TRUE(stored(500).month.has_value());
  EXPECT_EQ(working.leave(), 0);
  expectConsistent(false);
}

TEST_F(PersonnelRegister, AloneAfterACrashTheDeadUsersNumberIsOfferedAgain) {
  {
    OtherProcess crashed(dataDir.path(), [](engine::RecordEngine& e) { return e.NextK(0, 999, 1).number; });
    ASSERT_EQ(crashed.result(), 13);
    crashed.kill();
  }
  view.menu(53001);
  expectField(58300, "   13");  // the start-up gave the reservation back
  view.button(virel32::kPersonnelLeaveButton);
  exitProgram();
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(entry(13), 0);
}

TEST_F(PersonnelRegister, APersonLockedByAnotherUserIsNotOpenedAndItsLockIsLeftAlone) {
  OtherProcess holder(dataDir.path(), [](engine::RecordEngine& e) {
    return e.LockR(3, engine::kTryRecordOnce).ok() ? e.userSlot() : -1;
  });
  ASSERT_GT(holder.result(), 0);
  view.menu(53002);
  choosePerson(3);
  view.expect("the list again", [](const kit::Model& m) {
    const kit::Dialog* d = m.dialog(kListDialog);
    return d && d->shown ? std::string() : std::string("no list");
  });
  choosePerson(2);
  expectField(58302, "Мария"_cp);
  view.button(virel32::kPersonnelLeaveButton);
  exitProgram();
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(boxes(), std::vector<std::string>{cp1251::toUtf8(kBusy)});
  const Stored s = stored(3);
  EXPECT_EQ(s.locks, (std::vector<std::pair<int, int>>{{3, holder.result()}}));
  EXPECT_EQ(holder.leave(), 0);
  EXPECT_TRUE(stored(3).locks.empty());
  expectConsistent();
}

TEST_F(PersonnelRegister, AMonthRecordThatCannotBeWrittenLeavesThePersonAsItWas) {
  const Stored before = stored(3);
  view.menu(53002);
  choosePerson(3);
  view.expect("another user puts a foreign record at the month's number", [this](const kit::Model&) {
    OtherProcess other(dataDir.path(), [](engine::RecordEngine& e) {
      const int monthNumber = 3 + fixtures::kSampleMonthRecordOffset;
      if (!e.Delete(monthNumber).ok()) return 1;
      engine::Block& foreign = e.area(1);
      foreign.fill(0);
      engine::setRecordClass(foreign, 1);
      engine::setRecordNumber(foreign, monthNumber);
      return e.Writ(monthNumber, 1).outcome();
    });
    return other.result() == 0 ? std::string() : "the other user failed";
  });
  typeInto(58311, "Касиер"_cp);
  view.button(virel32::kPersonnelSaveButton);
  exitProgram();  // the editor has ended
  EXPECT_EQ(run(), 0);
  EXPECT_FALSE(recorder.shown.empty());  // the refused write was reported
  const Stored after = stored(3);
  ASSERT_TRUE(after.person.has_value());
  EXPECT_EQ(*after.person, *before.person);
  EXPECT_TRUE(after.locks.empty());
  expectConsistent();
}

TEST_F(PersonnelRegister, EnterTakesTheFieldAndMovesOnWrappingAfterTheLastPercentage) {
  view.menu(53002);
  choosePerson(3);
  typeInto(58311, "Касиер"_cp);
  view.key("Enter");
  expectField(58311, "Касиер"_cp);
  view.expect("on the minimum income", [](const kit::Model& m) {
    return m.dialog(virel32::kPersonnelDialog)->focus == 58312 ? std::string() : std::string("focus elsewhere");
  });
  typeInto(58331, "2");
  view.key("Enter");
  expectField(58331, " 2.000");
  view.expect("back on the first field", [](const kit::Model& m) {
    return m.dialog(virel32::kPersonnelDialog)->focus == 58301 ? std::string() : std::string("focus elsewhere");
  });
  recorder.answers = {kit::Answer::No};
  view.button(virel32::kPersonnelLeaveButton);  // nothing saved
  exitProgram();
  const Stored before = stored(3);
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(*stored(3).person, *before.person);
}

TEST_F(PersonnelRegister, APersonWithoutItsMonthRecordIsReportedAndLeftUnlocked) {
  OtherProcess other(dataDir.path(), [](engine::RecordEngine& e) {
    return e.Delete(3 + fixtures::kSampleMonthRecordOffset).outcome();
  });
  ASSERT_EQ(other.result(), 0);
  EXPECT_EQ(other.leave(), 0);
  view.menu(53002);
  choosePerson(3);
  exitProgram();
  EXPECT_EQ(run(), 0);
  ASSERT_EQ(recorder.shown.size(), 1u);
  EXPECT_NE(recorder.shown[0].text.find(" Неизправност в данните."_cp.str()), std::string::npos)
      << cp1251::toUtf8(recorder.shown[0].text);
  EXPECT_TRUE(stored(3).locks.empty());
  expectConsistent();
}

TEST_F(PersonnelRegister, AFullRangeOffersNoNumber) {
  {
    engine::RecordEngine e;
    records::SettingsImages settings{};
    e.setWorkFolder(dataDir.path());
    ASSERT_TRUE(e.Defin({.databaseName = kDatabaseField, .userSlot = 16, .reporter = &dialogs::kitReporter()}).ok());
    ASSERT_TRUE(record_io::LoadSettingsRecords(e, settings).ok());
    records::SettingsRecords(settings).parameters.setPersonNumberEnd(12);
    ASSERT_TRUE(record_io::WriteParametersRecord(e, settings).ok());
    e.EndP().ignore();
  }
  view.menu(53001);
  exitProgram();
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(boxes(), std::vector<std::string>{" Няма свободен номер "});
  expectConsistent();
}

// The main program as real processes driven by script files: one dies with a
// new person's number reserved; the next one, while another user works,
// offers the following number and saves a person; one started alone gives
// the dead user's number back at its start and offers it again.
class PersonnelProcess : public Virel32Test {
 protected:
  PersonnelProcess() { std::filesystem::create_symlink(VIREL32_PROGRAM, programDir.file("virel32")); }
  int runWith(const std::string& script) {
    std::ofstream(data("script.txt")) << "program virel32\nkey Esc\n" << script;
    return testing_support::runScripted(programDir.file("virel32"), {}, dataDir.path(), data("script.txt"),
                                        data("transcript.txt"));
  }
};

TEST_F(PersonnelProcess, ANumberLeftByADeadEditorIsNeverHandedOutTwice) {
  // The script ends while the new person 13 is offered: the program stops
  // there without leaving the editor.
  EXPECT_EQ(runWith("menu 53001\nexpect-field 58300 \"   13\"\n"), 97);
  EXPECT_EQ(AddressEntry(dataDir.path(), 13), -1);

  OtherUser other(dataDir.path(), kDatabaseField);
  ASSERT_TRUE(other.connected());
  const int code = runWith(
      "menu 53001\n"
      "expect-field 58300 \"   14\"\n"
      "focus 58302\ntype 58302 \"Мария\"\n"
      "focus 58501\nselect 52001 1\nbutton 1\n"
      "focus 58502\nselect 52001 1\nbutton 1\n"
      "focus 58503\nselect 52001 1\nbutton 1\n"
      "button 56073\n"
      "expect-field 58300 \"   15\"\n"
      "button 8\n"
      "key End\n");
  EXPECT_EQ(code, 0) << readFile(data("transcript.txt"));
  EXPECT_EQ(AddressEntry(dataDir.path(), 13), -1);
  EXPECT_GT(AddressEntry(dataDir.path(), 14), 0);
  EXPECT_EQ(AddressEntry(dataDir.path(), 15), 0);
  EXPECT_EQ(other.leave(), 0);

  EXPECT_EQ(runWith("menu 53001\nexpect-field 58300 \"   13\"\nbutton 8\nkey End\n"), 0)
      << readFile(data("transcript.txt"));
  EXPECT_EQ(AddressEntry(dataDir.path(), 13), 0);
  EXPECT_EQ(engine::checkDatabase(databasePath(), {.closed = true}), std::vector<std::string>{});
}

}  // namespace
}  // namespace virel32_test
