// What a user would see wrong in a dialog drawn by the Qt view: a control
// laid out inside the dialog that its window cuts (a tab page's row under
// the tab's edge), a label whose text does not fit its place, two controls
// covering each other.
#pragma once

#include <functional>
#include <string>

#include "platform/kit/resources.h"
#include "platform/kit_qt/qt_view.h"

namespace testing_support {

// What a program's dialogs are checked for.
struct DialogChecks {
  // The controls that must not cover each other (of those inside the dialog's area).
  std::function<bool(kit::ControlKind)> mustNotOverlap = [](kit::ControlKind kind) {
    return kind != kit::ControlKind::Label && kind != kit::ControlKind::GroupBox;
  };
  // A label's text measured line by line (its lines end at '\r'), else as one line.
  bool labelLines = true;
  // Only the labels inside the dialog's area are measured.
  bool labelsInsideOnly = false;
};

// One line for each fault of the shown dialog; empty when there is none.
std::string FaultsOfTheDialog(kit::QtView& qt, int dialog, const DialogChecks& checks = {});

}  // namespace testing_support
