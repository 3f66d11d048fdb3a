// Sounds through an outside player: ZUNTA_SOUND_PLAYER holds the full path of
// a program that plays the file named as its one argument (for example
// /usr/bin/aplay). Without it, or without the file, a sound is silence. Views
// call this from View::playSound.
#pragma once

#include <string>

namespace kit {

void playWithSoundPlayer(const std::string& path, bool wait);

}  // namespace kit
