// The report print channel: every printed report of every program is written
// into the report file of the user's slot, PRNnn.kwy (nn the slot, "01".."16")
// in the working directory, with an empty companion file PRNnn.kod beside it.
// The channel writes the set-up line, the page breaks and the page headers and
// counts the pages; the report writes its own lines in between. When the
// report is finished the files are closed and the viewer is started on the
// report file and waited for (viewer.h).
//
// The order of a report: PrintChannel(FirstPage) (or SetUpOnly for a report
// without page headers), its lines with WriteLine, PrintChannel(NextPage)
// (new page with header) or BarePageBreak between pages, and
// PrintChannel(Finish) at the end.
//
//   code                    effect
//   -3 BarePageBreak        the line blank + FF; page counter unchanged
//   -2 SetUpAndPageBreak    set-up line, then blank + FF; page counter + 1; no header
//   -1 SetUpOnly            set-up line only
//    0 FirstPage            set-up line, then a page header; page counter + 1
//    1 NextPage             blank + FF, then a page header; page counter + 1
//    2 Finish, and up       finish: close both files, page counter := 1, run the viewer
//   below -3                set-up line; page counter + 1
//
// Whatever the code, a call made while the channel is not set up sets it up
// first: the old pair of files is removed and both are created afresh.
//
// A call that fails to open, write or close a file returns 1 with the cause
// 89 (the printer error, shown by the caller through ReportDbError) and the
// system's reason (a full disk, no access), which the message then gives;
// the files are closed and the channel starts over, so the next report gets a
// fresh file beginning at page 1 instead of continuing a broken one. The
// report goes to its file in large pieces through platform/os's write seam.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "shared/engine/record_engine.h"
#include "shared/print/report_layout.h"

namespace print {

// The codes of PrintChannel (the table above). Other numbers keep their
// meaning there.
enum class ChannelCode : int {
  BarePageBreak = -3,
  SetUpAndPageBreak = -2,
  SetUpOnly = -1,
  FirstPage = 0,
  NextPage = 1,
  Finish = 2,
};

// The cause of a failed open, write or close of the report files.
inline constexpr int kPrinterError = 89;

// The report file names of a user slot: "PRNnn.kwy" and "PRNnn.kod"; empty
// when the slot is outside 1..16.
std::string ReportFileName(int userSlot);
std::string CompanionFileName(int userSlot);

class ReportChannel {
 public:
  explicit ReportChannel(engine::RecordEngine& engine) : engine_(engine) {}
  ~ReportChannel();
  ReportChannel(const ReportChannel&) = delete;
  ReportChannel& operator=(const ReportChannel&) = delete;

  // The folder of the report files; empty (the default) is the working
  // directory, which every started program inherits from the main program.
  void setFolder(std::string folder) { folder_ = std::move(folder); }

  // `PrintWidthCode`: set by a report before its first call; read at set-up.
  void setPrintWidthCode(int code) { printWidthCode_ = static_cast<std::int16_t>(code); }
  int printWidthCode() const { return printWidthCode_; }

  // The channel routine: 0 done, 1 failed (see above).
  engine::Status PrintChannel(ChannelCode code);

  // One line of the report (1251 bytes, without line end) into the open
  // report file. 0 written; 1 the channel is not set up or the write failed
  // (cause 89, the channel starts over).
  engine::Status WriteLine(std::string_view line);
  // The same for a line that comes in two pieces (a lead and the rest).
  engine::Status WriteLine(std::string_view lead, std::string_view line);

  // Closes the files of a report that stops without its finish, without
  // showing it; the next report starts afresh at page 1.
  void Abandon();

  bool isSetUp() const { return setUp_; }
  bool isOpen() const { return report_ >= 0; }
  int pageCounter() const { return pageCounter_; }
  // The absolute path of the report file of the last set-up.
  const std::string& reportPath() const { return reportPath_; }

 private:
  engine::Status setUp();
  engine::Status finish();
  // The printer error with `systemError`, the files closed.
  engine::Status fail(int systemError);
  engine::Status printerError(int systemError) const;
  // 0, or the errno of the write that failed.
  int writeRaw(std::string_view line);
  int writePiece(std::string_view piece);
  int flushBuffer();
  // Closes both files; 0, or the errno of the first step that failed.
  int closeFiles();

  engine::RecordEngine& engine_;
  std::string folder_;
  std::int16_t printWidthCode_ = 0;
  bool setUp_ = false;
  int pageCounter_ = 1;
  std::string firmName_ = std::string(20, ' ');
  std::string periodText_ = std::string(17, ' ');
  std::string setUpLine_;
  HeaderGaps gaps_;
  std::string reportPath_;
  std::string companionPath_;
  std::string pending_;  // report bytes not yet written to the file
  int report_ = -1;
  int companion_ = -1;
};

}  // namespace print
