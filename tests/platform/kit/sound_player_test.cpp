/*
 * Sets up a shell script as the player that appends its first argument to a log, so the log shows
 * which calls really started it.
 */
#include <gtest/gtest.h>

#include <fstream>

#include <sys/stat.h>

#include "platform/kit/sound_player.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"
#include "support/whole_file.h"

namespace kit {
namespace {

TEST(SoundPlayer, PlaysThroughTheConfiguredPlayerOrNotAtAll) {
  testing_support::TempDir dir;
  const std::string player = dir.file("player");
  const std::string played = dir.file("played");
  std::ofstream(player) << "#!/bin/sh\necho \"$1\" >> " << played << "\n";
  ::chmod(player.c_str(), 0755);
  std::ofstream(dir.file("virel.wav")) << "RIFF";

  {
    testing_support::ScopedEnv noPlayer("ZUNTA_SOUND_PLAYER", std::nullopt);
    playWithSoundPlayer(dir.file("virel.wav"), true);  // no player: silence
  }
  {
    testing_support::ScopedEnv configured("ZUNTA_SOUND_PLAYER", player);
    playWithSoundPlayer(dir.file("missing.wav"), true);  // no file: silence
    playWithSoundPlayer(dir.file("virel.wav"), true);
  }

  // The script appends, so a run for missing.wav would leave an extra line here. The log is read
  // at once, which needs the last call to return only after the script has written.
  EXPECT_EQ(testing_support::readFile(played), dir.file("virel.wav") + "\n");
}

}  // namespace
}  // namespace kit
