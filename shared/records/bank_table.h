// `BankTable`: eight banks for salary transfers in four parallel arrays
// (496 bytes in one file record). A person's bank index selects a row.
#pragma once

#include "shared/records/record_image.h"

namespace records {

using BankTableImage = RecordImage;

class BankTable : public ImageView<kFileRecordBytes> {
 public:
  using ImageView::ImageView;

  static constexpr std::size_t kLength = 496;
  static constexpr int kBanks = 8;

  std::string_view bankName(int i) const { return getText(at(0, 24, i), 24); }
  void setBankName(int i, std::string_view t) { putText(at(0, 24, i), 24, t); }
  std::string_view firmAccount(int i) const { return getText(at(192, 22, i), 22); }
  void setFirmAccount(int i, std::string_view t) { putText(at(192, 22, i), 22, t); }
  std::string_view layoutCode(int i) const { return getText(at(368, 4, i), 4); }
  void setLayoutCode(int i, std::string_view t) { putText(at(368, 4, i), 4, t); }
  std::string_view exportFileName(int i) const { return getText(at(400, 12, i), 12); }
  void setExportFileName(int i, std::string_view t) { putText(at(400, 12, i), 12, t); }

 private:
  static constexpr std::size_t at(std::size_t base, std::size_t width, int i) {
    assert(i >= 1 && i <= kBanks);
    return base + width * static_cast<std::size_t>(i - 1);
  }
};

}  // namespace records
