// Every copy of the database file that the record engine of a connection
// keeps in memory, and the rule under which each may serve a read in place
// of the file while other programs write the same database. A read that no
// rule below covers goes to the file.
//
// The ground rules. Every change of the file is made inside a global lock
// cycle, and the enter of a cycle re-reads the header. Inside a cycle only
// its holder writes the file. Outside one, a read is only as fresh as the
// moment it was made: another user may change the record the moment after,
// so a copy may serve a reader outside a cycle only where a read made at the
// moment of the copy would have been as good. Every writer of an address
// block clears the addressCacheValid flag of every user slot in the header
// of its cycle (and sets its own again when its own copy is the block it
// wrote), and every change of a key bit is marked in the lock file.
//
// In the file object (DatabaseFile, database_file.h):
//  1. Read windows, 128 KiB each. Only while the connection holds the lock
//     file for its whole run (the next-month and repair programs), so that
//     nobody else writes the file. Serve every read through the object.
//     Forgotten: the windows a write through the object touches; all of them
//     at each lock enter, open and close.
//  2. Held records (holdRecords): the person and his month record that
//     ReadKBoth reads in one transfer, and the slots beside the first record
//     of WritBoth. Serve only inside the call that held them (inside a cycle
//     nobody else writes; outside one, the second read could as well have
//     been made at the moment of the first), and writes through the object
//     keep them true. Forgotten: at the end of that call, when ReadK looks a
//     record up again on disk, and at every lock enter.
//
// In the engine (ReadCaches below):
//  3. The read-ahead run (SlotReadAhead, slot_read_ahead.h): data slots read
//     in order. Serves only outside a lock cycle, and never a record whose
//     record lock this program holds (that one comes from the file).
//     Forgotten: at every change the file object sees (a lock enter, each
//     write of this connection, an open or a close), at a read inside a
//     cycle, a read error, a record asked for that is not in the run, and
//     whenever the address blocks are forgotten.
//  4. The address block of the current number and the one it replaced
//     (AddressCache; the current block's image is DbSession::addressBlock).
//     Serve Adres, inside or outside a cycle, while this slot's
//     addressCacheValid flag in the header image is 1 and the database name
//     is the one they were read for. Inside a cycle the flag was read by the
//     enter, so the blocks are what the file holds. Outside one the flag is
//     as old as our last cycle: ReadK checks that the record read carries
//     its number, and looks an entry of a cached block that names no record,
//     or a record that does not fit, up once more in the block as it is on
//     disk. Forgotten: when the flag is 0, at a failed write of the block,
//     whenever the address blocks are forgotten, at every open; a new key
//     scan forgets the replaced one.
//  5. Address blocks of earlier cycles (CycleBlocks), by block number. Serve
//     Adres only inside a cycle, for the database they were read for, and
//     while this slot's flag is 1 (then no other user has written an address
//     block since we read or wrote ours). Kept when read or written inside a
//     cycle. Forgotten: at the opening and closing cycles, when the flag is
//     0, at a failed write of the block, whenever the address blocks are
//     forgotten.
//  6. Key bitmap pages (BitmapPages), by page of the bitmap region. Serve
//     SetPoi, inside the cycle of a Writ or Delete, while the lock file's
//     version at our enter is the one our last leave saw (no other holder has
//     marked a change since). Forgotten: at an enter that finds another
//     version, at the opening and closing cycles, while the connection holds
//     the lock file for its whole run, at a failed write of a page, at a
//     repair and a bulk load.
//  7. The key scan's page (ScanPage): one page of the bitmaps of the scan's
//     key values combined. Serves NextByKeys while the scan is the same
//     (keys, mode, database, keyScanValid); each candidate's record is read
//     and its own key words checked, so a page older than the record
//     returns no record that does not carry the keys. Forgotten: at a new
//     scan, a read error and a repair; our own SetPoi sets keyScanValid to 0.
//
// "Forgotten whenever the address blocks are forgotten": forgetAddressBlocks,
// which ReadK calls before it looks a record up again on disk, and the
// repair and the bulk load call after they rewrite the blocks.
//
// Not caches: the header image (header_, re-read at every enter, whose
// counters a reader outside a cycle sees as of our last cycle) and the
// header as the enter read it (it only spares the leave a write of an
// unchanged header).
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "shared/engine/byte_image.h"
#include "shared/engine/slot_read_ahead.h"

namespace engine {

struct ReadCaches {
  // 4. Block numbers below 0 hold nothing.
  struct AddressCache {
    int block = -9876;  // the record number of the block in DbSession::addressBlock
    std::string name;   // the database name it was read for
    int previousBlock = -99;
    std::string previousName;
    Block previousImage{};
    // Whether the last Adres took its block from memory rather than the file.
    bool lastFromCache = false;
  };
  // 5.
  struct CycleBlocks {
    std::vector<Block> images;
    std::vector<std::uint8_t> held;
    std::string name;
    void forget() { std::fill(held.begin(), held.end(), 0); }
  };
  // 6.
  struct BitmapPages {
    std::vector<Block> pages;
    std::vector<std::uint8_t> held;
    std::vector<std::uint8_t> run;  // the transfer of pages 0..p of one key value (not a cache)
  };
  // 7. Page numbers other than the scan's hold nothing.
  struct ScanPage {
    int page = 9;
    Block image{};
  };

  SlotReadAhead slotReadAhead;  // 3.
  AddressCache address;
  CycleBlocks cycleBlocks;
  BitmapPages bitmap;
  ScanPage scanPage;
};

}  // namespace engine
