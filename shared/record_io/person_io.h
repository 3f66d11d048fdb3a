// A person's two records through the engine: the person record (class 1,
// record number = personal number) in classArea 1 and its month record
// (class 2, personal number + monthRecordOffset) in classArea 2. The two are
// always read and written together.
#pragma once

#include "shared/engine/record_engine.h"
#include "shared/records/parameters_record.h"
#include "shared/records/person_month_record.h"
#include "shared/records/person_record.h"

namespace record_io {

// K: the first key value of key class 5, the base of the record kinds.
int KindBase(const engine::RecordEngine& engine);

// Views over the two work areas.
records::PersonRecord PersonArea(engine::RecordEngine& engine);
records::PersonMonthRecord PersonMonthArea(engine::RecordEngine& engine);

// The month record's number of personal number `linom`.
int PersonMonthNumber(const records::ParametersRecord& parameters, int linom);

// Whether personal number `linom` and its month record can be written with
// these parameters: both numbers within MinKey..MaxKey, and neither able to
// meet a record of the other kind (the person range and the month range
// apart, the month number not a personal number of the range and the person
// number not a month number of it).
records::RecordRangeCheck CheckPersonNumbers(const engine::RecordEngine& engine,
                                             const records::ParametersRecord& parameters, int linom);

// Reads both records into their work areas. 0 both read; 1 one of them
// missing or not of its class; 2 a read error (the status holds its cause).
// On 1 and 2 both work areas keep what they held before.
engine::Status ReadPerson(engine::RecordEngine& engine, const records::ParametersRecord& parameters, int linom);

// The month record alone, for a person a scan has just read into his work
// area: the same outcomes, and on 1 and 2 the month's area keeps what it held.
engine::Status ReadPersonMonth(engine::RecordEngine& engine, const records::ParametersRecord& parameters, int linom);

// Writes both work areas: the person at `linom`, then the month record. Their
// class and number words are set here, and the month record's key words 1..4
// (K + 1, then 0, 0, 0); every other byte is written as the areas hold it.
// Numbers that fail CheckPersonNumbers are refused before anything is
// written, with a message: settings whose ranges overlap must never let one
// person's record overwrite another's. 0 written; 1 refused (by the check or
// by the engine); 2 a write or lock failure.
engine::Status WritePerson(engine::RecordEngine& engine, const records::ParametersRecord& parameters, int linom);

// Deletes the person record and then the month record. 0 done; otherwise the
// result of the engine's Delete that failed.
engine::Status DeletePerson(engine::RecordEngine& engine, const records::ParametersRecord& parameters, int linom);

// NextByKeys that returns person records only: the key words of month records
// carry other values (the foreigner flag 1 in key word 6 is also key value 1),
// so a scan that expects persons passes over every record of another class.
engine::Status NextPersonByKeys(engine::RecordEngine& engine, int k1, int k2, int k3, int mode);

// Marks a person as gone or back, keeping every other field: key word 1 K + 5
// and mark "@ " when left, else K and "  ".
void SetPersonLeft(records::PersonRecord& person, int kindBase, bool left);

}  // namespace record_io
