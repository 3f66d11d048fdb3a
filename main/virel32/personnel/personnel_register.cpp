/*
 * Edits two linked records, a person and his month, in one dialog with three modes. EditPersonnel
 * builds one Editor, shows the dialog and then alternates between chooseOrCreate, which brings a
 * person into the engine's record areas, and fieldLoop, which edits him there. A pass of that loop
 * takes the field just left into the records, redraws the dialog from them and waits for an event.
 * Apart from the bank combo, the edited state is held in the records and not in the controls. A
 * run ends through leave, which releases locks and an unsaved number.
 */
#include "main/virel32/personnel/personnel_register.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "main/virel32/personnel/personnel_fields.h"
#include "platform/kit/kit.h"
#include "platform/os/cp1251.h"
#include "shared/dialogs/message_dialogs.h"
#include "shared/engine/data_record.h"
#include "shared/personcard/person_card.h"
#include "shared/picklist/pick_list.h"
#include "shared/record_io/firm_line.h"
#include "shared/record_io/person_io.h"
#include "shared/text/code_page.h"
#include "shared/text/field.h"
#include "shared/text/fixed_format.h"

namespace virel32 {

using namespace cp1251::literals;

namespace {

constexpr int kListWidth = 56;
// Bank table rows 1 to 7 go into the combo; a person whose stored bank index lies outside that
// range is shown with menu choice 0.
constexpr int kShownBanks = 7;
constexpr std::size_t kTakenCharacters = 100;
// Added to the cause of a read, so that a refused read with cause 3 is reported with cause 83.
constexpr int kMissingRecord = 80;
const int kRed = kit::rgb(255, 0, 0);

// Leave ends the editor, NextPerson sends EditPersonnel back to chooseOrCreate, and Stay keeps the
// user in the field loop with the same person.
enum class Outcome { Leave, NextPerson, Stay };
// Refused means the person failed the check and nothing was written, so the user can correct him.
// Failed means a write went wrong and was reported, and the editor then ends.
enum class SaveResult { Refused, Written, Failed };

// State shared by the functions below for the whole run. The engine and the settings are held by
// reference, so the MainProgram must outlive the editor.
struct Editor {
  Editor(MainProgram& program, int mode)
      : e(program.engine),
        settings(program.settings),
        cardView(
            personcard::PersonCardView(program.engine, program.settings, program.cardResults, program.cardChannel)),
        pickListMemory(program.pickListMemory),
        mode(static_cast<PersonnelMode>(mode)) {}

  engine::RecordEngine& e;
  records::SettingsImages& settings;
  picklist::PersonView cardView;
  picklist::PickListMemory& pickListMemory;
  PersonnelMode mode;
  std::string title = text::padRight("VIREL32  -  Актуализиране на персонала"_cp, 50);
  int kind = 0;    // K, the person kind
  int number = 0;  // the current personal number
  // Only a number this editor reserved and has not written is ever given
  // back: a reservation belongs to nobody, so freeing any other number could
  // hand another user's new person out a second time.
  bool numberReserved = false;
  // Field numbers of the last move: the text of fieldLeft is taken into the records, then the
  // focus goes to fieldEntered. kNoField stands here when the field has already been taken.
  int fieldLeft = kNoField;
  int fieldEntered = kEgnField;
  // The person as chosen or offered, to tell whether anything was changed.
  std::vector<std::uint8_t> shownPerson, shownMonth;
  int shownBank = 0;

  records::ParametersRecord parameters() const { return records::SettingsRecords(settings).parameters; }
  // person() and month() are made anew at each call over the engine's record areas, so a value set
  // through one call is seen by the next and is what Writ stores.
  records::PersonRecord person() { return record_io::PersonArea(e); }
  records::PersonMonthRecord month() { return record_io::PersonMonthArea(e); }
  // Derived from the current number at each call, so number must be set before the month record is
  // read, numbered or written.
  int monthNumber() const { return record_io::PersonMonthNumber(parameters(), number); }
};

bool isCheckBox(int field) { return field >= kDisabledBox && field <= kForeignerBox; }

// Filters the numbers that events and dialogGetField deliver: a number that is not positive or has
// no control in the dialog is neither read nor given the focus.
bool isEditorField(int field) {
  const kit::Dialog* d = kit::model().dialog(kPersonnelDialog);
  return field > 0 && d != nullptr && d->control(field) != nullptr;
}

void message(const Editor& ed, std::string_view text, kit::Icon icon = kit::Icon::Exclamation) {
  dialogs::showMessageBox(text, ed.title, kit::Buttons::Ok, icon);
}

// Loads the dialog, fills its fixed texts and only then shows it. The label tables are matched to
// controls by position: entry i goes to control kFirstLabel + i or kFirstPercentLabel + i, so the
// order of the entries must follow the control numbers.
void prepareDialog(Editor& ed) {
  static const char* const kLabels[] = {"личен номер",
                                        "ЕГН / ЛНЧ",
                                        "трите имена    * ",
                                        "област",
                                        "п.код",
                                        "нас.място",
                                        "адрес",
                                        "банкова сметка",
                                        "б а н к а",
                                        "",
                                        "група          * ",
                                        "цех /отдел/    * ",
                                        "сметка         * ",
                                        "длъжност",
                                        "Min  осиг.доход",
                                        "Max  осиг.доход",
                                        "код заплащане",
                                        "код за  Д О Д",
                                        "Код на дейността",
                                        "N на група проф."};
  static const char* const kPercentLabels[] = {
      "% Първа пенсия",    "% Профес. фонд", "% Универс. фонд", "% Учителски",  "% Здр.осигуровка",
      "% Общо заболяване", "% Тр.злополука", "% Безработица",   "% Фонд  ГВРС", "% СО за соц.разх"};
  static const char* const kTitles[] = {" Назначаване на работник ", " П р о м я н а  на  данни",
                                        " Изтриване на запис      "};
  kit::dialogLoad(kPersonnelDialog);
  kit::dialogTitle(ed.title);
  // The modes count from 1 and the titles from 0, so mode 3 takes the last title. EditPersonnel
  // has already turned away modes outside 1 to 3.
  kit::dialogPutString(kPersonnelTitleLine, cp1251::fromUtf8(kTitles[static_cast<int>(ed.mode) - 1]));
  kit::dialogPutString(kPersonnelFirmLine, record_io::FirmLine(ed.e));
  kit::dialogPutString(kPersonnelMaker, "Zunta");
  for (int i = 0; i < 20; ++i) kit::dialogPutString(kFirstLabel + i, text::padRight(cp1251::fromUtf8(kLabels[i]), 17));
  kit::dialogPutString(kPaymentCodeNote, " 1 - щатно\r 2 - нормено"_cp);
  kit::dialogPutString(kTaxCodeNote, " 0  по таблицата\r -1 с декларация\r % >0 фиксиран %"_cp);
  kit::dialogPutString(kPercentHeading, "             От работодател   Лични"_cp);
  for (int i = 0; i < 10; ++i) kit::dialogPutString(kFirstPercentLabel + i, cp1251::fromUtf8(kPercentLabels[i]));
  kit::enableEvent(kit::FieldChanged);
  kit::dialogShow(kit::kDefaultPosition, kit::kDefaultPosition, kEgnField, kit::ShowMode::SemiModeless);
}

// Mode 1: the first free number of the range, reserved, and a blank person.
bool offerNewPerson(Editor& ed) {
  const records::ParametersRecord parameters = ed.parameters();
  // The lower bound passed is one below the range: for numbers 101 to 500 the call gets 100 and
  // 500.
  const engine::RecordEngine::Reservation reserved =
      ed.e.NextK(parameters.personNumberStart() - 1, parameters.personNumberEnd(), 1);
  const int n = reserved.number;
  if (n == 0) {
    ed.e.ReportDbError(reserved.status);  // a reservation that could not be written
    dialogs::ShowMessageLines(1, 21, " Няма свободен номер "_cp);
    return false;
  }
  // The number is stored first because monthNumber() below is computed from it.
  ed.number = n;
  ed.numberReserved = true;
  SetUpNewPerson(n, ed.monthNumber(), ed.kind, ed.person(), ed.month());
  // Only a new person's number may be typed over; chooseExistingPerson disables this field.
  kit::dialogFieldState(kNumberField, kit::Enabled);
  return true;
}

// A missing record, or one of another class, fails with the missing-record
// code added to the cause of its read.
engine::Status readClass(engine::RecordEngine& e, int number, int recordClass) {
  // A refused read and a record of the wrong class both become a failure with the raised cause.
  // Any other failed read is passed on unchanged.
  const engine::Status r = e.ReadK(number);
  if (r.refused() || (r.ok() && engine::recordClass(e.record()) != recordClass))
    return engine::Status::Failed(r.cause() + kMissingRecord, r.op());
  return r;
}

// Modes 2 and 3: a person of the list, locked against other users and read.
bool chooseExistingPerson(Editor& ed) {
  // Repeats only when the chosen person is locked by another user, so the list comes up again for
  // another choice. Choosing nobody or a database error ends the search.
  for (;;) {
    ed.e.setKeyScanValid(0);
    const int n = picklist::PickRecordByKeys(ed.kind, ed.kind + 5, ed.kind + 5, 0, kListWidth, 0, "Изберете лице"_cp,
                                             ed.cardView, ed.e, ed.pickListMemory);
    // The list has its own window, so the personnel dialog is selected again before its fields are
    // addressed.
    kit::dialogSelect(kPersonnelDialog);
    if (n == 0) return false;
    // The lock comes before the read, so the data shown cannot be changed by another user between
    // reading and saving. When a later step fails the lock is not released here; leave drops all
    // locks.
    const engine::Status locked = ed.e.LockR(n, engine::kTryRecordOnce);
    if (locked.refused()) continue;  // another user has him; the engine has said so
    if (!locked.ok()) {
      ed.e.ReportDbError(locked);
      return false;
    }
    ed.number = n;
    engine::Status read = readClass(ed.e, n, records::PersonRecord::kClass);
    // The month record is read only after the person was found, and its number follows from
    // ed.number set above.
    if (read.ok()) read = readClass(ed.e, ed.monthNumber(), records::PersonMonthRecord::kClass);
    if (!read.ok()) {
      ed.e.ReportDbError(read);
      return false;
    }
    kit::dialogFieldState(kNumberField, kit::Disabled);
    return true;
  }
}

// Starts a round of editing: brings a person into the record areas, fills the bank combo and
// remembers both records as shown. False means there is nobody to edit, and EditPersonnel then
// ends.
bool chooseOrCreate(Editor& ed) {
  ed.fieldLeft = kNoField;
  ed.fieldEntered = kEgnField;
  if (!(ed.mode == PersonnelMode::Add ? offerNewPerson(ed) : chooseExistingPerson(ed))) return false;
  const records::BankTable banks = records::SettingsRecords(ed.settings).bankTable;
  std::vector<std::string> names;
  for (int i = 1; i <= kShownBanks; ++i) names.emplace_back(banks.bankName(i));
  const int bank = ed.person().bankIndex();
  kit::dialogPutMenu(kBankCombo, names, bank >= 1 && bank <= kShownBanks ? bank : 0);
  // Real copies are needed: the images belong to the record areas that the edits change, and
  // comparing those with themselves would never show a difference.
  const auto copy = [](auto image) { return std::vector<std::uint8_t>(image.begin(), image.end()); };
  ed.shownPerson = copy(ed.person().image());
  ed.shownMonth = copy(ed.month().image());
  // Read back from the control, so that the later comparison is between two values from the same
  // source, also when the stored index was outside the menu.
  ed.shownBank = kit::dialogGetMenu(kBankCombo);
  return true;
}

// The bank is compared through the combo because its choice reaches the person record only in
// save. Taking another number for a new person counts as a change too, since it alters both
// records.
bool changedSinceShown(Editor& ed) {
  const auto same = [](auto image, const std::vector<std::uint8_t>& shown) {
    return std::equal(image.begin(), image.end(), shown.begin(), shown.end());
  };
  return !same(ed.person().image(), ed.shownPerson) || !same(ed.month().image(), ed.shownMonth) ||
         kit::dialogGetMenu(kBankCombo) != ed.shownBank;
}

// A number typed for a new person: taken when it can be a person's number and
// no record or reservation has it; the number offered before is given back.
void takeNumber(Editor& ed, std::string_view typed) {
  if (ed.mode != PersonnelMode::Add) return;
  long long n = 0;
  // Input that is not a number, not positive or too large for the 16-bit number of the records is
  // ignored: 40000 is above 32767 and changes nothing. Typing the current number again also ends
  // here, before its own reservation could get in the way.
  if (text::readI(typed, 5, n) == text::Parsed::NotANumber || n <= 0 || n > INT16_MAX || n == ed.number) return;
  const int linom = static_cast<int>(n);
  // A month record's number typed here would let the person overwrite
  // another person's month, or be refused only at the save.
  if (record_io::CheckPersonNumbers(ed.e, ed.parameters(), linom) != records::RecordRangeCheck::Ok) return;
  // The new number is reserved before the old one is freed, so a refusal leaves the person with
  // the number he had.
  if (!ed.e.BusyK(linom).ok()) return;
  if (ed.numberReserved) ed.e.FreeK(ed.number);
  // Set before monthNumber() is called below, or the month record would keep the number that
  // belongs to the old one.
  ed.number = linom;
  ed.numberReserved = true;
  ed.person().setPersonalNumber(static_cast<std::int16_t>(linom));
  ed.month().setRecordNumber(static_cast<std::int16_t>(ed.monthNumber()));
}

// Moves one control's content into the records. A rejected entry needs no handling here, because
// showRecord afterwards writes the value still held in the records over it.
void takeFieldLeft(Editor& ed) {
  const int field = ed.fieldLeft;
  if (!isEditorField(field)) return;
  if (isCheckBox(field)) {
    TakeCheckBox(field, kit::dialogGetCheckBox(field), ed.person(), ed.month());
    return;
  }
  std::string typed = kit::dialogGetString(field);
  if (typed.size() > kTakenCharacters) typed.resize(kTakenCharacters);
  if (field == kNumberField)
    takeNumber(ed, typed);
  else
    TakePersonField(field, typed, ed.person(), ed.month());
}

// Opens the list for the key field entered. kGroupField gives class 1 and the next two fields 2
// and 3; class n is kept in key word n + 1 of the person, so the three choices fill words 2 to 4.
void chooseKey(Editor& ed) {
  static const char* const kTitles[] = {" Изберете група", " Изберете цех", " Изберете сметка"};
  const int keyClass = ed.fieldEntered - (kGroupField - 1);
  const int chosen =
      picklist::LookGr(keyClass, 0, text::padRight(cp1251::fromUtf8(kTitles[keyClass - 1]), 25), nullptr, ed.e);
  kit::dialogSelect(kPersonnelDialog);
  // Without a choice the person keeps the key he had.
  if (chosen > 0) ed.person().setKeyWord(keyClass + 1, static_cast<std::int16_t>(chosen));
  ed.fieldLeft = ed.fieldEntered;
  // The focus moves on past the key fields, because fieldLoop opens a list whenever fieldEntered
  // is one of them.
  ed.fieldEntered = kPositionField;
}

// Redraws all fields from the records, which also replaces rejected or shortened input on the
// screen.
void showRecord(Editor& ed) {
  const records::PersonRecord person = ed.person();
  const records::PersonMonthRecord month = ed.month();
  for (const FieldText& f : PersonFieldTexts(ed.number, person, month)) kit::dialogPutString(f.field, f.text);
  // This flag comes from the month record, while the other three check boxes come from the person
  // record. It also changes the check digit warning and the label of the identity number.
  const bool foreigner = month.foreignerFlag() == 1;
  kit::dialogPutString(kCheckDigitLine, CheckDigitWarning(person.identityNumber(), foreigner));
  for (int keyClass = 1; keyClass <= 3; ++keyClass) {
    std::string name = ed.e.ReadKeyName(person.keyWord(keyClass + 1));
    // Key names are converted from the DOS code page to the Windows one before they are shown.
    text::DosToWinCyrillic(name);
    kit::dialogPutString(kGroupField + keyClass - 1, name);
  }
  const bool left = person.leftFlag() == 1;
  const struct {
    int field;
    bool on;
    std::string text;
  } boxes[] = {{kDisabledBox, person.disabledFlag() == 1, DisabledBoxText(person.disabledFlag() == 1)},
               {kOutsideDecl6Box, person.outsideDecl6Flag() == 1, OutsideDecl6BoxText(person.outsideDecl6Flag() == 1)},
               {kLeftBox, left, YesNoBoxText(left)},
               {kForeignerBox, foreigner, YesNoBoxText(foreigner)}};
  for (const auto& box : boxes) {
    kit::dialogPutCheckBox(box.field, box.on);
    kit::dialogPutString(box.field, box.text);
  }
  kit::dialogColour(kLeftLabel, left ? kRed : kit::kDefaultColour);
  kit::dialogColour(kForeignerLabel, foreigner ? kRed : kit::kDefaultColour);
  kit::dialogPutString(kEgnLabel, foreigner ? "Л Н Ч"_cp : "Е Г Н"_cp);
}

// Both records, the month record first: a person is never written without
// the month record that belongs to him, and a failure leaves a new person's
// number reserved, to be given back when the editor ends.
engine::Status writePerson(Editor& ed) {
  const records::ParametersRecord parameters = ed.parameters();
  // Numbers that could meet another person's records are refused, with the
  // message of the person writer, before anything is written.
  if (record_io::CheckPersonNumbers(ed.e, parameters, ed.number) != records::RecordRangeCheck::Ok)
    return record_io::WritePerson(ed.e, parameters, ed.number);
  // These are views of the engine's areas, so the classes, numbers and keys set here are part of
  // what the two Writ calls store.
  records::PersonRecord person = ed.person();
  person.setRecordClass(records::PersonRecord::kClass);
  person.setPersonalNumber(static_cast<std::int16_t>(ed.number));
  records::PersonMonthRecord month = ed.month();
  month.setRecordClass(records::PersonMonthRecord::kClass);
  month.setRecordNumber(static_cast<std::int16_t>(ed.monthNumber()));
  month.setKindKey(records::kindKeyValue(static_cast<std::int16_t>(ed.kind), records::RecordKind::PersonMonth));
  // Key words 2 to 4 hold the group, workshop and account of the person record; in the month
  // record they are cleared.
  for (int i = 2; i <= 4; ++i) month.setKeyWord(i, 0);
  const engine::Status result = ed.e.Writ(ed.monthNumber(), records::PersonMonthRecord::kClass);
  if (!result.ok()) return result;
  return ed.e.Writ(ed.number, records::PersonRecord::kClass);
}

// Fills in the bank from the combo, checks the person, marks him saved and writes both records.
// Callers must take the field being typed in first, since only the records are looked at here.
SaveResult save(Editor& ed) {
  PrepareSave(kit::dialogGetMenu(kBankCombo), ed.e.header(), ed.person(), ed.month());
  if (!PersonIsCorrect(ed.person())) {
    message(ed, " Записът не е коректен! "_cp);
    return SaveResult::Refused;
  }
  MarkSaved(ed.kind, ed.person());
  if (const engine::Status written = writePerson(ed); !written.ok()) {
    ed.e.ReportDbError(written);
    return SaveResult::Failed;
  }
  // The number now belongs to a stored person; with the flag still set, leave would free it.
  ed.numberReserved = false;
  return SaveResult::Written;
}

// Esc, the exit button or the close box: what was changed and not saved,
// the field being typed in included, is saved, dropped or kept on the
// screen as the user answers.
Outcome leaveAsked(Editor& ed) {
  if (ed.mode == PersonnelMode::Delete) return Outcome::Leave;
  // The event does not report the current field as left, so it is taken here, before the
  // comparison; otherwise the last typing would be lost unasked.
  ed.fieldLeft = kit::dialogGetField();
  takeFieldLeft(ed);
  ed.fieldLeft = kNoField;
  if (!changedSinceShown(ed)) return Outcome::Leave;
  switch (dialogs::AskAboutUnsavedChanges(ed.title)) {
    // Only a refused save keeps the dialog open. A failed write has been reported and leaves as a
    // successful one does.
    case dialogs::UnsavedChoice::Save: return save(ed) == SaveResult::Refused ? Outcome::Stay : Outcome::Leave;
    case dialogs::UnsavedChoice::Discard: return Outcome::Leave;
    case dialogs::UnsavedChoice::Stay: break;
  }
  return Outcome::Stay;
}

void deletePerson(Editor& ed) {
  const records::PersonRecord person = ed.person();
  // Either word being nonzero forbids the deletion, before the user is asked at all.
  if (person.salaryActiveWord() != 0 || person.deletionGuardWord() != 0) {
    message(ed, "\r З А П И С Ъ Т  Е  АКТИВЕН!\r З а б р а н е н о  е  изтриването! \r"_cp, kit::Icon::Stop);
    return;
  }
  const kit::Answer answer = dialogs::showMessageBox(" Разрешено е изтриване!\rДа изтрия ли ? "_cp, ed.title,
                                                     kit::Buttons::YesNo, kit::Icon::Question, 2);
  if (answer != kit::Answer::Yes) return;
  record_io::DeletePerson(ed.e, ed.parameters(), ed.number).ignore();  // a failure has been reported
}

// Enter walks the fields in the order of their numbers from kEgnField to kLastPercentField. From
// the last one, or from a field outside that range, it goes back to kEgnField.
int nextByEnter(int current) {
  if (current >= kEgnField && current < kLastPercentField) return current + 1;
  return kEgnField;
}

// The outer loop takes, shows and sets the focus; the inner one waits for an event that calls for
// another pass. The order matters: input must reach the records before showRecord overwrites the
// controls.
Outcome fieldLoop(Editor& ed) {
  for (;;) {
    takeFieldLeft(ed);
    // A click on a check box both enters it and changes it: its new state is
    // taken before the record is shown again, or the click would be undone.
    if (isCheckBox(ed.fieldEntered) && ed.fieldEntered != ed.fieldLeft) {
      // The box entered stands in as the field left for one call, then the real value is put back.
      const int left = std::exchange(ed.fieldLeft, ed.fieldEntered);
      takeFieldLeft(ed);
      ed.fieldLeft = left;
    }
    if (ed.fieldEntered >= kGroupField && ed.fieldEntered <= kAccountField) chooseKey(ed);
    showRecord(ed);
    // Deletion needs a single pass: the person is shown, the question is asked and the editor ends
    // whatever the answer.
    if (ed.mode == PersonnelMode::Delete) {
      deletePerson(ed);
      return Outcome::Leave;
    }
    if (isEditorField(ed.fieldEntered)) kit::dialogSetField(ed.fieldEntered);
    for (bool next = false; !next;) {
      const kit::Event event = kit::waitEvent();
      if (event.type == kit::FieldChanged) {
        ed.fieldLeft = event.value1;
        ed.fieldEntered = event.value2;
        next = true;
      } else if (event.type == kit::CloseRequest ||
                 (event.type == kit::PushButton && (event.value1 == 2 || event.value1 == kPersonnelLeaveButton))) {
        if (leaveAsked(ed) == Outcome::Leave) return Outcome::Leave;
        // Back to the field the user was in, the record shown as taken.
        ed.fieldEntered = kit::dialogGetField();
        next = true;
      } else if (event.type == kit::PushButton) {
        switch (event.value1) {
          case 1:
            ed.fieldLeft = kit::dialogGetField();
            ed.fieldEntered = nextByEnter(ed.fieldLeft);
            next = true;
            break;
          case kPersonnelSaveButton:
            // The field being typed in counts as left.
            ed.fieldLeft = kit::dialogGetField();
            takeFieldLeft(ed);
            ed.fieldLeft = kNoField;
            switch (save(ed)) {
              // next stays false, so the same screen waits for another event and the user can
              // correct the entry.
              case SaveResult::Refused: break;
              case SaveResult::Failed: return Outcome::Leave;
              // After a new person is written the next free number is offered; after a change the
              // editor ends.
              case SaveResult::Written: return ed.mode == PersonnelMode::Add ? Outcome::NextPerson : Outcome::Leave;
            }
            break;
          default: break;
        }
      }
    }
  }
}

// Common end of all runs, also when no person was chosen. Locks and an unwritten number are
// released before the dialog is unloaded, and the caller's dialog is selected last.
void leave(Editor& ed, int callerDialog) {
  ed.e.LockR(0, engine::kUnlockAllRecords).ignore();
  if (ed.numberReserved) ed.e.FreeK(ed.number);
  ed.numberReserved = false;
  kit::dialogSelect(kPersonnelDialog);
  kit::dialogUnload();
  kit::dialogSelect(callerDialog);
}

}  // namespace

void EditPersonnel(MainProgram& p, int callerDialog, int mode) {
  if (mode < 1 || mode > 3) return;
  Editor ed(p, mode);
  ed.kind = record_io::KindBase(ed.e);
  prepareDialog(ed);
  // Only adding can return NextPerson, so the loop goes round for new persons and runs once in the
  // other modes.
  while (chooseOrCreate(ed) && fieldLoop(ed) == Outcome::NextPerson) {
  }
  leave(ed, callerDialog);
}

}  // namespace virel32
