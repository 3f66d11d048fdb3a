/*
 * Turns an errno value or an I/O status into the words shown to the user. Both functions are plain
 * switches that draw on the same small helper texts, so a full disk or a refused link reads alike
 * whichever kind of number reported it. A value with no case of its own still gives a text, which
 * carries the number.
 */
#include "platform/os/system_reason.h"

#include <cerrno>
#include <cstring>

#include "platform/os/cp1251.h"
#include "platform/os/io_status.h"

namespace os {

using namespace cp1251::literals;

namespace {

std::string noSpace() { return "няма свободно място на диска"_cp; }
std::string noAccess() { return "няма права за достъп до файла или папката"_cp; }
std::string readOnly() { return "папката (или дискът) е само за четене"_cp; }
std::string linkRefused() { return "името е връзка (link) към друг файл - програмата не пише през връзки"_cp; }
std::string heldByOther() { return "файлът е зает от друг потребител"_cp; }

}  // namespace

std::string SystemReasonText(int error) {
  switch (error) {
    case ENOSPC:
    case EDQUOT: return noSpace();
    case EACCES:
    case EPERM: return noAccess();
    case EROFS: return readOnly();
    case ELOOP: return linkRefused();
    // On Linux this is the same value as EAGAIN, so openOrCreateFile giving up after its 100
    // attempts also reads as a file held by another user.
    case EWOULDBLOCK:
    case ETXTBSY: return heldByOther();
    case ENOENT: return "файлът или папката липсва"_cp;
    case ENOTDIR: return "част от пътя не е папка"_cp;
    case EISDIR: return "на мястото на файла има папка"_cp;
    case EFBIG: return "файлът надхвърля разрешения размер"_cp;
    case EIO: return "грешка при обмен с диска"_cp;
    case ENAMETOOLONG: return "името на файла е твърде дълго"_cp;
    default: break;
  }
  // The untranslated words: a translation would come in the locale's encoding.
  const char* description = ::strerrordesc_np(error);
  // The description is null for a number the C library does not know, and the brackets are then
  // left out. EINVAL, which giveAccess can set, ends in "22 (Invalid argument)".
  return "системна грешка "_cp.str() + std::to_string(error) +
         (description ? " (" + std::string(description) + ")" : "");
}

std::string IoStatusReasonText(int status) {
  switch (status) {
    case kIoNoSpace: return noSpace();
    case kIoAccessDenied: return noAccess();
    case kIoReadOnly: return readOnly();
    case kIoIsLink: return linkRefused();
    case kIoSharingViolation: return heldByOther();
    // Borrows the errno text, so the wording for a missing file is kept in one place.
    case kIoNotFound: return SystemReasonText(ENOENT);
    case kIoWriteFailed: return "грешка при запис на диска"_cp;
    case kIoReadFailed:
    case kIoShortRead: return "грешка при четене от диска"_cp;
    default: break;
  }
  // The number here is an I/O status, not an errno; the different opening words tell the two
  // apart.
  return "входно-изходна грешка "_cp.str() + std::to_string(status);
}

}  // namespace os
