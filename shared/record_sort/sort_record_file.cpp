/*
 * Sorts a file of fixed-length records by distributing them on one key byte at a time, from the
 * least significant to the most. A first read counts the values of the first key byte; each pass
 * then copies every record to its final place for that byte and meanwhile counts the values of the
 * next one. The passes write the two work files in turn, each reading what the one before it
 * wrote. The last file written is renamed to the output name after all files are closed.
 */
#include "shared/record_sort/sort_record_file.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "platform/os/cp1251.h"
#include "platform/os/file_name.h"
#include "platform/os/io_status.h"
#include "platform/os/share_file.h"
#include "shared/dialogs/message_dialogs.h"
#include "shared/text/fixed_format.h"

namespace record_sort {

using namespace cp1251::literals;

namespace {

// The remainder keeps the extension at three digits for slots from 0 up, so slots 7 and 1007 would
// share "s5.007".
std::string WorkFileName(char digit, int userSlot) {
  char name[16];
  std::snprintf(name, sizeof name, "s%c.%03d", digit, userSlot % 1000);
  return name;
}

std::string PathIn(const engine::RecordEngine& engine, std::string_view name) {
  std::string file = os::trimmedName(name);
  if (engine.workFolder().empty() || file.find('/') != std::string::npos) return file;
  return engine.workFolder() + "/" + file;
}

Sort Fail(engine::RecordEngine& engine, int status) {
  engine.ReportDbErrorAs("$sort ", engine.failure(status));
  return Sort::Failed;
}

void TellRenameFailed(int status) {
  std::string text = "Претоварена или неправилно конфигурирана МРЕЖА !"_cp.str();
  text.resize(84, ' ');
  text += text::formatI(16, status) + std::string(20, ' ');
  dialogs::showMessageBox(text, "Sort", kit::Buttons::Ok, kit::Icon::Information);
}

// Counts of each byte value turned into the first record number of each value.
void StartPositions(std::array<int, 256>& count, std::array<int, 256>& start) {
  // A value starts after all records with smaller values: counts 2, 0, 3 for bytes 0, 1, 2 give
  // starts 1, 3, 3, and byte 3 would start at 6. The counts are then cleared because the coming
  // pass fills them for the next key.
  start[0] = 1;
  for (int b = 1; b < 256; ++b) start[b] = start[b - 1] + count[b - 1];
  count.fill(0);
}

}  // namespace

std::string FirstWorkFile(int userSlot) { return WorkFileName('5', userSlot); }
std::string SecondWorkFile(int userSlot) { return WorkFileName('6', userSlot); }

Sort SortRecordFile(engine::RecordEngine& engine, std::string_view inFile, std::string_view outFile,
                    std::span<const int> keyPos, int recLen) {
  const int nKeys = static_cast<int>(keyPos.size());
  if (nKeys < 1 || nKeys > kMaxKeys || recLen < 1) return Sort::Failed;
  // A key byte outside the record would be read from the next record.
  const bool keyOutside = std::any_of(keyPos.begin(), keyPos.end(), [&](int p) { return p < 1 || p > recLen; });
  // Only the first key byte is limited to the counted bytes; the later ones are counted from whole
  // records during the passes.
  if (keyOutside || keyPos[0] > kCountedBytes) return Sort::Failed;

  const std::string work[2] = {PathIn(engine, FirstWorkFile(engine.userSlot())),
                               PathIn(engine, SecondWorkFile(engine.userSlot()))};
  const std::string outPath = PathIn(engine, outFile);
  // These files go before the input is opened, so the input must not be any of the three. An
  // earlier output is not kept if the sort fails later.
  for (const std::string& old : {outPath, work[0], work[1]}) os::removeFile(old);

  const auto length = static_cast<std::size_t>(recLen);
  os::RecordFile input;
  std::array<os::RecordFile, 2> output;
  int status = input.open(PathIn(engine, inFile), length, os::OpenStatus::Old, os::Sharing::DenyNone);
  for (int w = 0; w < 2 && status == os::kIoOk; ++w)
    status = output[w].open(work[w], length, os::OpenStatus::New, os::Sharing::DenyNone, os::Links::Follow,
                            os::SharedAccess::ofDatabase(engine.databasePath()));
  if (status != os::kIoOk) return Fail(engine, status);

  std::array<int, 256> count{};
  std::array<int, 256> start{};
  std::vector<std::uint8_t> record(std::max<std::size_t>(length, kCountedBytes));
  const std::size_t counted = std::min<std::size_t>(length, kCountedBytes);
  int n = 0;
  while (input.read(n + 1, record.data(), counted) == os::kIoOk) {
    ++count[record[keyPos[0] - 1]];
    ++n;
  }

  // With an empty input no pass runs, and the empty first work file becomes the output.
  int lastWritten = 0;
  if (n > 0) {
    const os::RecordFile* from = &input;
    for (int j = 0; j < nKeys; ++j) {
      const int to = j % 2;
      StartPositions(count, start);
      for (int r = 1; r <= n; ++r) {
        status = from->read(r, record.data(), length);
        if (status != os::kIoOk) return Fail(engine, status);
        // A byte's counts do not depend on the order of the records, so they can be gathered while
        // this pass still moves them.
        if (j + 1 < nKeys) ++count[record[keyPos[j + 1] - 1]];
        int& position = start[record[keyPos[j] - 1]];
        status = output[to].write(position, record.data(), length);
        if (status != os::kIoOk) return Fail(engine, status);
        // Records are read in ascending order and equal bytes take rising positions. This keeps
        // the order set by earlier passes, on which the whole sort depends.
        ++position;
      }
      from = &output[to];
      lastWritten = to;
    }
  }

  status = input.close();
  // Both files are closed even after an error, and the first error is the one reported.
  for (int w = 0; w < 2; ++w) {
    const int closed = output[w].close();
    if (status == os::kIoOk) status = closed;
  }
  if (status != os::kIoOk) return Fail(engine, status);

  status = os::renameFile(work[lastWritten], outPath);
  if (status != os::kIoOk) TellRenameFailed(status);
  return Sort::Sorted;
}

}  // namespace record_sort
