/*
 * Names the program for the shared start-up and brings in the dialogs of an older edition. These
 * are laid by number over the dialogs the kit already holds, so a dialog the edition does not
 * bring stays as it was.
 */
#include "work/mesk/start_up.h"

#include <iostream>

#include "platform/kit/kit.h"
#include "platform/kit/resources.h"
#include "platform/os/cp1251.h"
#include "shared/text/field.h"
#include "work/mesk/edition_rules.h"

namespace mesk {

using namespace cp1251::literals;

// The text has 31 characters, so padRight adds 14 blanks.
std::string InsuranceWindowTitle() { return text::padRight("VIREL32 - О с и г у р я в а н е"_cp, 45); }

namespace {

// An older edition's own pages (dialogs 58051 and 58052 of "<edition>.res")
// take the place of mesk's.
connections::ResourceLoad LoadEditionPages(payroll::Edition edition) {
  if (edition == payroll::Edition::mesk) return connections::ResourceLoad::Loaded;
  kit::Resources pages;
  kit::ResourceError error;
  if (!kit::loadResourceFile(kit::resourcePath(EditionProgram(edition)), pages, error)) {
    std::cerr << error.text() << "\n";
    return connections::ResourceLoad::Failed;
  }
  // The merge is made in a copy and installed whole. insert_or_assign replaces a dialog with the
  // same number, where a plain insert would keep the one already there.
  kit::Resources merged = kit::model().resources();
  for (auto& [id, dialog] : pages.dialogs) merged.dialogs.insert_or_assign(id, std::move(dialog));
  kit::model().useResources(std::move(merged));
  return connections::ResourceLoad::Loaded;
}

}  // namespace

FormIdentity InsuranceEntry::identity() const { return {"mesk", kProgramId, InsuranceWindowTitle()}; }

connections::ResourceLoad InsuranceEntry::loadOwnResources() { return LoadEditionPages(edition); }

}  // namespace mesk
