// What a user would see wrong in a dialog drawn by the Qt view: a label whose
// text does not fit its place, two input fields or buttons covering each other.
#pragma once

#include <string>

#include "platform/kit_qt/qt_view.h"

namespace virel32_test {

// One line for each fault of the shown dialog; empty when there is none.
std::string FaultsOfTheDialog(kit::QtView& qt, int dialog);

}  // namespace virel32_test
