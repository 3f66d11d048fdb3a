// The connection state of a program to its period database: one per process,
// held by the record engine, private to it. The engine's operations read and
// write it; the programs reach its fields through the engine's named calls.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "shared/dates/period.h"
#include "shared/engine/byte_image.h"

namespace engine {

// Operation codes; their names appear in the engine's error texts.
enum OpCode : int {
  kOpNoName = 0,
  kOpDefin = 1,
  kOpEndP = 2,
  kOpReadK = 3,
  kOpWrit = 4,
  kOpDelete = 5,
  kOpSetPoi = 6,
  kOpAdres = 7,
  kOpNextK = 8,
  kOpBusyK = 9,
  kOpFreeK = 10,
  kOpReadF = 11,
  kOpSYnfo = 12,
  kOpLockR = 13,
  kOpNesi1 = 14,
  kOpUser15 = 15,
};

// The six-character name of an operation code; codes outside 0..15 are "NoName".
std::string operationName(int opCode);

struct DbSession {
  int todayYear = 0, todayYear2 = 0, todayMonth = 0, todayDay = 0;
  int R_Offset = 0;                       // data slot of the current record number (0 none, -1 reserved)
  int A_Sector = 0;                       // record number of the current address block
  int entryIndex = 0;                     // entry 1..256 of the current number in that block
  std::array<int, 33> classCurrentKey{};  // key class 1..32; [0] unused
  int attemptCounter = 0;
  int currKey = 0;     // current record number
  int resultCode = 0;  // last I/O status or engine code, 0 = none
  int keyScanValid = 0;
  int keyNameCount = 0;
  int scanStart = 0;     // one-shot start position of the scans
  int scanBackward = 0;  // direction of the key scan
  int opCode = 0;
  std::array<std::int16_t, 20> userRow{};
  int userSlot = 0;                         // 1..16
  std::string ProgramId = "      ";         // 6 characters
  std::string databaseName = "          ";  // "vr4-MM.YY "
  std::string todayText = "          ";     // DD.MM.YYYY
  std::string todayStamp = "        ";      // YYYYMMDD
  int keyWordsEnd = 0;                      // 2 x SecKeys - 1
  Block addressBlock{};                     // image of the address block A_Sector
  Block bitmapBlock{};                      // working block of the key scan
  Block scratchBlock{};                     // working block of ReportDbError; the key chooser's chosen name
  dates::Period period;                     // the open database's month, data version and currency
  std::int32_t currentFileRecord = 0;
  std::int32_t dataRecordBase = 0;
  std::int32_t formatMajor = 0, formatMinor = 0;
  std::string lockFileName = std::string(12, ' ');
  bool lockFilesEnabled = true;
};

}  // namespace engine
