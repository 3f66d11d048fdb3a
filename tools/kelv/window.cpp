/*
 * Fits the shared progress window to the repair: one purpose text serves the opening, the credit
 * text and the closing wait, and the phase line is rewritten as the work moves on.
 */
#include "tools/kelv/window.h"

#include "platform/kit/kit.h"
#include "platform/os/cp1251.h"
#include "shared/progress_window/progress_window.h"
#include "tools/kelv/repair_run.h"

namespace kelv {

using namespace cp1251::literals;

namespace {

constexpr auto kPurpose = "Проверка и възстановяване на БазаДанни"_cp;

}  // namespace

std::string CreditText() { return progress_window::CreditText(kPurpose); }

progress_window::Window OpenRepairWindow() {
  return progress_window::Open(kWindowTitle, kPurpose, {kNoticeField, kPhaseField});
}

void ShowPhase(Phase phase) {
  // dialogPutString names no dialog, so the progress window is selected first.
  kit::dialogSelect(progress_window::kDialog);
  kit::dialogPutString(kPhaseField, PhaseText(phase));
}

void WaitForExit() { progress_window::WaitForExit(kPurpose); }

}  // namespace kelv
