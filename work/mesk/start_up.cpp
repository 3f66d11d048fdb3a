#include "work/mesk/start_up.h"

#include <iostream>
#include <span>

#include "platform/kit/kit.h"
#include "platform/kit/resources.h"
#include "platform/os/cp1251.h"
#include "shared/connections/shared_resources.h"
#include "shared/connections/start_arguments.h"
#include "shared/record_io/settings_io.h"
#include "shared/text/field.h"
#include "work/mesk/edition_rules.h"

namespace mesk {

using namespace cp1251::literals;

std::string InsuranceWindowTitle() { return text::padRight("VIREL32 - О с и г у р я в а н е"_cp, 45); }

namespace {

// An older edition's own pages (dialogs 58051 and 58052 of "<edition>.res")
// take the place of mesk's.
int LoadEditionPages(payroll::Edition edition) {
  if (edition == payroll::Edition::mesk) return 0;
  kit::Resources pages;
  kit::ResourceError error;
  if (!kit::loadResourceFile(kit::resourcePath(EditionProgram(edition)), pages, error)) {
    std::cerr << error.text() << "\n";
    return 1;
  }
  kit::Resources merged = kit::model().resources();
  for (auto& [id, dialog] : pages.dialogs) merged.dialogs.insert_or_assign(id, std::move(dialog));
  kit::model().useResources(std::move(merged));
  return 0;
}

}  // namespace

Flow StartInsuranceEntry(InsuranceEntry& entry, const std::vector<std::string>& arguments) {
  engine::RecordEngine& e = entry.engine;
  e.setProgramId(kProgramId);
  e.setResultCode(0);
  entry.title = InsuranceWindowTitle();
  // The kit comes first: a refusal of the arguments is a message box.
  if (kit::start("mesk") != 0 || connections::LoadSharedResources() != 0 || LoadEditionPages(entry.edition) != 0)
    return Flow::Exit;
  if (connections::ReadStartArguments(arguments, e) != 0) return Flow::Exit;

  if (e.Defin() != 0) return Flow::ErrorExit;
  if (record_io::LoadSettingsRecords(e, entry.settings) != 0) return Flow::ErrorExit;
  if (e.header().get(engine::hdr::Records) == 0) {
    e.EndP();
    return Flow::Exit;
  }
  // The pay-item tables once more, straight from the file, as the salary
  // program may have changed them since the settings were loaded.
  std::span<std::uint8_t> tables(entry.settings.payItemTables.data(), records::PayItemTables::kLength);
  if (const int status = e.ReadDirect(e.header().get(engine::hdr::fzOffset), tables); status != 0) {
    e.setResultCode(status);
    return Flow::ErrorExit;
  }

  kit::WindowRequest window;
  window.title = entry.title;
  window.menu = kInsuranceMenu;
  window.dialog = kInsuranceDialog;
  if (kit::windowOpen(window) != 0) return Flow::Exit;
  return Flow::Continue;
}

}  // namespace mesk
