// The scripted kit with the shared resources of the source tree loaded.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/kit/kit.h"
#include "platform/kit/script_view.h"
#include "shared/connections/choose_period.h"
#include "shared/connections/shared_resources.h"

namespace connections_test {

class KitSession {
 public:
  KitSession() {
    kit::installView(&view);
    ::setenv("ZUNTA_RESOURCE_DIR", ZUNTA_SHARED_RESOURCES, 1);
    kit::start(kit::Resources{});
    loaded = connections::LoadSharedResources();
  }
  ~KitSession() {
    kit::model().reset();
    kit::installView(nullptr);
  }
  KitSession(const KitSession&) = delete;
  KitSession& operator=(const KitSession&) = delete;

  kit::ScriptView view;
  connections::ResourceLoad loaded = connections::ResourceLoad::Failed;
};

// A check of the period list: its marked row and the dialog's title.
inline std::function<std::string(const kit::Model&)> listShows(int row, std::string title) {
  return [row, title](const kit::Model& m) -> std::string {
    const kit::Dialog* d = m.dialog(connections::kPeriodDialog);
    if (!d) return "the period dialog is not loaded";
    const kit::Control* list = d->control(connections::kPeriodList);
    if (!list) return "the dialog has no period list";
    if (list->selected != row) return "row " + std::to_string(list->selected) + " is marked";
    if (d->title != title) return "the title reads " + d->title;
    return {};
  };
}

}  // namespace connections_test
