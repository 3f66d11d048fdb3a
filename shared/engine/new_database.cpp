/*
 * Builds the image of an empty database in memory and writes it to a new file in one piece. The
 * counts in NewDatabase are first turned into record numbers, each area starting where the one
 * before it ends; the same variables then fill the header and place the blocks, so the two agree.
 * Key names and message blocks go into an image that is otherwise zero after the header. The file
 * is created only once the image is complete.
 */
#include "shared/engine/new_database.h"

#include <algorithm>
#include <vector>

#include "platform/os/cp1251.h"
#include "platform/os/io_status.h"
#include "platform/os/share_file.h"
#include "shared/engine/address_block.h"
#include "shared/engine/data_record.h"
#include "shared/engine/key_bitmap.h"
#include "shared/engine/message_block.h"
#include "shared/engine/period_header.h"
#include "shared/text/code_page.h"

namespace engine {

using namespace cp1251::literals;

// Each entry becomes one message block, in this order, from messageBase on. Three lines of 36
// bytes take 108 of the 502 text bytes in a block.
std::vector<EngineMessage> NewDatabase::engineMessages() {
  return {
      {81,
       36,
       {"Базата данни не е била затворена    "_cp, "нормално от потребител. Проверете я "_cp,
        "с програмата за проверка на данните."_cp}},
      {85,
       36,
       {"Записът има грешен номер или клас  "_cp, "и не е записан в базата данни.      "_cp,
        "Повикайте специалист.              "_cp}},
  };
}

namespace {

std::string toDos(std::string text) {
  text::WinToDosCyrillic(text);
  return text;
}

}  // namespace

int createPeriodDatabase(const std::string& path, const NewDatabase& l) {
  const int addressBlocks = addressBlocksNeeded(l.minKey, l.maxKey);
  const int pagesPerKey = bitmapPagesNeeded(l.minKey, l.maxKey);
  const int atOffset = 5;
  const int bitmapBase = atOffset + addressBlocks;
  const int messageBase = bitmapBase + l.bitmapKeys * pagesPerKey;
  const int messageCount = static_cast<int>(l.messages.size());
  const int fzOffset = messageBase + messageCount;
  const int appAreaEnd = fzOffset + l.applicationRecords;
  const int companyRecordNo = appAreaEnd;
  // With appAreaEnd 500 the company record is 500, the three tables are 501 to 503, settingsAnchor
  // is 504 and rdOffset 503, so data slot 1 falls on record 504, just past the end of the new
  // file.
  const int settingsAnchor = companyRecordNo + 4;
  const int rdOffset = settingsAnchor - 1;
  const int records = rdOffset;  // the file ends with the tax table

  PeriodHeader h;
  std::string name = l.databaseName.substr(0, std::min<std::size_t>(9, l.databaseName.size()));
  h.put(hdr::dbName, name);
  h.put(hdr::RdOffset, rdOffset);
  h.put(hdr::Buffers, l.buffers);
  h.put(hdr::blockStride, 1);
  h.put(hdr::BytesPerRecord, static_cast<int>(kBlockSize));
  h.put(hdr::bitmapKeys, l.bitmapKeys);
  h.put(hdr::Groups, l.groups);
  h.put(hdr::SecKeys, kKeyWords);
  h.put(hdr::Classes, static_cast<int>(l.keyClasses.size()));
  // An index counted from 0: two messages give 1, an empty list gives -1.
  h.put(hdr::lastMessageBlock, messageCount - 1);
  h.put(hdr::MinKey, l.minKey);
  h.put(hdr::MaxKey, l.maxKey);
  h.put(hdr::PagesPerKey, pagesPerKey);
  for (std::size_t c = 0; c < l.keyClasses.size() && c < 32; ++c) {
    h.put(hdr::classFirstKey, static_cast<int>(c) + 1, l.keyClasses[c].first);
    h.put(hdr::classLastKey, static_cast<int>(c) + 1, l.keyClasses[c].last);
  }
  h.put(hdr::atOffset, atOffset);
  h.put(hdr::bitmapBase, bitmapBase);
  h.put(hdr::messageBase, messageBase);
  h.put(hdr::fzOffset, fzOffset);
  h.put(hdr::appAreaEnd, appAreaEnd);
  h.put(hdr::companyRecordNo, companyRecordNo);
  h.put(hdr::settingsAnchor, settingsAnchor);
  h.put(hdr::BaseVer, l.baseVersion);
  h.put(hdr::monthDays, l.monthDays);
  h.put(hdr::workDays, l.workDays);
  h.put(hdr::userSlots, kUserSlots);
  h.put(hdr::Project, l.project);
  std::string firm = toDos(l.firmName);
  firm.resize(20, ' ');
  // Flips the top bit of each DOS byte, padding included, so a blank 0x20 is stored as 0xA0; the
  // same step applied again restores the text.
  for (char& c : firm) c = static_cast<char>(static_cast<unsigned char>(c) ^ 0x80);
  h.put(hdr::firmName, firm);
  // Follows the fields put above, because defin refuses a header whose sum does not match.
  h.storeSum();
  h.put(hdr::StateWord, kStateOk);

  std::vector<std::uint8_t> file(static_cast<std::size_t>(records) * kBlockSize, 0);
  // Records count from 1: record 1 is at byte 0, record 5 at byte 2048.
  auto block = [&](int record) { return file.data() + static_cast<std::size_t>(record - 1) * kBlockSize; };
  std::copy(h.bytes.begin(), h.bytes.end(), block(1));
  for (const auto& [k, keyName] : l.keyNames) {
    // A key value outside the bitmap area is skipped, since its page would fall on another area's
    // records.
    if (k < 1 || k > l.bitmapKeys) continue;
    std::span<std::uint8_t> page(block(bitmapBase + (k - 1) * pagesPerKey), kBlockSize);
    codec::putText(page, kKeyNameOffset, kKeyNameWidth, toDos(keyName));
  }
  for (int i = 0; i < messageCount; ++i) {
    const EngineMessage& m = l.messages[static_cast<std::size_t>(i)];
    std::span<std::uint8_t> b(block(messageBase + i), kBlockSize);
    codec::putInt16(b, kMessageCodeOffset, m.code);
    codec::putInt16(b, kMessageLinesOffset, static_cast<std::int16_t>(m.lines.size()));
    codec::putInt16(b, kMessageLengthOffset, m.lineLength);
    std::string text;
    for (const std::string& line : m.lines) {
      // Lines are cut or blank-filled to exactly lineLength, since the block stores no separators:
      // a 35-byte line in a block of 36 gets one blank, and line n starts at n * lineLength,
      // counting from 0.
      std::string fitted = line.substr(0, std::min<std::size_t>(line.size(), static_cast<std::size_t>(m.lineLength)));
      fitted.resize(static_cast<std::size_t>(m.lineLength), ' ');
      text += fitted;
    }
    codec::putText(b, kMessageTextOffset, kMessageTextSize, toDos(text));
  }

  os::ShareFile out;
  int status = out.open(path, os::OpenStatus::New, os::Sharing::DenyReadWrite);
  if (status != os::kIoOk) return status;
  status = out.writeAt(0, file.data(), file.size());
  const int closed = out.close(os::CloseMode::Keep);
  // The file is closed after a failed write too, and the write's error takes precedence over the
  // close's.
  return status != os::kIoOk ? status : closed;
}

}  // namespace engine
