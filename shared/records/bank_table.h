// `BankTable`: eight banks for salary transfers in four parallel arrays
// (496 bytes in one file record). A person's bank index selects a row.
#pragma once

#include "shared/records/record_image.h"

namespace records {

using BankTableImage = RecordImage;

// The layout of the bank table (496 bytes): four parallel arrays, element i
// for bank i.
namespace bank_field {
using namespace layout;
inline constexpr FieldLayout bankName = texts("bankName", 0, 24, 8);
inline constexpr FieldLayout firmAccount = texts("firmAccount", 192, 22, 8);  // the firm's IBAN at the bank
inline constexpr FieldLayout layoutCode = texts("layoutCode", 368, 4, 8);     // layout of the bank file
inline constexpr FieldLayout exportFileName = texts("exportFileName", 400, 12, 8);

inline constexpr FieldLayout kLayout[] = {bankName, firmAccount, layoutCode, exportFileName};
}  // namespace bank_field

// The bank table read-only: every field by name, no setter.
class ConstBankTable : public ConstImageView<kFileRecordBytes> {
 public:
  using ConstImageView::ConstImageView;

  static constexpr std::size_t kLength = 496;
  static constexpr int kBanks = bank_field::bankName.count;

  std::string_view bankName(int i) const { return getText(bank_field::bankName, i); }
  std::string_view firmAccount(int i) const { return getText(bank_field::firmAccount, i); }
  std::string_view layoutCode(int i) const { return getText(bank_field::layoutCode, i); }
  std::string_view exportFileName(int i) const { return getText(bank_field::exportFileName, i); }
};

// The bank table to change: the getters above and a setter for each field.
class BankTable : public MutableView<ConstBankTable> {
 public:
  using MutableView::MutableView;

  void setBankName(int i, std::string_view t) { putText(bank_field::bankName, i, t); }
  void setFirmAccount(int i, std::string_view t) { putText(bank_field::firmAccount, i, t); }
  void setLayoutCode(int i, std::string_view t) { putText(bank_field::layoutCode, i, t); }
  void setExportFileName(int i, std::string_view t) { putText(bank_field::exportFileName, i, t); }
};

}  // namespace records
