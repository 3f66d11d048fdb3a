// The system's reasons as the user reads them: Bulgarian for the causes an
// office meets, the number and the C library's words for the rest.
#include "platform/os/system_reason.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "platform/os/cp1251.h"
#include "platform/os/io_status.h"

namespace {

using namespace cp1251::literals;

TEST(SystemReason, TheUsualCausesInBulgarian) {
  struct Case {
    int error;
    std::string text;
  };
  const Case cases[] = {
      {ENOSPC, "няма свободно място на диска"_cp},
      {EDQUOT, "няма свободно място на диска"_cp},
      {EACCES, "няма права за достъп до файла или папката"_cp},
      {EPERM, "няма права за достъп до файла или папката"_cp},
      {EROFS, "папката (или дискът) е само за четене"_cp},
      {ELOOP, "името е връзка (link) към друг файл - програмата не пише през връзки"_cp},
      {EWOULDBLOCK, "файлът е зает от друг потребител"_cp},
      {EISDIR, "на мястото на файла има папка"_cp},
      {EFBIG, "файлът надхвърля разрешения размер"_cp},
      {ENOENT, "файлът или папката липсва"_cp},
  };
  // The error number is printed on failure because two pairs of rows share one text, so the text
  // alone would not tell which row broke.
  for (const Case& c : cases) EXPECT_EQ(os::SystemReasonText(c.error), c.text) << c.error;
  // EXDEV stands for the codes without a Bulgarian sentence: a prefix, the decimal number, then
  // the C library's words in parentheses. Those words are expected in English, so the check leans
  // on the C library and its message language.
  EXPECT_EQ(os::SystemReasonText(EXDEV),
            "системна грешка "_cp.str() + std::to_string(EXDEV) + " (Invalid cross-device link)");

  // Each of these statuses must give the very text of its errno counterpart, so the wording is
  // kept in the table above only.
  EXPECT_EQ(os::IoStatusReasonText(os::kIoNoSpace), os::SystemReasonText(ENOSPC));
  EXPECT_EQ(os::IoStatusReasonText(os::kIoAccessDenied), os::SystemReasonText(EACCES));
  EXPECT_EQ(os::IoStatusReasonText(os::kIoReadOnly), os::SystemReasonText(EROFS));
  EXPECT_EQ(os::IoStatusReasonText(os::kIoSharingViolation), os::SystemReasonText(EWOULDBLOCK));
  EXPECT_EQ(os::IoStatusReasonText(os::kIoIsLink), os::SystemReasonText(ELOOP));
  EXPECT_EQ(os::IoStatusReasonText(os::kIoWriteFailed), "грешка при запис на диска"_cp.str());
  // No sentence belongs to this status, so its number is shown; renumbering kIoRenameFailed from
  // 21 breaks this line.
  EXPECT_EQ(os::IoStatusReasonText(os::kIoRenameFailed), "входно-изходна грешка 21"_cp.str());
}

}  // namespace
