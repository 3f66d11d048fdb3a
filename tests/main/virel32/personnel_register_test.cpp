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

#include "main/virel32/menu_commands.h"
#include "main/virel32/personnel/personnel_fields.h"
#include "platform/kit/kit.h"
#include "platform/os/cp1251.h"
#include "platform/os/process.h"
#include "shared/connections/user_slots.h"
#include "shared/engine/check_database.h"
#include "shared/engine/data_record.h"
#include "shared/fixtures/sample_company.h"
#include "shared/picklist/pick_list.h"
#include "shared/record_io/person_io.h"
#include "shared/record_io/settings_io.h"
#include "shared/text/field.h"
#include "support/kit_script.h"
#include "support/message_recorder.h"
#include "support/other_user.h"
#include "support/scripted_run.h"
#include "virel32_fixture.h"

namespace virel32_test {

using testing_support::KitScript;
using testing_support::OtherUser;

namespace {

using namespace cp1251::literals;

using namespace virel32;
using picklist::kKeyValueList;
using picklist::kRecordDialog;
using picklist::kRecordList;

// The leading blank belongs to the message; the whole text is compared with the box that was
// shown.
const std::string kBusy = " Записът временно не е достъпен."_cp;

// Another user of the database as a real process: it connects with a user
// slot of its own, runs `work`, reports its result and then waits until it
// is told to leave (its locks freed, EndP, slot released) or is killed.
class OtherProcess : public OtherUser {
 public:
  // The work can hand back only one int, which result() delivers to the test. Each test therefore
  // picks a number that tells success from failure, such as an outcome, a record number or a user
  // slot.
  OtherProcess(const std::string& folder, const std::function<int(engine::RecordEngine&)>& work)
      : OtherUser(folder, kDatabaseField, work) {}
};

// The address entry of a number: 0 free, -1 reserved, else its slot.
int AddressEntry(const std::string& folder, int n) {
  // An engine of its own reads the entry from the database, so the answer does not depend on
  // anything the program under test holds in memory.
  engine::RecordEngine reader;
  reader.setWorkFolder(folder);
  EXPECT_TRUE(reader.Defin({.databaseName = kDatabaseField, .userSlot = 16, .reporter = &dialogs::kitReporter()}).ok());
  reader.Adres(n).ignore();
  const int r = reader.currentSlot();
  reader.EndP().ignore();
  return r;
}

// The fixture plays a user's session against the register and then looks at the database from
// outside. The step methods only add to the script in view; nothing happens until run() plays it,
// so database checks written before run() see the state before the session, wherever they stand
// among the steps. The answers for message boxes are also set beforehand and used in the order in
// which the boxes appear. After run() the tests compare the recorded boxes, the records, the locks
// and the address entries.
class PersonnelRegister : public Virel32Test {
 public:
  // Every script starts past the splash screen, so the tests can begin with a menu command.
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
    // Gives nothing both when the record cannot be read and when a record of another class stands
    // at the number. Thus a person-class record at a month's number counts as no month.
    auto read = [&](int n, int recordClass) -> std::optional<records::RecordImage> {
      if (!reader.ReadK(n).ok() || engine::recordClass(reader.record()) != recordClass) return std::nullopt;
      records::RecordImage image{};
      // Copied out, because the same reader goes on to the next record while the image has to last
      // until the test compares it.
      std::copy(reader.record().begin(), reader.record().end(), image.begin());
      return image;
    };
    s.person = read(linom, 1);
    s.month = read(linom + fixtures::kSampleMonthRecordOffset, 2);
    // The entries of the lock table count from 1, and record number 0 marks an unused entry. The
    // owner is kept too, so a test can tell whose lock was left.
    for (int i = 1; i <= engine::kLockEntries; ++i)
      if (reader.header().get(engine::hdr::lockRecord, i) != 0)
        s.locks.emplace_back(reader.header().get(engine::hdr::lockRecord, i),
                             reader.header().get(engine::hdr::lockOwner, i));
    reader.EndP().ignore();
    return s;
  }
  int entry(int n) { return AddressEntry(dataDir.path(), n); }
  // Compared with an empty list, so a failure prints the problems found. Pass false when a killed
  // user's traces are meant to remain in the database.
  void expectConsistent(bool closed = true) {
    EXPECT_EQ(engine::checkDatabase(databasePath(), {.closed = closed}), std::vector<std::string>{});
  }

  // Script steps.
  PersonnelRegister& typeInto(int field, const std::string& text) {
    view.focus(field).type(field, text);
    return *this;
  }
  // Focusing a key field brings up its list, and the choice is by row, counted from 1, not by key:
  // row 2 of the shops gives key 42, and row 1 of the accounts gives key 81.
  PersonnelRegister& chooseKey(int field, int row) {
    view.focus(field).select(kKeyValueList, row).button(1);
    return *this;
  }
  // In the sample company the rows follow the person numbers, so row 3 is person 3.
  PersonnelRegister& choosePerson(int row) {
    view.select(kRecordList, row).button(1);
    return *this;
  }
  // Field and text are captured by value, because the check runs during run(), long after this
  // call has returned. An empty result means the expectation is met; any other text is the reason
  // for the failure.
  PersonnelRegister& expectField(int field, const std::string& text) {
    view.expect("field " + std::to_string(field), [field, text](const kit::Model& m) -> std::string {
      const kit::Dialog* d = m.dialog(kPersonnelDialog);
      const kit::Control* c = d ? d->control(field) : nullptr;
      if (!c) return "no field " + std::to_string(field);
      // Only trailing blanks are cut, and only from the shown text. Expected texts must therefore
      // be written without them but with their leading blanks, as in "   13".
      const std::string shown(text::trimRight(c->text));
      return shown == text ? std::string()
                           : "reads \"" + cp1251::toUtf8(shown) + "\", not \"" + cp1251::toUtf8(text) + "\"";
    });
    return *this;
  }
  PersonnelRegister& expectState(int field, int state) {
    view.expect("state of " + std::to_string(field), [field, state](const kit::Model& m) -> std::string {
      const kit::Control* c = m.dialog(kPersonnelDialog)->control(field);
      return c->state == state ? std::string() : "state " + std::to_string(c->state);
    });
    return *this;
  }
  PersonnelRegister& expectColour(int field, int colour) {
    view.expect("colour of " + std::to_string(field), [field, colour](const kit::Model& m) -> std::string {
      const kit::Control* c = m.dialog(kPersonnelDialog)->control(field);
      return c->textColour == colour ? std::string() : "colour " + std::to_string(c->textColour);
    });
    return *this;
  }
  // Converted to UTF-8, so tests that use this compare with plain literals, while those that read
  // recorder.shown directly need the _cp ones.
  std::vector<std::string> boxes() const {
    std::vector<std::string> out;
    for (const auto& b : recorder.shown) out.push_back(cp1251::toUtf8(b.text));
    return out;
  }

  // Holds both sides of the message boxes: the answers the test gives in advance, and the text,
  // title and buttons of each box shown.
  testing_support::MessageRecorder recorder;
};

// The editor's caption and the title of its message boxes are the same text, filled with blanks to
// 50 characters; the comparisons include those blanks.
const std::string kTitle = text::padRight("VIREL32  -  Актуализиране на персонала"_cp, 50);

TEST_F(PersonnelRegister, AddsPersonsUntilTheUserLeaves) {
  // A number with a correct check digit, so the warning line has to stay empty until the person is
  // marked as a foreigner.
  const std::string egn = fixtures::PersonalNumber(1988, 4, 1, 321);
  view.menu(kAddPersonCommand);
  // Persons 1 to 12 exist, so 13 is the first number offered. The number field is open here, while
  // it is disabled when an existing person is changed.
  expectField(kPersonnelTitleLine, " Назначаване на работник"_cp)
      .expectField(kNumberField, "   13")
      .expectState(kNumberField, kit::Enabled)
      .expectField(kPostalCodeField, "0000")
      .expectField(kPaymentCodeField, "1")
      .expectField(kIncomeCodeField, "000");
  view.expect("the caption", [](const kit::Model& m) {
    return m.dialog(kPersonnelDialog)->title == kTitle ? std::string() : std::string("caption");
  });
  // Fills in everything a save needs: a first name, a group, a shop and an account. The refused
  // 150 comes before another field on purpose, as the form must already show 0.000 again when the
  // user has moved on.
  typeInto(kEgnField, egn)
      .typeInto(kFirstNameField, "Петър"_cp)
      .typeInto(kMiddleNameField, "Иванов"_cp)
      .typeInto(kFamilyNameField, "Петрова-Петкова"_cp)
      .chooseKey(kGroupField, 2)
      .expectField(kGroupField, "Търговия"_cp)
      .chooseKey(kShopField, 2)
      .chooseKey(kAccountField, 1)
      .expectField(kAccountField, "Сметка 604"_cp)
      .typeInto(kPositionField, "Продавач"_cp)
      .typeInto(kBankAccountField, "BG80UNCR70001520987654")
      .typeInto(kPersonalHealthField, "3.2")
      .typeInto(kEmployerPensionField, "150")
      .typeInto(kProfessionalFundField, "5")
      .expectField(kEmployerPensionField, " 0.000")  // not taken
      .expectField(kPersonalHealthField, " 3.200")
      .expectField(kCheckDigitLine, "");
  view.check(kForeignerBox);  // a foreigner: the number is judged as an LNCH
  expectField(kEgnLabel, "Л Н Ч"_cp).expectColour(kForeignerLabel, kit::rgb(255, 0, 0));
  // Only the start of the warning is checked; the corrected number that follows it is covered by
  // the field tests.
  view.expect("the check-digit warning", [](const kit::Model& m) {
    const std::string& t = m.dialog(kPersonnelDialog)->control(kCheckDigitLine)->text;
    return t.rfind("Грешка - "_cp.str(), 0) == 0 ? std::string() : "warning: " + cp1251::toUtf8(t);
  });
  // Taking the mark back must undo the label and the warning, and the stored month must end with
  // the foreigner flag 0.
  view.check(kForeignerBox, false);
  expectField(kEgnLabel, "Е Г Н"_cp).expectField(kCheckDigitLine, "");
  // The bank counts only at the save and only because an account was typed; without one the index
  // would be stored as 0.
  view.select(kBankCombo, 1);
  view.button(kPersonnelSaveButton);
  // After a save the editor stays open with an empty form for the next number. Leaving this
  // untouched form must raise no question, which is why no boxes are expected below.
  expectField(kNumberField, "   14").expectField(kFirstNameField, "").expectField(kGroupField, "");
  view.button(kPersonnelLeaveButton);
  exitProgram();
  EXPECT_EQ(run(), 0);

  EXPECT_EQ(boxes(), std::vector<std::string>{});
  expectConsistent();
  EXPECT_EQ(entry(14), 0);  // the number offered last is free again
  const Stored s = stored(13);
  ASSERT_TRUE(s.person && s.month);
  // The records are views over an image, so the images are first copied out of the const result.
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
  // Read before the session is played, as the reference for the values that a change of the person
  // must not touch.
  const Stored before = stored(1);
  ASSERT_TRUE(before.person && before.month);
  view.menu(kChangePersonCommand);
  choosePerson(1);
  expectField(kPersonnelTitleLine, " П р о м я н а  на  данни"_cp)
      .expectField(kNumberField, "    1")
      .expectState(kNumberField, kit::Disabled)
      .expectField(kFirstNameField, "Иван"_cp)
      .expectField(kGroupField, "Администрация"_cp);
  view.expect("the person's bank", [](const kit::Model& m) {
    return m.dialog(kPersonnelDialog)->control(kBankCombo)->selected == 1 ? std::string() : std::string("bank");
  });
  // Runs while the editor is open: a real second process tries the lock just once and must get
  // outcome 1, the refusal. A second engine in this process would be a weaker test of locks
  // between users.
  view.expect("the other user cannot lock him", [this](const kit::Model&) {
    OtherProcess other(dataDir.path(),
                       [](engine::RecordEngine& e) { return e.LockR(1, engine::kTryRecordOnce).outcome(); });
    return other.result() == 1 ? std::string() : "the other user's lock: " + std::to_string(other.result());
  });
  // The order of the limits matters: the maximum 3000 is in place when the minimum 5000 is typed,
  // so the maximum has to rise to 5000.
  typeInto(kPositionField, "Директор"_cp)
      .typeInto(kMaxIncomeField, "3000")
      .typeInto(kMinIncomeField, "5000")
      .typeInto(kTaxCodeField, "-1");
  expectField(kMaxIncomeField, "  5000.00");
  // The payment code 3 is refused and 1 stays. The 1.5 per cent must later be found in row 4 of
  // the month's deductions.
  typeInto(kPaymentCodeField, "3").typeInto(kPersonalSocialExpensesField, "1.5");
  expectField(kPaymentCodeField, "1");
  view.button(kPersonnelSaveButton);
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
  // Person 1 was confirmed by salary formation. Saving a change takes this back, so both active
  // words and the status mark must be empty.
  EXPECT_EQ(person.salaryActiveWord(), 0);
  EXPECT_EQ(person.insuranceActiveWord(), 0);
  EXPECT_EQ(person.statusMark(), "  ");
  records::RecordImage pb = *before.person;
  // The salary is not edited here, so it must come through the save unchanged.
  EXPECT_EQ(person.monthlySalary(), records::PersonRecord(pb).monthlySalary());
  EXPECT_EQ(month.deductionValue(4), 1.5);
  for (int i = 2; i <= 4; ++i) EXPECT_EQ(month.keyWord(i), 0);
  // The save rewrites the deduction rows of the month, but accruals 2 to 15 must keep their values
  // from before.
  for (int k = 2; k <= 15; ++k) EXPECT_EQ(month.accrualValue(k), monthBefore.accrualValue(k)) << k;
  EXPECT_TRUE(after.locks.empty());
}

TEST_F(PersonnelRegister, APersonWhoHasLeftIsMarkedAndStaysChoosable) {
  view.menu(kChangePersonCommand);
  choosePerson(3);
  // The first save stores person 3 with kind 136 and the mark "@ ", which the checks at the end
  // rely on.
  view.check(kLeftBox);
  expectField(kLeftBox, "да"_cp).expectColour(kLeftLabel, kit::rgb(255, 0, 0));
  view.button(kPersonnelSaveButton);
  // Gone from the current persons, still in the register's list.
  view.menu(kChangePersonCommand);
  // The row text ends with the person's number, from position 59 on. If person 3 had dropped out
  // of the list, the fourth row would hold person 5 and not 4.
  view.expect("eleven rows and person 4 on the fourth", [](const kit::Model& m) {
    const kit::Control* list = m.dialog(kRecordDialog)->control(kRecordList);
    return list->items.size() == 12 && list->items[3].substr(59) == "    4" ? std::string() : std::string("list");
  });
  choosePerson(3);
  expectField(kLeftBox, "да"_cp);
  view.check(kLeftBox, false);
  expectField(kLeftBox, "Не"_cp).expectColour(kLeftLabel, kit::kDefaultColour);
  // One answer is enough, as the save above asks nothing. With "No" the removed mark is not
  // written, so the stored person must still be the one who has left.
  recorder.answers = {kit::Answer::No};
  view.button(kPersonnelLeaveButton);  // dropped at the question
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
  // One answer for each question, in the order of the steps: Cancel for the first Esc, Yes for the
  // second, No for the exit button. The last Esc must use none, so exactly three boxes are
  // expected.
  recorder.answers = {kit::Answer::Cancel, kit::Answer::Yes, kit::Answer::No};
  view.menu(kChangePersonCommand);
  choosePerson(3);
  typeInto(kPositionField, "Касиер"_cp);
  view.key("Esc");  // Cancel
  expectField(kPositionField, "Касиер"_cp);
  view.key("Esc");  // Yes
  view.menu(kChangePersonCommand);
  // Opening the person again reads the stored record, so this shows that "Yes" really saved and,
  // further down, that "No" really dropped the text.
  choosePerson(3);
  expectField(kPositionField, "Касиер"_cp);
  typeInto(kPositionField, "Пазач"_cp);
  view.button(kPersonnelLeaveButton);  // No
  view.menu(kChangePersonCommand);
  choosePerson(3);
  expectField(kPositionField, "Касиер"_cp);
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
  // Whichever way the editor was left, the person's lock must have been given back.
  EXPECT_TRUE(stored(3).locks.empty());
  expectConsistent();
}

TEST_F(PersonnelRegister, DeletesOnlyAnUnconfirmedPersonAndOnlyWhenAsked) {
  // The first answer only closes the refusal for person 1, which offers no choice. The other two
  // belong to person 12, who is first kept and then deleted.
  recorder.answers = {kit::Answer::Ok, kit::Answer::No, kit::Answer::Yes};
  view.menu(kDeletePersonCommand);
  choosePerson(1);  // confirmed by salary formation
  view.menu(kDeletePersonCommand);
  choosePerson(12);  // asked, and not deleted
  view.menu(kDeletePersonCommand);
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
  // A deletion must remove both records of the person and free the number, so that it can be given
  // out again.
  EXPECT_FALSE(s.person.has_value());
  EXPECT_FALSE(s.month.has_value());
  EXPECT_EQ(entry(12), 0);
  EXPECT_TRUE(s.locks.empty());
}

TEST_F(PersonnelRegister, AnIncompletePersonIsRefusedAndNothingIsWritten) {
  // Taken before the session, so that a record added by mistake shows up as a higher count.
  const int recordsBefore = header().get(engine::hdr::Records);
  view.menu(kAddPersonCommand);
  typeInto(kFirstNameField, "Петър"_cp).chooseKey(kGroupField, 1).chooseKey(kShopField, 1);
  // The refusal must not close the editor or clear the form; the next step reads the first name
  // again to prove it.
  view.button(kPersonnelSaveButton);         // no account
  expectField(kFirstNameField, "Петър"_cp);  // everything typed stays
  // Ok closes the refusal, and No answers the question on leaving, which comes up because the
  // typed data is still unsaved.
  recorder.answers = {kit::Answer::Ok, kit::Answer::No};
  view.button(kPersonnelLeaveButton);  // dropped at the question
  exitProgram();
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(boxes(),
            (std::vector<std::string>{" Записът не е коректен! ", "Данните не са записани!\rДа ги запиша ли?"}));
  EXPECT_EQ(recorder.shown[0].title, kTitle);
  EXPECT_EQ(header().get(engine::hdr::Records), recordsBefore);
  // Number 13 was reserved while the form offered it; giving up the person must free it, not only
  // leave the records unwritten.
  EXPECT_EQ(entry(13), 0);
  expectConsistent();
}

TEST_F(PersonnelRegister, TypedNumbersAreTakenOnlyWhenFreeAndAfterACrashedUsersReservation) {
  {
    // Another user reserves 13 for a new person and dies; a third one works
    // on, so the start-up of the main program cannot clear the reservation.
    OtherProcess crashed(dataDir.path(), [](engine::RecordEngine& e) { return e.NextK(0, 999, 1).number; });
    // NextK reserves the number it returns. As the process is killed before it can leave in order,
    // the entry of 13 stays reserved.
    ASSERT_EQ(crashed.result(), 13);
    crashed.kill();
  }
  OtherProcess working(dataDir.path(), [](engine::RecordEngine&) { return 0; });
  ASSERT_EQ(working.result(), 0);
  view.menu(kAddPersonCommand);
  expectField(kNumberField, "   14");
  // Each of these must bring the offered 14 back: 5 belongs to a sample person, 13 is reserved by
  // the dead user, "abc" is not a number, and 10020 and 0 are not accepted as person numbers
  // either.
  for (const char* typed : {"5", "13", "10020", "abc", "0"}) {
    typeInto(kNumberField, typed);
    // The focus moves on first, so that the typed number has been judged by the time the field is
    // read.
    view.focus(kEgnField);
    expectField(kNumberField, "   14");
  }
  typeInto(kNumberField, "500");
  view.focus(kEgnField);
  expectField(kNumberField, "  500");
  typeInto(kFirstNameField, "Нов"_cp).chooseKey(kGroupField, 1).chooseKey(kShopField, 1).chooseKey(kAccountField, 1);
  // The next offer goes back to the lowest free number, 14, and does not carry on from the typed
  // 500.
  view.button(kPersonnelSaveButton);
  expectField(kNumberField, "   14");  // the next offer
  view.button(kPersonnelLeaveButton);
  exitProgram();
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(entry(13),
            -1);  // the dead user's reservation is left for the start-up's clean-up
  // Offered twice and used neither time, so 14 must not stay reserved.
  EXPECT_EQ(entry(14), 0);
  EXPECT_GT(entry(500), 0);
  EXPECT_TRUE(stored(500).month.has_value());
  EXPECT_EQ(working.leave(), 0);
  // Not checked as a closed database, since the reservation of 13 by the killed user is still in
  // it.
  expectConsistent(false);
}

TEST_F(PersonnelRegister, AloneAfterACrashTheDeadUsersNumberIsOfferedAgain) {
  {
    // The same crash as in the test before, but this time no other user is connected when the
    // program starts, which is what allows the reservation to be cleared.
    OtherProcess crashed(dataDir.path(), [](engine::RecordEngine& e) { return e.NextK(0, 999, 1).number; });
    ASSERT_EQ(crashed.result(), 13);
    crashed.kill();
  }
  view.menu(kAddPersonCommand);
  expectField(kNumberField, "   13");  // the start-up gave the reservation back
  view.button(kPersonnelLeaveButton);
  exitProgram();
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(entry(13), 0);
}

TEST_F(PersonnelRegister, APersonLockedByAnotherUserIsNotOpenedAndItsLockIsLeftAlone) {
  // Reports its own user slot once it holds the lock, so the test can later recognise the owner in
  // the lock table; -1 means that the lock was not obtained.
  OtherProcess holder(dataDir.path(), [](engine::RecordEngine& e) {
    return e.LockR(3, engine::kTryRecordOnce).ok() ? e.userSlot() : -1;
  });
  ASSERT_GT(holder.result(), 0);
  view.menu(kChangePersonCommand);
  choosePerson(3);
  // The refusal leads back to the list instead of ending the command, so another person can be
  // chosen straight away.
  view.expect("the list again", [](const kit::Model& m) {
    const kit::Dialog* d = m.dialog(kRecordDialog);
    return d && d->shown ? std::string() : std::string("no list");
  });
  choosePerson(2);
  expectField(kFirstNameField, "Мария"_cp);
  view.button(kPersonnelLeaveButton);
  exitProgram();
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(boxes(), std::vector<std::string>{cp1251::toUtf8(kBusy)});
  const Stored s = stored(3);
  // Exactly one entry, person 3 with the holder's slot. This proves two things at once: the
  // program did not remove the other user's lock, and it kept none of its own for person 2.
  EXPECT_EQ(s.locks, (std::vector<std::pair<int, int>>{{3, holder.result()}}));
  EXPECT_EQ(holder.leave(), 0);
  EXPECT_TRUE(stored(3).locks.empty());
  expectConsistent();
}

TEST_F(PersonnelRegister, AMonthRecordThatCannotBeWrittenLeavesThePersonAsItWas) {
  const Stored before = stored(3);
  view.menu(kChangePersonCommand);
  choosePerson(3);
  // Happens after the editor has opened person 3, so the records were found in order and the
  // trouble appears only at the save. The month record is deleted, and a record of class 1 is put
  // at its number, where the save expects to write one of class 2.
  view.expect("another user puts a foreign record at the month's number", [this](const kit::Model&) {
    OtherProcess other(dataDir.path(), [](engine::RecordEngine& e) {
      const int monthNumber = 3 + fixtures::kSampleMonthRecordOffset;
      if (!e.Delete(monthNumber).ok()) return 1;
      engine::Block& foreign = e.area(1);
      // Starts from an empty block, so the foreign record carries nothing but its class and
      // number.
      foreign.fill(0);
      engine::setRecordClass(foreign, 1);
      engine::setRecordNumber(foreign, monthNumber);
      return e.Writ(monthNumber, 1).outcome();
    });
    return other.result() == 0 ? std::string() : "the other user failed";
  });
  typeInto(kPositionField, "Касиер"_cp);
  view.button(kPersonnelSaveButton);
  exitProgram();  // the editor has ended
  EXPECT_EQ(run(), 0);
  EXPECT_FALSE(recorder.shown.empty());  // the refused write was reported
  const Stored after = stored(3);
  ASSERT_TRUE(after.person.has_value());
  // The whole image is compared, not only the position. A save that wrote the person first and
  // failed on the month afterwards would also leave changed marks behind.
  EXPECT_EQ(*after.person, *before.person);
  EXPECT_TRUE(after.locks.empty());
  expectConsistent();
}

TEST_F(PersonnelRegister, EnterTakesTheFieldAndMovesOnWrappingAfterTheLastPercentage) {
  view.menu(kChangePersonCommand);
  choosePerson(3);
  typeInto(kPositionField, "Касиер"_cp);
  // Enter must do two things: store the typed text and move the focus to the next field.
  view.key("Enter");
  expectField(kPositionField, "Касиер"_cp);
  view.expect("on the minimum income", [](const kit::Model& m) {
    return m.dialog(kPersonnelDialog)->focus == kMinIncomeField ? std::string() : std::string("focus elsewhere");
  });
  // Goes straight to the last percentage; the next Enter has no field after it and must wrap round
  // to the personal number.
  typeInto(kPersonalSocialExpensesField, "2");
  view.key("Enter");
  expectField(kPersonalSocialExpensesField, " 2.000");
  view.expect("back on the first field", [](const kit::Model& m) {
    return m.dialog(kPersonnelDialog)->focus == kEgnField ? std::string() : std::string("focus elsewhere");
  });
  recorder.answers = {kit::Answer::No};
  view.button(kPersonnelLeaveButton);  // nothing saved
  exitProgram();
  // Although it stands after the steps, this still reads the state before the session, as the
  // script is only played by run() below.
  const Stored before = stored(3);
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(*stored(3).person, *before.person);
}

TEST_F(PersonnelRegister, APersonWithoutItsMonthRecordIsReportedAndLeftUnlocked) {
  OtherProcess other(dataDir.path(), [](engine::RecordEngine& e) {
    // Removes only the month record, so the person still appears in the list and can be chosen.
    return e.Delete(3 + fixtures::kSampleMonthRecordOffset).outcome();
  });
  ASSERT_EQ(other.result(), 0);
  // The other user leaves before the session, so any lock found at the end can only come from the
  // program itself.
  EXPECT_EQ(other.leave(), 0);
  view.menu(kChangePersonCommand);
  choosePerson(3);
  exitProgram();
  EXPECT_EQ(run(), 0);
  ASSERT_EQ(recorder.shown.size(), 1u);
  // Only a part of the text is looked for, since the message may hold more than this sentence.
  EXPECT_NE(recorder.shown[0].text.find(" Неизправност в данните."_cp.str()), std::string::npos)
      << cp1251::toUtf8(recorder.shown[0].text);
  // Opening fails halfway, with the person found and the month missing; no lock may remain from
  // the attempt.
  EXPECT_TRUE(stored(3).locks.empty());
  expectConsistent();
}

TEST_F(PersonnelRegister, AFullRangeOffersNoNumber) {
  {
    // The engine lives in a block of its own and is ended there, so the changed parameters are in
    // the database before the program starts.
    engine::RecordEngine e;
    records::SettingsImages settings{};
    e.setWorkFolder(dataDir.path());
    ASSERT_TRUE(e.Defin({.databaseName = kDatabaseField, .userSlot = 16, .reporter = &dialogs::kitReporter()}).ok());
    // All settings are loaded before one is changed, so that writing the parameters record back
    // keeps its other values.
    ASSERT_TRUE(record_io::LoadSettingsRecords(e, settings).ok());
    // The range now ends at 12, the number of the last sample person, which leaves no number free.
    records::SettingsRecords(settings).parameters.setPersonNumberEnd(12);
    ASSERT_TRUE(record_io::WriteParametersRecord(e, settings).ok());
    e.EndP().ignore();
  }
  view.menu(kAddPersonCommand);
  // No leave button is needed in between, as the editor does not open when there is no number to
  // offer.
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
  // The program is started through a link in a folder of the test's own, under the name that the
  // script's first line gives.
  PersonnelProcess() { std::filesystem::create_symlink(VIREL32_PROGRAM, programDir.file("virel32")); }
  // Puts the program's name and the Esc for the splash screen before each script, so the scripts
  // begin at the menu. The stream is a temporary and is closed at the end of its statement, so the
  // script is complete on disk before the program is started.
  int runWith(const std::string& script) {
    std::ofstream(data("script.txt")) << "program virel32\nkey Esc\n" << script;
    return testing_support::runScripted(programDir.file("virel32"), {}, dataDir.path(), data("script.txt"),
                                        data("transcript.txt"));
  }
};

TEST_F(PersonnelProcess, ANumberLeftByADeadEditorIsNeverHandedOutTwice) {
  // The script ends while the new person 13 is offered: the program stops
  // there without leaving the editor.
  EXPECT_EQ(runWith(KitScript().menu(kAddPersonCommand).expectField(kNumberField, "   13")), 97);
  // The number must still be reserved after the process is gone; the rest of the test depends on
  // it.
  EXPECT_EQ(AddressEntry(dataDir.path(), 13), -1);

  // Connected before the second start and kept until after it, since a program that starts alone
  // would clear the reservation of 13.
  OtherUser other(dataDir.path(), kDatabaseField);
  ASSERT_TRUE(other.connected());
  // Types the least a save accepts: a first name, a group, a shop and an account. The name is
  // written as plain UTF-8 here, unlike the _cp texts of the in-process tests.
  const int code = runWith(KitScript()
                               .menu(kAddPersonCommand)
                               .expectField(kNumberField, "   14")
                               .focus(kFirstNameField)
                               .type(kFirstNameField, "Мария")
                               .focus(kGroupField)
                               .select(kKeyValueList, 1)
                               .button(1)
                               .focus(kShopField)
                               .select(kKeyValueList, 1)
                               .button(1)
                               .focus(kAccountField)
                               .select(kKeyValueList, 1)
                               .button(1)
                               .button(kPersonnelSaveButton)
                               .expectField(kNumberField, "   15")
                               .button(kPersonnelLeaveButton)
                               .key("End"));
  EXPECT_EQ(code, 0) << readFile(data("transcript.txt"));
  // After the second run all three states occur side by side: 13 is still reserved by the dead
  // process, 14 holds a saved person, and 15, offered but not used, is free again.
  EXPECT_EQ(AddressEntry(dataDir.path(), 13), -1);
  EXPECT_GT(AddressEntry(dataDir.path(), 14), 0);
  EXPECT_EQ(AddressEntry(dataDir.path(), 15), 0);
  // Has to leave before the third run, which must start alone to be allowed to give 13 back.
  EXPECT_EQ(other.leave(), 0);

  EXPECT_EQ(runWith(KitScript()
                        .menu(kAddPersonCommand)
                        .expectField(kNumberField, "   13")
                        .button(kPersonnelLeaveButton)
                        .key("End")),
            0)
      << readFile(data("transcript.txt"));
  EXPECT_EQ(AddressEntry(dataDir.path(), 13), 0);
  // Can be checked as a closed database, because by now every user has left and no reservation
  // remains.
  EXPECT_EQ(engine::checkDatabase(databasePath(), {.closed = true}), std::vector<std::string>{});
}

}  // namespace
}  // namespace virel32_test
