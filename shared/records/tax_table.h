// `TaxTable`: the income-tax brackets j = 1..15 (308 bytes in one file
// record). Bracket j runs from bracketBound(j) to bracketBound(j + 1); bracket
// 15 has no upper bound.
#pragma once

#include "shared/records/record_image.h"

namespace records {

using TaxTableImage = RecordImage;

// The layout of the tax table (308 bytes).
namespace tax_field {
using namespace layout;
inline constexpr FieldLayout bracketBase = real8s("bracketBase", 0, 15);      // tax due at the lower bound
inline constexpr FieldLayout bracketBound = real8s("bracketBound", 120, 16);  // lower bound of 1, upper bounds
inline constexpr FieldLayout bracketRate = real4s("bracketRate", 248, 15);    // per cent above the lower bound

inline constexpr FieldLayout kLayout[] = {bracketBase, bracketBound, bracketRate};
}  // namespace tax_field

// The tax table read-only: every field by name, no setter.
class ConstTaxTable : public ConstImageView<kFileRecordBytes> {
 public:
  using ConstImageView::ConstImageView;

  static constexpr std::size_t kLength = 308;
  static constexpr int kBrackets = tax_field::bracketBase.count;

  // Tax due at the lower bound of bracket j.
  double bracketBase(int j) const { return getReal8(baseOffset(j)); }
  // j = 1..16: element 1 is the lower bound of bracket 1, element j + 1 the
  // upper bound of bracket j.
  double bracketBound(int j) const { return getReal8(boundOffset(j)); }
  // Percentage of the part above the lower bound of bracket j.
  double bracketRate(int j) const { return getReal4(rateOffset(j)); }

  static constexpr std::size_t baseOffset(int j) { return tax_field::bracketBase.at(j); }
  static constexpr std::size_t boundOffset(int j) { return tax_field::bracketBound.at(j); }
  static constexpr std::size_t rateOffset(int j) { return tax_field::bracketRate.at(j); }
};

// The tax table to change: the getters above and a setter for each field.
class TaxTable : public MutableView<ConstTaxTable> {
 public:
  using MutableView::MutableView;

  void setBracketBase(int j, double v) { putReal8(baseOffset(j), v); }
  void setBracketBound(int j, double v) { putReal8(boundOffset(j), v); }
  void setBracketRate(int j, float v) { putReal4(rateOffset(j), v); }
};

}  // namespace records
