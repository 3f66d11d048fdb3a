#include "shared/engine/record_run.h"

#include "platform/os/cp1251.h"
#include "shared/engine/reporter.h"

namespace engine {

using namespace cp1251::literals;

int openRunFile(os::RecordFile& file, const std::string& path) {
  int status = file.open(path, kBlockSize, os::OpenStatus::Old, os::Sharing::DenyReadWrite, os::Links::Refuse);
  if (status == os::kIoNotFound)
    status = file.open(path, kBlockSize, os::OpenStatus::New, os::Sharing::DenyReadWrite, os::Links::Refuse);
  if (status == os::kIoIsLink)
    reporter().show("Работният файл "_cp.str() + path + " е символна връзка."_cp.str() + "\r" +
                        "Не се използва. Повикайте специалист."_cp.str(),
                    "Zunta Message", ReportKind::Notice);
  return status;
}

}  // namespace engine
