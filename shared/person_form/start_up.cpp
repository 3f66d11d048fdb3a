#include "shared/person_form/start_up.h"

#include <span>

#include "platform/kit/kit.h"
#include "shared/connections/shared_resources.h"
#include "shared/connections/start_arguments.h"
#include "shared/dialogs/kit_reporter.h"
#include "shared/person_form/form_window.h"
#include "shared/record_io/settings_io.h"

namespace person_form {

Flow StartPersonForm(PersonForm& form, const std::vector<std::string>& arguments) {
  engine::RecordEngine& e = form.engine;
  const FormIdentity identity = form.identity();
  form.title = identity.title;
  // The kit comes first: a refusal of the arguments is a message box.
  // Without its windows (no display, no resources) the program cannot run.
  if (kit::start(identity.kitName) != 0 || connections::LoadSharedResources() == connections::ResourceLoad::Failed ||
      form.loadOwnResources() == connections::ResourceLoad::Failed)
    return Flow::ErrorExit;
  const std::optional<connections::StartArguments> start = connections::ReadStartArguments(arguments);
  if (!start) return Flow::Exit;
  form.start = *start;

  if (const engine::Status opened = e.Defin({.databaseName = form.start.databaseName,
                                             .userSlot = form.start.userSlot,
                                             .programId = identity.programId,
                                             .reporter = &dialogs::kitReporter()});
      !opened.ok())
    return form.errorExit(opened);
  if (const engine::Status loaded = record_io::LoadSettingsRecords(e, form.settings); !loaded.ok())
    return form.errorExit(loaded);
  if (e.header().get(engine::hdr::Records) == 0) {
    e.EndP().ignore();
    return Flow::Exit;
  }
  // The pay-item tables once more, straight from the file: the salary
  // program may have changed them since the settings were loaded, and what
  // the user edits must be computed with the tables as they stand now.
  std::span<std::uint8_t> tables(form.settings.payItemTables.data(), records::PayItemTables::kLength);
  if (const int status = e.ReadDirect(e.header().get(engine::hdr::fzOffset), tables); status != 0)
    return form.errorExit(e.failure(status));
  form.periodOpened();

  kit::WindowRequest window;
  window.title = form.title;
  window.menu = kFormMenu;
  window.dialog = kFormDialog;
  if (kit::windowOpen(window) != 0) return Flow::Exit;
  return Flow::Continue;
}

std::vector<std::string> ArgumentsOf(int argc, const char* const* argv) {
  std::vector<std::string> arguments;
  for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i]);
  return arguments;
}

}  // namespace person_form
