// The report viewer "KWY.EXE": shows the report file named on its command
// line and ends when its window is closed.
//
//   kwy <report file>                 the window
//   kwy --png <image> <report file>   draws the pages into a PNG image, no window
//   kwy --pdf <file> <report file>    prints the pages into a PDF file, no window
//
// In a script-file run of the suite (ZUNTA_KIT_SCRIPT set) nobody is there to
// close the window: the viewer writes "kwy: report <path>" into the run's
// transcript and ends at once. The window needs a display: without one (or
// on Qt's "offscreen" platform, where nobody could close it) the viewer says
// so and ends. Exit codes: 0 done, 1 the report or the output file could not
// be read or written, or no display for the window, 2 wrong arguments.
#pragma once

namespace kwy {

int RunKwy(int argc, char** argv);

}  // namespace kwy
