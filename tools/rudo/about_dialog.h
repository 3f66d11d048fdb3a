#pragma once

namespace rudo {

// The About box, modal, at the right of the screen; the face is the current
// dialog again afterwards.
void showAbout();

}  // namespace rudo
