// `CompanyDataRecord`: the company's identity data (500 bytes in one file
// record).
#pragma once

#include "shared/records/record_image.h"

namespace records {

using CompanyDataImage = RecordImage;

// The text fields, by their stored names.
enum class CompanyText { f_Bul, f_NOI, f_GRAD, f_PKod, f_Tel, f_Mail, f_Ime, f_Adr, f_Lice, f_Prof, f_Nosi, Origin };

class CompanyDataRecord : public ImageView<kFileRecordBytes> {
 public:
  using ImageView::ImageView;

  static constexpr std::size_t kLength = 500;

  struct Field {
    std::size_t off;
    std::size_t width;
  };
  static constexpr Field field(CompanyText t) {
    switch (t) {
      case CompanyText::f_Bul: return {0, 20};
      case CompanyText::f_NOI: return {20, 20};
      case CompanyText::f_GRAD: return {40, 20};
      case CompanyText::f_PKod: return {60, 20};
      case CompanyText::f_Tel: return {80, 20};
      case CompanyText::f_Mail: return {100, 20};
      case CompanyText::f_Ime: return {120, 40};
      case CompanyText::f_Adr: return {160, 40};
      case CompanyText::f_Lice: return {200, 40};
      case CompanyText::f_Prof: return {240, 40};
      case CompanyText::f_Nosi: return {280, 40};
      case CompanyText::Origin: return {480, 20};
    }
    return {0, 0};
  }

  std::string_view text(CompanyText t) const { return getText(field(t).off, field(t).width); }
  void setText(CompanyText t, std::string_view v) { putText(field(t).off, field(t).width, v); }
};

}  // namespace records
