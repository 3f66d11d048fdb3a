/*
 * Fits the shared progress window to the builder: one purpose text serves the credit, the opening
 * and the exit wait, and the build's progress field is registered at opening.
 */
#include "tools/brav/window.h"

#include "platform/os/cp1251.h"
#include "shared/progress_window/progress_window.h"
#include "tools/brav/next_month.h"

namespace brav {

using namespace cp1251::literals;

namespace {

constexpr auto kPurpose = "Изграждане на БазаДанни за следващ период"_cp;

}  // namespace

std::string CreditText() { return progress_window::CreditText(kPurpose); }

progress_window::Window OpenBuilderWindow() { return progress_window::Open(kWindowTitle, kPurpose, {kProgressField}); }

void WaitForExit() { progress_window::WaitForExit(kPurpose); }

}  // namespace brav
