/*
 * Reads, checks, writes and deletes a person as a pair of records: the person record under the
 * personal number and the month record under that number plus an offset. The engine's work areas
 * of class 1 and class 2 hold the pair in memory, and PersonArea and PersonMonthArea give typed
 * access to them. Callers fill the areas before WritePerson, which checks the numbers and stamps
 * the keys itself. The read functions put the areas back when they do not succeed.
 */
#include "shared/record_io/person_io.h"

#include "platform/os/cp1251.h"
#include "shared/dialogs/message_dialogs.h"
#include "shared/engine/data_record.h"

namespace record_io {

using namespace cp1251::literals;

namespace {

constexpr auto kNumbersClash = " Личният номер или номерът на месечния запис е извън границите на базата"_cp;
constexpr auto kRangesClash = " Интервалът на личните номера се застъпва с месечните записи"_cp;

engine::Block& area(engine::RecordEngine& engine, int c) { return engine.area(static_cast<std::size_t>(c)); }

bool between(int n, int low, int high) { return n >= low && n <= high; }

}  // namespace

int KindBase(const engine::RecordEngine& engine) { return engine.header().get(engine::hdr::classFirstKey, 5); }

records::PersonRecord PersonArea(engine::RecordEngine& engine) {
  return records::PersonRecord(area(engine, records::PersonRecord::kClass));
}

records::PersonMonthRecord PersonMonthArea(engine::RecordEngine& engine) {
  return records::PersonMonthRecord(area(engine, records::PersonMonthRecord::kClass));
}

// The one place that links the two numbers: with an offset of 1000, person 7 has month record
// 1007.
int PersonMonthNumber(const records::ParametersRecord& parameters, int linom) {
  return linom + parameters.monthRecordOffset();
}

records::RecordRangeCheck CheckPersonNumbers(const engine::RecordEngine& engine,
                                             const records::ParametersRecord& parameters, int linom) {
  using records::RecordRangeCheck;
  const engine::DbLayout& layout = engine.layout();
  // The configured ranges are tested as a whole first; the tests below then take this one person,
  // whose number may lie outside the configured range.
  const RecordRangeCheck ranges = records::CheckRecordNumberRanges(parameters, layout.minKey, layout.maxKey);
  if (ranges != RecordRangeCheck::Ok) return ranges;
  const int month = PersonMonthNumber(parameters, linom);
  if (!layout.valid || !layout.inKeyRange(linom)) return RecordRangeCheck::PersonRangeOutsideKeys;
  if (!layout.inKeyRange(month)) return RecordRangeCheck::MonthRangeOutsideKeys;
  const int start = parameters.personNumberStart(), end = parameters.personNumberEnd();
  const int offset = parameters.monthRecordOffset();
  // Neither number may fall into the other kind's range. With persons 1..500 and offset 1000,
  // number 1200 is turned down because it lies among the month records 1001..1500. An offset of 0
  // would give both records the same number.
  if (month == linom || between(month, start, end) || between(linom, start + offset, end + offset))
    return RecordRangeCheck::RangesOverlap;
  return RecordRangeCheck::Ok;
}

engine::Status ReadPerson(engine::RecordEngine& engine, const records::ParametersRecord& parameters, int linom) {
  // Reading overwrites the work areas, so both are copied first. Any later failure puts both back,
  // and the caller never keeps a new person beside the month of the old one.
  const engine::Block savedPerson = area(engine, 1);
  const engine::Block savedMonth = area(engine, 2);
  auto fail = [&](const engine::Status& result) {
    area(engine, 1) = savedPerson;
    area(engine, 2) = savedMonth;
    return result;
  };
  engine::Status result = engine.ReadK(linom);
  if (!result.ok()) return fail(result);
  // A record of another class under this number counts as refused, although the read itself went
  // well.
  if (engine::recordClass(engine.record()) != records::PersonRecord::kClass)
    return fail(result.as(engine::Status::kRefused));
  result = engine.ReadK(PersonMonthNumber(parameters, linom));
  if (!result.ok()) return fail(result);
  if (engine::recordClass(engine.record()) != records::PersonMonthRecord::kClass)
    return fail(result.as(engine::Status::kRefused));
  return result;
}

// Reads only the month record, so only the class 2 area is saved and put back; the person in the
// class 1 area is left as it is.
engine::Status ReadPersonMonth(engine::RecordEngine& engine, const records::ParametersRecord& parameters, int linom) {
  const engine::Block savedMonth = area(engine, 2);
  const engine::Status result = engine.ReadK(PersonMonthNumber(parameters, linom));
  if (result.ok() && engine::recordClass(engine.record()) == records::PersonMonthRecord::kClass) return result;
  area(engine, 2) = savedMonth;
  return result.ok() ? result.as(engine::Status::kRefused) : result;
}

engine::Status WritePerson(engine::RecordEngine& engine, const records::ParametersRecord& parameters, int linom) {
  // The check runs before any field is stamped, so a refusal leaves the work areas and the file
  // unchanged. The user has then already seen the reason.
  const records::RecordRangeCheck check = CheckPersonNumbers(engine, parameters, linom);
  if (check != records::RecordRangeCheck::Ok) {
    // Only an overlap has its own text; the other results share the message about numbers outside
    // the limits.
    const std::string_view text =
        check == records::RecordRangeCheck::RangesOverlap ? kRangesClash.view() : kNumbersClash.view();
    dialogs::ShowMessageLines(1, static_cast<int>(text.size()), text);
    return engine::Status::Refused(0, 0);
  }
  const int month = PersonMonthNumber(parameters, linom);
  // Class, number and kind key are set from `linom` on each write, so whatever the areas held in
  // these fields before does not reach the file.
  records::PersonRecord person = PersonArea(engine);
  person.setRecordClass(records::PersonRecord::kClass);
  person.setPersonalNumber(static_cast<std::int16_t>(linom));
  records::PersonMonthRecord monthRecord = PersonMonthArea(engine);
  monthRecord.setRecordClass(records::PersonMonthRecord::kClass);
  monthRecord.setRecordNumber(static_cast<std::int16_t>(month));
  monthRecord.setKindKey(
      records::kindKeyValue(static_cast<std::int16_t>(KindBase(engine)), records::RecordKind::PersonMonth));
  for (int i = 2; i <= 4; ++i) monthRecord.setKeyWord(i, 0);

  // The person record goes first, and the month record is written only when that succeeded. The
  // status returned is that of the last write tried.
  const engine::Status result = engine.Writ(linom, records::PersonRecord::kClass);
  if (!result.ok()) return result;
  return engine.Writ(month, records::PersonMonthRecord::kClass);
}

engine::Status DeletePerson(engine::RecordEngine& engine, const records::ParametersRecord& parameters, int linom) {
  // Same order as in WritePerson: the month record is deleted only after the person record is
  // gone.
  const engine::Status result = engine.Delete(linom);
  if (!result.ok()) return result;
  return engine.Delete(PersonMonthNumber(parameters, linom));
}

engine::Status NextPersonByKeys(engine::RecordEngine& engine, int k1, int k2, int k3, int mode) {
  for (;;) {
    const engine::Status result = engine.NextByKeys(k1, k2, k3, mode);
    // Records of other classes are passed over. A status that is not ok, the end of the walk
    // included, goes straight back to the caller.
    if (!result.ok() || engine::recordClass(engine.record()) == records::PersonRecord::kClass) return result;
  }
}

// Keeps the left flag, the kind key and the status mark in step; changing one alone would make the
// record contradict itself. Taking a departure back gives the mark kNotConfirmed, not the mark
// held before. Only the record in memory changes, so the caller still has to write it.
void SetPersonLeft(records::PersonRecord& person, int kindBase, bool left) {
  const auto base = static_cast<std::int16_t>(kindBase);
  person.setLeftFlag(left ? 1 : 0);
  person.setKindKey(records::kindKeyValue(base, left ? records::RecordKind::Departed : records::RecordKind::Person));
  person.setStatusMark(left ? records::status_mark::kDeparted : records::status_mark::kNotConfirmed);
}

}  // namespace record_io
