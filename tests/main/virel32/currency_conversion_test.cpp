// The conversion of a database from leva into euro: the amounts of a person,
// the whole sample database converted through the main program's command,
// the refusal while another user works, and a crash at any point of the
// conversion leaving either the database in leva or the whole one in euro.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "main/virel32/archive/currency_conversion.h"
#include "main/virel32/commands.h"
#include "platform/kit/kit.h"
#include "platform/os/cp1251.h"
#include "platform/os/io_status.h"
#include "platform/os/share_file.h"
#include "settings_editor_fixture.h"
#include "shared/dialogs/message_dialogs.h"
#include "shared/engine/check_database.h"
#include "shared/engine/data_record.h"
#include "shared/record_io/settings_io.h"
#include "shared/records/parameters_record.h"
#include "support/forked_user.h"
#include "support/other_user.h"
#include "virel32_fixture.h"

namespace virel32_test {

using testing_support::OtherUser;

namespace {

// The rate 1.95583 as single precision holds it, widened to double. The expected amounts are
// compared exactly, and 1000 divided by a double 1.95583 would already differ in the sixth
// decimal: 511.291881 instead of 511.291887.
constexpr double kRate = 1.9558299779891968;

TEST(EuroAmounts, DividedByTheRateWithoutRoundingAndBounded) {
  const struct {
    double leva, euro;
  } amounts[] = {
      {1000.0, 511.29188695026926},       {2414.56, 1234.5449385546422},
      {0.01, 0.005112918869502692},        // half a cent stays half a cent
      {0.00977915, 0.005000000056269726},  // just above half a cent, not rounded up
      {977.915, 500.00000562697255},      {0.0, 0.0},
  };
  for (const auto& a : amounts) {
    records::RecordImage image{};
    records::PersonRecord person(image);
    person.setMonthlySalary(a.leva);
    person.setSecondAmount(a.leva);
    person.setMaximumInsurableIncome(2.0);  // far below the bound either way
    person.setMinimumInsurableIncome(5000.0);
    virel32::ConvertPersonToEuro(person, kRate);
    // Exact equality is what shows that nothing is rounded: 0.00977915 leva has to become
    // 0.005000000056 and not 0.01.
    EXPECT_EQ(person.monthlySalary(), a.euro) << a.leva;
    EXPECT_EQ(person.secondAmount(), a.euro) << a.leva;
  }
  // Rows on both sides of the limits. 4140 leva would be about 2116.75 and is cut to 2111.64,
  // while 4130 gives 2111.6355 and passes; 1213 would be about 620.197 and is raised to 620.20, as
  // zero is. The last row lies inside both limits and gives plain quotients. The limits are
  // single-precision values, hence digits such as 2111.639892578125.
  const struct {
    double maxLeva, maxEuro, minLeva, minEuro;
  } bounds[] = {
      {4140, 2111.639892578125, 0, 620.2000122070312},
      {4130, 2111.635493104612, 1213, 620.2000122070312},
      {3000, 1533.8756608508077, 1500, 766.9378304254038},
  };
  for (const auto& b : bounds) {
    records::RecordImage image{};
    records::PersonRecord person(image);
    person.setMaximumInsurableIncome(b.maxLeva);
    person.setMinimumInsurableIncome(b.minLeva);
    virel32::ConvertPersonToEuro(person, kRate);
    EXPECT_EQ(person.maximumInsurableIncome(), b.maxEuro) << b.maxLeva;
    EXPECT_EQ(person.minimumInsurableIncome(), b.minEuro) << b.minLeva;
  }
}

// Reads the file itself, past the engine, so the tests compare what was really written. The loop
// ends at the first read that cannot fill a block: a short tail is dropped, and a file that cannot
// be opened gives an empty list.
std::vector<engine::Block> fileRecords(const std::string& path) {
  std::vector<engine::Block> blocks;
  std::ifstream in(path, std::ios::binary);
  engine::Block block{};
  while (in.read(reinterpret_cast<char*>(block.data()), block.size())) blocks.push_back(block);
  return blocks;
}

// Record number -> image of every data record of the file, by class.
std::map<int, engine::Block> dataRecords(const std::string& path, int recordClass) {
  // Keyed by record number, so two snapshots are equal even when the same records lie in other
  // places of the file.
  std::map<int, engine::Block> found;
  const engine::PeriodHeader h = ReadHeader(path);
  const auto blocks = fileRecords(path);
  // Data slots are the file records whose class and number are those of a
  // record of the database; checkDatabase holds that they are unique.
  for (const engine::Block& b : blocks) {
    const int number = engine::recordNumber(b);
    // Numbers outside the header's key range are skipped. The first block is left out by comparing
    // contents, since its bytes could by chance pass for a record of the class.
    if (engine::recordClass(b) == recordClass && number >= h.get(engine::hdr::MinKey) &&
        number <= h.get(engine::hdr::MaxKey) && b != blocks[0])
      found[number] = b;
  }
  return found;
}

class Conversion : public SingleUserCommandTest {
 protected:
  void SetUp() override {
    // Project number 1025 goes with a database in leva; the tests expect 1026 after a conversion.
    // The sum is stored after the change because it has to match the new contents of the header.
    changeHeader([](engine::PeriodHeader& h) {
      h.put(engine::hdr::Project, 1025);
      h.storeSum();
    });
    SingleUserCommandTest::SetUp();
    program.settingsUnlocked = true;
  }
  // Goes through the command number, so the question, the messages and the posted event are tested
  // too. The answers have to be queued in view before the call.
  void convert() { dispatch(53063); }
};

TEST_F(Conversion, EveryPersonAmountAndBothParametersBecomeEuro) {
  const auto personsBefore = dataRecords(databasePath(), 1);
  const auto monthsBefore = dataRecords(databasePath(), 2);
  ASSERT_GE(personsBefore.size(), 10u);
  ASSERT_FALSE(monthsBefore.empty());

  view.button(1);                // "Да"
  view.answer(kit::Answer::Ok);  // the repair program comes next
  convert();

  EXPECT_TRUE(engine.isOpen());
  EXPECT_FALSE(program.exitFlag);
  EXPECT_EQ(engine.period().currencyIndex(), dates::kCurrencyEur);
  EXPECT_EQ(engine.programId(), "Vr32  ");
  // The command leaves a menu event for the repair program in the queue; the test takes it out
  // here.
  const kit::Event next = kit::waitEvent();
  EXPECT_EQ(next.type, kit::MenuSelect);
  EXPECT_EQ(next.value1, 53021);
  ASSERT_EQ(messageTexts().size(), 1u);
  EXPECT_EQ(messageTexts()[0], "Ще стартирам АвтоТЕСТ ! Моля натиснете \"ОК\" и изчакайте");

  // Closed first, so that the checks below read a file the engine no longer works on.
  engine.EndP().ignore();
  EXPECT_EQ(engine::checkDatabase(databasePath()), std::vector<std::string>{});
  const engine::PeriodHeader h = header();
  EXPECT_EQ(h.get(engine::hdr::Project), 1026);
  EXPECT_TRUE(h.sumMatches());
  EXPECT_FALSE(std::filesystem::exists(data(virel32::kConversionFolder)));

  const auto personsAfter = dataRecords(databasePath(), 1);
  ASSERT_EQ(personsAfter.size(), personsBefore.size());
  // number and before are copies, so the zeroing further down leaves personsBefore as it was.
  for (auto [number, before] : personsBefore) {
    engine::Block after = personsAfter.at(number);
    records::PersonRecord was(before), is(after);
    EXPECT_EQ(is.monthlySalary(), was.monthlySalary() / kRate) << number;
    EXPECT_EQ(is.secondAmount(), was.secondAmount() / kRate) << number;
    // The quotient comes first and the limit second. In the other order 4140 leva would be cut to
    // 2111.64 and then divided, ending near 1079.66.
    EXPECT_EQ(is.maximumInsurableIncome(), std::min(was.maximumInsurableIncome() / kRate, 2111.639892578125)) << number;
    EXPECT_EQ(is.minimumInsurableIncome(), std::max(was.minimumInsurableIncome() / kRate, 620.2000122070312)) << number;
    // Nothing else of the person changes.
    namespace field = records::person_field;
    for (const records::FieldLayout* f : {&field::monthlySalary, &field::secondAmount, &field::minimumInsurableIncome,
                                          &field::maximumInsurableIncome}) {
      // was and is are views over before and after, so this clears the four converted fields in
      // the blocks themselves. Whatever still differs in the comparison below is a change outside
      // those fields.
      was.putZeros(*f);
      is.putZeros(*f);
    }
    EXPECT_EQ(after, before) << number;
  }
  // The months have to come out byte for byte as they were: the conversion covers the persons and
  // the settings.
  EXPECT_EQ(dataRecords(databasePath(), 2), monthsBefore);

  ASSERT_TRUE(engine.Defin(program.open).ok());
  // A database in euro is not converted again; nothing is asked, the user
  // is told why.
  const auto converted = fileRecords(databasePath());
  view.answer(kit::Answer::Ok);
  virel32::DispatchCommand(program, 53063);
  EXPECT_EQ(view.remaining(), 0u);
  ASSERT_EQ(messageTexts().size(), 2u);
  EXPECT_EQ(messageTexts()[1], "Данните на този период вече са в EUR - не се преобразуват повторно.");
  // Compares whole blocks, the header included, so a second division of the amounts or a rewritten
  // header would show.
  EXPECT_EQ(fileRecords(databasePath()), converted);
  EXPECT_TRUE(record_io::LoadSettingsRecords(engine, settings).ok());
  const records::ParametersRecord parameters(settings.parameters);
  // The stored amounts are single precision. 275.33f widened to double is not the double 275.33,
  // so the expected value has to take the same way.
  EXPECT_EQ(parameters.halfMinimumIncome(), static_cast<double>(275.33f));
  EXPECT_EQ(parameters.disabilityReliefAmount(), static_cast<double>(337.45f));
}

TEST_F(Conversion, NoChangesNothingAndRepairIsNotStarted) {
  const auto before = fileRecords(databasePath());
  view.button(2);  // "Не"
  convert();
  engine.EndP().ignore();
  EXPECT_EQ(fileRecords(databasePath()).size(), before.size());
  EXPECT_EQ(header().get(engine::hdr::Project), 1025);
  // The repair program is announced by a message, so an empty list shows that the command ended at
  // the question.
  EXPECT_TRUE(messageTexts().empty());
}

TEST_F(Conversion, RefusedWhileAnotherUserWorks) {
  // Stays connected until the end of the test, and so during the whole command. Without a real
  // connection the refusal would have no cause, hence the assertion after it.
  OtherUser other(dataDir.path(), kDatabaseField);
  ASSERT_TRUE(other.connected());
  const auto personsBefore = dataRecords(databasePath(), 1);
  view.button(1);
  view.answer(kit::Answer::Ok);
  convert();
  // The one message is the refusal; no announcement of the repair program follows it, unlike in
  // the lock file test below.
  ASSERT_EQ(messageTexts().size(), 1u);
  EXPECT_EQ(messageTexts()[0], "Тази дейност е достъпна, когато е включен само един потребител");
  EXPECT_EQ(header().get(engine::hdr::Project), 1025);
  EXPECT_EQ(dataRecords(databasePath(), 1), personsBefore);
  EXPECT_TRUE(engine.isOpen());
}

// "vr4.tmp" that cannot be held, because another program holds it or for any
// other reason (a link in its place is never followed): nothing is converted,
// the clerk is told why and that the amounts stay in leva, and the repair
// program still comes next.
TEST_F(Conversion, WithoutTheSystemLockFileNothingIsConvertedAndTheClerkIsTold) {
  const std::string path = data("vr4.tmp");
  const std::string restricted = " Временно е ограничен достъпът до системата.";
  const std::string notConverted = "Данните остават в BGN - не са преобразувани в EUR.";
  const std::string lockFile = readFile(path);
  const auto personsBefore = dataRecords(databasePath(), 1);
  {
    SCOPED_TRACE("held by another program");
    // The file is held by a separate process. held is static so that it outlives the function
    // reporting the open status; a local one would be gone before the conversion starts.
    testing_support::ForkedUser holder([path] {
      static os::ShareFile held;
      return std::vector<int>{held.open(path, os::OpenStatus::Old, os::Sharing::DenyReadWrite)};
    });
    ASSERT_EQ(holder.reported(), std::vector<int>{os::kIoOk});
    view.button(1);
    // Two answers for each part: one for the reason, one for the announcement of the repair
    // program. The message indexes therefore run 0 and 1, 2 and 3, 4 and 5 over the three parts.
    view.answer(kit::Answer::Ok).answer(kit::Answer::Ok);
    convert();
    ASSERT_EQ(messageTexts().size(), 2u);
    EXPECT_EQ(messageTexts()[0], restricted + "\r\n" + notConverted);
    EXPECT_EQ(view.messageBoxes()[0].request.icon, kit::Icon::Information);
    EXPECT_EQ(messageTexts()[1], "Ще стартирам АвтоТЕСТ ! Моля натиснете \"ОК\" и изчакайте");
    EXPECT_EQ(holder.finish(), 0);
  }
  {
    SCOPED_TRACE("missing");
    std::filesystem::remove(path);
    view.button(1);
    view.answer(kit::Answer::Ok).answer(kit::Answer::Ok);
    convert();
    ASSERT_EQ(messageTexts().size(), 4u);
    const std::string named = messageTexts()[2];
    // This expected text comes from the program's own function, so the searches below check its
    // wording separately: the path, the word for a missing file and the note on leva are in it,
    // the wording for a held file is not.
    EXPECT_EQ(named, cp1251::toUtf8(virel32::NotConvertedText(path, os::kIoNotFound)));
    EXPECT_NE(named.find(path), std::string::npos) << named;
    EXPECT_NE(named.find("липсва"), std::string::npos) << named;
    EXPECT_NE(named.find(notConverted), std::string::npos) << named;
    EXPECT_EQ(named.find("ограничен"), std::string::npos) << named;
    EXPECT_EQ(view.messageBoxes()[2].request.icon, kit::Icon::Stop);
    EXPECT_FALSE(std::filesystem::exists(path));
    testing_support::writeFile(path, lockFile);
  }
  {
    SCOPED_TRACE("a link to another firm's file in its place");
    testing_support::TempDir otherFirm;
    const std::string theirs = otherFirm.file("vr4.tmp");
    testing_support::writeFile(theirs, lockFile);
    std::filesystem::remove(path);
    std::filesystem::create_symlink(theirs, path);
    view.button(1);
    view.answer(kit::Answer::Ok).answer(kit::Answer::Ok);
    convert();
    ASSERT_EQ(messageTexts().size(), 6u);
    EXPECT_EQ(messageTexts()[4], cp1251::toUtf8(virel32::NotConvertedText(path, os::kIoIsLink)));
    EXPECT_EQ(view.messageBoxes()[4].request.icon, kit::Icon::Stop);
    EXPECT_TRUE(std::filesystem::is_symlink(path));
    EXPECT_EQ(readFile(theirs), lockFile);
    // The link goes first, so that the write makes a plain file here and cannot land in the other
    // firm's file.
    std::filesystem::remove(path);
    testing_support::writeFile(path, lockFile);
  }
  // One event was posted in each part and none was taken out until now, so three are waiting.
  for (int pass = 0; pass < 3; ++pass) {
    const kit::Event next = kit::waitEvent();
    EXPECT_EQ(next.type, kit::MenuSelect);
    EXPECT_EQ(next.value1, 53021);
  }
  EXPECT_TRUE(engine.isOpen());
  EXPECT_FALSE(program.exitFlag);
  EXPECT_EQ(engine.period().currencyIndex(), dates::kCurrencyBgn);
  EXPECT_EQ(header().get(engine::hdr::Project), 1025);
  EXPECT_EQ(dataRecords(databasePath(), 1), personsBefore);
}

// A process converting the closed database is killed at a growing delay:
// each time the database is either untouched or wholly converted, and the
// next conversion goes through.
TEST_F(Conversion, AKilledConversionLeavesLevaOrTheWholeEuroDatabase) {
  engine.EndP().ignore();
  const std::vector<engine::Block> original = fileRecords(databasePath());
  const std::string folder = dataDir.path();
  {
    // A run without a kill shows that the conversion itself succeeds here; otherwise the loop
    // below could not tell a crash from a plain failure. The rename puts the leva database back
    // over the converted one.
    int cause = 0;
    const std::string backup = data("backup");
    std::filesystem::copy_file(databasePath(), backup);
    ASSERT_EQ(virel32::ConvertDatabaseFileToEuro(folder, kDatabaseField, 1, cause), 0) << cause;
    std::filesystem::rename(backup, databasePath());
  }
  bool sawLeva = false, sawEuro = false;
  // The delay in microseconds grows by half, 100, 150, 225, 337 and so on up to 8 seconds. Short
  // delays are meant to hit the leva state and long ones the euro state; the loop ends once both
  // were seen.
  for (int delay = 100; delay <= 8000000 && !(sawLeva && sawEuro); delay = delay * 3 / 2) {
    const std::string backup = data("backup");
    std::filesystem::copy_file(databasePath(), backup, std::filesystem::copy_options::overwrite_existing);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child leaves through _exit, which skips the exit handlers and the output buffers
    // inherited from the test process.
    if (child == 0) {
      int cause = 0;
      ::_exit(virel32::ConvertDatabaseFileToEuro(folder, kDatabaseField, 1, cause));
    }
    ::usleep(static_cast<useconds_t>(delay));
    ::kill(child, SIGKILL);
    // Waiting after the kill keeps the process id taken until then, so a child that has already
    // finished does not expose another process to the signal. It also makes sure the child is gone
    // before the file is read.
    int status = 0;
    ::waitpid(child, &status, 0);
    const engine::PeriodHeader h = header();
    // The project number in the header decides which state to expect. A file still marked 1025 has
    // to equal the original block for block, so a partly converted one fails.
    if (h.get(engine::hdr::Project) == 1026) {
      sawEuro = true;
      EXPECT_EQ(engine::checkDatabase(databasePath()), std::vector<std::string>{}) << delay;
      EXPECT_NE(fileRecords(databasePath()), original) << delay;
    } else {
      sawLeva = true;
      EXPECT_EQ(fileRecords(databasePath()), original) << delay;
    }
    // Puts leva back for the next round. What a killed run may have left in the conversion folder
    // is not cleared, so the next conversion has to cope with it.
    std::filesystem::rename(backup, databasePath());
  }
  EXPECT_TRUE(sawLeva);
  EXPECT_TRUE(sawEuro);
  // The last kill was not followed by a clean-up either: this run has to succeed over any
  // leftovers and remove the folder.
  int cause = 0;
  EXPECT_EQ(virel32::ConvertDatabaseFileToEuro(folder, kDatabaseField, 1, cause), 0);
  EXPECT_EQ(header().get(engine::hdr::Project), 1026);
  EXPECT_FALSE(std::filesystem::exists(data(virel32::kConversionFolder)));
}

}  // namespace
}  // namespace virel32_test
