/*
 * Checks how CSoundPlayer turns cue numbers into wave files, using the recorder's list of played
 * names in place of audible output. The fixture empties that list before each test, since it
 * outlives the player.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "platform/record/recorder.h"
#include "sound/sound_player.h"

namespace {

class SoundPlayerTest : public testing::Test {
 protected:
  void SetUp() override { plat::rec::ClearPlayedWaves(); }
  CSoundPlayer m_player;
};

TEST_F(SoundPlayerTest, EachCueNamesItsOwnFile) {
  const struct {
    unsigned cue;
    const char* file;
  } cases[] = {{0, "1.wav"}, {1, "3.wav"}, {2, "2.wav"}, {3, "0.wav"}};
  ASSERT_TRUE(m_player.m_enabled);  // sound is on from construction
  for (const auto& c : cases) {
    // Cleared for each cue, so the comparison also catches a second, unwanted wave.
    plat::rec::ClearPlayedWaves();
    m_player.Play(c.cue);
    EXPECT_EQ(plat::rec::PlayedWaves(), std::vector<std::string>{c.file}) << "cue " << c.cue;
  }
}

TEST_F(SoundPlayerTest, CuesAboveThreePlayNothing) {
  for (unsigned cue : {4u, 5u, 255u, UINT_MAX}) m_player.Play(cue);
  EXPECT_TRUE(plat::rec::PlayedWaves().empty());
}

TEST_F(SoundPlayerTest, SoundOffReachesNoPlatformCall) {
  m_player.m_enabled = false;
  for (unsigned cue : {0u, 1u, 2u, 3u, 4u, UINT_MAX}) m_player.Play(cue);
  EXPECT_TRUE(plat::rec::PlayedWaves().empty());
  // Switching back on lets the next cue through again.
  m_player.m_enabled = true;
  // The list holds this cue alone, so those played while sound was off were dropped, not kept for
  // later.
  m_player.Play(2);
  EXPECT_EQ(plat::rec::PlayedWaves(), std::vector<std::string>{"2.wav"});
}

}  // namespace
