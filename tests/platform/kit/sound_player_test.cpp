#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include <sys/stat.h>

#include "platform/kit/sound_player.h"
#include "support/temp_dir.h"

namespace kit {
namespace {

TEST(SoundPlayer, PlaysThroughTheConfiguredPlayerOrNotAtAll) {
  testing_support::TempDir dir;
  const std::string player = dir.file("player");
  const std::string played = dir.file("played");
  std::ofstream(player) << "#!/bin/sh\necho \"$1\" >> " << played << "\n";
  ::chmod(player.c_str(), 0755);
  std::ofstream(dir.file("virel.wav")) << "RIFF";

  unsetenv("ZUNTA_SOUND_PLAYER");
  playWithSoundPlayer(dir.file("virel.wav"), true);  // no player: silence
  setenv("ZUNTA_SOUND_PLAYER", player.c_str(), 1);
  playWithSoundPlayer(dir.file("missing.wav"), true);  // no file: silence
  playWithSoundPlayer(dir.file("virel.wav"), true);
  unsetenv("ZUNTA_SOUND_PLAYER");

  std::ifstream in(played);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(), dir.file("virel.wav") + "\n");
}

}  // namespace
}  // namespace kit
