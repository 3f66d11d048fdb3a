// `CompanyDataRecord`: the company's identity data (500 bytes in one file
// record).
#pragma once

#include "shared/records/record_image.h"

namespace records {

using CompanyDataImage = RecordImage;

// The layout of the company data record (500 bytes; spareTexts is carried
// with the record and read by no program). The stored names are the fields'
// names in the company data editor and the declaration files.
namespace company_field {
using namespace layout;
inline constexpr FieldLayout bulstat = text("bulstat", 0, 20, "f_Bul");
inline constexpr FieldLayout revenueAgencyOffice = text("revenueAgencyOffice", 20, 20, "f_NOI");
inline constexpr FieldLayout place = text("place", 40, 20, "f_GRAD");
inline constexpr FieldLayout postalCode = text("postalCode", 60, 20, "f_PKod");
inline constexpr FieldLayout phones = text("phones", 80, 20, "f_Tel");
inline constexpr FieldLayout email = text("email", 100, 20, "f_Mail");
inline constexpr FieldLayout firmName = text("firmName", 120, 40, "f_Ime");
inline constexpr FieldLayout address = text("address", 160, 40, "f_Adr");
inline constexpr FieldLayout representative = text("representative", 200, 40, "f_Lice");
inline constexpr FieldLayout representativePosition = text("representativePosition", 240, 40, "f_Prof");
inline constexpr FieldLayout authorisedPerson = text("authorisedPerson", 280, 40, "f_Nosi");
inline constexpr FieldLayout spareTexts = text("spareTexts", 320, 160);
inline constexpr FieldLayout origin = text("origin", 480, 20, "Origin");

inline constexpr FieldLayout kLayout[] = {bulstat,
                                          revenueAgencyOffice,
                                          place,
                                          postalCode,
                                          phones,
                                          email,
                                          firmName,
                                          address,
                                          representative,
                                          representativePosition,
                                          authorisedPerson,
                                          spareTexts,
                                          origin};
}  // namespace company_field

// The company data record read-only: every field by name, no setter.
class ConstCompanyDataRecord : public ConstImageView<kFileRecordBytes> {
 public:
  using ConstImageView::ConstImageView;

  static constexpr std::size_t kLength = 500;

  // Field f of the layout table above.
  std::string_view text(const FieldLayout& f) const { return getText(f); }
};

// The company data record to change: the getters above and a setter for each field.
class CompanyDataRecord : public MutableView<ConstCompanyDataRecord> {
 public:
  using MutableView::MutableView;

  void setText(const FieldLayout& f, std::string_view v) { putText(f, v); }
};

}  // namespace records
