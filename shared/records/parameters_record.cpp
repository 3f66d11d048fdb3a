#include "shared/records/parameters_record.h"

namespace records {

RecordRangeCheck CheckRecordNumberRanges(int start, int end, int offset, int minKey, int maxKey) {
  // No number can be given out of an empty range, so nothing can collide.
  if (start > end) return RecordRangeCheck::Ok;
  if (start < 1 || start < minKey || end > maxKey) return RecordRangeCheck::PersonRangeOutsideKeys;
  // int arithmetic: an int16 offset added to an int16 number cannot overflow here.
  if (start + offset < minKey || end + offset > maxKey) return RecordRangeCheck::MonthRangeOutsideKeys;
  if (offset <= end - start && -offset <= end - start) return RecordRangeCheck::RangesOverlap;
  return RecordRangeCheck::Ok;
}

RecordRangeCheck CheckRecordNumberRanges(const ParametersRecord& parameters, int minKey, int maxKey) {
  return CheckRecordNumberRanges(parameters.personNumberStart(), parameters.personNumberEnd(),
                                 parameters.monthRecordOffset(), minKey, maxKey);
}

}  // namespace records
