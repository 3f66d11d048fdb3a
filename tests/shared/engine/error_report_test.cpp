// The engine's error texts, the lock's diagnostics and questions, and the
// message-line box.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine_fixture.h"
#include "platform/os/cp1251.h"
#include "platform/os/system_reason.h"
#include "shared/dates/database_name.h"
#include "shared/engine/engine_test_access.h"
#include "shared/engine/error_texts.h"
#include "shared/engine/message_block.h"
#include "shared/text/code_page.h"
#include "support/forked_user.h"
#include "support/mount_namespace.h"

namespace engine_test {
namespace {

using namespace engine;
using namespace cp1251::literals;

// Joins the parts with CR LF, the line break of the engine's boxes. The break is chosen by whether
// anything has been joined so far, so a leading empty part would get no break after it.
std::string lines(std::initializer_list<std::string> parts) {
  std::string out;
  for (const std::string& p : parts) out += (out.empty() ? "" : "\r\n") + p;
  return out;
}

TEST(ReportDbError, TextOfEachCode) {
  // The second and third lines shared by the disk exchange texts; only the first line varies with
  // cause, operation and program.
  const std::string errTail =
      lines({"Обмен с Диска.  Евентуално Претова- "_cp, "рена Мрежа или  Сървера не отговаря."_cp});
  struct Case {
    int cause;
    int opCode;
    std::string shown;
  };
  // The first line carries the cause as four digits, the operation's name and the program id:
  // cause 82 with op code 4 gives "Err 0082  Writ    WZ32". Cause -5 is shown as 1234, op code 40
  // has no name and gives NoName, and 84 yields a text that quotes the number itself.
  const std::vector<Case> cases = {
      {82, 4, "Err 0082  Writ    WZ32    Грешка при"_cp.str() + "\r\n" + errTail},
      {-5, 5, "Err 1234  Delete  WZ32    Грешка при"_cp.str() + "\r\n" + errTail},
      {29, 3, "Err 0029  ReadK   WZ32    Грешка при"_cp.str() + "\r\n" + errTail},
      {101, 40, "Err 0101  NoName  WZ32    Грешка при"_cp.str() + "\r\n" + errTail},
      {95, 13, "Err 0095  LockR   WZ32    Грешка при"_cp.str() + "\r\n" + errTail},
      {80, 11, lines({"Err 0080  ReadF   WZ32  ", " Неизправност в данните."_cp, "  Повикайте специалист. "_cp})},
      {83, 1, lines({" Файлът не е във формат "_cp, "   M o r v a s k  8.xx  "})},
      {86, 0, lines({"Съмнителна системна дата"_cp, "   Повикайте специалист."_cp})},
      {89, 0, lines({" Грешка  с  Принтера !  "_cp, "   Повикайте специалист."_cp})},
      {84, 0, " Грешно съобщение \"0084\""_cp},
      // Refused for writing: the reason, not a disk exchange fault.
      {25, 1,
       lines({"Err 0025  Defin   WZ32                 ", " Данните не могат да бъдат записани:   "_cp,
              " папката (или дискът) е само за четене."_cp})},
      {13, 4,
       lines({"Err 0013  Writ    WZ32                     ", " Данните не могат да бъдат записани:       "_cp,
              " няма права за достъп до файла или папката."_cp})},
  };
  for (const Case& c : cases) {
    // A fixture per case keeps the box count and the session codes of one case out of the next.
    EngineFixture f;
    f.options.programId = "WZ32  ";
    ASSERT_TRUE(f.engine.Defin(f.options).ok());
    f.engine.ReportDbError(Status::Failed(c.cause, c.opCode));
    ASSERT_EQ(f.messages.shown.size(), 1u) << c.cause;
    EXPECT_EQ(f.messages.shown[0].text, c.shown) << c.cause;
    EXPECT_EQ(f.messages.shown[0].title, "Zunta Message");
    EXPECT_EQ(f.messages.shown[0].buttons, kit::Buttons::Ok);
    // Reporting also clears the stored codes, so a failure already shown does not linger in the
    // session.
    EXPECT_EQ(EngineTestAccess::session(f.engine).resultCode, 0);
    EXPECT_EQ(EngineTestAccess::session(f.engine).opCode, 0);
    f.engine.ReportDbError(Status());
    EXPECT_EQ(f.messages.shown.size(), 1u) << "a second report shows nothing";
  }
}

// A database on a read-only disk, one this account may only read, or a
// folder where it may not make the lock file: the open names the file and
// the reason, a cause no retry mends, in place of a disk exchange fault or
// the question to try again.
TEST(ReportDbError, AnOpenRefusedForWritingNamesTheFileAndTheReason) {
  // Three obstacles, set up so that just one stands in the way at a time. The folder case leaves
  // the database itself writable, so the lock file is the one the message must name.
  enum class Cause { ReadOnlyMount, ReadOnlyDatabase, ReadOnlyFolder };
  const struct {
    Cause cause;
    const char* why;
    const char* head;
    int status;
    bool lockFileNamed;
  } cases[] = {
      {Cause::ReadOnlyMount, "a read-only mount", "Err 0025  Defin   Vr32  ", os::kIoReadOnly, false},
      {Cause::ReadOnlyDatabase, "a database this account may only read", "Err 0013  Defin   Vr32  ",
       os::kIoAccessDenied, false},
      {Cause::ReadOnlyFolder, "a folder where this account may not make the lock file", "Err 0013  Defin   Vr32  ",
       os::kIoAccessDenied, true},
  };
  std::string skipped;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    // Changing to another account needs root, while the mount case is attempted under any account
    // and is skipped later if the child reports 20.
    if (c.cause != Cause::ReadOnlyMount && ::geteuid() != 0) {
      skipped += std::string(" ") + c.why + ": another account needs root;";
      continue;
    }
    EngineFixture f;
    f.options.programId = "Vr32  ";
    // The modes are set before the child gives up its rights. With 0777 and 0666 neither folder
    // nor file hinders the other account; 0755 bars it from making files, and 0644 from writing
    // the database.
    ASSERT_EQ(::chmod(f.dir.path().c_str(), c.cause == Cause::ReadOnlyFolder ? 0755 : 0777), 0);
    ASSERT_EQ(::chmod(f.path.c_str(), c.cause == Cause::ReadOnlyDatabase ? 0644 : 0666), 0);
    const std::string file = c.lockFileNamed ? f.dir.file(dates::LockFileName(f.options.databaseName)) : f.path;
    const std::string named = " Файлът "_cp.str() + file;
    const std::string reason = " " + os::IoStatusReasonText(c.status) + ".";
    // The read-only mount and the change of account must not outlive the case, so they happen in a
    // child process. Its checks come back as a number: 10 to 15 name the check that failed, and 0
    // means that all held.
    const int result = testing_support::runInChild([&] {
      if (c.cause == Cause::ReadOnlyMount && !testing_support::MountReadOnly(f.dir.path())) return 20;
      if (c.cause != Cause::ReadOnlyMount && !testing_support::BecomeNobody()) return 21;
      // A question to try again, which no retry would answer, is not retried.
      f.messages.answers.push_back(kit::Answer::Cancel);
      if (f.engine.Defin(f.options).ok()) return 10;
      if (f.messages.shown.size() != 1) return 11;
      const std::string& text = f.messages.shown[0].text;
      if (text.rfind(c.head, 0) != 0) return 12;
      // The name must be followed by padding or a line break, so a longer name that merely begins
      // the same way does not pass.
      if (text.find(named + " ") == std::string::npos && text.find(named + "\r") == std::string::npos) return 13;
      if (text.find(reason) == std::string::npos) return 14;
      if (text.find("Обмен"_cp.str()) != std::string::npos) return 15;
      return 0;
    });
    // Only 20 counts as a skip. A failed change of account returns 21 and falls through to the
    // expectation below, which fails.
    if (result == 20) {
      skipped += std::string(" ") + c.why + ": no private mount namespace here;";
      continue;
    }
    EXPECT_EQ(result, 0);
    // A lock file that does not exist counts as free, which covers the folder where it could not
    // be made.
    EXPECT_TRUE(lockIsFree(f.dir.file(dates::LockFileName(f.options.databaseName))));
  }
  // Skipping waits until after the loop, so the cases that can run here are still checked.
  if (!skipped.empty()) GTEST_SKIP() << skipped;
}

TEST(ReportDbError, MessageBlocksGiveTheirLinesClampedToTheText) {
  EngineFixture f;
  ASSERT_TRUE(f.engine.Defin(f.options).ok());
  const int first = f.engine.layout().messageBase;
  // The block of code 81 as the builder wrote it.
  f.engine.ReportDbError(Status::Failed(81, 0));
  ASSERT_EQ(f.messages.shown.size(), 1u);
  EngineMessage m = NewDatabase::engineMessages()[0];
  // The block stores its lines at a fixed width of 36, so the shorter source lines are padded
  // before the comparison.
  for (auto& line : m.lines) line.resize(36, ' ');
  EXPECT_EQ(f.messages.shown[0].text, lines({m.lines[0], m.lines[1], m.lines[2]}));

  // A hostile block: 1000 lines of 600 bytes.
  Block b = readRecord(f.path, first);
  // The block claims 600,000 bytes of text, but only 502 follow the 10 bytes ahead of the text in
  // a 512-byte record. The line length is cut to 502, which leaves room for a single line and no
  // line break.
  putInt16(b, kMessageLinesOffset, 1000);
  putInt16(b, kMessageLengthOffset, 600);
  writeRecord(f.path, first, b);
  f.messages.clear();
  f.engine.ReportDbError(Status::Failed(81, 0));
  ASSERT_EQ(f.messages.shown.size(), 1u);
  EXPECT_EQ(f.messages.shown[0].text.size(), 502u) << "one line of the whole text";
  std::string text(reinterpret_cast<const char*>(b.data()) + 10, 502);
  // The stored text is in the DOS code page and the box shows the Windows one, so the expected
  // bytes need the same conversion.
  text::DosToWinCyrillic(text);
  EXPECT_EQ(f.messages.shown[0].text, text);

  // Here the length is plausible and the count is not: 502 / 2 = 251 lines fit, joined by 250
  // breaks of two bytes, 1002 bytes in all.
  putInt16(b, kMessageLinesOffset, 300);
  putInt16(b, kMessageLengthOffset, 2);
  writeRecord(f.path, first, b);
  f.messages.clear();
  f.engine.ReportDbError(Status::Failed(81, 0));
  EXPECT_EQ(f.messages.shown[0].text.size(), 251u * 2 + 250u * 2) << "251 lines of 2";
}

TEST(ReportDbError, UnreadableMessageBlockReportsItsOwnStatus) {
  EngineFixture f;
  f.options.programId = "TiLo  ";
  ASSERT_TRUE(f.engine.Defin(f.options).ok());
  f.engine.EndP().ignore();  // the database unit is closed: every read fails
  f.engine.ReportDbError(Status::Failed(85, 4));
  ASSERT_EQ(f.messages.shown.size(), 1u);
  // The compared prefix is 24 bytes, one for each character in code page 1251, and ends with the
  // closing quote.
  EXPECT_EQ(f.messages.shown[0].text.substr(0, 24), " Грешно съобщение \"0085\""_cp.str())
      << "a closed database has no message blocks to read";
}

TEST(Locks, SameModeDiagnosticAndTheRetryQuestionText) {
  EngineFixture f;
  ASSERT_TRUE(f.engine.Defin(f.options).ok());
  ASSERT_TRUE(f.engine.Locks(9, engine::kEnterCycle).ok());
  EXPECT_TRUE(f.messages.shown.empty());
  f.engine.setLockRetry(3, std::chrono::microseconds(0));
  // The answers are used in the order of the boxes: Ok closes the diagnostic, No declines another
  // round of tries.
  f.messages.answers = {kit::Answer::Ok, kit::Answer::No};
  // A second enter finds our own lock file held: the diagnostic, then the question.
  EXPECT_TRUE(f.engine.Locks(9, engine::kEnterCycle).refused());
  // The third box is the report of the failure itself, cause 82 under the name of operation 9,
  // BusyK.
  ASSERT_EQ(f.messages.shown.size(), 3u);
  EXPECT_EQ(f.messages.shown[0].text, "ijklm = 1 ; lflg = 1 ; lfnc =  9");
  EXPECT_EQ(f.messages.shown[0].title, "Locks Случка IJKLM"_cp.str());
  EXPECT_EQ(
      f.messages.shown[1].text,
      "Грешка при обмен с Диска.\rЕвентуално Блокирана Мрежа\rили Сървера не отговаря.\r\rДА ОПИТАМ ЛИ ОЩЕ ВЕДНЪЖ ?"_cp
          .str());
  EXPECT_EQ(f.messages.shown[1].text.size(), 104u);
  EXPECT_EQ(f.messages.shown[1].title, "Locks    ; Err. 0000");
  EXPECT_EQ(f.messages.shown[1].buttons, kit::Buttons::YesNo);
  EXPECT_EQ(f.messages.shown[2].text.substr(0, 20), "Err 0082  BusyK   Vr");
  // The first cycle is still ours.
  f.messages.clear();
  EXPECT_TRUE(f.engine.Locks(9, engine::kLeaveCycle).ok());
  EXPECT_TRUE(f.messages.shown.empty());
  // Leaving a cycle that is not open still succeeds; the diagnostic, now with both flags at 0, is
  // the only sign of it.
  EXPECT_TRUE(f.engine.Locks(9, engine::kLeaveCycle).ok());
  ASSERT_EQ(f.messages.shown.size(), 1u);
  EXPECT_EQ(f.messages.shown[0].text, "ijklm = 0 ; lflg = 0 ; lfnc =  9");
}

TEST(Locks, AFailedHeaderReadReleasesTheLockFile) {
  EngineFixture f;
  ASSERT_TRUE(f.engine.Defin(f.options).ok());
  // 100 bytes are less than one 512-byte record, so the lock can be taken but the header read
  // after it fails.
  ASSERT_EQ(::truncate(f.path.c_str(), 100), 0);  // the header can no longer be read
  EXPECT_TRUE(f.engine.Locks(kOpWrit, engine::kEnterCycle).refused());
  EXPECT_TRUE(lockIsFree(f.dir.file("vr4-0526.lck"))) << "nobody else must wait for a lock we cannot use";
  ASSERT_EQ(f.messages.shown.size(), 1u);
  EXPECT_EQ(f.messages.shown[0].text.substr(0, 24), "Err 0082  Writ    Vr32  ");
  f.messages.clear();
  EXPECT_TRUE(f.engine.Locks(kOpWrit, engine::kEnterCycle).refused()) << "a failed enter needs no leave: no diagnostic";
  // Had the failed enter left its mode set, the same-mode diagnostic would appear as an extra box
  // beside the error report.
  EXPECT_EQ(f.messages.shown.size(), 1u);
}

// The result is lines times width plus two bytes per break between lines: 3 * 36 + 2 * 2 = 112.
// Short text is padded with blanks to the full width, zero lines give an empty text, and 100 lines
// of 100 are cut at 1800 bytes.
TEST(MessageLines, JoinsFixedWidthLines) {
  EXPECT_EQ(joinMessageLines(3, 36, std::string(108, 'x')).size(), 112u);
  EXPECT_EQ(joinMessageLines(2, 3, "abcdef"), "abc\r\ndef");
  EXPECT_EQ(joinMessageLines(2, 4, "abc"), "abc \r\n    ");
  EXPECT_EQ(joinMessageLines(0, 4, "abc"), "");
  EXPECT_EQ(joinMessageLines(100, 100, "x").size(), 1800u);
}

}  // namespace
}  // namespace engine_test
