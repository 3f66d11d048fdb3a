// Builds a new, empty period database: the fixture of the engine's tests and
// the first database of a new installation (demo data).
//
// Layout of a new database, in file records of 512 bytes:
//
//   1            header (StateWord "O.K.", headerSum computed)
//   2 .. 3       user table (first 128 bytes of record 3), all zero
//   4            reserved record, all zero
//   5 ..         address blocks, one per 256 record numbers of MinKey..MaxKey
//   bitmapBase   bitmapKeys x PagesPerKey key bitmap pages, PagesPerKey being
//                the pages MinKey..MaxKey needs; names on page 0, counts 0
//   messageBase  one message block per engine text
//   fzOffset     applicationRecords records of the application area, zero
//   appAreaEnd   the company data record (companyRecordNo)
//   +1 .. +3     parameters, bank table, tax table (settingsAnchor - 3 .. - 1)
//   data slots   slot s at RdOffset + s, RdOffset = settingsAnchor - 1
//
// so the file ends with the tax table and its first data record goes to the
// record after it. Fixed values: record length 512, one record per block,
// 6 key words, 16 user slots.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace engine {

struct KeyClassRange {
  int first = 0;
  int last = 0;
};

// A text of an engine code, shown as `lines` of `lineLength` bytes (1251; the
// block stores them in the DOS layout).
struct EngineMessage {
  int code = 0;
  int lineLength = 0;
  std::vector<std::string> lines;
};

struct NewDatabase {
  std::string databaseName = "vr4-01.26";  // the file's own name, 9 characters
  int minKey = 1;
  int maxKey = 30000;
  int buffers = 2;
  int bitmapKeys = 140;
  int groups = 140;
  // Groups, shops, accounts, combined, record kinds.
  std::vector<KeyClassRange> keyClasses = {{1, 40}, {41, 80}, {81, 120}, {121, 130}, {131, 140}};
  std::vector<std::pair<int, std::string>> keyNames;  // key value, name (1251)
  std::vector<EngineMessage> messages = engineMessages();
  int applicationRecords = 8;
  int baseVersion = 85;
  int project = 1026;
  int monthDays = 31;
  int workDays = 22;
  std::string firmName;  // 1251

  // The texts of codes 81 and 85, which have no built-in text.
  static std::vector<EngineMessage> engineMessages();
};

// Creates the file at `path` (it must not exist). Returns an os::IoStatus.
int createPeriodDatabase(const std::string& path, const NewDatabase& layout);

}  // namespace engine
