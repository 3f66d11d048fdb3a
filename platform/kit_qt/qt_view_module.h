// The Qt view as a module of its own, loaded by a program when it first
// needs its windows (see load_qt_view.cpp). The module exports this one
// entry and keeps everything else, its copy of the kit's code included, to
// itself. The file name of the module comes from the build
// (ZUNTA_QT_VIEW_MODULE); it lies beside the programs.
#pragma once

namespace kit {
class View;
}

// A new Qt view for the loading program to own, or nullptr when there is no
// display (said on stderr).
extern "C" kit::View* zuntaMakeQtView();
