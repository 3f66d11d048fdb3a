// The texts of Qt's print dialog that Qt's own Bulgarian translation leaves
// in English: the page list a clerk types to print some pages again, its
// error message and the double-sided printing choices.
#pragma once

namespace kwy {

// Installs them after Qt's translation (kit::installBulgarianQtTexts), so
// that they are asked first; every other text goes on to Qt's.
void installPrintDialogTexts();

}  // namespace kwy
