/*
 * Checks how the print channel turns a sequence of calls into a user's report file and starts the
 * viewer on it. The plain layout functions are tested on their own first. The fixture then drives
 * whole reports: a set-up or page code opens the file, WriteLine adds lines, and Finish closes it
 * and starts the viewer. Tests read the file back and compare it with golden files or expected
 * bytes, along with the recorded viewer starts and messages. Later tests break a step, such as the
 * open, a write or the viewer, and check that the next report starts afresh.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>

#include "platform/os/cp1251.h"
#include "platform/os/io_calls.h"
#include "platform/os/system_reason.h"
#include "print_fixture.h"
#include "report_test.h"
#include "shared/dates/period.h"
#include "shared/dialogs/kit_reporter.h"
#include "shared/engine/engine_test_access.h"
#include "shared/engine/period_header.h"
#include "shared/print/print_channel.h"
#include "shared/print/viewer.h"
#include "shared/text/code_page.h"
#include "shared/text/field.h"
#include "support/in_folder.h"

namespace print_test {
namespace {

using namespace cp1251::literals;

// The firm name as the period header stores it: DOS Cyrillic, each byte
// with its top bit inverted.
std::string maskedFirmName(std::string_view win) {
  // Padding comes before the conversion, so the trailing blanks are converted and masked along
  // with the name.
  std::string dos = text::padRight(win, 20);
  text::WinToDosCyrillic(dos);
  // Inverting a bit twice restores it, so the function that unmasks a name also serves to mask it
  // here.
  return text::UnmaskFirmName(dos);
}

// An engine with the period of March 2026 and the firm of user slot 5,
// without a database file: the channel reads only these fields.
class ChannelTest : public ReportTest {
 protected:
  // The header and firm name are filled in before the two Format calls. The database name
  // "vr4-03.26 " is what gives the page headers their "март 2026 г.".
  ChannelTest() {
    engine::EngineTestAccess::header(engine).put(engine::hdr::dbName, "vr4-03.26 ");
    engine.setFirmName(maskedFirmName("ЕТ Зунта-Пловдив"_cp));
    engine::EngineTestAccess::actAsOpened(engine, {.userSlot = 5});
    engine.FormatTodayDate();
    engine.FormatPeriodText();
    channel.setFolder(dir.path());
  }

  // Reads the file afresh on each call. Reports of slot 5 in this folder share one name, so a test
  // that needs several must collect each before starting the next.
  std::string report() const { return readFile(dir.file("PRN05.kwy")); }
};

// A set-up line is ten bytes for each code: one blank, an eight-column field with the 0x12 bytes
// pushed to its right end, and a mark.
TEST(ReportLayout, SetUpLinesByWidthCode) {
  struct Case {
    int code;
    int dc2;
    char mark;
  };
  // Codes 5 to 12 give 13 minus the code as the number of 0x12 bytes: 5 gives 8, 10 gives 3, 12
  // gives 1. The other non-negative codes here give 1. A negative code counts like its positive
  // twin but ends in 0x7F instead of a blank.
  const Case cases[] = {{0, 1, ' '},     {1, 1, ' '},      {4, 1, ' '},      {5, 8, ' '},      {6, 7, ' '},
                        {9, 4, ' '},     {10, 3, ' '},     {11, 2, ' '},     {12, 1, ' '},     {13, 1, ' '},
                        {-5, 8, '\x7f'}, {-10, 3, '\x7f'}, {-11, 2, '\x7f'}, {-13, 1, '\x7f'}, {32767, 1, ' '}};
  for (const Case& c : cases) {
    const std::string line = print::SetUpLine(c.code);
    const std::string expected = " " + std::string(static_cast<std::size_t>(8 - c.dc2), ' ') +
                                 std::string(static_cast<std::size_t>(c.dc2), '\x12') + c.mark;
    EXPECT_EQ(line, expected) << "width code " << c.code;
  }
}

TEST(ReportLayout, PageHeaderWidthsAndNarrowing) {
  // Despite its name, this variable holds the period text; the firm passed below is the literal
  // "Firm".
  const std::string firm = dates::Period::OfMonth(1, 2026).monthYearText();
  EXPECT_EQ(firm, std::string("януари    2026 г."_cp));
  // Only the positive codes 11 and 12 narrow the header, to 72 and 62 columns; -11 and -12 keep
  // the full 78.
  const struct {
    int code;
    std::size_t width;
  } cases[] = {{0, 78}, {10, 78}, {-11, 78}, {-12, 78}, {11, 72}, {12, 62}};
  for (const auto& c : cases) {
    const print::PageHeader h = print::PageHeaderLines("Firm", firm, 7, "02.04.2026", print::HeaderGapsFor(c.code));
    EXPECT_EQ(h.first.size(), c.width) << c.code;
    EXPECT_EQ(h.second.size(), c.width) << c.code;
  }
  // The page number has three columns, so 1000 no longer fits and asterisks take its place.
  const print::PageHeader big = print::PageHeaderLines("Firm", firm, 1000, "02.04.2026", {});
  EXPECT_NE(big.first.find("стр.***"_cp), std::string::npos);
  // A month number past December yields blanks of the same ten columns that "януари" is padded to,
  // so the year after it would not shift.
  EXPECT_EQ(dates::MonthName(13), std::string(10, ' '));
}

// Slots 1 and 16 bound the usable range: 0 and 17 get an empty name, which the channel must refuse
// to open. The number is padded to two digits.
TEST(ReportLayout, FileNamesCarryTheSlot) {
  EXPECT_EQ(print::ReportFileName(5), "PRN05.kwy");
  EXPECT_EQ(print::CompanionFileName(16), "PRN16.kod");
  EXPECT_EQ(print::ReportFileName(0), "");
  EXPECT_EQ(print::ReportFileName(17), "");
}

TEST_F(ChannelTest, SetUpLineOfEveryWidthCodeAgainstTheGoldenFile) {
  // Each report holds only its set-up line; the golden file holds them one
  // after the other.
  std::string all;
  // The report has to be read inside the loop, because the next set-up replaces the same
  // PRN05.kwy.
  for (int code : {0, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, -5, -10, -11, -12, -13}) {
    channel.setPrintWidthCode(code);
    ASSERT_TRUE(channel.PrintChannel(print::ChannelCode::SetUpOnly).ok());
    ASSERT_TRUE(channel.PrintChannel(print::ChannelCode::Finish).ok());
    all += report();
  }
  expectGolden(all, "set_up_lines.kwy");
}

TEST_F(ChannelTest, TwoPageReportWithHeadersAgainstTheGoldenFile) {
  channel.setPrintWidthCode(10);
  ASSERT_TRUE(channel.PrintChannel(print::ChannelCode::FirstPage).ok());
  // The counter holds the number the next header will print, so it is already 2 once page 1 has
  // been started.
  EXPECT_EQ(channel.pageCounter(), 2);
  ASSERT_TRUE(channel.WriteLine(" Първа страница, ред 1"_cp).ok());
  ASSERT_TRUE(channel.WriteLine(" Първа страница, ред 2"_cp).ok());
  ASSERT_TRUE(channel.PrintChannel(print::ChannelCode::NextPage).ok());
  ASSERT_TRUE(channel.WriteLine(" Втора страница"_cp).ok());
  ASSERT_TRUE(channel.PrintChannel(print::ChannelCode::Finish).ok());
  expectGolden(report(), "two_page_report.kwy");
  const std::string bytes = report();
  // The page number is right-aligned in three columns, hence the two blanks before a single digit.
  EXPECT_NE(bytes.find("стр.  1"_cp), std::string::npos);
  EXPECT_NE(bytes.find("стр.  2"_cp), std::string::npos);
  EXPECT_NE(bytes.find("ЕТ Зунта-Пловдив"_cp), std::string::npos);
  EXPECT_NE(bytes.find("март      2026 г."_cp), std::string::npos);
  EXPECT_NE(bytes.find("02.04.2026 г."_cp), std::string::npos);
}

TEST_F(ChannelTest, NarrowHeadersAndBarePageBreaksAgainstTheGoldenFile) {
  std::string all;
  for (int code : {11, 12}) {
    channel.setPrintWidthCode(code);
    ASSERT_TRUE(channel.PrintChannel(print::ChannelCode::FirstPage).ok());
    ASSERT_TRUE(channel.WriteLine("line").ok());
    ASSERT_TRUE(channel.PrintChannel(print::ChannelCode::BarePageBreak).ok());  // no header, same page number
    ASSERT_TRUE(channel.WriteLine("more").ok());
    ASSERT_TRUE(channel.PrintChannel(print::ChannelCode::NextPage).ok());
    ASSERT_TRUE(channel.PrintChannel(print::ChannelCode::Finish).ok());
    all += report();
  }
  channel.setPrintWidthCode(-10);
  ASSERT_TRUE(channel.PrintChannel(print::ChannelCode::SetUpAndPageBreak).ok());  // set-up and page break, no header
  ASSERT_TRUE(channel.PrintChannel(static_cast<print::ChannelCode>(-4)).ok());    // another set-up line
  ASSERT_TRUE(channel.PrintChannel(print::ChannelCode::FirstPage).ok());
  // FirstPage moves the counter on by one, so the two calls before it account for the other two
  // steps from 1 to 4, although the first of them printed no header.
  EXPECT_EQ(channel.pageCounter(), 4);
  ASSERT_TRUE(channel.PrintChannel(print::ChannelCode::Finish).ok());
  all += report();
  expectGolden(all, "narrow_headers_and_breaks.kwy");
}

TEST_F(ChannelTest, EveryReportStartsAtPageOneAndTheViewerGetsTheFinishedFile) {
  ASSERT_TRUE(channel.PrintChannel(print::ChannelCode::FirstPage).ok());
  ASSERT_TRUE(channel.PrintChannel(print::ChannelCode::NextPage).ok());
  ASSERT_TRUE(channel.PrintChannel(print::ChannelCode::Finish).ok());
  // Finish puts the counter back to 1 and forgets the set-up, which is what lets the same channel
  // object begin another report.
  EXPECT_EQ(channel.pageCounter(), 1);
  EXPECT_FALSE(channel.isSetUp());
  ASSERT_TRUE(channel.PrintChannel(print::ChannelCode::FirstPage).ok());
  ASSERT_TRUE(channel.WriteLine("second report").ok());
  ASSERT_TRUE(channel.PrintChannel(print::ChannelCode::Finish).ok());
  const std::string bytes = report();
  EXPECT_NE(bytes.find("стр.  1"_cp), std::string::npos);
  EXPECT_EQ(bytes.find("стр.  2"_cp), std::string::npos);  // the second report overwrote the first

  const std::string path = dir.file("PRN05.kwy");
  EXPECT_TRUE(std::filesystem::path(path).is_absolute());
  const std::vector<std::string> starts = viewer.starts();
  ASSERT_EQ(starts.size(), 2u);
  // One argument, the absolute path, and the file complete when it started.
  EXPECT_EQ(starts[1], "1|" + path + "|" + std::to_string(bytes.size()));
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_EQ(readFile(dir.file("PRN05.kod")), "");
}

TEST_F(ChannelTest, SetUpOnlyReportHoldsTheSetUpLine) {
  channel.setPrintWidthCode(10);
  ASSERT_TRUE(channel.PrintChannel(print::ChannelCode::SetUpOnly).ok());
  ASSERT_TRUE(channel.PrintChannel(print::ChannelCode::Finish).ok());
  // Code 10 gives one blank, 8 - 3 = 5 more, three 0x12 bytes and a blank mark; WriteLine's usual
  // CR LF ends the line.
  EXPECT_EQ(report(), " \x20\x20\x20\x20\x20\x12\x12\x12 \r\n");
}

// Finish without an earlier call still opens the files, so stale content of a previous report is
// not shown to the user.
TEST_F(ChannelTest, FinishAsFirstCallEmptiesBothOldFilesAndShowsTheEmptyReport) {
  std::ofstream(dir.file("PRN05.kwy")) << "old report";
  std::ofstream(dir.file("PRN05.kod")) << "old companion";
  ASSERT_TRUE(channel.PrintChannel(print::ChannelCode::Finish).ok());
  EXPECT_EQ(report(), "");
  EXPECT_EQ(readFile(dir.file("PRN05.kod")), "");
  ASSERT_EQ(viewer.starts().size(), 1u);
  EXPECT_EQ(viewer.starts()[0], "1|" + dir.file("PRN05.kwy") + "|0");
}

TEST_F(ChannelTest, PageNumbersBeyondThreeDigitsPrintAsAsterisks) {
  ASSERT_TRUE(channel.PrintChannel(print::ChannelCode::FirstPage).ok());
  // FirstPage printed page 1, so the loop prints 2 to 1000: 999 is the last number that fits and
  // 1000 the first that does not.
  for (int page = 2; page <= 1000; ++page) ASSERT_TRUE(channel.PrintChannel(print::ChannelCode::NextPage).ok());
  ASSERT_TRUE(channel.PrintChannel(print::ChannelCode::Finish).ok());
  const std::string bytes = report();
  EXPECT_NE(bytes.find("стр.999"_cp), std::string::npos);
  EXPECT_NE(bytes.find("стр.***"_cp), std::string::npos);
}

TEST_F(ChannelTest, AFailedOpenSetsThePrinterErrorAndTheNextReportStartsAfresh) {
  // The channel does not create a missing folder, so the open fails.
  channel.setFolder(dir.file("missing"));
  const engine::Status opened = channel.PrintChannel(print::ChannelCode::FirstPage);
  EXPECT_TRUE(opened.refused());
  EXPECT_EQ(opened.cause(), print::kPrinterError);
  EXPECT_FALSE(channel.isSetUp());
  // With no report open, a line is refused rather than silently dropped, so a caller that checks
  // only its writes still notices.
  EXPECT_TRUE(channel.WriteLine("nowhere").refused());

  channel.setFolder(dir.path());
  ASSERT_TRUE(channel.PrintChannel(print::ChannelCode::FirstPage).ok());
  const engine::Status finished = channel.PrintChannel(print::ChannelCode::Finish);
  ASSERT_TRUE(finished.ok());
  EXPECT_NE(report().find("стр.  1"_cp), std::string::npos);
  // The earlier printer error must not linger in the status of a later report that succeeded.
  EXPECT_EQ(finished.cause(), 0);
}

// A disk that fills while a report is written is told as a full disk, not as
// a printer to be seen to; the next report starts afresh once there is room.
TEST_F(ChannelTest, ADiskThatFillsMidReportIsToldAsAFullDisk) {
  // The reporter is attached so that ReportDbError below shows a message the fixture can record.
  engine::EngineTestAccess::actAsOpened(engine, {.userSlot = 5, .reporter = &dialogs::kitReporter()});
  ASSERT_TRUE(channel.PrintChannel(print::ChannelCode::FirstPage).ok());
  // Armed only after FirstPage has succeeded, and counted from the writes made so far, so the next
  // write to come is the one that fails.
  os::io::failCall(os::io::callsMade(os::io::Call::Write) + 1, ENOSPC, os::io::Call::Write);
  // The loop below relies on a default status being ok; otherwise no line would be written.
  engine::Status failed;
  // The writes go to the file in pieces; at the latest the finish writes.
  for (int line = 1; line <= 5000 && failed.ok(); ++line) failed = channel.WriteLine(std::string(80, 'x'));
  if (failed.ok()) failed = channel.PrintChannel(print::ChannelCode::Finish);
  // Disarmed before anything else is written, so the fresh report at the end meets a working disk.
  os::io::disarm();
  EXPECT_TRUE(failed.refused());
  EXPECT_EQ(failed.cause(), print::kPrinterError);
  // The cause is the same printer error as for a failed open; the system error kept beside it is
  // what tells a full disk apart.
  EXPECT_EQ(failed.systemError(), ENOSPC);
  EXPECT_FALSE(channel.isOpen());
  EXPECT_TRUE(viewer.starts().empty());

  engine.ReportDbError(failed);
  ASSERT_EQ(messages.shown.size(), 1u);
  const std::string& shown = messages.shown[0].text;
  EXPECT_NE(shown.find("Справката не може да бъде записана"_cp.str()), std::string::npos) << cp1251::toUtf8(shown);
  EXPECT_NE(shown.find(os::SystemReasonText(ENOSPC)), std::string::npos) << cp1251::toUtf8(shown);
  EXPECT_EQ(shown.find("Принтера"_cp.str()), std::string::npos) << cp1251::toUtf8(shown);

  ASSERT_TRUE(channel.PrintChannel(print::ChannelCode::FirstPage).ok());
  ASSERT_TRUE(channel.WriteLine("fresh").ok());
  ASSERT_TRUE(channel.PrintChannel(print::ChannelCode::Finish).ok());
  // The failed report's lines were all 'x', a letter that the header does not contain, so one 'x'
  // would betray leftover content.
  EXPECT_EQ(report().find('x'), std::string::npos);
  EXPECT_NE(report().find("fresh"), std::string::npos);
}

TEST_F(ChannelTest, AnOldReportThatCannotBeReplacedIsAPrinterError) {
  // A folder in the report file's place can be neither removed nor opened.
  std::filesystem::create_directory(dir.file("PRN05.kwy"));
  const engine::Status opened = channel.PrintChannel(print::ChannelCode::SetUpOnly);
  EXPECT_TRUE(opened.refused());
  EXPECT_EQ(opened.cause(), print::kPrinterError);
  EXPECT_TRUE(viewer.starts().empty());
}

// Links named like the report files, live or dangling, are replaced by the
// report itself; what they point at is never written.
TEST_F(ChannelTest, PlantedLinksAreReplacedAndTheirTargetsStayUntouched) {
  std::ofstream(dir.file("vr4-03.26"), std::ios::binary) << "the period database";
  // This link is live and the next one dangles. Opening through them would empty the database file
  // or create planted.txt, the two things checked after the report.
  std::filesystem::create_symlink(dir.file("vr4-03.26"), dir.file("PRN05.kwy"));
  std::filesystem::create_symlink(dir.file("planted.txt"), dir.file("PRN05.kod"));
  ASSERT_TRUE(channel.PrintChannel(print::ChannelCode::SetUpOnly).ok());
  ASSERT_TRUE(channel.WriteLine("the report").ok());
  ASSERT_TRUE(channel.PrintChannel(print::ChannelCode::Finish).ok());
  EXPECT_EQ(readFile(dir.file("vr4-03.26")), "the period database");
  EXPECT_FALSE(std::filesystem::exists(dir.file("planted.txt")));
  // is_symlink looks at the name itself without following it, so this proves that the links are
  // gone.
  for (const char* name : {"PRN05.kwy", "PRN05.kod"}) EXPECT_FALSE(std::filesystem::is_symlink(dir.file(name)));
  EXPECT_EQ(report(), print::SetUpLine(0) + "\r\nthe report\r\n");
}

TEST_F(ChannelTest, AnAbandonedReportIsNotContinuedByTheNextOne) {
  ASSERT_TRUE(channel.PrintChannel(print::ChannelCode::FirstPage).ok());
  ASSERT_TRUE(channel.PrintChannel(print::ChannelCode::NextPage).ok());
  ASSERT_TRUE(channel.WriteLine("stopped here").ok());
  // The counter stands at 3 here. Abandon must drop it as well as the text, and must not start the
  // viewer on an unfinished report.
  channel.Abandon();
  EXPECT_TRUE(viewer.starts().empty());
  ASSERT_TRUE(channel.PrintChannel(print::ChannelCode::FirstPage).ok());
  ASSERT_TRUE(channel.PrintChannel(print::ChannelCode::Finish).ok());
  EXPECT_EQ(report().find("stopped here"), std::string::npos);
  EXPECT_NE(report().find("стр.  1"_cp), std::string::npos);
}

TEST_F(ChannelTest, ASlotWithoutAFileNameFailsWithoutThePrinterError) {
  // Slot 0 has an empty report file name, so the channel has nothing to open.
  engine::EngineTestAccess::actAsOpened(engine, {.userSlot = 0});
  // An arbitrary non-zero value, set so that the check below can see the refusal leave it alone.
  engine::EngineTestAccess::session(engine).resultCode = 7;
  const engine::Status opened = channel.PrintChannel(print::ChannelCode::FirstPage);
  EXPECT_TRUE(opened.refused());
  EXPECT_NE(opened.cause(), print::kPrinterError);
  EXPECT_EQ(engine::EngineTestAccess::session(engine).resultCode, 7);
  EXPECT_FALSE(channel.isSetUp());
}

TEST_F(ChannelTest, AMissingViewerIsToldWithTheReportFilesPlace) {
  // Takes the place of the fixture's viewer until the test ends, so it must be alive when Finish
  // looks for the program.
  ViewerStandIn emptyProgramFolder(false);
  ASSERT_TRUE(channel.PrintChannel(print::ChannelCode::SetUpOnly).ok());
  // Finish still succeeds: the report itself is written and kept, and only the message tells that
  // it could not be shown.
  ASSERT_TRUE(channel.PrintChannel(print::ChannelCode::Finish).ok());
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, print::ViewerMissingText(dir.file("PRN05.kwy")));
  EXPECT_NE(messages.shown[0].text.find(dir.file("PRN05.kwy")), std::string::npos);
  EXPECT_EQ(messages.shown[0].title, "Zunta Message");
  EXPECT_TRUE(std::filesystem::exists(dir.file("PRN05.kwy")));
}

}  // namespace
}  // namespace print_test

namespace print_test {
namespace {

TEST_F(ChannelTest, ARelativeFolderStillGivesTheViewerTheWholePath) {
  {
    // Lives for this block only. The checks after it expect the whole path, so the relative name
    // must have been resolved while the block was running.
    testing_support::InFolder here(dir.path());
    std::filesystem::create_directory("reports");
    channel.setFolder("reports");
    ASSERT_TRUE(channel.PrintChannel(print::ChannelCode::SetUpOnly).ok());
    ASSERT_TRUE(channel.PrintChannel(print::ChannelCode::Finish).ok());
  }
  EXPECT_EQ(channel.reportPath(), dir.file("reports/PRN05.kwy"));
  ASSERT_EQ(viewer.starts().size(), 1u);
  // The 2 covers the leading "1|"; the file size at the end of the entry is left out of the
  // comparison.
  EXPECT_EQ(viewer.starts()[0].substr(0, 2 + channel.reportPath().size()), "1|" + channel.reportPath());
}

TEST_F(ChannelTest, AFolderOfALongNameWithShellCharactersIsUsedAsItIs) {
  // Far beyond 64 characters, and with what a command interpreter would read.
  const std::string folder = dir.file(std::string(70, 'x') + " a;b $(touch pwned) >NUL &");
  std::filesystem::create_directory(folder);
  const std::string path = folder + "/PRN05.kwy";
  std::ofstream(path) << "old report";
  std::ofstream(folder + "/PRN05.kod") << "old companion";
  channel.setFolder(folder);
  ASSERT_TRUE(channel.PrintChannel(print::ChannelCode::SetUpOnly).ok());
  ASSERT_TRUE(channel.WriteLine("new").ok());
  ASSERT_TRUE(channel.PrintChannel(print::ChannelCode::Finish).ok());
  EXPECT_EQ(readFile(path), print::SetUpLine(0) + "\r\nnew\r\n");
  EXPECT_EQ(readFile(folder + "/PRN05.kod"), "");
  ASSERT_EQ(viewer.starts().size(), 1u);
  // An argument count of 1 shows that the blanks and special characters in the path did not split
  // it.
  EXPECT_EQ(viewer.starts()[0], "1|" + path + "|" + std::to_string(readFile(path).size()));
  // A shell expanding the folder name would have run touch and left this file, either in the
  // working folder or in the report folder.
  EXPECT_FALSE(std::filesystem::exists("pwned"));
  EXPECT_FALSE(std::filesystem::exists(folder + "/pwned"));
}

// A file-size limit makes the report's writes fail part-way, as a full disk
// would; the child process of the death test carries the limit.
TEST_F(ChannelTest, AWriteThatFailsMidReportClosesTheChannelAndTheNextReportStartsAfresh) {
  // Runs in the death test's child, where a failed expectation would not reach the parent. Each
  // step therefore ends the process with its own exit code, 10 to 15, which tells where it went
  // wrong.
  const auto reportFails = [this] {
    // By default the signal for passing the file-size limit ends the process; ignored, it lets the
    // write return an error that the channel can handle.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    // Only the soft limit is lowered. The hard limit stays, so the process may raise the soft one
    // again for the fresh report.
    const rlimit small{2000, limit.rlim_max};
    ::setrlimit(RLIMIT_FSIZE, &small);
    int failedAt = 0;
    engine::Status failed;
    if (!channel.PrintChannel(print::ChannelCode::FirstPage).ok()) std::_Exit(10);
    // A line takes 82 bytes with its CR LF, so about 24 fill the 2000 bytes; 1000 lines go far
    // beyond the limit even with buffering.
    for (int line = 1; line <= 1000 && failedAt == 0; ++line)
      if (const engine::Status written = channel.WriteLine(std::string(80, 'x')); !written.ok()) {
        failedAt = line;
        failed = written;
      }
    // The writes go through a buffer; at the latest the finish's close fails.
    const engine::Status finished = failedAt != 0 ? failed : channel.PrintChannel(print::ChannelCode::Finish);
    if (!finished.refused() || finished.cause() != print::kPrinterError) std::_Exit(11);
    if (channel.isSetUp() || channel.isOpen() || channel.pageCounter() != 1) std::_Exit(12);
    // When no line failed, the error came from Finish itself, and the viewer must not have been
    // started on the cut-off file.
    if (failedAt == 0 && viewer.starts().size() != 0) std::_Exit(13);
    ::setrlimit(RLIMIT_FSIZE, &limit);
    if (!channel.PrintChannel(print::ChannelCode::FirstPage).ok() || !channel.WriteLine("fresh").ok() ||
        !channel.PrintChannel(print::ChannelCode::Finish).ok())
      std::_Exit(14);
    const std::string bytes = report();
    if (bytes.find('x') != std::string::npos || bytes.find("стр.  1"_cp) == std::string::npos) std::_Exit(15);
    // _Exit skips destructors, so the child does not tear down the fixture that the parent still
    // owns.
    std::_Exit(0);
  };
  // The empty pattern matches whatever the child prints; only the exit code decides.
  EXPECT_EXIT(reportFails(), ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace print_test
