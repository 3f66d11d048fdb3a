// The repair's rules apart from any file: the names of its files, which
// records pass, what a salvaged person loses, the rebuilt and the finished
// header, and the texts with their fixed widths.
#include <gtest/gtest.h>

#include <set>

#include "platform/os/cp1251.h"
#include "shared/engine/data_record.h"
#include "shared/engine/error_texts.h"
#include "shared/records/person_record.h"
#include "tools/kelv/repair_rules.h"
#include "tools/kelv/repair_texts.h"

namespace kelv_test {
namespace {

using namespace cp1251::literals;
namespace hdr = engine::hdr;

// Only the first four characters are exchanged, "vr4-" for "kelv" and back; the period after them
// is carried over. A name of nine characters is padded with one blank to ten, so "vr4-12.30" gives
// "kelv12.30 " with its closing blank.
TEST(RepairNames, TheWorkingCopyTakesThePeriodOfTheDatabase) {
  EXPECT_EQ(kelv::WorkingCopyName("vr4-05.26 "), "kelv05.26 ");
  EXPECT_EQ(kelv::WorkingCopyName("vr4-12.30"), "kelv12.30 ");
  EXPECT_EQ(kelv::DatabaseNameOfCopy("kelv05.26 "), "vr4-05.26 ");
  EXPECT_EQ(kelv::DatabaseNameOfCopy(kelv::WorkingCopyName("vr4-01.27 ")), "vr4-01.27 ");
}

// Each refused row breaks exactly one of the three conditions and keeps the other two valid, so a
// failure points at the check that is missing. The accepted rows stand on the limits: classes 1
// and 2, kinds 1 and 140.
TEST(SoundRecord, ClassNumberAndKindMustAllFit) {
  struct Case {
    const char* what;
    int recordClass, number, kind;
    bool sound;
  };
  // Read under number 7 in a database of 2 classes and 140 named key values.
  const Case cases[] = {
      {"a person", 1, 7, 131, true},
      {"a month record", 2, 7, 132, true},
      {"the lowest and the highest kind", 1, 7, 1, true},
      {"kind 140", 2, 7, 140, true},
      {"class 0", 0, 7, 131, false},
      {"class 3", 3, 7, 131, false},
      {"a negative class", -1, 7, 131, false},
      {"another number", 1, 8, 131, false},
      {"kind 0", 1, 7, 0, false},
      {"kind 141", 1, 7, 141, false},
      {"a negative kind", 1, 7, -131, false},
  };
  for (const Case& c : cases) {
    engine::Block record{};
    engine::setRecordClass(record, c.recordClass);
    engine::setRecordNumber(record, c.number);
    // The kind is read from key word 1, so the limit of 140 applies to that word.
    engine::setKeyWord(record, 1, c.kind);
    EXPECT_EQ(kelv::IsSoundRecord(record, 7, 2, 140), c.sound) << c.what;
  }
}

TEST(RepairedPerson, LosesOnlyTheAddedAmountsTheSecondHoursAndTwoWords) {
  engine::Block person{};
  // Neighbouring bytes differ by 7 modulo 256 (3, 10, 17, ...), so no two in a row are zero. A
  // cleared field therefore shows, and so does a byte moved from its place.
  for (std::size_t i = 0; i < person.size(); ++i) person[i] = static_cast<std::uint8_t>(i * 7 + 3);
  const engine::Block before = person;
  kelv::ClearRepairedPersonFields(person);
  const records::PersonRecord p(person);
  EXPECT_EQ(p.addedAmountItem2(), 0.0);
  EXPECT_EQ(p.addedAmountItem4(), 0.0);
  EXPECT_EQ(p.addedAmountItem3(), 0.0);
  EXPECT_EQ(p.secondHours(), 0.0);
  EXPECT_EQ(p.deletionGuardWord(), 0);
  EXPECT_EQ(p.rebuildClearedWord(), 0);
  namespace pf = records::person_field;
  // The bytes allowed to change come from the field layouts themselves, with end() exclusive. Any
  // byte outside these six fields must keep its pattern, which catches a clearing that runs over
  // into a neighbour.
  std::set<std::size_t> cleared;
  for (const records::FieldLayout* f : {&pf::deletionGuardWord, &pf::rebuildClearedWord, &pf::secondHours,
                                        &pf::addedAmountItem2, &pf::addedAmountItem4, &pf::addedAmountItem3})
    for (std::size_t i = f->offset; i < f->end(); ++i) cleared.insert(i);
  for (std::size_t i = 0; i < person.size(); ++i) {
    if (cleared.count(i) != 0) continue;
    EXPECT_EQ(person[i], before[i]) << "byte " << i;
  }
}

engine::PeriodHeader UsedHeader() {
  engine::PeriodHeader h;
  // The pattern runs from 1 to 13 and is never zero, so a field found zero later was really
  // cleared. The named fields are put afterwards because the fill would overwrite them.
  for (std::size_t i = 0; i < h.bytes.size(); ++i) h.bytes[i] = static_cast<std::uint8_t>(i % 13 + 1);
  h.put(hdr::dbName, "kelv05.26 ");
  h.put(hdr::RdOffset, 700);
  h.put(hdr::appAreaEnd, 690);
  h.put(hdr::userSlots, 16);
  h.put(hdr::Records, 40);
  h.put(hdr::slotsUsed, 41);
  h.put(hdr::lastSlotRecord, 10012);
  h.put(hdr::highWaterSlot, 60);
  h.put(hdr::StateWord, "WRIT");
  return h;
}

TEST(RebuiltHeader, NoRecordNoUserButThisConnectionAndNoLock) {
  const engine::PeriodHeader used = UsedHeader();
  const engine::PeriodHeader h = kelv::RebuiltHeader(used, 3);
  EXPECT_EQ(h.get(hdr::Records), 0);
  EXPECT_EQ(h.get(hdr::lastSlotRecord), 0);
  EXPECT_EQ(h.get(hdr::slotsUsed), 0);
  // The high-water mark survives although the slots in use drop from 41 to 0: it is lowered by no
  // reset, and 60 is already above the new count.
  EXPECT_EQ(h.get(hdr::highWaterSlot), 60);
  for (int s = 1; s <= 16; ++s) {
    // Slot 3 is the one passed to RebuiltHeader; the other 15 of the 16 user slots must be free,
    // whatever the used header held in them.
    EXPECT_EQ(h.get(hdr::SlotState, s), s == 3 ? 1 : 0) << s;
    EXPECT_EQ(h.get(hdr::addressCacheValid, s), 0) << s;
    EXPECT_EQ(h.get(hdr::slotSpareA, s), 0) << s;
    EXPECT_EQ(h.get(hdr::slotSpareB, s), 0) << s;
  }
  for (int i = 1; i <= 20; ++i) {
    EXPECT_EQ(h.get(hdr::lockRecord, i), 0);
    EXPECT_EQ(h.get(hdr::lockOwner, i), 0);
  }
  EXPECT_EQ(h.get(hdr::lastOpenerSlot), 3);
  EXPECT_EQ(h.get(hdr::usersOnLine), 1);
  // Everything else stays: the name, the state word, the structure and the
  // personal-contribution rows.
  EXPECT_TRUE(std::equal(h.bytes.begin(), h.bytes.begin() + 224, used.bytes.begin()));
  // With the comparison before it, this confines every change to bytes 224 to 447.
  EXPECT_TRUE(std::equal(h.bytes.begin() + 448, h.bytes.end(), used.bytes.begin() + 448));
}

// With a positive RdOffset the count of used slots restarts at 0. With zero or a negative one it
// restarts at 689, one below the 690 that UsedHeader puts in appAreaEnd. The high-water mark
// becomes the larger of its old value and that count: 10 against 689 gives 689, while 800 stays.
TEST(RebuiltHeader, EmptySlotsFollowTheDataSlotBase) {
  struct Case {
    int rdOffset, highWater;
    int slotsUsed, highWaterAfter;
  };
  const Case cases[] = {
      {700, 60, 0, 60},
      {0, 800, 689, 800},
      {-5, 800, 689, 800},
      // A damaged high-water mark would stay below the slots the reload fills.
      {700, -5, 0, 0},
      {0, 10, 689, 689},
  };
  for (const Case& c : cases) {
    engine::PeriodHeader used = UsedHeader();
    used.put(hdr::RdOffset, c.rdOffset);
    used.put(hdr::highWaterSlot, c.highWater);
    const engine::PeriodHeader h = kelv::RebuiltHeader(used, 1);
    EXPECT_EQ(h.get(hdr::slotsUsed), c.slotsUsed) << c.rdOffset << " " << c.highWater;
    EXPECT_EQ(h.get(hdr::highWaterSlot), c.highWaterAfter) << c.rdOffset << " " << c.highWater;
  }
}

TEST(FinishedHeader, TheDatabaseNameAndOkWithAMatchingSum) {
  engine::PeriodHeader used = UsedHeader();
  used.put(hdr::BaseVer, 85);
  const engine::PeriodHeader h = kelv::FinishedHeader(used);
  EXPECT_EQ(h.get(hdr::dbName), "vr4-05.26 ");
  EXPECT_EQ(h.get(hdr::StateWord), "O.K.");
  EXPECT_TRUE(h.sumMatches());
  // The header passed in still has a sum that does not match, so the match in the result comes
  // from FinishedHeader working on its own copy.
  EXPECT_FALSE(used.sumMatches());
  // Only bytes 0 to 3 and 218 to 223 may differ. The name needs no more than its first four
  // characters changed, since the period stays.
  EXPECT_TRUE(std::equal(h.bytes.begin() + 4, h.bytes.begin() + 218, used.bytes.begin() + 4));
  EXPECT_TRUE(std::equal(h.bytes.begin() + 224, h.bytes.end(), used.bytes.begin() + 224));
}

TEST(RepairTexts, PhasesNoticesAndTheirWidths) {
  EXPECT_EQ(kelv::PhaseText(kelv::Phase::Preparation), "Подготовка на временните файлове"_cp.str());
  EXPECT_EQ(kelv::PhaseText(kelv::Phase::Salvage), "Извличане на \"читавите\" записи"_cp.str());
  // Sizes are counted in cp1251, one byte for each Cyrillic letter; the same text in UTF-8 would
  // be longer.
  EXPECT_EQ(kelv::PhaseText(kelv::Phase::Salvage).size(), 30u);
  EXPECT_EQ(kelv::PhaseText(kelv::Phase::Rebuild), "Изграждане на новата база"_cp.str());
  EXPECT_EQ(kelv::PhaseText(kelv::Phase::Reload), "Зареждане на спасените записи"_cp.str());
  EXPECT_EQ(kelv::PhaseText(kelv::Phase::Final), "Заключителна фаза"_cp.str());
  // The finished phase is a single blank, not an empty string.
  EXPECT_EQ(kelv::PhaseText(kelv::Phase::Done), " ");
  EXPECT_EQ(kelv::WarningText().size(), 144u);
  EXPECT_EQ(kelv::WarningText().substr(0, 20), " В н и м а н и е !  "_cp.str());
  EXPECT_EQ(kelv::SuccessText(), "\rПроцедурата е успешна."_cp.str());
  EXPECT_EQ(kelv::FailureText().size(), 150u);
  // The text has no line breaks of its own: 150 characters are cut into 5 lines of 30, joined by
  // "\r\n" with none after the last. One character too many or too few in a line would shift all
  // the lines after it, so the padding blanks count.
  EXPECT_EQ(engine::joinMessageLines(5, 30, kelv::FailureText()),
            "       В н и м а н и е !      \r\n"
            " Не мога да оправя повредените\r\n"
            " данни.  Запишете последните  \r\n"
            " архивирани данни и повторете \r\n"
            " последните операции.         "_cp.str());
}

}  // namespace
}  // namespace kelv_test
