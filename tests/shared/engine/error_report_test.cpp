// The engine's error texts, the lock's diagnostics and questions, and the
// message-line box.
#include <gtest/gtest.h>
#include <unistd.h>

#include "engine_fixture.h"
#include "platform/os/cp1251.h"
#include "shared/engine/engine_test_access.h"
#include "shared/engine/error_texts.h"
#include "shared/engine/message_block.h"
#include "shared/text/code_page.h"

namespace engine_test {
namespace {

using namespace engine;
using namespace cp1251::literals;

std::string lines(std::initializer_list<std::string> parts) {
  std::string out;
  for (const std::string& p : parts) out += (out.empty() ? "" : "\r\n") + p;
  return out;
}

TEST(ReportDbError, TextOfEachCode) {
  const std::string errTail =
      lines({"Обмен с Диска.  Евентуално Претова- "_cp, "рена Мрежа или  Сървера не отговаря."_cp});
  struct Case {
    int cause;
    int opCode;
    std::string shown;
  };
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
  };
  for (const Case& c : cases) {
    EngineFixture f;
    f.options.programId = "WZ32  ";
    ASSERT_TRUE(f.engine.Defin(f.options).ok());
    f.engine.ReportDbError(Status::Failed(c.cause, c.opCode));
    ASSERT_EQ(f.messages.shown.size(), 1u) << c.cause;
    EXPECT_EQ(f.messages.shown[0].text, c.shown) << c.cause;
    EXPECT_EQ(f.messages.shown[0].title, "Zunta Message");
    EXPECT_EQ(f.messages.shown[0].buttons, kit::Buttons::Ok);
    EXPECT_EQ(EngineTestAccess::session(f.engine).resultCode, 0);
    EXPECT_EQ(EngineTestAccess::session(f.engine).opCode, 0);
    f.engine.ReportDbError(Status());
    EXPECT_EQ(f.messages.shown.size(), 1u) << "a second report shows nothing";
  }
}

TEST(ReportDbError, MessageBlocksGiveTheirLinesClampedToTheText) {
  EngineFixture f;
  ASSERT_TRUE(f.engine.Defin(f.options).ok());
  const int first = f.engine.layout().messageBase;
  // The block of code 81 as the builder wrote it.
  f.engine.ReportDbError(Status::Failed(81, 0));
  ASSERT_EQ(f.messages.shown.size(), 1u);
  EngineMessage m = NewDatabase::engineMessages()[0];
  for (auto& line : m.lines) line.resize(36, ' ');
  EXPECT_EQ(f.messages.shown[0].text, lines({m.lines[0], m.lines[1], m.lines[2]}));

  // A hostile block: 1000 lines of 600 bytes.
  Block b = readRecord(f.path, first);
  putInt16(b, kMessageLinesOffset, 1000);
  putInt16(b, kMessageLengthOffset, 600);
  writeRecord(f.path, first, b);
  f.messages.clear();
  f.engine.ReportDbError(Status::Failed(81, 0));
  ASSERT_EQ(f.messages.shown.size(), 1u);
  EXPECT_EQ(f.messages.shown[0].text.size(), 502u) << "one line of the whole text";
  std::string text(reinterpret_cast<const char*>(b.data()) + 10, 502);
  text::DosToWinCyrillic(text);
  EXPECT_EQ(f.messages.shown[0].text, text);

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
  EXPECT_EQ(f.messages.shown[0].text.substr(0, 24), " Грешно съобщение \"0085\""_cp.str())
      << "a closed database has no message blocks to read";
}

TEST(Locks, SameModeDiagnosticAndTheRetryQuestionText) {
  EngineFixture f;
  ASSERT_TRUE(f.engine.Defin(f.options).ok());
  ASSERT_TRUE(f.engine.Locks(9, engine::kEnterCycle).ok());
  EXPECT_TRUE(f.messages.shown.empty());
  f.engine.setLockRetry(3, std::chrono::microseconds(0));
  f.messages.answers = {kit::Answer::Ok, kit::Answer::No};
  // A second enter finds our own lock file held: the diagnostic, then the question.
  EXPECT_TRUE(f.engine.Locks(9, engine::kEnterCycle).refused());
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
  EXPECT_TRUE(f.engine.Locks(9, engine::kLeaveCycle).ok());
  ASSERT_EQ(f.messages.shown.size(), 1u);
  EXPECT_EQ(f.messages.shown[0].text, "ijklm = 0 ; lflg = 0 ; lfnc =  9");
}

TEST(Locks, AFailedHeaderReadReleasesTheLockFile) {
  EngineFixture f;
  ASSERT_TRUE(f.engine.Defin(f.options).ok());
  ASSERT_EQ(::truncate(f.path.c_str(), 100), 0);  // the header can no longer be read
  EXPECT_TRUE(f.engine.Locks(kOpWrit, engine::kEnterCycle).refused());
  EXPECT_TRUE(lockIsFree(f.dir.file("vr4-0526.lck"))) << "nobody else must wait for a lock we cannot use";
  ASSERT_EQ(f.messages.shown.size(), 1u);
  EXPECT_EQ(f.messages.shown[0].text.substr(0, 24), "Err 0082  Writ    Vr32  ");
  f.messages.clear();
  EXPECT_TRUE(f.engine.Locks(kOpWrit, engine::kEnterCycle).refused()) << "a failed enter needs no leave: no diagnostic";
  EXPECT_EQ(f.messages.shown.size(), 1u);
}

TEST(MessageLines, JoinsFixedWidthLines) {
  EXPECT_EQ(joinMessageLines(3, 36, std::string(108, 'x')).size(), 112u);
  EXPECT_EQ(joinMessageLines(2, 3, "abcdef"), "abc\r\ndef");
  EXPECT_EQ(joinMessageLines(2, 4, "abc"), "abc \r\n    ");
  EXPECT_EQ(joinMessageLines(0, 4, "abc"), "");
  EXPECT_EQ(joinMessageLines(100, 100, "x").size(), 1800u);
}

}  // namespace
}  // namespace engine_test
