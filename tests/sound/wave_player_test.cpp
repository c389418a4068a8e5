// The SDL2_mixer wave player, on SDL's dummy audio driver.
#include <gtest/gtest.h>
#include <SDL2/SDL.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/platform.h"
#include "platform/sdl/audio_probe.h"
#include "sound/sound_player.h"

namespace {

void Put(std::string& b, std::uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) b += static_cast<char>((v >> (8 * i)) & 0xFF);
}

// A quiet sine long enough to be still sounding whenever the test looks.
std::string SineWave(double seconds, double hz) {
  const std::uint32_t rate = 22050;
  const std::uint32_t n = static_cast<std::uint32_t>(seconds * rate);
  std::string b = "RIFF";
  Put(b, 36 + 2 * n, 4);
  b += "WAVEfmt ";
  Put(b, 16, 4);
  Put(b, 1, 2);
  Put(b, 1, 2);
  Put(b, rate, 4);
  Put(b, rate * 2, 4);
  Put(b, 2, 2);
  Put(b, 16, 2);
  b += "data";
  Put(b, 2 * n, 4);
  for (std::uint32_t i = 0; i < n; ++i)
    Put(b, static_cast<std::uint16_t>(static_cast<std::int16_t>(3000 * std::sin(6.2831853 * hz * i / rate))), 2);
  return b;
}

void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

std::string ExecutableDir() {
  char buf[4096];
  const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  const std::string path(buf, n > 0 ? static_cast<std::size_t>(n) : 0);
  return path.substr(0, path.rfind('/'));
}

int CountLines(const std::string& text) {
  int n = 0;
  for (char c : text) n += c == '\n';
  return n;
}

// Runs each test in a fresh empty working directory.
class WavePlayerTest : public testing::Test {
 protected:
  void SetUp() override {
    char* cwd = getcwd(nullptr, 0);
    m_oldCwd = cwd;
    std::free(cwd);
    char tmpl[] = "/tmp/tessarok-wave-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    m_dir = tmpl;
    ASSERT_EQ(chdir(m_dir.c_str()), 0);
  }
  void TearDown() override {
    EXPECT_EQ(chdir(m_oldCwd.c_str()), 0);
    EXPECT_EQ(std::system(("rm -rf '" + m_dir + "'").c_str()), 0);
  }
  std::string m_oldCwd, m_dir;
};

// The generated cues, found in the build folder where the tests run.
TEST(WavePlayerCues, EveryCuePlaysItsGeneratedFileWithoutComplaint) {
  const struct {
    unsigned cue;
    const char* file;
  } cases[] = {{1, "3.wav"}, {0, "1.wav"}, {2, "2.wav"}, {3, "0.wav"}};
  CSoundPlayer player;
  const int loaded = plat::sdl::LoadedWaveCount();
  testing::internal::CaptureStderr();
  for (const auto& c : cases) {
    player.Play(c.cue);
    EXPECT_EQ(plat::sdl::WaveChannelFile(), c.file) << "cue " << c.cue;
  }
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(plat::sdl::LoadedWaveCount(), loaded + 4);
}

TEST_F(WavePlayerTest, ACuePlaysAndTheNextCutsItOnTheSameChannel) {
  WriteFile("long-a.wav", SineWave(3.0, 440));
  WriteFile("long-b.wav", SineWave(3.0, 660));
  const int loaded = plat::sdl::LoadedWaveCount();
  plat::PlayWave("long-a.wav");
  EXPECT_TRUE(plat::sdl::WaveChannelPlaying());
  EXPECT_EQ(plat::sdl::WaveChannelFile(), "long-a.wav");
  plat::PlayWave("long-b.wav");
  EXPECT_TRUE(plat::sdl::WaveChannelPlaying());
  EXPECT_EQ(plat::sdl::WaveChannelFile(), "long-b.wav");
  // The same cue again restarts it rather than queueing a second copy.
  plat::PlayWave("long-b.wav");
  EXPECT_EQ(plat::sdl::WaveChannelFile(), "long-b.wav");
  EXPECT_EQ(plat::sdl::LoadedWaveCount(), loaded + 2);
}

TEST_F(WavePlayerTest, EachFileIsReadFromDiskOnlyOnce) {
  WriteFile("kept.wav", SineWave(3.0, 440));
  const int loaded = plat::sdl::LoadedWaveCount();
  plat::PlayWave("kept.wav");
  ASSERT_EQ(std::remove("kept.wav"), 0);
  plat::PlayWave("kept.wav");
  EXPECT_TRUE(plat::sdl::WaveChannelPlaying());
  EXPECT_EQ(plat::sdl::WaveChannelFile(), "kept.wav");
  EXPECT_EQ(plat::sdl::LoadedWaveCount(), loaded + 1);
}

TEST_F(WavePlayerTest, BrokenOrMissingFilesAreReportedOnceAndOtherwiseIgnored) {
  const std::string riff = SineWave(0.5, 440);
  const struct {
    const char* name;
    bool exists;  // false: no such file anywhere
    std::string bytes;
  } cases[] = {
      {"missing-cue.wav", false, ""},
      {"empty-cue.wav", true, ""},
      {"garbage-cue.wav", true, "\x13\x37 this is not a wave file at all \xff\xfe"},
      {"truncated-cue.wav", true, riff.substr(0, 30)},  // stops inside the format chunk
  };
  const int loaded = plat::sdl::LoadedWaveCount();
  const std::string sounding = plat::sdl::WaveChannelFile();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.exists) WriteFile(c.name, c.bytes);
    testing::internal::CaptureStderr();
    for (int i = 0; i < 3; ++i) plat::PlayWave(c.name);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(CountLines(err), 1) << err;
    EXPECT_NE(err.find(c.name), std::string::npos) << err;
    EXPECT_EQ(plat::sdl::WaveChannelFile(), sounding);
    EXPECT_EQ(plat::sdl::LoadedWaveCount(), loaded);
  }
  // The failure is remembered: a file that appears later is not read.
  WriteFile("missing-cue.wav", SineWave(3.0, 440));
  plat::PlayWave("missing-cue.wav");
  EXPECT_EQ(plat::sdl::LoadedWaveCount(), loaded);
  // And the player still works for good files.
  WriteFile("good-cue.wav", SineWave(3.0, 440));
  plat::PlayWave("good-cue.wav");
  EXPECT_TRUE(plat::sdl::WaveChannelPlaying());
  EXPECT_EQ(plat::sdl::WaveChannelFile(), "good-cue.wav");
}

TEST_F(WavePlayerTest, LooksInTheWorkingDirectoryFirstThenBesideTheExecutable) {
  const std::string pid = std::to_string(getpid());
  const std::string onlyBeside = "beside-only-" + pid + ".wav";
  const std::string both = "beside-and-here-" + pid + ".wav";
  const std::string exeDir = ExecutableDir();
  WriteFile(exeDir + "/" + onlyBeside, SineWave(3.0, 440));
  WriteFile(exeDir + "/" + both, SineWave(3.0, 550));
  WriteFile(both, SineWave(3.0, 660));

  plat::PlayWave(onlyBeside.c_str());
  EXPECT_TRUE(plat::sdl::WaveChannelPlaying());
  EXPECT_EQ(plat::sdl::WaveChannelFile(), exeDir + "/" + onlyBeside);
  plat::PlayWave(both.c_str());
  EXPECT_EQ(plat::sdl::WaveChannelFile(), both);

  std::remove((exeDir + "/" + onlyBeside).c_str());
  std::remove((exeDir + "/" + both).c_str());
}

// These run in a child process of their own, so the device state they need
// is not spoilt by the tests above.
class WaveDeviceTest : public testing::Test {
 protected:
  void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_F(WaveDeviceTest, WithoutAnAudioDeviceNothingPlaysAndOneLineSaysWhy) {
  EXPECT_EXIT(
      {
        setenv("SDL_AUDIODRIVER", "nonexistent-driver", 1);
        CSoundPlayer player;
        testing::internal::CaptureStderr();
        for (unsigned cue : {0u, 1u, 2u, 3u, 2u, 0u}) player.Play(cue);
        const std::string err = testing::internal::GetCapturedStderr();
        std::fputs(err.c_str(), stderr);
        const bool ok = CountLines(err) == 1 && !plat::sdl::WaveChannelPlaying() &&
                        plat::sdl::LoadedWaveCount() == 0;
        std::exit(ok ? 0 : 1);
      },
      testing::ExitedWithCode(0), "no audio device");
}

TEST_F(WaveDeviceTest, SurvivesSdlShuttingDownBeneathIt) {
  EXPECT_EXIT(
      {
        CSoundPlayer player;
        player.Play(1);
        SDL_Quit();
        // The next cue opens a fresh device; the exit then closes it cleanly.
        player.Play(1);
        const bool ok = plat::sdl::WaveChannelPlaying() && plat::sdl::WaveChannelFile() == "3.wav";
        if (!ok) std::exit(1);
        SDL_Quit();
        std::exit(0);
      },
      testing::ExitedWithCode(0), "");
}

}  // namespace
