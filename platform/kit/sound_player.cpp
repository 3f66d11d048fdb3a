/*
 * Starts the configured player on a sound file that exists, blocking until the player ends only
 * when the caller asks to wait.
 */
#include "platform/kit/sound_player.h"

#include <sys/stat.h>

#include <cstdlib>

#include "platform/os/process.h"

namespace kit {

void playWithSoundPlayer(const std::string& path, bool wait) {
  const char* player = std::getenv("ZUNTA_SOUND_PLAYER");
  struct stat info {};
  if (!player || !*player || ::stat(path.c_str(), &info) != 0) return;
  if (wait)
    os::runAndWait(player, {path});
  else
    os::startUnattended(player, {path});
}

}  // namespace kit
