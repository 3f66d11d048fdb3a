/*
 * Formats figures from three sources into the text fields of one dialog: the header image in
 * memory, the engine's connection state and the header block on disk. SYnfo passes through a lock
 * cycle, reads the company record and fills all fields once from memory. At each timer tick it
 * then reads the header from disk and rewrites the second and third columns; the first column
 * stays as it was filled. The column builders only make texts, and the order of their values is
 * the order of the dialog's fields.
 */
#include "main/virel32/system_info.h"

#include <span>
#include <vector>

#include "main/virel32/program_start.h"
#include "platform/kit/kit.h"
#include "platform/os/file_name.h"
#include "platform/os/io_status.h"
#include "platform/os/share_file.h"
#include "shared/engine/error_texts.h"
#include "shared/records/company_data_record.h"

namespace virel32 {

namespace {

using engine::formatInt;
namespace hdr = engine::hdr;

std::string cell(long long value) { return formatInt(value, 10); }

std::string version(int major, int minor) { return formatInt(major, 6) + "." + formatInt(minor, 2, 2) + " "; }

// Eight slot states in a row, starting at slot `from`: 1 gives slots 1 to 8, and 9 gives slots 9
// to 16.
std::string slotDigits(const engine::PeriodHeader& header, int from) {
  std::string digits;
  for (int s = from; s < from + 8; ++s) digits += formatInt(header.get(hdr::SlotState, s), 1);
  return digits;
}

// The position in the vector picks the field: the third text of column 2 goes to 51121 + 2 =
// 51123.
void putColumn(int firstField, const std::vector<std::string>& texts) {
  for (std::size_t i = 0; i < texts.size(); ++i) kit::dialogPutString(firstField + static_cast<int>(i), texts[i]);
}

// Record 1 as it is on disk now, read without the lock: only shown.
int readHeader(const engine::RecordEngine& engine, engine::PeriodHeader& header) {
  os::RecordFile file;
  // DenyNone lets the other users go on working with the database while it is open here.
  int status = file.open(engine.databasePath(), engine::kBlockSize, os::OpenStatus::Old, os::Sharing::DenyNone);
  // The read is tried only on an opened file, so the status returned is that of the first step
  // that failed.
  if (status == os::kIoOk) status = file.read(1, header.bytes.data(), engine::kBlockSize);
  file.close();
  return status;
}

// `a`, `b` and `c` are the caller's three numbers, passed on unchanged at every refresh.
void refresh(const engine::PeriodHeader& header, const ConnectionFacts& connection, int a, int b, int c) {
  putColumn(kInfoColumn2, InfoConnectionColumn(header, connection, a, b, c));
  putColumn(kInfoColumn3, InfoLockColumn(header));
}

}  // namespace

ConnectionFacts ConnectionFactsOf(const engine::RecordEngine& e) {
  // The initialisers must keep the order in which ConnectionFacts declares its fields, or this
  // does not compile.
  return {.dataRecordBase = e.dataRecordBase(),
          .formatMajor = e.formatMajor(),
          .formatMinor = e.formatMinor(),
          .dataMajor = e.period().dataVersionMajor(),
          .dataMinor = e.period().dataVersionMinor(),
          .currentNumber = e.currentNumber(),
          .currentSlot = e.currentSlot(),
          .addressBlock = e.currentAddressBlock(),
          .userSlot = e.userSlot()};
}

std::vector<std::string> InfoStructureColumn(const engine::PeriodHeader& h, const ConnectionFacts& s) {
  // Thirteen texts for the fields 51101 to 51113; a value put in between moves all later ones to
  // another field.
  return {cell(h.get(hdr::BytesPerRecord)), cell(h.get(hdr::PagesPerKey)), cell(h.get(hdr::Buffers)),
          cell(h.get(hdr::SecKeys)),        cell(h.get(hdr::Groups)),      cell(h.get(hdr::Classes)),
          cell(h.get(hdr::MinKey)),         cell(h.get(hdr::MaxKey)),      cell(h.get(hdr::atOffset)),
          cell(h.get(hdr::fzOffset)),       cell(s.dataRecordBase),        version(s.formatMajor, s.formatMinor),
          version(s.dataMajor, s.dataMinor)};
}

std::vector<std::string> InfoConnectionColumn(const engine::PeriodHeader& h, const ConnectionFacts& s, int first,
                                              int second, int third) {
  // The base turns a slot number into a file record: slot 200 with base 17 shows 217. Widening to
  // `long long` first keeps the sum of two 32-bit numbers from overflowing.
  return {cell(static_cast<long long>(h.get(hdr::highWaterSlot)) + s.dataRecordBase),
          cell(h.get(hdr::Records)),
          cell(s.currentNumber),
          cell(s.currentSlot),
          cell(s.addressBlock),
          cell(first),
          cell(second),
          cell(third),
          cell(s.userSlot),
          cell(h.get(hdr::usersOnLine)),
          " " + slotDigits(h, 1) + " ",
          " " + slotDigits(h, 9) + "  "};
}

std::vector<std::string> InfoLockColumn(const engine::PeriodHeader& h) {
  std::vector<std::string> lines;
  // Lock entries count from 1, while the fields count from the column's first: entry 1 goes to
  // 51141, entry 16 to 51156.
  for (int i = 1; i <= 16; ++i)
    lines.push_back(formatInt(h.get(hdr::lockRecord, i), 5) + formatInt(h.get(hdr::lockOwner, i), 4) + " ");
  return lines;
}

void SYnfo(MainProgram& p, int first, int second, int third) {
  engine::RecordEngine& e = p.engine;
  // The cycle is left again before anything is shown, so it does not stay open while the user
  // looks at the dialog. `leave` is called only after a successful entry; a failure of either ends
  // the call without a dialog.
  if (engine::LockCycle cycle(e, engine::kOpSYnfo); !cycle.entered() || !cycle.leave().ok()) return;
  const int companyRecord = e.header().get(hdr::companyRecordNo);
  records::CompanyDataImage company{};
  // The record fills only the first kLength bytes; any rest of the image stays zero.
  if (e.ReadDirect(companyRecord, std::span(company).first(records::CompanyDataRecord::kLength)) != os::kIoOk) return;

  // Taken before the load, so that the dialog current until now can be selected again at the end.
  const int remembered = kit::dialogCurrent();
  if (kit::dialogLoad(kInfoDialog) != 0) return;
  putColumn(kInfoColumn1, InfoStructureColumn(e.header(), ConnectionFactsOf(e)));
  kit::dialogPutString(kInfoProgramPath, p.programPath);
  kit::dialogPutString(kInfoFilePath, os::joinPath(WorkingFolder(p), os::trimmedName(e.header().get(hdr::dbName))));
  kit::dialogPutString(kInfoOrigin,
                       std::string(records::ConstCompanyDataRecord(company).text(records::company_field::origin)));
  refresh(e.header(), ConnectionFactsOf(e), first, second, third);
  kit::dialogShow(kit::kCentred, kit::kCentred, 0, kit::ShowMode::SemiModeless);

  kit::enableEvent(kit::TimerExpired);
  kit::timerSet(kInfoTimer, kInfoRefreshMs, true);
  for (;;) {
    const kit::Event event = kit::waitEvent();
    if (event.type == kit::TimerExpired && event.value1 == kInfoTimer) {
      // The disk's header goes into an image of its own; the engine's header is not changed by a
      // refresh.
      engine::PeriodHeader now;
      // A header that cannot be read closes the dialog instead of leaving old figures on show.
      if (readHeader(e, now) != os::kIoOk) break;
      kit::dialogSelect(kInfoDialog);
      refresh(now, ConnectionFactsOf(e), first, second, third);
    } else if (event.type == kit::PushButton && event.value1 == 2) {
      break;
    }
  }
  kit::dialogSelect(kInfoDialog);
  kit::dialogUnload();
  kit::timerSet(kInfoTimer, 0);
  kit::dialogSelect(remembered);
}

}  // namespace virel32
