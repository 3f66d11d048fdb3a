/*
 * Moves the five settings records between their images in memory and the database file, and
 * compares the bytes on both sides. The file is also read and prepared through a RecordFile of
 * 512-byte records, past the engine, so that an error made alike in writing and loading would
 * still show. SetUp creates the database, takes the record numbers from its header and fills the
 * settings' file records with a marker byte. The later tests cut the file short or change the
 * engine's header to see how loads and writes stop.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/os/io_status.h"
#include "platform/os/share_file.h"
#include "shared/dialogs/message_dialogs.h"
#include "shared/engine/check_database.h"
#include "shared/engine/engine_test_access.h"
#include "shared/engine/new_database.h"
#include "shared/record_io/settings_io.h"
#include "support/message_hook.h"
#include "support/open_as_main_program.h"
#include "support/temp_dir.h"

namespace {

using records::SettingsImages;
using records::SettingsRecords;

// Not zero, so a write that padded the last file record with zeros would be noticed.
constexpr std::uint8_t kDiskTail = 0xEE;

// Every byte of every record distinct from its neighbours and from the same
// offset of the other records, so a byte moved, dropped or taken from the
// wrong record shows.
template <std::size_t N>
void fillPattern(std::array<std::uint8_t, N>& image, int seed) {
  // Neighbouring bytes differ by 31, and the same offset in the next seed's record by 17. The i /
  // 251 term keeps the pattern from repeating every 251 bytes: with seed 1, byte 0 is 17 and byte
  // 251 is 18.
  for (std::size_t i = 0; i < N; ++i)
    image[i] = static_cast<std::uint8_t>((i * 31 + static_cast<std::size_t>(seed) * 17 + i / 251) % 251);
}

// The pattern with named sentinels at the edges of the arrays and blocks.
SettingsImages sentinelSettings() {
  SettingsImages s{};
  fillPattern(s.payItemTables, 1);
  fillPattern(s.parameters, 2);
  fillPattern(s.bankTable, 3);
  fillPattern(s.taxTable, 4);
  fillPattern(s.companyData, 5);
  // A view of s, so the setters below write into the image that is returned. They come after the
  // patterns, which would otherwise overwrite them.
  SettingsRecords v(s);
  v.payItemTables.setName(records::PayItemList::Accruals, 1, "FIRST NAME");
  v.payItemTables.setSpareName(10, "LAST SPARE");
  v.payItemTables.setKeepForNextMonth(51, -51);
  v.payItemTables.setCalcMethod(1, 12);
  v.payItemTables.setAccrualTarget(1, 1, 0x1111);
  v.payItemTables.setAccrualTarget(28, 5, 0x2222);    // bytes 1712..1713
  v.payItemTables.setDeductionTarget(1, 1, 0x3333);   // byte 1714
  // The deduction targets take 23 * 5 * 2 = 230 bytes from 1714, so this one fills bytes
  // 1942..1943 and ends exactly at the record's length of 1944.
  v.payItemTables.setDeductionTarget(23, 5, 0x4444);  // the block's last two bytes, in its fourth file record
  v.parameters.setHighRateFlag(-7);
  v.parameters.setYearText(16, "2029YY");
  v.parameters.setPeriodMonth(0x5555);  // +348, the last field
  v.bankTable.setBankName(1, "FIRST BANK");
  v.bankTable.setExportFileName(8, "LASTFILE.TXT");  // ends at 495
  v.taxTable.setBracketBase(1, -1.5);
  v.taxTable.setBracketRate(15, 99.5f);  // ends at 307
  v.companyData.setText(records::company_field::bulstat, "BULSTAT");
  v.companyData.setText(records::company_field::origin, "ORIGIN AT 480..499");
  return s;
}

// A new database whose settings records' file records hold kDiskTail after
// each record's own bytes; an engine connected to it.
class SettingsFile : public ::testing::Test {
 protected:
  void SetUp() override {
    testing_support::hookMessageBoxes(
        [](std::string_view, std::string_view, kit::Buttons, kit::Icon, int) { return kit::Answer::Ok; });
    engine::NewDatabase layout;
    layout.databaseName = "vr4-05.26";
    layout.maxKey = 3000;
    path = dir.file(layout.databaseName);
    ASSERT_EQ(engine::createPeriodDatabase(path, layout), 0);
    ASSERT_TRUE(testing_support::OpenAsMainProgram(db, dir.path(), "vr4-05.26 ", 3).ok());
    // The positions come from the header and so are known only once the database is open.
    at = record_io::SettingsRecordNumbersOf(db.header());
    os::RecordFile raw;
    // The engine already has this file open, so it is opened here without denying others access.
    ASSERT_EQ(raw.open(path, 512, os::OpenStatus::Old, os::Sharing::DenyNone), 0);
    engine::Block tail;
    tail.fill(kDiskTail);
    // Eight file records in all: the pay-item tables take four in a row, the other four settings
    // records one each.
    for (int r : {at.payItemTables, at.payItemTables + 1, at.payItemTables + 2, at.payItemTables + 3, at.parameters,
                  at.bankTable, at.taxTable, at.companyData})
      ASSERT_EQ(raw.write(r, tail.data(), tail.size()), 0);
  }
  void TearDown() override {
    if (db.isOpen()) db.EndP().ignore();
    testing_support::hookMessageBoxes({});
  }

  // A length above 512 runs on into the records that follow, as the 2048 bytes read for the
  // pay-item tables do.
  std::vector<std::uint8_t> fileBytes(int record, std::size_t bytes) {
    std::vector<std::uint8_t> out(bytes);
    os::RecordFile raw;
    raw.open(path, 512, os::OpenStatus::Old, os::Sharing::DenyNone);
    raw.read(record, out.data(), out.size());
    return out;
  }

  testing_support::TempDir dir;
  std::string path;
  engine::RecordEngine db;
  records::SettingsRecordNumbers at{};
};

template <std::size_t N>
std::vector<std::uint8_t> head(const std::array<std::uint8_t, N>& image, std::size_t length) {
  // Cuts an image down to the record's own bytes, since the array can be longer than the record.
  // The length must not exceed the array's size.
  return {image.begin(), image.begin() + static_cast<std::ptrdiff_t>(length)};
}

TEST_F(SettingsFile, EveryRecordGoesToDiskAndBackByteForByte) {
  const SettingsImages written = sentinelSettings();
  ASSERT_TRUE(record_io::WriteSettingsRecords(db, written).ok());

  // On disk: the record's own bytes, and the rest of its last file record untouched.
  struct OnDisk {
    int record;
    std::vector<std::uint8_t> image;
    // How many 512-byte file records the settings record occupies; 1944 bytes need four, with 104
    // bytes of the last left over.
    std::size_t files;
  };
  const OnDisk records[] = {
      {at.payItemTables, head(written.payItemTables, 1944), 4}, {at.parameters, head(written.parameters, 350), 1},
      {at.bankTable, head(written.bankTable, 496), 1},          {at.taxTable, head(written.taxTable, 308), 1},
      {at.companyData, head(written.companyData, 500), 1},
  };
  for (const OnDisk& r : records) {
    SCOPED_TRACE(r.record);
    // Whole file records are read, so that the bytes after the record's end can be checked as
    // well.
    const std::vector<std::uint8_t> disk = fileBytes(r.record, 512 * r.files);
    EXPECT_TRUE(std::equal(r.image.begin(), r.image.end(), disk.begin()));
    EXPECT_TRUE(std::all_of(disk.begin() + static_cast<std::ptrdiff_t>(r.image.size()), disk.end(),
                            [](std::uint8_t b) { return b == kDiskTail; }));
  }
  // The fourth file record of the pay-item tables holds their last 408 bytes.
  const std::vector<std::uint8_t> fourth = fileBytes(at.payItemTables + 3, 512);
  EXPECT_TRUE(std::equal(written.payItemTables.begin() + 3 * records::kFileRecordBytes,
                         written.payItemTables.begin() + records::PayItemTables::kLength, fourth.begin()));
  // Offset 1942 of the tables less the 3 * 512 = 1536 bytes of the first three file records gives
  // 406; the marker begins right after the value, at 408.
  EXPECT_EQ(fourth[406], 0x44);
  EXPECT_EQ(fourth[407], 0x44);
  EXPECT_EQ(fourth[408], kDiskTail);

  SettingsImages loaded{};
  ASSERT_TRUE(record_io::LoadSettingsRecords(db, loaded).ok());
  EXPECT_EQ(head(loaded.payItemTables, 1944), head(written.payItemTables, 1944));
  EXPECT_EQ(head(loaded.parameters, 350), head(written.parameters, 350));
  EXPECT_EQ(head(loaded.bankTable, 496), head(written.bankTable, 496));
  EXPECT_EQ(head(loaded.taxTable, 308), head(written.taxTable, 308));
  EXPECT_EQ(head(loaded.companyData, 500), head(written.companyData, 500));

  const SettingsRecords v(loaded);
  // Texts come back padded with blanks to the width of their field, 15 characters here. The
  // 12-character export file name fills its field and gets none.
  EXPECT_EQ(v.payItemTables.name(records::PayItemList::Accruals, 1), "FIRST NAME     ");
  EXPECT_EQ(v.payItemTables.spareName(10), "LAST SPARE     ");
  EXPECT_EQ(v.payItemTables.keepForNextMonth(51), -51);
  EXPECT_EQ(v.payItemTables.calcMethod(1), 12);
  EXPECT_EQ(v.payItemTables.accrualTarget(1, 1), 0x1111);
  EXPECT_EQ(v.payItemTables.accrualTarget(28, 5), 0x2222);
  EXPECT_EQ(v.payItemTables.deductionTarget(1, 1), 0x3333);
  EXPECT_EQ(v.payItemTables.deductionTarget(23, 5), 0x4444);
  EXPECT_EQ(v.parameters.highRateFlag(), -7);
  EXPECT_EQ(v.parameters.yearText(16), "2029YY");
  EXPECT_EQ(v.parameters.periodMonth(), 0x5555);
  EXPECT_EQ(v.bankTable.exportFileName(8), "LASTFILE.TXT");
  EXPECT_EQ(v.taxTable.bracketBase(1), -1.5);
  // 99.5 has an exact float value, so comparing it with a double constant is sound.
  EXPECT_EQ(v.taxTable.bracketRate(15), 99.5);
  EXPECT_EQ(v.companyData.text(records::company_field::origin), "ORIGIN AT 480..499  ");
  // The load moved only the records' own bytes into memory as well.
  EXPECT_TRUE(std::all_of(loaded.parameters.begin() + records::ParametersRecord::kLength, loaded.parameters.end(),
                          [](std::uint8_t b) { return b == 0; }));

  db.EndP().ignore();
  EXPECT_EQ(engine::checkDatabase(path, {.closed = true}), std::vector<std::string>{});
}

TEST_F(SettingsFile, AFailingReadStopsTheLoadWithWhatWasReadSoFar) {
  // The tax table is the file's last record: cut it off.
  std::filesystem::resize_file(path, static_cast<std::uintmax_t>(at.taxTable - 1) * 512);
  const SettingsImages written = sentinelSettings();
  // The records are written one by one to leave out the tax table, whose record has to stay
  // missing for the load to fail.
  ASSERT_TRUE(record_io::WritePayItemTables(db, written).ok());
  ASSERT_TRUE(record_io::WriteParametersRecord(db, written).ok());
  ASSERT_TRUE(record_io::WriteCompanyDataRecord(db, written).ok());

  SettingsImages loaded{};
  // The pattern would put 85 in byte 0 of the company data, so 0x77, which is 119, still standing
  // there means that the load never reached this record.
  loaded.companyData.fill(0x77);
  const engine::Status load = record_io::LoadSettingsRecords(db, loaded);
  EXPECT_TRUE(load.refused());
  EXPECT_EQ(load.cause(), os::kIoShortRead);
  // Pay-item tables and parameters are loaded before the tax table, so they are complete although
  // the load as a whole was refused.
  EXPECT_EQ(head(loaded.payItemTables, 1944), head(written.payItemTables, 1944));
  EXPECT_EQ(head(loaded.parameters, 350), head(written.parameters, 350));
  EXPECT_EQ(loaded.companyData[0], 0x77);  // after the failing read: not loaded
}

TEST_F(SettingsFile, ADamagedHeaderCannotSteerASettingsWriteIntoTheEngineBlocks) {
  // Read before the header is changed, to have the block's original bytes for the comparison at
  // the end.
  const engine::Block addressBlock = [&] {
    engine::Block b{};
    os::RecordFile raw;
    raw.open(path, 512, os::OpenStatus::Old, os::Sharing::DenyNone);
    raw.read(db.layout().atOffset, b.data(), b.size());
    return b;
  }();
  // The header now gives the address block's position as fzOffset, so a pay-item write that
  // followed it would overwrite that block. The engine must refuse the record number.
  engine::EngineTestAccess::header(db).put(engine::hdr::fzOffset, db.layout().atOffset);
  engine::EngineTestAccess::header(db).put(engine::hdr::settingsAnchor, db.layout().rdOffset + 5);
  const SettingsImages written = sentinelSettings();
  const engine::Status write = record_io::WritePayItemTables(db, written);
  EXPECT_TRUE(write.refused());
  EXPECT_EQ(write.cause(), os::kIoBadRecord);
  EXPECT_TRUE(record_io::WriteTaxTable(db, written).refused());  // would land in data slot 4
  // The block is read from the file again, because a refused status alone would not show that
  // nothing was written before the refusal.
  const std::vector<std::uint8_t> after = fileBytes(db.layout().atOffset, 512);
  EXPECT_TRUE(std::equal(addressBlock.begin(), addressBlock.end(), after.begin()));
}

}  // namespace
