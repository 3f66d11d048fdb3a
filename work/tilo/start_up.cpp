#include "work/tilo/start_up.h"

#include <span>

#include "platform/kit/kit.h"
#include "platform/os/cp1251.h"
#include "shared/connections/shared_resources.h"
#include "shared/connections/start_arguments.h"
#include "shared/record_io/settings_io.h"
#include "shared/text/field.h"

namespace tilo {

using namespace cp1251::literals;

std::string SalaryWindowTitle() { return text::padRight("VIREL32 - Формиране на заплати"_cp, 45); }

Flow StartSalaryFormation(SalaryFormation& form, const std::vector<std::string>& arguments) {
  engine::RecordEngine& e = form.engine;
  e.setProgramId(kProgramId);
  e.setResultCode(0);
  form.title = SalaryWindowTitle();
  // The kit comes first: a refusal of the arguments is a message box.
  if (kit::start("tilo") != 0 || connections::LoadSharedResources() != 0) return Flow::Exit;
  if (connections::ReadStartArguments(arguments, e) != 0) return Flow::Exit;

  if (e.Defin() != 0) return Flow::ErrorExit;
  if (record_io::LoadSettingsRecords(e, form.settings) != 0) return Flow::ErrorExit;
  if (e.header().get(engine::hdr::Records) == 0) {
    e.EndP();
    return Flow::Exit;
  }
  // The pay-item tables once more, straight from the file: what the user
  // edits must be computed with the tables as they stand now.
  std::span<std::uint8_t> tables(form.settings.payItemTables.data(), records::PayItemTables::kLength);
  if (const int status = e.ReadDirect(e.header().get(engine::hdr::fzOffset), tables); status != 0) {
    e.setResultCode(status);
    return Flow::ErrorExit;
  }
  const records::SettingsRecords views(form.settings);
  form.rates = DailyRatesOf(views.parameters.halfMinimumIncome(), e.header().get(engine::hdr::workDays),
                            views.parameters.benefitFactorsFlag() != 0);

  kit::WindowRequest window;
  window.title = form.title;
  window.menu = kSalaryMenu;
  window.dialog = kSalaryDialog;
  if (kit::windowOpen(window) != 0) return Flow::Exit;
  return Flow::Continue;
}

}  // namespace tilo
