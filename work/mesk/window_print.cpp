/*
 * Prints the insurance window as an image, in editions that allow it, with the screen-only
 * controls hidden meanwhile.
 */
#include "work/mesk/window_print.h"

#include "platform/kit/kit.h"
#include "shared/record_io/person_io.h"
#include "work/mesk/edition_rules.h"

namespace mesk {

namespace {
constexpr int kOffPaper[] = {kExitButton,     kNextButton, kSaveButton,  kInactiveButton,
                             kPreviousButton, kListButton, kPageKeyLabel};
}  // namespace

void PrintInsuranceWindow(InsuranceEntry& entry) {
  if (!PrintsWindow(entry.edition)) return;
  kit::dialogSelect(kInsuranceDialog);
  for (int field : kOffPaper) kit::dialogFieldState(field, kit::Hidden);
  kit::PrintRequest request;
  request.dialog = kInsuranceDialog;
  request.documentTitle = "Zunta document";
  request.scalePercent = 80;
  const kit::Dialog* d = kit::model().dialog(kInsuranceDialog);
  // A square window also prints landscape; an unknown dialog prints portrait.
  request.landscape = d != nullptr && d->width >= d->height;
  kit::printWindowImage(request);
  for (int field : kOffPaper) kit::dialogFieldState(field, kit::Enabled);
  // The loop above enabled the whole list, including the inactive button, which is meant only for
  // a person whose activity word is 1.
  if (record_io::PersonArea(entry.engine).insuranceActiveWord() != 1)
    kit::dialogFieldState(kInactiveButton, kit::Hidden);
}

}  // namespace mesk
