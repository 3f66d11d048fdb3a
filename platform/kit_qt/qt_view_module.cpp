/*
 * Makes a Qt view and releases it as a plain pointer across the C entry.
 */
#include "platform/kit_qt/qt_view_module.h"

#include "platform/kit_qt/qt_view.h"

extern "C" kit::View* zuntaMakeQtView() { return kit::makeQtView().release(); }
