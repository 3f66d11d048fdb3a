/*
 * Edits monthly parameters that live in two places, the parameters record and the period header.
 * Typed text is checked row by row and goes into the record in memory or into a private copy of
 * the header; a refused text is replaced on screen by the value held. Saving does not write the
 * edited image as it stands: under a lock it reads the record afresh, puts in the values that can
 * be typed, writes it, and then sets the working days in the engine's header. The row number is
 * the key throughout, shared by the labels, the controls and the switch statements.
 */
#include "main/virel32/settings/other_parameters_editor.h"

#include <array>

#include "main/virel32/settings/edit_session.h"
#include "main/virel32/settings/editor_frame.h"
#include "main/virel32/settings/settings_record_io.h"
#include "main/virel32/settings/unsaved_edits.h"
#include "platform/kit/kit.h"
#include "platform/os/cp1251.h"
#include "platform/os/io_status.h"
#include "shared/record_io/settings_io.h"
#include "shared/text/amount.h"
#include "shared/text/fixed_format.h"

using namespace cp1251::literals;

namespace virel32 {

namespace {

constexpr int kLockOp = 71;
// Rows from here to 20 hold a 0 or 1 and are read and shown in one character.
constexpr int kFirstSwitchRow = 16;
// Rows below this are amounts with two decimals, the rest whole numbers.
constexpr int kFirstIntegerRow = 6;

// In row order, entry 0 being row 1; the order has to agree with the cases of OtherParameterValue
// and TakeOtherParameter.
const std::array<const char*, kOtherParametersRows> kLabels = {"1/2 от Min Месечен Осиг.Доход",
                                                               "% за болн.от работодател",
                                                               "% за извънреден труд",
                                                               "% за празничен изв.труд",
                                                               "облекч. за инвалидност",
                                                               "бр.работни дни в месеца",
                                                               "№/ред/ на Осн.Иконом.Дейност",
                                                               "ред за МАЙЧИНСТВО-mesk",
                                                               "ред на  БРЕМ.и РАЖДАНЕ",
                                                               "ред на  БОЛНИЧНИТЕ",
                                                               "ред за болн.от работодател",
                                                               "ред на Лично ЗО",
                                                               "ред на Лично СО",
                                                               "ред на Лично ДЗПО",
                                                               "ред на Лично СО - соц.разходи",
                                                               "пок.18 = Голям % за СОЛ",
                                                               "90% и 80% за обезщетения",
                                                               "изрязване на стотинките",
                                                               "първата удръжка е АВАНС",
                                                               "пок.31 = Данъчна основа"};

std::string labelText(int row) {
  std::string text = cp1251::fromUtf8(kLabels[row - 1]);
  text.resize(30, ' ');
  return text;
}

// Takes the edits of the values that can be typed from `edited` into `target`.
void copyTypedValues(const records::ParametersRecord& edited, records::ParametersRecord& target) {
  // The contribution rows 8-11 are left out, so `target` keeps its own. Row 6, the working days,
  // is missing because it belongs to the header.
  target.setHalfMinimumIncome(static_cast<float>(edited.halfMinimumIncome()));
  target.setEmployerSickPercent(static_cast<float>(edited.employerSickPercent()));
  target.setOvertimePercent(static_cast<float>(edited.overtimePercent()));
  target.setHolidayOvertimePercent(static_cast<float>(edited.holidayOvertimePercent()));
  target.setDisabilityReliefAmount(static_cast<float>(edited.disabilityReliefAmount()));
  target.setMainActivityRow(edited.mainActivityRow());
  target.setHighRateFlag(edited.highRateFlag());
  target.setBenefitFactorsFlag(edited.benefitFactorsFlag());
  target.setWholeUnitsFlag(edited.wholeUnitsFlag());
  target.setAdvanceFirstFlag(edited.advanceFirstFlag());
  target.setIndicator31Flag(edited.indicator31Flag());
}

// Under the database's lock: the parameters record as it is on disk now, with
// this editor's values put in, then the header read by the lock with this
// editor's working days. Another user's changes to the other bytes of either
// survive. True when written; a failure has been told to the user.
bool save(MainProgram& p, const records::ParametersRecord& edited, int workDays) {
  engine::RecordEngine& e = p.engine;
  engine::LockCycle cycle(e, kLockOp);
  if (!cycle.entered()) return false;  // the lock has told the user already
  // Worked on in a copy, so a failed read or write leaves the images in memory as they were.
  records::SettingsImages onDisk = p.settings;
  const int record = record_io::SettingsRecordNumbersOf(e.header()).parameters;
  int status =
      e.ReadDirect(record, std::span<std::uint8_t>(onDisk.parameters.data(), records::ParametersRecord::kLength));
  if (status == os::kIoOk) {
    // Laid over the bytes just read: the setters change the typed values and leave the rest of the
    // disk's record in place.
    records::ParametersRecord fresh(onDisk.parameters);
    copyTypedValues(edited, fresh);
    if (const engine::Status written = record_io::WriteParametersRecord(e, onDisk); !written.ok()) {
      // A failure without a cause still needs a code here; otherwise status would stay kIoOk and
      // the failure would go unreported below.
      status = written.hasCause() ? written.cause() : os::kIoWriteFailed;
    } else {
      // Memory takes the merged record, including whatever others changed on disk since the open.
      p.settings.parameters = onDisk.parameters;
      // Reached only after the record has been written, so a failed write leaves the working days
      // alone. The header sum is stored after the change, to take the new value in.
      e.setWorkDays(static_cast<std::int16_t>(workDays));
      e.storeHeaderSum();
    }
  }
  // Called after a failed read or write as well, so that the lock is left before the user is shown
  // a message.
  const engine::Status left = cycle.leave();
  if (status != os::kIoOk) {
    e.ReportDbError(e.failure(status));  // naming the operation the leave left
    return false;
  }
  // True needs both the write and the leaving of the lock to succeed; on false the editor stays
  // open.
  return left.ok();
}

}  // namespace

// Gives each row as a double, so one function serves amounts, counts and switches; the callers
// turn the whole numbers back before formatting. A row outside 1..20 ends in the default and reads
// as row 20, so callers keep to the range.
double OtherParameterValue(int row, const records::ParametersRecord& r, const engine::PeriodHeader& h) {
  switch (row) {
    case 1: return r.halfMinimumIncome();
    case 2: return r.employerSickPercent();
    case 3: return r.overtimePercent();
    case 4: return r.holidayOvertimePercent();
    case 5: return r.disabilityReliefAmount();
    case 6: return h.get(engine::hdr::workDays);
    case 7: return r.mainActivityRow();
    case 8: return r.maternityRow();
    case 9: return r.pregnancyRow();
    case 10: return r.sickLeaveRow();
    case 11: return r.employerSickRow();
    case 12: return h.get(engine::hdr::healthContributionRow);
    case 13: return h.get(engine::hdr::socialContributionRow);
    case 14: return h.get(engine::hdr::pensionContributionRow);
    case 15: return h.get(engine::hdr::socialExpensesRow);
    case 16: return r.highRateFlag();
    case 17: return r.benefitFactorsFlag();
    case 18: return r.wholeUnitsFlag();
    case 19: return r.advanceFirstFlag();
    default: return r.indicator31Flag();
  }
}

std::string OtherParameterStoredText(int row, const records::ParametersRecord& r, const engine::PeriodHeader& h) {
  const double value = OtherParameterValue(row, r, h);
  return row < kFirstIntegerRow ? text::formatF(7, 2, value) : text::formatI(7, static_cast<long long>(value));
}

std::string OtherParameterEditText(int row, const records::ParametersRecord& r, const engine::PeriodHeader& h) {
  const double value = OtherParameterValue(row, r, h);
  if (row < kFirstIntegerRow) return text::formatF(7, 2, value);
  // The width matches what TakeOtherParameter reads back: two characters for rows 6-15, one for
  // the switches.
  return text::formatI(row < kFirstSwitchRow ? 2 : 1, static_cast<long long>(value));
}

// Stores nothing unless the text passes every check for its row, so on false both the record and
// the header are unchanged.
bool TakeOtherParameter(int row, const std::string& typed, records::ParametersRecord& r, engine::PeriodHeader& h) {
  if (row < kFirstIntegerRow) {
    // The amount is read and laid out in the edit field's seven characters.
    std::string field = typed;
    // Shorter text is filled with blanks: "12.5" becomes "12.5" and three blanks. Longer text
    // keeps its length.
    if (field.size() < 7) field.resize(7, ' ');
    double value = 0;
    if (text::ParseAmount(std::span<char>(field.data(), field.size()), value, "(F7.0)") == text::Parsed::NotANumber ||
        value < 0)
      return false;
    // Both limits are allowed: for row 2, 70 and 100 are taken, 69.99 is refused. The other
    // amounts need only be zero or more.
    if (row == 2 && (value < 70 || value > 100)) return false;
    const float stored = static_cast<float>(value);
    switch (row) {
      case 1: r.setHalfMinimumIncome(stored); break;
      case 2: r.setEmployerSickPercent(stored); break;
      case 3: r.setOvertimePercent(stored); break;
      case 4: r.setHolidayOvertimePercent(stored); break;
      default: r.setDisabilityReliefAmount(stored); break;
    }
    return true;
  }
  long long value = 0;
  if (text::readI(typed, row < kFirstSwitchRow ? 2 : 1, value) == text::Parsed::NotANumber) return false;
  // At most two characters were read, so the value fits 16 bits and nothing is lost before the
  // range checks below.
  const auto word = static_cast<std::int16_t>(value);
  switch (row) {
    case 6:
      // At least 16 and at most the days of the month: with 30 days, 16 to 30 are taken, 15 and 31
      // refused.
      if (value <= 15 || value > h.get(engine::hdr::monthDays)) return false;
      h.put(engine::hdr::workDays, word);
      return true;
    case 7:
      if (value <= 0) return false;
      r.setMainActivityRow(word);
      return true;
    case 16:
    case 17:
    case 18:
    case 19:
    case 20:
      if (value != 0 && value != 1) return false;
      if (row == 16) r.setHighRateFlag(word);
      if (row == 17) r.setBenefitFactorsFlag(word);
      if (row == 18) r.setWholeUnitsFlag(word);
      if (row == 19) r.setAdvanceFirstFlag(word);
      if (row == 20) r.setIndicator31Flag(word);
      return true;
    // Rows 8-15 end here, so typing in them changes nothing and the caller's redraw brings back
    // the old number.
    default: return false;
  }
}

void EditOtherParameters(MainProgram& p, int callerDialog) {
  engine::RecordEngine& e = p.engine;
  records::SettingsImages& settings = p.settings;
  SettingsEditSession session(e, callerDialog, &records::SettingsRecordNumbers::parameters, settings.parameters,
                              records::ParametersRecord::kLength);
  if (!session.opened()) return;
  records::ParametersRecord parameters(settings.parameters);
  // A percentage outside 70..100 could not be typed here, so one found in the record is replaced
  // by 100 before anything is shown.
  if (parameters.employerSickPercent() < 70 || parameters.employerSickPercent() > 100)
    parameters.setEmployerSickPercent(100);
  // Makes the corrected record the base for changed(); otherwise closing at once would ask about
  // an edit the user never made.
  session.takeAsOpened();
  // A copy: the working days typed go here and reach the engine's header only through save().
  engine::PeriodHeader shown = e.header();

  LoadEditorDialog(kOtherParametersDialog, "VIREL32 - Други параметри за фирмата"_cp, kEditorHeading,
                   "Други параметри за фирмата"_cp, e);
  for (int row = 1; row <= kOtherParametersRows; ++row) {
    kit::dialogPutString(kOtherParameterLabel + row, labelText(row));
    // Filled once and not by showEdits, so this column keeps the opening values beside the edits.
    kit::dialogPutString(kOtherParameterStored + row, OtherParameterStoredText(row, parameters, shown));
  }
  const auto showEdits = [&] {
    for (int row = 1; row <= kOtherParametersRows; ++row)
      kit::dialogPutString(kOtherParameterEdit + row, OtherParameterEditText(row, parameters, shown));
  };
  const auto take = [&](int field) {
    const int row = field - kOtherParameterEdit;
    if (row < 1 || row > kOtherParametersRows) return;
    // The result is not needed: showEdits redraws the field from the values held, which puts the
    // old value back after a refusal.
    TakeOtherParameter(row, kit::dialogGetString(field), parameters, shown);
    showEdits();
  };
  showEdits();
  kit::enableEvent(kit::FieldChanged);
  kit::dialogShow(kit::kDefaultPosition, kit::kDefaultPosition, kOtherParameterEdit + 1, kit::ShowMode::SemiModeless);
  const auto saveEdits = [&] {
    return session.save([&] { return save(p, parameters, shown.get(engine::hdr::workDays)); });
  };
  const auto close = [&] {
    take(kit::dialogGetField());
    // The working days lie outside the session's image, so they are compared with the engine's
    // header separately.
    const bool changed = session.changed() || shown.get(engine::hdr::workDays) != e.header().get(engine::hdr::workDays);
    return CloseEditor(changed, "VIREL32 - Други параметри за фирмата"_cp, saveEdits);
  };
  const auto next = [](int field) {
    const int row = field - kOtherParameterEdit;
    // Row 20 leads back to row 1, since 20 % 20 + 1 = 1. Enter also stops on rows 8-15, which are
    // never taken.
    return row >= 1 && row <= kOtherParametersRows ? kOtherParameterEdit + (row % kOtherParametersRows) + 1 : 0;
  };
  RunFieldEditor({.saveButton = kEditorSave, .take = take, .next = next, .save = saveEdits, .close = close});
  EndEditorDialog(kOtherParametersDialog, callerDialog);
}

}  // namespace virel32
