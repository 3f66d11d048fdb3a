// ReportDbError: the message for a status's cause, naming its operation and
// the program.
#include <algorithm>
#include <utility>

#include "platform/os/io_status.h"
#include "shared/engine/error_texts.h"
#include "shared/engine/message_block.h"
#include "shared/engine/record_engine.h"
#include "shared/engine/reporter.h"
#include "shared/text/code_page.h"

namespace engine {

namespace {

int reportedOp(const Status& status) { return status.op() < 0 || status.op() > 15 ? 0 : status.op(); }

}  // namespace

void ReportBeforeOpen(const OpenOptions& options, const Status& status) {
  const int cause = status.cause() < 0 ? 1234 : status.cause();
  if (cause == 0) return;
  Reporter& reporter = reporterOrSilent(options.reporter);
  if (auto text = builtInErrorText(cause, reportedOp(status), options.programId, status.systemError())) {
    reportLines(reporter, text->lineCount, text->lineLength, text->text);
  } else {
    const MessageText unknown = unknownMessageText(reportedCode(cause));
    reportLines(reporter, unknown.lineCount, unknown.lineLength, unknown.text);
  }
}

void RecordEngine::reportPendingCause(std::string_view file) { reportCause(pendingStatus(Status::kFailed), file); }

void RecordEngine::ReportDbErrorAs(std::string_view programId, const Status& status) {
  std::string own = std::exchange(session.ProgramId, std::string(programId));
  ReportDbError(status);
  session.ProgramId = std::move(own);
}

void RecordEngine::ReportDbError(const Status& status) { reportCause(status, {}); }

void RecordEngine::reportCause(const Status& status, std::string_view file) {
  int cause = status.cause() < 0 ? 1234 : status.cause();
  if (cause != 0) {
    const int op = reportedOp(status);
    // A message block that cannot be read is reported by its own status,
    // which always has a built-in text: at most two rounds.
    for (int round = 0; round < 2; ++round) {
      const int code = reportedCode(cause);
      // The errno belongs to the status's own cause, not to a failed read of
      // the message blocks.
      const int systemError = round == 0 ? status.systemError() : 0;
      if (auto text = builtInErrorText(cause, op, session.ProgramId, systemError, round == 0 ? file : "")) {
        reportLines(reporter(), text->lineCount, text->lineLength, text->text);
        break;
      }
      int failed = os::kIoOk;
      bool found = false;
      Block& block = session.scratchBlock;
      for (int i = 0; i <= layout_.lastMessageBlock && layout_.valid; ++i) {
        failed = readBlock(layout_.messageBlockRecord(i), block);
        if (failed != os::kIoOk) break;
        if (codec::getInt16(block, kMessageCodeOffset) == code) {
          found = true;
          break;
        }
      }
      if (failed != os::kIoOk && round == 0) {
        cause = failed;
        continue;
      }
      if (!found) {
        const MessageText text = unknownMessageText(code);
        reportLines(reporter(), text.lineCount, text.lineLength, text.text);
        break;
      }
      // Line count and length come from the file: keep them inside the text.
      constexpr int kText = static_cast<int>(kMessageTextSize);
      const int length = std::clamp(static_cast<int>(codec::getInt16(block, kMessageLengthOffset)), 0, kText);
      const int lines =
          length == 0 ? 0
                      : std::clamp(static_cast<int>(codec::getInt16(block, kMessageLinesOffset)), 0, kText / length);
      std::string text(codec::getText(block, kMessageTextOffset, kMessageTextSize));
      text::DosToWinCyrillic(text);
      reportLines(reporter(), lines, length, text);
      break;
    }
  }
  session.resultCode = 0;
  session.opCode = 0;
}

}  // namespace engine
