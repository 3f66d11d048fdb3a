/*
 * Merges the shared resource file into a copy of the program's resources and puts that copy in the
 * model last, so a failed load leaves the model as it was.
 */
#include "shared/connections/shared_resources.h"

#include <iostream>

#include "platform/kit/kit.h"
#include "platform/kit/resources.h"

namespace connections {

ResourceLoad LoadSharedResources() {
  kit::Resources shared;
  kit::ResourceError error;
  if (!kit::loadResourceFile(kit::resourcePath("shared"), shared, error)) {
    std::cerr << error.text() << "\n";
    return ResourceLoad::Failed;
  }
  kit::Resources merged = kit::model().resources();
  merged.dialogs.merge(shared.dialogs);
  merged.menus.merge(shared.menus);
  merged.accelerators.merge(shared.accelerators);
  kit::model().useResources(std::move(merged));
  return ResourceLoad::Loaded;
}

}  // namespace connections
